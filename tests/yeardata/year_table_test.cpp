#include "yeardata/year_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text.h"
#include "yeardata/field_extraction.h"

namespace dadarivo::yeardata {
namespace {

// The expected year, as data.

struct ColourRun {
  Text from;
  Text to;
  Text colour;
  int days;
};

const ColourRun kColourRuns[] = {
    {u"1/1/2011", u"1/6/2011", u"White", 6},      {u"1/7/2011", u"1/8/2011", u"Green", 2},
    {u"1/9/2011", u"1/9/2011", u"White", 1},      {u"1/10/2011", u"3/5/2011", u"Green", 55},
    {u"3/6/2011", u"3/6/2011", u"White", 1},      {u"3/7/2011", u"3/8/2011", u"Green", 2},
    {u"3/9/2011", u"4/21/2011", u"Purple", 44},   {u"4/22/2011", u"4/23/2011", u"Gray", 2},
    {u"4/24/2011", u"6/11/2011", u"White", 49},   {u"6/12/2011", u"6/12/2011", u"Red", 1},
    {u"6/13/2011", u"6/18/2011", u"Green", 6},    {u"6/19/2011", u"6/19/2011", u"White", 1},
    {u"6/20/2011", u"10/31/2011", u"Green", 134}, {u"11/1/2011", u"11/1/2011", u"White", 1},
    {u"11/2/2011", u"11/19/2011", u"Green", 18},  {u"11/20/2011", u"11/20/2011", u"White", 1},
    {u"11/21/2011", u"11/26/2011", u"Green", 6},  {u"11/27/2011", u"12/24/2011", u"Purple", 28},
    {u"12/25/2011", u"12/31/2011", u"White", 7},
};

const std::map<Text, int> kDaysPerColour = {
    {u"Green", 223}, {u"Purple", 72}, {u"White", 67}, {u"Gray", 2}, {u"Red", 1}};

// Every day with titles or a note; all other days have neither.
struct MarkedDay {
  int index;
  Text date;
  Text colour;
  Text titles;
  std::size_t noteLength;
};

const MarkedDay kMarkedDays[] = {
    {0, u"1/1/2011", u"White", u"New Year's Day", 0},
    {5, u"1/6/2011", u"White", u"Epiphany of the Lord", 357},
    {8, u"1/9/2011", u"White", u"Baptism of the Lord", 190},
    {16, u"1/17/2011", u"Green", u"Martin Luther King, Jr. Day", 0},
    {32, u"2/2/2011", u"Green", u"Groundhog Day", 0},
    {36, u"2/6/2011", u"Green", u"Souperbowl of Caring", 361},
    {42, u"2/12/2011", u"Green", u"Lincoln's Birthday", 0},
    {44, u"2/14/2011", u"Green", u"Valentines Day", 0},
    {51, u"2/21/2011", u"Green", u"President's Day", 0},
    {62, u"3/4/2011", u"Green", u"World Day of Prayer", 342},
    {64, u"3/6/2011", u"White", u"Transfiguration of the Lord", 266},
    {66, u"3/8/2011", u"Green", u"Mardi Gras", 512},
    {67, u"3/9/2011", u"Purple", u"Ash Wednesday", 546},
    {71, u"3/13/2011", u"Purple", u"1st Sunday in Lent^Daylight Savings Time Begins", 604},
    {75, u"3/17/2011", u"Purple", u"St. Patrick's Day", 155},
    {78, u"3/20/2011", u"Purple", u"2nd Sunday in Lent^First Day of Spring", 604},
    {85, u"3/27/2011", u"Purple", u"3rd Sunday in Lent", 604},
    {90, u"4/1/2011", u"Purple", u"April Fool's Day", 0},
    {92, u"4/3/2011", u"Purple", u"4th Sunday in Lent", 604},
    {99, u"4/10/2011", u"Purple", u"5th Sunday in Lent", 604},
    {106, u"4/17/2011", u"Purple", u"Palm Sunday", 261},
    {108, u"4/19/2011", u"Purple", u"Passover Begins", 471},
    {110, u"4/21/2011", u"Purple", u"Maundy Thursday", 403},
    {111, u"4/22/2011", u"Gray", u"Good Friday", 204},
    {112, u"4/23/2011", u"Gray", u"Great Vigil of Easter", 424},
    {113, u"4/24/2011", u"White", u"Resurrection of the Lord^One Great Hour of Sharing", 506},
    {118, u"4/29/2011", u"White", u"Arbor Day", 0},
    {120, u"5/1/2011", u"White", u"2nd Sunday Of Easter^Holocaust Remembrance Day", 78},
    {124, u"5/5/2011", u"White", u"National Day of Prayer", 265},
    {127, u"5/8/2011", u"White", u"3rd Sunday Of Easter^Mother's Day", 78},
    {134, u"5/15/2011", u"White", u"4th Sunday Of Easter", 78},
    {140, u"5/21/2011", u"White", u"Armed Forces Day", 0},
    {141, u"5/22/2011", u"White", u"5th Sunday Of Easter", 78},
    {148, u"5/29/2011", u"White", u"6th Sunday Of Easter", 78},
    {149, u"5/30/2011", u"White", u"Memorial Day", 0},
    {152, u"6/2/2011", u"White", u"Ascension of the Lord", 333},
    {155, u"6/5/2011", u"White", u"7th Sunday Of Easter", 78},
    {162, u"6/12/2011", u"Red", u"Day of Pentecost", 440},
    {164, u"6/14/2011", u"Green", u"Flag Day", 0},
    {169, u"6/19/2011", u"White", u"Trinity Sunday^Fathers Day", 105},
    {171, u"6/21/2011", u"Green", u"First Day of Summer", 0},
    {184, u"7/4/2011", u"Green", u"US Independence Day", 0},
    {247, u"9/5/2011", u"Green", u"Labor Day", 0},
    {265, u"9/23/2011", u"Green", u"First Day of Autumn", 0},
    {271, u"9/29/2011", u"Green", u"Rosh Hashanah", 539},
    {274, u"10/2/2011", u"Green", u"World Communion Sunday", 404},
    {280, u"10/8/2011", u"Green", u"Yom Kippur", 249},
    {282, u"10/10/2011", u"Green", u"Columbus Day", 0},
    {303, u"10/31/2011", u"Green", u"Halloween", 0},
    {304, u"11/1/2011", u"White", u"All Saints Day^Election Day", 142},
    {309, u"11/6/2011", u"Green", u"Daylight Savings Time Ends", 0},
    {314, u"11/11/2011", u"Green", u"Veterans Day", 0},
    {323, u"11/20/2011", u"White", u"Christ the King Sunday", 368},
    {327, u"11/24/2011", u"Green", u"Thanksgiving Day", 0},
    {330, u"11/27/2011", u"Purple", u"1st Sunday Of Advent", 452},
    {331, u"11/28/2011", u"Purple", u"", 416},
    {332, u"11/29/2011", u"Purple", u"", 366},
    {333, u"11/30/2011", u"Purple", u"", 317},
    {334, u"12/1/2011", u"Purple", u"World AIDS Day", 301},
    {335, u"12/2/2011", u"Purple", u"", 428},
    {336, u"12/3/2011", u"Purple", u"", 157},
    {337, u"12/4/2011", u"Purple", u"2nd Sunday Of Advent", 155},
    {340, u"12/7/2011", u"Purple", u"Pearl Harbor Day", 0},
    {344, u"12/11/2011", u"Purple", u"3rd Sunday Of Advent", 105},
    {351, u"12/18/2011", u"Purple", u"4th Sunday Of Advent", 434},
    {354, u"12/21/2011", u"Purple", u"Hanukkah", 653},
    {355, u"12/22/2011", u"Purple", u"First Day of Winter", 0},
    {357, u"12/24/2011", u"Purple", u"Christmas Eve", 0},
    {358, u"12/25/2011", u"White", u"Christmas Day", 230},
    {364, u"12/31/2011", u"White", u"New Year's Eve", 0},
};

const std::set<Text> kLentSundays = {u"3/13/2011", u"3/20/2011", u"3/27/2011", u"4/3/2011", u"4/10/2011"};
const std::set<Text> kEasterSundays = {u"5/1/2011",  u"5/8/2011",  u"5/15/2011",
                                       u"5/22/2011", u"5/29/2011", u"6/5/2011"};

// The only names with a straight apostrophe.
const std::set<Text> kNamesWithApostrophe = {u"New Year's Day",   u"Lincoln's Birthday", u"President's Day",
                                             u"St. Patrick's Day", u"April Fool's Day",  u"Mother's Day",
                                             u"New Year's Eve"};

// Which notes hold each character that needs care in SQL or outside ASCII.
constexpr char16_t kRightQuote = u'\u2019';
constexpr char16_t kEnDash = u'\u2013';
const std::set<Text> kNotesWithRightQuote = {u"1/6/2011", u"2/6/2011", u"3/9/2011", u"3/17/2011"};
const std::set<Text> kNotesWithEnDash = {u"3/4/2011", u"3/17/2011"};
const std::set<Text> kNotesWithDoubleQuote = {u"1/6/2011", u"3/6/2011",  u"3/8/2011",   u"4/19/2011", u"4/21/2011",
                                              u"9/29/2011", u"10/8/2011", u"11/28/2011", u"12/4/2011"};
const Text kNoteWithApostrophePair = u"1/6/2011";

// Reading the loaded table.

struct Record {
  Text date;
  Text colour;
  Text titles;
  Text note;
};

// Taken apart the way the calendar update does it.
Record fieldsOf(const Text& line) {
  return {GetFieldRange(line, u"|", 1), GetFieldRange(line, u"|", 2), GetFieldRange(line, u"|", 3),
          GetFieldRange(line, u"|", 4)};
}

std::vector<Text> namesOf(const Text& titles) {
  std::vector<Text> names;
  for (std::int16_t j = 1;; ++j) {
    Text name = GetFieldRange(titles, u"^", j);
    if (name.empty()) return names;
    names.push_back(std::move(name));
  }
}

Text dayKey(std::chrono::year_month_day day) {
  return decimalText(static_cast<unsigned>(day.month())) + u"/" + decimalText(static_cast<unsigned>(day.day())) +
         u"/" + decimalText(static_cast<int>(day.year()));
}

std::string utf8(const Text& text) { return toUtf8(text); }

std::size_t count(const Text& text, TextView what) {
  std::size_t found = 0;
  for (std::size_t at = text.find(what); at != Text::npos; at = text.find(what, at + what.size())) ++found;
  return found;
}

class YearTableTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    table_ = new YearTable;
    LoadYearTable(*table_);
  }
  static void TearDownTestSuite() {
    delete table_;
    table_ = nullptr;
  }

