#pragma once

// Small readers of YearTables shared by the year tests.

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/text.h"
#include "yeardata/field_extraction.h"
#include "yeardata/year_table.h"

namespace dadarivo::yeardata::testing {

inline std::vector<Text> NamesOf(TextView record) {
  std::vector<Text> names;
  const Text titles = GetField(record, u"|", 3);
  if (titles.empty()) return names;
  for (std::int16_t field = 1;; ++field) {
    Text name = GetField(titles, u"^", field);
    if (name.empty()) break;
    names.push_back(std::move(name));
  }
  return names;
}

// The day keys on which `name` appears.
inline std::vector<std::string> DaysOf(const YearTable& table, TextView name) {
  std::vector<std::string> days;
  for (const Text& record : table) {
    for (const Text& candidate : NamesOf(record)) {
      if (candidate == name) days.push_back(toUtf8(GetField(record, u"|", 1)));
    }
  }
  return days;
}

inline const Text* RecordOf(const YearTable& table, TextView dayKey) {
  for (const Text& record : table) {
    if (GetField(record, u"|", 1) == dayKey) return &record;
  }
  return nullptr;
}

// Everything a command prints on standard output; throws when it cannot run
// or ends with a failure.
inline std::string OutputOf(const std::string& command) {
  struct Closer {
    void operator()(FILE* pipe) const { pclose(pipe); }
  };
  std::unique_ptr<FILE, Closer> pipe(popen(command.c_str(), "r"));
  if (!pipe) throw std::runtime_error("cannot run: " + command);
  std::string output;
  char buffer[4096];
  while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
  const int status = pclose(pipe.release());
  if (status != 0) throw std::runtime_error("failed (" + std::to_string(status) + "): " + command);
  return output;
}

}  // namespace dadarivo::yeardata::testing
