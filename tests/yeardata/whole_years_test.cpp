// Whole years checked by hand against the calendar: 2008 (a leap year with
// the earliest Easter of the range), 2038 (the latest Easter), and Easter
// 2018, a day with three names in the rules table's order.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "year_table_reading.h"
#include "yeardata/built_in_year.h"
#include "yeardata/generated_year.h"

namespace dadarivo::yeardata {
namespace {

struct TitledDay {
  const char* day;
  const char* colour;
  const char16_t* titles;
};

struct ColourRun {
  unsigned fromMonth, fromDay, toMonth, toDay;
  const char* colour;
};

struct HandCheckedYear {
  int year;
  std::vector<TitledDay> titledDays;  // every day with names; all others have none
  std::vector<ColourRun> colours;     // covering the year
};

const HandCheckedYear k2008 = {
    2008,
    {
        {"1/1", "White", u"New Year's Day"},
        {"1/6", "White", u"Epiphany of the Lord"},
        {"1/13", "White", u"Baptism of the Lord"},
        {"1/21", "Green", u"Martin Luther King, Jr. Day"},
        {"2/2", "Green", u"Groundhog Day"},
        {"2/3", "White", u"Transfiguration of the Lord^Souperbowl of Caring"},
        {"2/5", "Green", u"Mardi Gras"},
        {"2/6", "Purple", u"Ash Wednesday"},
        {"2/10", "Purple", u"1st Sunday in Lent"},
        {"2/12", "Purple", u"Lincoln's Birthday"},
        {"2/14", "Purple", u"Valentines Day"},
        {"2/17", "Purple", u"2nd Sunday in Lent"},
        {"2/18", "Purple", u"President's Day"},
        {"2/24", "Purple", u"3rd Sunday in Lent"},
        {"3/2", "Purple", u"4th Sunday in Lent"},
        {"3/7", "Purple", u"World Day of Prayer"},
        {"3/9", "Purple", u"5th Sunday in Lent^Daylight Savings Time Begins"},
        {"3/16", "Purple", u"Palm Sunday"},
        {"3/17", "Purple", u"St. Patrick's Day"},
        {"3/20", "Purple", u"Maundy Thursday^First Day of Spring"},
        {"3/21", "Gray", u"Good Friday"},
        {"3/22", "Gray", u"Great Vigil of Easter"},
        {"3/23", "White", u"Resurrection of the Lord^One Great Hour of Sharing"},
        {"3/30", "White", u"2nd Sunday Of Easter"},
        {"4/1", "White", u"April Fool's Day"},
        {"4/6", "White", u"3rd Sunday Of Easter"},
        {"4/13", "White", u"4th Sunday Of Easter"},
        {"4/20", "White", u"5th Sunday Of Easter^Passover Begins"},
        {"4/25", "White", u"Arbor Day"},
        {"4/27", "White", u"6th Sunday Of Easter"},
        {"5/1", "White", u"Ascension of the Lord^National Day of Prayer"},
        {"5/2", "White", u"Holocaust Remembrance Day"},
        {"5/4", "White", u"7th Sunday Of Easter"},
        {"5/11", "Red", u"Day of Pentecost^Mother's Day"},
        {"5/17", "Green", u"Armed Forces Day"},
        {"5/18", "White", u"Trinity Sunday"},
        {"5/26", "Green", u"Memorial Day"},
        {"6/14", "Green", u"Flag Day"},
        {"6/15", "Green", u"Fathers Day"},
        {"6/20", "Green", u"First Day of Summer"},
        {"7/4", "Green", u"US Independence Day"},
        {"9/1", "Green", u"Labor Day"},
        {"9/22", "Green", u"First Day of Autumn"},
        {"9/30", "Green", u"Rosh Hashanah"},
        {"10/5", "Green", u"World Communion Sunday"},
        {"10/9", "Green", u"Yom Kippur"},
        {"10/13", "Green", u"Columbus Day"},
        {"10/31", "Green", u"Halloween"},
        {"11/1", "White", u"All Saints Day"},
        {"11/2", "Green", u"Daylight Savings Time Ends"},
        {"11/4", "Green", u"Election Day"},
        {"11/11", "Green", u"Veterans Day"},
        {"11/23", "White", u"Christ the King Sunday"},
        {"11/27", "Green", u"Thanksgiving Day"},
        {"11/30", "Purple", u"1st Sunday Of Advent"},
        {"12/1", "Purple", u"World AIDS Day"},
        {"12/7", "Purple", u"2nd Sunday Of Advent^Pearl Harbor Day"},
        {"12/14", "Purple", u"3rd Sunday Of Advent"},
        {"12/21", "Purple", u"4th Sunday Of Advent^First Day of Winter"},
        {"12/22", "Purple", u"Hanukkah"},
        {"12/24", "Purple", u"Christmas Eve"},
        {"12/25", "White", u"Christmas Day"},
        {"12/31", "White", u"New Year's Eve"},
    },
    {
        {1, 1, 1, 6, "White"},     {1, 7, 1, 12, "Green"},     {1, 13, 1, 13, "White"},   {1, 14, 2, 2, "Green"},
        {2, 3, 2, 3, "White"},     {2, 4, 2, 5, "Green"},      {2, 6, 3, 20, "Purple"},   {3, 21, 3, 22, "Gray"},
        {3, 23, 5, 10, "White"},   {5, 11, 5, 11, "Red"},      {5, 12, 5, 17, "Green"},   {5, 18, 5, 18, "White"},
        {5, 19, 10, 31, "Green"},  {11, 1, 11, 1, "White"},    {11, 2, 11, 22, "Green"},  {11, 23, 11, 23, "White"},
        {11, 24, 11, 29, "Green"}, {11, 30, 12, 24, "Purple"}, {12, 25, 12, 31, "White"},
    },
};

const HandCheckedYear k2038 = {
    2038,
    {
        {"1/1", "White", u"New Year's Day"},
        {"1/6", "White", u"Epiphany of the Lord"},
        {"1/10", "White", u"Baptism of the Lord"},
        {"1/18", "Green", u"Martin Luther King, Jr. Day"},
        {"2/2", "Green", u"Groundhog Day"},
        {"2/12", "Green", u"Lincoln's Birthday"},
        {"2/14", "Green", u"Souperbowl of Caring^Valentines Day"},
        {"2/15", "Green", u"President's Day"},
        {"3/5", "Green", u"World Day of Prayer"},
        {"3/7", "White", u"Transfiguration of the Lord"},
        {"3/9", "Green", u"Mardi Gras"},
        {"3/10", "Purple", u"Ash Wednesday"},
        {"3/14", "Purple", u"1st Sunday in Lent^Daylight Savings Time Begins"},
        {"3/17", "Purple", u"St. Patrick's Day"},
        {"3/20", "Purple", u"First Day of Spring"},
        {"3/21", "Purple", u"2nd Sunday in Lent"},
        {"3/28", "Purple", u"3rd Sunday in Lent"},
        {"4/1", "Purple", u"April Fool's Day"},
        {"4/4", "Purple", u"4th Sunday in Lent"},
        {"4/11", "Purple", u"5th Sunday in Lent"},
        {"4/18", "Purple", u"Palm Sunday"},
        {"4/20", "Purple", u"Passover Begins"},
        {"4/22", "Purple", u"Maundy Thursday"},
        {"4/23", "Gray", u"Good Friday"},
        {"4/24", "Gray", u"Great Vigil of Easter"},
        {"4/25", "White", u"Resurrection of the Lord^One Great Hour of Sharing"},
        {"4/30", "White", u"Arbor Day"},
        {"5/2", "White", u"2nd Sunday Of Easter^Holocaust Remembrance Day"},
        {"5/6", "White", u"National Day of Prayer"},
        {"5/9", "White", u"3rd Sunday Of Easter^Mother's Day"},
        {"5/15", "White", u"Armed Forces Day"},
        {"5/16", "White", u"4th Sunday Of Easter"},
        {"5/23", "White", u"5th Sunday Of Easter"},
        {"5/30", "White", u"6th Sunday Of Easter"},
        {"5/31", "White", u"Memorial Day"},
        {"6/3", "White", u"Ascension of the Lord"},
        {"6/6", "White", u"7th Sunday Of Easter"},
        {"6/13", "Red", u"Day of Pentecost"},
        {"6/14", "Green", u"Flag Day"},
        {"6/19", "Green", u"Juneteenth National Independence Day"},  // from 2021 (Pub. L. 117-17)
        {"6/20", "White", u"Trinity Sunday^Fathers Day"},
        {"6/21", "Green", u"First Day of Summer"},
        {"7/4", "Green", u"US Independence Day"},
        {"9/6", "Green", u"Labor Day"},
        {"9/22", "Green", u"First Day of Autumn"},
        {"9/30", "Green", u"Rosh Hashanah"},
        {"10/3", "Green", u"World Communion Sunday"},
        {"10/9", "Green", u"Yom Kippur"},
        {"10/11", "Green", u"Columbus Day"},
        {"10/31", "Green", u"Halloween"},
        {"11/1", "White", u"All Saints Day"},
        {"11/2", "Green", u"Election Day"},
        {"11/7", "Green", u"Daylight Savings Time Ends"},
        {"11/11", "Green", u"Veterans Day"},
        {"11/21", "White", u"Christ the King Sunday"},
        {"11/25", "Green", u"Thanksgiving Day"},
        {"11/28", "Purple", u"1st Sunday Of Advent"},
        {"12/1", "Purple", u"World AIDS Day"},
        {"12/5", "Purple", u"2nd Sunday Of Advent"},
        {"12/7", "Purple", u"Pearl Harbor Day"},
        {"12/12", "Purple", u"3rd Sunday Of Advent"},
        {"12/19", "Purple", u"4th Sunday Of Advent"},
        {"12/21", "Purple", u"First Day of Winter"},
        {"12/22", "Purple", u"Hanukkah"},
        {"12/24", "Purple", u"Christmas Eve"},
        {"12/25", "White", u"Christmas Day"},
        {"12/31", "White", u"New Year's Eve"},
    },
    {
        {1, 1, 1, 6, "White"},     {1, 7, 1, 9, "Green"},      {1, 10, 1, 10, "White"},   {1, 11, 3, 6, "Green"},
        {3, 7, 3, 7, "White"},     {3, 8, 3, 9, "Green"},      {3, 10, 4, 22, "Purple"},  {4, 23, 4, 24, "Gray"},
        {4, 25, 6, 12, "White"},   {6, 13, 6, 13, "Red"},      {6, 14, 6, 19, "Green"},   {6, 20, 6, 20, "White"},
        {6, 21, 10, 31, "Green"},  {11, 1, 11, 1, "White"},    {11, 2, 11, 20, "Green"},  {11, 21, 11, 21, "White"},
        {11, 22, 11, 27, "Green"}, {11, 28, 12, 24, "Purple"}, {12, 25, 12, 31, "White"},
    },
};

void ExpectYear(const HandCheckedYear& expected) {
  const ChurchYear table = GenerateChurchYear(expected.year);
  const std::string suffix = "/" + std::to_string(expected.year);
  std::size_t titled = 0;
  for (const ChurchDay& day : table) {
    if (!day.observances.empty()) ++titled;
  }
  EXPECT_EQ(titled, expected.titledDays.size());
  for (const TitledDay& day : expected.titledDays) {
    const ChurchDay* record = testing::DayWithKey(table, FromUtf8(day.day + suffix));
    ASSERT_NE(record, nullptr) << day.day;
    EXPECT_EQ(ToUtf8(ColourWord(record->colour)), day.colour) << day.day;
    EXPECT_EQ(ToUtf8(testing::TitlesOf(*record)), ToUtf8(day.titles)) << day.day;
  }
  std::size_t days = 0;
  for (const ColourRun& run : expected.colours) {
    const std::chrono::sys_days from = std::chrono::year{expected.year} / run.fromMonth / run.fromDay;
    const std::chrono::sys_days to = std::chrono::year{expected.year} / run.toMonth / run.toDay;
    for (std::chrono::sys_days day = from; day <= to; day += std::chrono::days{1}, ++days) {
      EXPECT_EQ(ToUtf8(ColourWord(table[days].colour)), run.colour) << testing::KeyOf(table[days].date);
    }
  }
  EXPECT_EQ(days, table.size());
}

TEST(HandCheckedYears, LeapYear2008WithTheEarliestEaster) {
  ExpectYear(k2008);
  const ChurchYear table = GenerateChurchYear(2008);
  ASSERT_EQ(table.size(), 366u);
  EXPECT_EQ(testing::KeyOf(table[59].date), "2/29/2008");
  EXPECT_EQ(testing::KeyOf(table[365].date), "12/31/2008");
  EXPECT_EQ(table[365].colour, Colour::White);
}

TEST(HandCheckedYears, Year2038WithTheLatestEaster) { ExpectYear(k2038); }

TEST(HandCheckedYears, ThreeNamesOnEasterDay2018) {
  const ChurchYear table = GenerateChurchYear(2018);
  const ChurchDay* record = testing::DayWithKey(table, u"4/1/2018");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->colour, Colour::White);
  EXPECT_EQ(testing::TitlesOf(*record), u"Resurrection of the Lord^April Fool's Day^One Great Hour of Sharing");
  EXPECT_EQ(DayNote(*record), DayNote(*testing::DayWithKey(LoadBuiltInYear(), u"4/24/2011")));
}

}  // namespace
}  // namespace dadarivo::yeardata