  static const YearTable& table() { return *table_; }
  // The 365 day records with their fields; entry 365 left out.
  static std::vector<Record> dayRecords() {
    std::vector<Record> records;
    for (int i = 0; i < kYearTableUpperBound; ++i) records.push_back(fieldsOf(table()[i]));
    return records;
  }
  static const Record* findDay(const std::vector<Record>& records, const Text& date) {
    const auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.date == date; });
    return found == records.end() ? nullptr : &*found;
  }

 private:
  static inline YearTable* table_ = nullptr;
};

TEST_F(YearTableTest, HasBoundsZeroTo365WithAnEmptyLastEntry) {
  ASSERT_EQ(table().size(), 366u);
  EXPECT_EQ(table()[365], u"");
  const Record last = fieldsOf(table()[365]);
  EXPECT_EQ(last.date, u"");
  EXPECT_EQ(last.titles, u"");
}

TEST_F(YearTableTest, FirstAndLastRecordsAndAnEmptyDay) {
  ASSERT_EQ(table().size(), 366u);
  EXPECT_EQ(table()[0], u"1/1/2011|White|New Year's Day|");
  EXPECT_EQ(table()[1], u"1/2/2011|White||");
  EXPECT_EQ(table()[364], u"12/31/2011|White|New Year's Eve|");
}

