#include "yeardata/built_in_year.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/text.h"
#include "note_facts.h"
#include "year_table_reading.h"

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

// Every day with titles or a note; all other days have neither. Note lengths
// are of the plain text: the 1/6 note is stored with 357 characters, a
// doubled apostrophe that reads as one.
struct MarkedDay {
  int index;
  Text date;
  Text colour;
  Text titles;
  std::size_t noteLength;
};

const MarkedDay kMarkedDays[] = {
    {0, u"1/1/2011", u"White", u"New Year's Day", 0},
    {5, u"1/6/2011", u"White", u"Epiphany of the Lord", 356},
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
    {304, u"11/1/2011", u"White", u"All Saints Day", 142},
    {309, u"11/6/2011", u"Green", u"Daylight Savings Time Ends", 0},
    {311, u"11/8/2011", u"Green", u"Election Day", 0},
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
const std::set<Text> kEasterSundays = {u"5/1/2011", u"5/8/2011", u"5/15/2011", u"5/22/2011", u"5/29/2011", u"6/5/2011"};

// The only names with a straight apostrophe.
const std::set<Text> kNamesWithApostrophe = {u"New Year's Day",    u"Lincoln's Birthday", u"President's Day",
                                             u"St. Patrick's Day", u"April Fool's Day",   u"Mother's Day",
                                             u"New Year's Eve"};

// Which notes hold each character that needs care in SQL or outside ASCII.
constexpr char16_t kRightQuote = u'\u2019';
constexpr char16_t kEnDash = u'\u2013';
const std::set<Text> kNotesWithRightQuote = {u"1/6/2011", u"2/6/2011", u"3/9/2011", u"3/17/2011"};
const std::set<Text> kNotesWithEnDash = {u"3/4/2011", u"3/17/2011"};
const std::set<Text> kNotesWithDoubleQuote = {u"1/6/2011",  u"3/6/2011",  u"3/8/2011",   u"4/19/2011", u"4/21/2011",
                                              u"9/29/2011", u"10/8/2011", u"11/28/2011", u"12/4/2011"};
const Text kNoteWithApostrophe = u"1/6/2011";

// Reading the loaded year.

struct Record {
  Text date;
  Text colour;
  Text titles;
  Text note;
};

Record fieldsOf(const ChurchDay& day) {
  return {FromUtf8(testing::KeyOf(day.date)), Text(ColourWord(day.colour)), testing::TitlesOf(day), DayNote(day)};
}

std::vector<Text> namesOf(const Record& record) {
  std::vector<Text> names;
  for (std::size_t start = 0; !record.titles.empty();) {
    const std::size_t end = record.titles.find(u'^', start);
    names.push_back(record.titles.substr(start, end - start));
    if (end == Text::npos) break;
    start = end + 1;
  }
  return names;
}

Text dayKey(std::chrono::year_month_day day) {
  return DecimalText(static_cast<unsigned>(day.month())) + u"/" + DecimalText(static_cast<unsigned>(day.day())) + u"/" +
         DecimalText(static_cast<int>(day.year()));
}

std::string utf8(const Text& text) { return ToUtf8(text); }

std::size_t count(const Text& text, TextView what) {
  std::size_t found = 0;
  for (std::size_t at = text.find(what); at != Text::npos; at = text.find(what, at + what.size())) ++found;
  return found;
}

class BuiltInYearTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { year_ = new ChurchYear(LoadBuiltInYear()); }
  static void TearDownTestSuite() {
    delete year_;
    year_ = nullptr;
  }

  static const ChurchYear& year() { return *year_; }
  // The 365 days with their fields.
  static std::vector<Record> dayRecords() {
    std::vector<Record> records;
    for (const ChurchDay& day : year()) records.push_back(fieldsOf(day));
    return records;
  }
  static const Record* findDay(const std::vector<Record>& records, const Text& date) {
    const auto found = std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.date == date; });
    return found == records.end() ? nullptr : &*found;
  }

 private:
  static inline ChurchYear* year_ = nullptr;
};

TEST_F(BuiltInYearTest, FirstAndLastDaysAndAnEmptyDay) {
  ASSERT_EQ(year().size(), 365u);
  const std::vector<Record> records = dayRecords();
  const auto text = [](const Record& r) { return utf8(r.date + u"|" + r.colour + u"|" + r.titles + u"|" + r.note); };
  EXPECT_EQ(text(records[0]), "1/1/2011|White|New Year's Day|");
  EXPECT_EQ(text(records[1]), "1/2/2011|White||");
  EXPECT_EQ(text(records[364]), "12/31/2011|White|New Year's Eve|");
}

