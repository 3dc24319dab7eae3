#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/zone_rules_lookup.h"

namespace dadarivo::yeardata {
namespace {

[[noreturn]] void Refuse(std::string_view name, std::string_view why) {
  throw errors::ProgramError(errors::number::kInvalidProcedureCall,
                             FromUtf8("unknown time zone '" + std::string(name) + "' (" + std::string(why) + ")"));
}

std::filesystem::path ZoneFolder() {
  const char* folder = std::getenv("TZDIR");
  return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder) : "/usr/share/zoneinfo";
}

}  // namespace

ZoneRule ZoneRuleFor(std::string_view name) {
  // A zone file of version 2 or later ends with its current rule on a line of
  // its own, "\n<rule>\n" (tzfile(5)).
  const std::filesystem::path path = ZoneFolder() / std::filesystem::path(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) Refuse(name, "no zone of that name here");
  std::ifstream file(path, std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad() || data.size() < 6 || !data.starts_with("TZif")) Refuse(name, "no zone of that name here");
  if (data[4] < '2' || !data.ends_with('\n')) Refuse(name, "its zone file gives no rule");
  const auto lineStart = data.rfind('\n', data.size() - 2);
  const std::string_view footer = std::string_view(data).substr(lineStart + 1, data.size() - lineStart - 2);
  const auto rule = ZoneRule::Parse(footer);
  if (!rule) Refuse(name, "its zone file gives no rule this program reads");
  return *rule;
}

}  // namespace dadarivo::yeardata