TEST_F(YearTableTest, EachEntryIsItsDayWithFourFields) {
  ASSERT_EQ(table().size(), 366u);
  const std::chrono::sys_days newYear = std::chrono::year{2011} / std::chrono::January / 1;
  for (int i = 0; i < kYearTableUpperBound; ++i) {
    const Text expected = dayKey(std::chrono::year_month_day{newYear + std::chrono::days{i}});
    const Text& line = table()[i];
    EXPECT_EQ(fieldsOf(line).date, expected) << "entry " << i;
    EXPECT_EQ(count(line, u"|"), 3u) << utf8(expected);
  }
}

TEST_F(YearTableTest, ColoursFollowTheRuns) {
  ASSERT_EQ(table().size(), 366u);
  const std::vector<Record> records = dayRecords();
  std::size_t index = 0;
  for (const ColourRun& run : kColourRuns) {
    const std::string runName = utf8(run.from + u" to " + run.to);
    ASSERT_LT(index, records.size()) << runName;
    EXPECT_EQ(records[index].date, run.from) << "run " << runName << " does not start where the last one ended";
    for (int d = 0; d < run.days; ++d, ++index) {
      ASSERT_LT(index, records.size()) << runName;
      EXPECT_EQ(records[index].colour, run.colour) << utf8(records[index].date);
    }
    EXPECT_EQ(records[index - 1].date, run.to) << "run " << runName;
  }
  EXPECT_EQ(index, records.size()) << "the runs do not cover the year";

  std::map<Text, int> daysPerColour;
  for (const Record& r : records) ++daysPerColour[r.colour];
  EXPECT_EQ(daysPerColour, kDaysPerColour);
}

