// The Jewish holidays of every supported year against the `hebcal` program.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "year_table_reading.h"
#include "yeardata/generated_year.h"
#include "yeardata/supported_years.h"

namespace dadarivo::yeardata {
namespace {

// hebcal's event lines ("4/19/2011 Pesach I") for the first full day of each
// holiday; with -d it also prints each day's Hebrew date ("5/1/2011 27th of
// Nisan, 5771"). hebcal moves Yom HaShoah off Friday and Sunday, while the
// program keeps 27 Nisan as it falls, so that one is read from the dates.
// Hanukkah's first full day is the one hebcal lights the second candle on.
std::map<std::string, std::string> HebcalDays(int year) {
  const std::string output = testing::OutputOf("hebcal -d " + std::to_string(year));
  std::map<std::string, std::string> days;  // program's name -> day key
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    const std::string day = line.substr(0, blank);
    const std::string event = line.substr(blank + 1);
    if (event == "Pesach I") days["Passover Begins"] = day;
    if (event.starts_with("27th of Nisan,")) days["Holocaust Remembrance Day"] = day;
    if (event.starts_with("Rosh Hashana 5")) days["Rosh Hashanah"] = day;
    if (event == "Yom Kippur") days["Yom Kippur"] = day;
    if (event == "Chanukah: 2 Candles") days["Hanukkah"] = day;
  }
  return days;
}

TEST(JewishHolidays, AgreeWithHebcalOverTheWholeRange) {
  for (int year = kFirstSupportedYear; year <= kLastSupportedYear; ++year) {
    SCOPED_TRACE(year);
    const std::map<std::string, std::string> expected = HebcalDays(year);
    ASSERT_EQ(expected.size(), 5u) << "hebcal's output lacks a holiday";
    const ChurchYear table = GenerateChurchYear(year);
    for (const auto& [name, day] : expected) {
      EXPECT_EQ(testing::DaysOf(table, FromUtf8(name)), std::vector<std::string>{day}) << name;
    }
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
