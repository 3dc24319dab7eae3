#include "settings/readings_file.h"

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "common/text.h"
#include "yeardata/lectionary.h"

namespace dadarivo::settings {
namespace {

constexpr std::string_view kHeader = "year,sunday,readings";

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string_view TrimmedBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One record of the CSV text, with the line it begins on.
struct Record {
  std::vector<std::string> fields;
  int line = 0;
};

struct SplitRecords {
  std::vector<Record> records;
  std::optional<SettingsProblem> problem;
};

// RFC 4180 records; a record's end is CR LF or LF outside quotes.
SplitRecords SplitCsv(std::string_view text) {
  SplitRecords split;
  int line = 1;
  std::size_t at = 0;
  const auto fail = [&](int where, std::string reason) {
    split.records.clear();
    split.problem = SettingsProblem{where, std::move(reason)};
    return split;
  };
  while (at < text.size()) {
    Record record{{}, line};
    while (true) {
      std::string field;
      if (at < text.size() && text[at] == '"') {
        const int opened = line;
        ++at;
        while (true) {
          if (at == text.size()) return fail(opened, "a quote that is never closed");
          const char c = text[at++];
          if (c == '"') {
            if (at < text.size() && text[at] == '"') {
              field += '"';
              ++at;
              continue;
            }
            break;
          }
          if (c == '\n') ++line;
          field += c;
        }
        if (at < text.size() && text[at] != ',' && text[at] != '\n' && text.substr(at, 2) != "\r\n") {
          return fail(line, "text after a closing quote (a quote inside a field is doubled)");
        }
      } else {
        while (at < text.size() && text[at] != ',' && text[at] != '\n' && text.substr(at, 2) != "\r\n") {
          if (text[at] == '"') return fail(line, "a quote inside a field that does not begin with one");
          field += text[at++];
        }
      }
      record.fields.push_back(std::move(field));
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      break;
    }
    if (at < text.size()) {
      at += text[at] == '\r' ? 2 : 1;
      ++line;
    }
    split.records.push_back(std::move(record));
  }
  return split;
}

// The first line that holds no UTF-8, or 0.
int FirstLineNotUtf8(std::string_view text) {
  int line = 1;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view part = text.substr(0, end);
    if (ToUtf8(FromUtf8(part)) != part) return line;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
    ++line;
  }
  return 0;
}

}  // namespace

ParsedReadings ParseReadings(std::string_view text) {
  ParsedReadings parsed;
  const auto fail = [&](int line, std::string reason) {
    parsed.readings.clear();
    parsed.problem = SettingsProblem{line, std::move(reason)};
    return parsed;
  };
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (const int line = FirstLineNotUtf8(text); line != 0) return fail(line, "the text is not UTF-8");
  SplitRecords split = SplitCsv(text);
  if (split.problem) return fail(split.problem->line, split.problem->reason);

  bool headerSeen = false;
  std::map<std::pair<char, std::string>, int> firstLines;
  for (const Record& record : split.records) {
    if (record.fields.size() == 1 && TrimmedBlanks(record.fields.front()).empty()) continue;  // a blank line
    if (!headerSeen) {
      std::string line;
      for (const std::string& field : record.fields)
        line += (line.empty() ? "" : ",") + std::string(TrimmedBlanks(field));
      if (line != kHeader) return fail(record.line, "the first line is " + Quoted(kHeader) + ", not " + Quoted(line));
      headerSeen = true;
      continue;
    }
    if (record.fields.size() != 3) {
      return fail(record.line,
                  "a line has 3 fields (year,sunday,readings), not " + std::to_string(record.fields.size()));
    }
    const std::string_view year = TrimmedBlanks(record.fields[0]);
    const std::string sunday(TrimmedBlanks(record.fields[1]));
    const std::string readings(TrimmedBlanks(record.fields[2]));
    if (year != "A" && year != "B" && year != "C") {
      return fail(record.line, "unknown lectionary year " + Quoted(year) + " (the years are 'A', 'B' and 'C')");
    }
    if (!yeardata::IsLectionarySundayKey(sunday)) return fail(record.line, "unknown Sunday " + Quoted(sunday));
    if (readings.find_first_of("\r\n") != std::string::npos) {
      return fail(record.line, "the readings hold a line break (a note is one line)");
    }
    if (readings.find('|') != std::string::npos) {
      return fail(record.line, "the readings hold '|', which the calendar's notes cannot");
    }
    const std::pair<char, std::string> key{year.front(), sunday};
    if (const auto [first, added] = firstLines.emplace(key, record.line); !added) {
      return fail(record.line, "year " + std::string(year) + " " + Quoted(sunday) + " is given twice (first on line " +
                                   std::to_string(first->second) + ")");
    }
    parsed.readings.emplace(key, readings);
  }
  if (!headerSeen) return fail(1, "the first line is " + Quoted(kHeader) + ", and the file is empty");
  return parsed;
}

std::string ReadReadingsFile(const std::filesystem::path& file, yeardata::LectionaryReadings& readings) {
  const auto utf8 = file.u8string();
  const std::string named = "the readings file " + Quoted(std::string(utf8.begin(), utf8.end()));
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return named + " does not exist";
  if (!std::filesystem::is_regular_file(file, error)) return named + " is not a file";
  std::ifstream stream(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  if (!stream.is_open() || stream.bad()) return named + " could not be read";
  ParsedReadings parsed = ParseReadings(text);
  if (parsed.problem) return named + " line " + std::to_string(parsed.problem->line) + ": " + parsed.problem->reason;
  readings = std::move(parsed.readings);
  return {};
}

}  // namespace dadarivo::settings