TEST_F(BuiltInYearTest, EachEntryIsItsDay) {
  ASSERT_EQ(year().size(), 365u);
  const std::chrono::sys_days newYear = std::chrono::year{2011} / std::chrono::January / 1;
  for (int i = 0; i < 365; ++i) {
    EXPECT_EQ(fieldsOf(year()[i]).date, dayKey(std::chrono::year_month_day{newYear + std::chrono::days{i}}))
        << "entry " << i;
  }
}

TEST_F(BuiltInYearTest, ColoursFollowTheRuns) {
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

TEST_F(BuiltInYearTest, TitlesAndNoteLengthsOfEveryDay) {
  ASSERT_EQ(year().size(), 365u);
  std::map<int, const MarkedDay*> marked;
  for (const MarkedDay& day : kMarkedDays) marked[day.index] = &day;
  for (int i = 0; i < 365; ++i) {
    const Record r = fieldsOf(year()[i]);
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

TEST_F(BuiltInYearTest, CountsOfTitlesAndNotes) {
  int titledDays = 0, names = 0, daysWithTwoNames = 0, notes = 0, titledWithoutNote = 0;
  std::set<Text> untitledWithNote;
  for (const Record& r : dayRecords()) {
    const std::size_t dayNames = namesOf(r).size();
    titledDays += dayNames > 0;
    names += static_cast<int>(dayNames);
    daysWithTwoNames += dayNames == 2;
    notes += !r.note.empty();
    titledWithoutNote += dayNames > 0 && r.note.empty();
    if (dayNames == 0 && !r.note.empty()) untitledWithNote.insert(r.date);
  }
  // Election Day has a day of its own (November 8), not All Saints Day's.
  EXPECT_EQ(titledDays, 66);
  EXPECT_EQ(names, 72);
  EXPECT_EQ(daysWithTwoNames, 6);
  EXPECT_EQ(notes, 46);
  EXPECT_EQ(titledWithoutNote, 25);
  EXPECT_EQ(untitledWithNote,
            (std::set<Text>{u"11/28/2011", u"11/29/2011", u"11/30/2011", u"12/2/2011", u"12/3/2011"}));
}

TEST_F(BuiltInYearTest, LentAndEasterSundaysShareTheirNotes) {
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

TEST_F(BuiltInYearTest, LongestNoteAndTitle) {
  const Record* longestNote = nullptr;
  Text longestName;
  const std::vector<Record> records = dayRecords();
  for (const Record& r : records) {
    if (longestNote == nullptr || r.note.size() > longestNote->note.size()) longestNote = &r;
    for (const Text& name : namesOf(r)) {
      if (name.size() > longestName.size()) longestName = name;
    }
  }
  ASSERT_NE(longestNote, nullptr);
  EXPECT_EQ(longestNote->date, u"12/21/2011");
  EXPECT_EQ(longestNote->note.size(), 653u);
  EXPECT_EQ(longestName, u"Daylight Savings Time Begins");
  EXPECT_EQ(longestName.size(), 28u);
}

// The update joins the fields with "|" and the names with "^" and takes them
// apart again; these facts keep that safe.
TEST_F(BuiltInYearTest, FieldsHoldNoSeparatorsBreaksOrEdgeBlanks) {
  for (const Record& r : dayRecords()) {
    const std::string day = utf8(r.date);
    for (const Text* field : {&r.date, &r.colour, &r.titles, &r.note}) {
      EXPECT_EQ(field->find_first_of(u"|\t\r\n"), Text::npos) << day;
      if (field->empty()) continue;
      EXPECT_NE(field->front(), u' ') << day << ": leading blank";
      EXPECT_NE(field->back(), u' ') << day << ": trailing blank";
    }
    EXPECT_EQ(r.note.find(u'^'), Text::npos) << day;
    for (const Text& name : namesOf(r)) {
      EXPECT_NE(name.front(), u' ') << day << ": name with a leading blank";
      EXPECT_NE(name.back(), u' ') << day << ": name with a trailing blank";
    }
    EXPECT_EQ(r.titles.find(u"^^"), Text::npos) << day << ": empty name";
  }
}

// year2011.txt stores the notes ready for a quoted SQL text; loaded, they
// read as written: the one straight apostrophe of the notes closes a
// quotation in the 1/6 note.
TEST_F(BuiltInYearTest, ApostrophesOnlyWhereTheyAreMeant) {
  std::set<Text> namesWithApostrophe;
  for (const Record& r : dayRecords()) {
    const std::string day = utf8(r.date);
    for (const Text& name : namesOf(r)) {
      if (name.find(u'\'') != Text::npos) namesWithApostrophe.insert(name);
    }
    if (r.date == kNoteWithApostrophe) {
      EXPECT_EQ(count(r.note, u"'"), 1u) << day;
      EXPECT_NE(r.note.find(u"born King of the Jews?' They knelt"), Text::npos) << day;
      EXPECT_EQ(count(r.note, u"\u2019"), 1u) << day;
    } else {
      EXPECT_EQ(count(r.note, u"'"), 0u) << day << ": straight apostrophe in the note";
    }
  }
  EXPECT_EQ(namesWithApostrophe, kNamesWithApostrophe);
}

TEST_F(BuiltInYearTest, QuotesDashesAndNonAsciiOnlyInTheirNotes) {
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

// What the typed days add to the table: keys, seasons and the owners of the
// notes.

// Keys name observances outside the program (calendar UIDs), so they must
// stay put and be usable in any identifier: lower-case ASCII letters, digits
// and single "-" between words.
bool IsSlug(const std::string& key) {
  if (key.empty() || key.front() == '-' || key.back() == '-' || key.find("--") != std::string::npos) return false;
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

TEST_F(BuiltInYearTest, EveryObservanceAndSeasonNoteHasItsOwnKey) {
  std::map<std::string, Text> keys;
  for (const ChurchDay& day : year()) {
    for (const DayObservance& observance : day.observances) {
      EXPECT_TRUE(IsSlug(observance.key)) << observance.key;
      EXPECT_TRUE(keys.emplace(observance.key, observance.name).second) << observance.key;
    }
    if (day.seasonNote) {
      EXPECT_TRUE(IsSlug(day.seasonNote->key)) << day.seasonNote->key;
      EXPECT_TRUE(keys.emplace(day.seasonNote->key, Text()).second) << day.seasonNote->key;
    }
  }
  EXPECT_EQ(keys.size(), 72u + 5u);
  const std::map<std::string, Text> pinned = {
      {"easter", u"Resurrection of the Lord"},
      {"advent-1", u"1st Sunday Of Advent"},
      {"thanksgiving-us", u"Thanksgiving Day"},
      {"passover", u"Passover Begins"},
      {"lent-1", u"1st Sunday in Lent"},
      {"christmas", u"Christmas Day"},
      {"election-day-us", u"Election Day"},
      {"new-years-day", u"New Year's Day"},
      {"advent-1-monday", u""},
  };
  for (const auto& [key, name] : pinned) EXPECT_EQ(keys[key], name) << key;
}

// The church year 2011: Epiphany January 6, Ash Wednesday March 9, Easter
// April 24, Pentecost June 12, the 1st Sunday of Advent November 27.
TEST_F(BuiltInYearTest, SeasonsOf2011) {
  const struct {
    const char* from;
    Season season;
  } starts[] = {{"1/1/2011", Season::Christmas},  {"1/6/2011", Season::AfterEpiphany},   {"3/9/2011", Season::Lent},
                {"4/24/2011", Season::Easter},    {"6/12/2011", Season::AfterPentecost}, {"11/27/2011", Season::Advent},
                {"12/25/2011", Season::Christmas}};
  Season expected = Season::Christmas;
  for (const ChurchDay& day : year()) {
    for (const auto& start : starts) {
      if (testing::KeyOf(day.date) == start.from) expected = start.season;
    }
    EXPECT_EQ(day.season, expected) << testing::KeyOf(day.date);
  }
}

TEST_F(BuiltInYearTest, EachNoteBelongsToWhatItExplains) {
  testing::ExpectNotesWithTheirOwners(year());
  // A day with two names: the note is the church observance's.
  const ChurchDay* lent = testing::DayWithKey(year(), u"3/13/2011");
  ASSERT_NE(lent, nullptr);
  ASSERT_EQ(lent->observances.size(), 2u);
  EXPECT_FALSE(lent->observances[0].note.empty());
  EXPECT_EQ(lent->observances[1].note, u"");
  EXPECT_FALSE(lent->seasonNote.has_value());
}

}  // namespace
}  // namespace dadarivo::yeardata
