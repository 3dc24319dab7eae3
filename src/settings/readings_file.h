#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "settings/settings_file.h"
#include "yeardata/parish_options.h"

namespace dadarivo::settings {

// The parish's readings file, a CSV text (RFC 4180: fields separated by
// commas, a field holding a comma, a quote or a line break in double quotes
// with its quotes doubled; CR LF or LF line ends; UTF-8, a byte order mark
// allowed). Its first line is "year,sunday,readings"; each further line is
// one Sunday of one lectionary year:
//
//   year,sunday,readings
//   C,proper-19,"Jeremiah 4:11-12, 22-28; Psalm 14; 1 Timothy 1:12-17; Luke 15:1-10"
//
// the year 'A', 'B' or 'C', the Sunday's key (yeardata::IsLectionarySundayKey)
// and its readings, one line of text (neither a line break nor '|', which a
// day record of the calendar cannot hold). Blank lines are skipped. Any other
// line, a year and Sunday given twice or a text that is no UTF-8 is a
// problem: the first one found is returned, with no readings.
struct ParsedReadings {
  yeardata::LectionaryReadings readings;
  std::optional<SettingsProblem> problem;
};
ParsedReadings ParseReadings(std::string_view text);

// Reads the readings file `file` into `readings`. Returns what is wrong,
// naming the file and, for its text, the line ("the readings file
// 'rcl.csv' line 3: unknown lectionary year 'D' ..."), empty when all is
// well; then `readings` is as it was.
std::string ReadReadingsFile(const std::filesystem::path& file, yeardata::LectionaryReadings& readings);

}  // namespace dadarivo::settings