TEST_F(YearTableTest, TitlesAndNoteLengthsOfEveryDay) {
  ASSERT_EQ(table().size(), 366u);
  std::map<int, const MarkedDay*> marked;
  for (const MarkedDay& day : kMarkedDays) marked[day.index] = &day;
  for (int i = 0; i < kYearTableUpperBound; ++i) {
    const Record r = fieldsOf(table()[i]);
    const auto found = marked.find(i);
    if (found == marked.end()) {
      EXPECT_EQ(r.titles, u"") << utf8(r.date);
      EXPECT_EQ(r.note, u"") << utf8(r.date);
      continue;
    }
    const MarkedDay& expected = *found->second;
    EXPECT_EQ(r.date, expected.date) << "entry " << i;
    EXPECT_EQ(r.colour, expected.colour) << utf8(expected.date);
    EXPECT_EQ(r.titles, expected.titles) << utf8(expected.date);
    EXPECT_EQ(r.note.size(), expected.noteLength) << utf8(expected.date);
  }
}

TEST_F(YearTableTest, CountsOfTitlesAndNotes) {
  int titledDays = 0, names = 0, daysWithTwoNames = 0, notes = 0, titledWithoutNote = 0;
  std::set<Text> untitledWithNote;
  for (const Record& r : dayRecords()) {
    const std::size_t dayNames = namesOf(r.titles).size();
    titledDays += dayNames > 0;
    names += static_cast<int>(dayNames);
    daysWithTwoNames += dayNames == 2;
    notes += !r.note.empty();
    titledWithoutNote += dayNames > 0 && r.note.empty();
    if (dayNames == 0 && !r.note.empty()) untitledWithNote.insert(r.date);
  }
  EXPECT_EQ(titledDays, 65);
  EXPECT_EQ(names, 72);
  EXPECT_EQ(daysWithTwoNames, 7);
  EXPECT_EQ(notes, 46);
  EXPECT_EQ(titledWithoutNote, 24);
  EXPECT_EQ(untitledWithNote,
            (std::set<Text>{u"11/28/2011", u"11/29/2011", u"11/30/2011", u"12/2/2011", u"12/3/2011"}));
}

TEST_F(YearTableTest, LentAndEasterSundaysShareTheirNotes) {
  const std::vector<Record> records = dayRecords();
  struct Shared {
    const char* name;
    const std::set<Text>& dates;
    std::size_t length;
  };
  for (const Shared& shared : {Shared{"Lent", kLentSundays, 604}, Shared{"Easter", kEasterSundays, 78}}) {
    const Record* first = findDay(records, *shared.dates.begin());
    ASSERT_NE(first, nullptr) << shared.name;
    EXPECT_EQ(first->note.size(), shared.length) << shared.name;
    for (const Text& date : shared.dates) {
      const Record* day = findDay(records, date);
      ASSERT_NE(day, nullptr) << utf8(date);
      EXPECT_EQ(day->note, first->note) << shared.name << " note of " << utf8(date);
    }
  }
}

TEST_F(YearTableTest, LongestNoteRecordAndTitle) {
  const Record* longestNote = nullptr;
  std::size_t longestRecord = 0;
  Text longestName;
  const std::vector<Record> records = dayRecords();
  for (int i = 0; i < kYearTableUpperBound; ++i) {
    const Record& r = records[i];
    if (longestNote == nullptr || r.note.size() > longestNote->note.size()) longestNote = &r;
    longestRecord = std::max(longestRecord, table()[i].size());
    for (const Text& name : namesOf(r.titles)) {
      if (name.size() > longestName.size()) longestName = name;
    }
  }
  ASSERT_NE(longestNote, nullptr);
  EXPECT_EQ(longestNote->date, u"12/21/2011");
  EXPECT_EQ(longestNote->note.size(), 653u);
  EXPECT_EQ(longestRecord, 680u);
  EXPECT_EQ(longestName, u"Daylight Savings Time Begins");
  EXPECT_EQ(longestName.size(), 28u);
}

