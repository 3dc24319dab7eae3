#include "update/year_records.h"

#include <gtest/gtest.h>

#include <chrono>

#include "yeardata/built_in_year.h"

namespace dadarivo::update {
namespace {

using yeardata::ChurchDay;
using yeardata::Colour;

// The walk's table of 2011: 365 records "M/D/YYYY|Colour|Titles|Note" in
// calendar order, then the empty entry that closes it.
TEST(YearRecords, TheBuiltInYearAsTheUpdateWalksIt) {
  const YearTable table = YearRecordsOf(yeardata::LoadBuiltInYear());
  ASSERT_EQ(table.size(), 366u);
  EXPECT_EQ(table[0], u"1/1/2011|White|New Year's Day|");
  EXPECT_EQ(table[1], u"1/2/2011|White||");
  EXPECT_EQ(table[71].substr(0, 65), u"3/13/2011|Purple|1st Sunday in Lent^Daylight Savings Time Begins|");
  EXPECT_EQ(table[71].size(), 65u + 604u);
  EXPECT_EQ(table[331].substr(0, 19), u"11/28/2011|Purple||");
  EXPECT_EQ(table[364], u"12/31/2011|White|New Year's Eve|");
  EXPECT_EQ(table[365], u"");
}

// A day's notes join in one record field, the season's first; names and
// notes keep their apostrophes (the statements double them).
TEST(YearRecords, NotesJoinAndKeepTheirApostrophes) {
  ChurchDay december1;
  december1.date = std::chrono::year{2008} / 12 / 1;
  december1.colour = Colour::Purple;
  december1.observances = {{u"World AIDS Day", "world-aids-day", u"It's the first."},
                           {u"Pearl's Day", "pearls-day", u""},
                           {u"Third", "third", u"Last."}};
  december1.seasonNote = yeardata::SeasonNote{"advent-1-monday", u"Wreath."};
  ChurchDay december2;
  december2.date = std::chrono::year{2008} / 12 / 2;
  december2.colour = Colour::Purple;
  december2.seasonNote = yeardata::SeasonNote{"advent-1-tuesday", u"Waiting."};

  EXPECT_EQ(YearRecordsOf({december1, december2}),
            (YearTable{u"12/1/2008|Purple|World AIDS Day^Pearl's Day^Third|Wreath. It's the first. Last.",
                       u"12/2/2008|Purple||Waiting.", u""}));
}

}  // namespace
}  // namespace dadarivo::update
