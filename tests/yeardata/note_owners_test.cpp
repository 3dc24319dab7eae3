#include "yeardata/note_owners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>

#include "year_table_reading.h"
#include "yeardata/generated_year.h"
#include "yeardata/observance_rules.h"
#include "yeardata/supported_years.h"
#include "yeardata/year_notes.h"

namespace dadarivo::yeardata {
namespace {

Text Note2011(TextView dayKey) {
  YearTable builtIn;
  LoadYearTable(builtIn);
  return GetField(*testing::RecordOf(builtIn, dayKey), u"|", 4);
}

TEST(NoteOwnerTable, NamesOneOfItsDaysNamesForEveryNoteOf2011) {
  YearTable builtIn;
  LoadYearTable(builtIn);
  std::set<Text> notedDays;
  for (const Text& record : builtIn) {
    if (!GetField(record, u"|", 4).empty()) notedDays.insert(GetField(record, u"|", 1));
  }
  std::set<Text> ownedDays;
  std::vector<int> adventWeekDays;
  for (const NoteOwner& note : NoteOwners()) {
    EXPECT_TRUE(ownedDays.insert(Text(note.day2011)).second) << toUtf8(note.day2011);
    const std::vector<Text> names = testing::NamesOf(*testing::RecordOf(builtIn, note.day2011));
    if (note.owner.empty()) {
      EXPECT_TRUE(names.empty()) << toUtf8(note.day2011);
      adventWeekDays.push_back(note.daysAfterAdventSunday);
    } else {
      EXPECT_NE(std::find(names.begin(), names.end(), note.owner), names.end()) << toUtf8(note.day2011);
      EXPECT_LT(RuleRank(note.owner), ObservanceRules().size());
    }
  }
  EXPECT_EQ(ownedDays, notedDays);
  EXPECT_EQ(adventWeekDays, (std::vector<int>{1, 2, 3, 5, 6}));
}

struct OwnerCase {
  const char16_t* day;
  const char16_t* owner;
};

TEST(NoteOwnerLookup, BuiltInRecords) {
  const NoteOwnerLookup lookup;
  YearTable builtIn;
  LoadYearTable(builtIn);
  const OwnerCase cases[] = {
      {u"1/1/2011", u""},  // no note
      {u"1/6/2011", u"Epiphany of the Lord"},
      {u"3/13/2011", u"1st Sunday in Lent"},
      {u"3/20/2011", u"2nd Sunday in Lent"},
      {u"4/24/2011", u"Resurrection of the Lord"},
      {u"5/8/2011", u"3rd Sunday Of Easter"},
      {u"6/19/2011", u"Trinity Sunday"},
      {u"11/1/2011", u"All Saints Day"},
      {u"11/28/2011", u""},  // an untitled Advent-week note
      {u"12/1/2011", u"World AIDS Day"},
  };
  for (const OwnerCase& c : cases) {
    const Text& record = *testing::RecordOf(builtIn, c.day);
    EXPECT_EQ(lookup.OwnerOf(record), c.owner) << toUtf8(c.day);
    const std::vector<NotePart> parts = lookup.PartsOf(record);
    const Text note = GetField(record, u"|", 4);
    ASSERT_EQ(parts.size(), note.empty() ? 0u : 1u) << toUtf8(c.day);
    if (!note.empty()) {
      EXPECT_EQ(parts[0].text, note);
    }
  }
  EXPECT_EQ(lookup.NoteOf(*testing::RecordOf(builtIn, u"3/13/2011"), u"Daylight Savings Time Begins"), u"");
  EXPECT_EQ(lookup.NoteOf(*testing::RecordOf(builtIn, u"3/13/2011"), u"1st Sunday in Lent"), Note2011(u"3/13/2011"));
}

// 2008: the 1st Sunday Of Advent is November 30, so the first Advent-week
// note meets the World AIDS Day note on December 1; the Advent notes come
// first, as the Sundays of Advent precede World AIDS Day in the rules table.
TEST(NoteOwnerLookup, JoinedNotesComeApartByOwner) {
  const NoteOwnerLookup lookup;
  const YearTable table = GenerateYearTable(2008);
  const Text& december1 = *testing::RecordOf(table, u"12/1/2008");
  const Text wreath = Note2011(u"11/28/2011");
  const Text aids = Note2011(u"12/1/2011");
  EXPECT_EQ(GetField(december1, u"|", 4), wreath + u" " + aids);
  const std::vector<NotePart> parts = lookup.PartsOf(december1);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].owner, u"");
  EXPECT_EQ(parts[0].text, wreath);
  EXPECT_EQ(parts[1].owner, u"World AIDS Day");
  EXPECT_EQ(parts[1].text, aids);
  EXPECT_EQ(lookup.NoteOf(december1, u"World AIDS Day"), aids);

  const Text& february3 = *testing::RecordOf(table, u"2/3/2008");
  EXPECT_EQ(GetField(february3, u"|", 4), Note2011(u"3/6/2011") + u" " + Note2011(u"2/6/2011"));
  EXPECT_EQ(lookup.OwnerOf(february3), u"Transfiguration of the Lord");
  EXPECT_EQ(lookup.NoteOf(february3, u"Souperbowl of Caring"), Note2011(u"2/6/2011"));
}

TEST(NoteOwnerLookup, UnknownTextHasNoOwner) {
  const NoteOwnerLookup lookup;
  const std::vector<NotePart> parts = lookup.PartsOf(u"1/6/2030|White|Epiphany of the Lord|A note of someone else.");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].owner, u"");
  EXPECT_EQ(parts[0].text, u"A note of someone else.");
  EXPECT_EQ(lookup.OwnerOf(u"1/6/2030|White|Epiphany of the Lord|"), u"");
}

// In every generated year each note reaches its observance's day (an
// Advent-week note the 1st Sunday Of Advent plus its days), and the day's
// note comes apart into exactly the notes placed there.
TEST(NotePlacement, EveryNoteReachesItsDayInEveryYear) {
  const NoteOwnerLookup lookup;
  const std::vector<OwnedNote> catalogue = NoteCatalogue();
  for (int year = kFirstSupportedYear; year <= kLastSupportedYear; ++year) {
    SCOPED_TRACE(year);
    const YearTable table = GenerateYearTable(year);
    const std::string advent = testing::DaysOf(table, u"1st Sunday Of Advent").at(0);
    const std::size_t slash = advent.find('/');
    const std::chrono::sys_days adventDay =
        std::chrono::year{year} / std::stoi(advent.substr(0, slash)) / std::stoi(advent.substr(slash + 1));
    std::size_t parts = 0;
    for (const Text& record : table) parts += lookup.PartsOf(record).size();
    EXPECT_EQ(parts, catalogue.size());
    for (const OwnedNote& note : catalogue) {
      if (note.owner.empty()) {
        const std::chrono::year_month_day day{adventDay + std::chrono::days{note.daysAfterAdventSunday}};
        const Text key = fromUtf8(std::to_string(static_cast<unsigned>(day.month())) + "/" +
                                  std::to_string(static_cast<unsigned>(day.day())) + "/" + std::to_string(year));
        const std::vector<NotePart> found = lookup.PartsOf(*testing::RecordOf(table, key));
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const NotePart& part) {
          return part.owner.empty() && part.text == note.text;
        })) << toUtf8(key);
      } else {
        const std::string day = testing::DaysOf(table, note.owner).at(0);
        EXPECT_EQ(lookup.NoteOf(*testing::RecordOf(table, fromUtf8(day)), note.owner), note.text) << toUtf8(note.owner);
      }
    }
  }
}

}  // namespace
}  // namespace dadarivo::yeardata
