// Which observance each note of a generated year explains, against what the
// notes themselves say (note_facts.h).

#include <gtest/gtest.h>

#include "note_facts.h"
#include "year_table_reading.h"
#include "yeardata/generated_year.h"
#include "yeardata/supported_years.h"

namespace dadarivo::yeardata {
namespace {

TEST(NoteOwners, EveryYearGivesEachNoteToWhatItExplains) {
  for (int year = kFirstSupportedYear; year <= kLastSupportedYear; ++year) {
    SCOPED_TRACE(year);
    testing::ExpectNotesWithTheirOwners(GenerateChurchYear(year));
  }
}

Text NoteOf(const ChurchDay& day, TextView name) {
  for (const DayObservance& observance : day.observances) {
    if (observance.name == name) return observance.note;
  }
  ADD_FAILURE() << ToUtf8(name) << " is not on " << testing::KeyOf(day.date);
  return {};
}

// 2008: the 1st Sunday of Advent is November 30, so the Advent wreath note of
// its Monday meets the World AIDS Day note on December 1; the Transfiguration
// and the Souperbowl of Caring share February 3. Each note stays with its
// owner; the day's whole note joins them, the church's first.
TEST(NoteOwners, NotesMeetingOnADayStayApart) {
  const ChurchYear year = GenerateChurchYear(2008);

  const ChurchDay* december1 = testing::DayWithKey(year, u"12/1/2008");
  ASSERT_NE(december1, nullptr);
  ASSERT_TRUE(december1->seasonNote.has_value());
  const Text wreath = december1->seasonNote->text;
  const Text aids = NoteOf(*december1, u"World AIDS Day");
  EXPECT_NE(wreath.find(u"circle of evergreens"), Text::npos);
  EXPECT_NE(aids.find(u"living with HIV"), Text::npos);
  EXPECT_EQ(DayNote(*december1), wreath + u" " + aids);

  const ChurchDay* february3 = testing::DayWithKey(year, u"2/3/2008");
  ASSERT_NE(february3, nullptr);
  EXPECT_FALSE(february3->seasonNote.has_value());
  const Text transfiguration = NoteOf(*february3, u"Transfiguration of the Lord");
  const Text souperbowl = NoteOf(*february3, u"Souperbowl of Caring");
  EXPECT_NE(transfiguration.find(u"transfigured on a mountain"), Text::npos);
  EXPECT_NE(souperbowl.find(u"great football game"), Text::npos);
  EXPECT_EQ(DayNote(*february3), transfiguration + u" " + souperbowl);
}

}  // namespace
}  // namespace dadarivo::yeardata
