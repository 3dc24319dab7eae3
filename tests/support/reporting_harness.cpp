#include "support/reporting_harness.h"

#include <fstream>
#include <iterator>

namespace dadarivo::testing {
namespace {

std::vector<std::string> valuesAfter(const std::string& log, const std::string& prefix) {
  std::vector<std::string> values;
  std::size_t at = 0;
  while ((at = log.find("\r\n" + prefix, at)) != std::string::npos) {
    const std::size_t start = at + 2 + prefix.size();
    const std::size_t end = log.find("\r\n", start);
    values.push_back(log.substr(start, end - start));
    at = end;
  }
  return values;
}

}  // namespace

ReportingHarness::ReportingHarness() : reporter(identity, clock, presenter, fallback) {
  identity.directory = dir.path();
}

std::string ReportingHarness::logText() const {
  std::ifstream log(dir / "error.log", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
}

std::vector<std::string> ReportingHarness::loggedProcedures() const {
  return valuesAfter(logText(), "In module: ");
}

std::vector<std::string> ReportingHarness::loggedLines() const { return valuesAfter(logText(), "At line: "); }

}  // namespace dadarivo::testing