// The update splits records on "|" and titles on "^" and puts notes into SQL
// between single quotes as they stand; these facts keep that safe.
TEST_F(YearTableTest, FieldsHoldNoSeparatorsBreaksOrEdgeBlanks) {
  for (const Record& r : dayRecords()) {
    const std::string day = utf8(r.date);
    for (const Text* field : {&r.date, &r.colour, &r.titles, &r.note}) {
      EXPECT_EQ(field->find_first_of(u"|\t\r\n"), Text::npos) << day;
      if (field->empty()) continue;
      EXPECT_NE(field->front(), u' ') << day << ": leading blank";
      EXPECT_NE(field->back(), u' ') << day << ": trailing blank";
    }
    EXPECT_EQ(r.note.find(u'^'), Text::npos) << day;
    for (const Text& name : namesOf(r.titles)) {
      EXPECT_NE(name.front(), u' ') << day << ": name with a leading blank";
      EXPECT_NE(name.back(), u' ') << day << ": name with a trailing blank";
    }
    EXPECT_EQ(r.titles.find(u"^^"), Text::npos) << day << ": empty name";
  }
}

TEST_F(YearTableTest, ApostrophesOnlyWhereSqlExpectsThem) {
  std::set<Text> namesWithApostrophe;
  for (const Record& r : dayRecords()) {
    const std::string day = utf8(r.date);
    for (const Text& name : namesOf(r.titles)) {
      if (name.find(u'\'') != Text::npos) namesWithApostrophe.insert(name);
    }
    if (r.date == kNoteWithApostrophePair) {
      // A quotation opened by a double quote and closed by '', which SQL
      // reads as one apostrophe.
      EXPECT_EQ(count(r.note, u"'"), 2u) << day;
      const std::size_t pair = r.note.find(u"''");
      ASSERT_NE(pair, Text::npos) << day;
      const std::size_t opening = r.note.rfind(u'"', pair);
      EXPECT_NE(opening, Text::npos) << day << ": the quotation closed by '' has no opening double quote";
      EXPECT_EQ(count(r.note, u"\u2019"), 1u) << day;
    } else {
      EXPECT_EQ(count(r.note, u"'"), 0u) << day << ": straight apostrophe in the note";
    }
  }
  EXPECT_EQ(namesWithApostrophe, kNamesWithApostrophe);
}

TEST_F(YearTableTest, QuotesDashesAndNonAsciiOnlyInTheirNotes) {
  for (const Record& r : dayRecords()) {
    const std::string day = utf8(r.date);
    EXPECT_EQ(r.note.find(kRightQuote) != Text::npos, kNotesWithRightQuote.count(r.date) == 1) << day << ": U+2019";
    EXPECT_EQ(r.note.find(kEnDash) != Text::npos, kNotesWithEnDash.count(r.date) == 1) << day << ": U+2013";
    EXPECT_EQ(r.note.find(u'"') != Text::npos, kNotesWithDoubleQuote.count(r.date) == 1) << day << ": double quote";
    for (const Text* field : {&r.date, &r.colour, &r.titles}) {
      EXPECT_EQ(field->find(u'"'), Text::npos) << day << ": double quote outside the note";
    }
    for (const Text* field : {&r.date, &r.colour, &r.titles, &r.note}) {
      const bool noteField = field == &r.note;
      for (const char16_t unit : *field) {
        const bool allowed = (unit >= 0x20 && unit < 0x7F) || (noteField && (unit == kRightQuote || unit == kEnDash));
        EXPECT_TRUE(allowed) << day << ": character U+" << std::hex << static_cast<unsigned>(unit);
      }
    }
  }
}

TEST(LoadYearTable, ReplacesWhatTheTableHeld) {
  YearTable once;
  LoadYearTable(once);
  YearTable table(1000, u"left over");
  LoadYearTable(table);
  EXPECT_EQ(table, once);
  LoadYearTable(table);
  EXPECT_EQ(table.size(), 366u);
  EXPECT_EQ(table, once);
}

}  // namespace
}  // namespace dadarivo::yeardata
