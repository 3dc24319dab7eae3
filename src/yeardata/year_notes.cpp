#include "yeardata/year_notes.h"

#include <iterator>
#include <map>
#include <utility>

#include "yeardata/field_extraction.h"
#include "yeardata/observance_rules.h"
#include "yeardata/year_table.h"

namespace dadarivo::yeardata {
namespace {

// Decided by reading each note: a note on a day with two names explains the
// church observance of the day (the Resurrection note mentions the One Great
// Hour of Sharing offering, but it is the Easter note).
constexpr NoteOwner kNoteOwners[] = {
    {u"1/6/2011", u"Epiphany of the Lord", 0},
    {u"1/9/2011", u"Baptism of the Lord", 0},
    {u"2/6/2011", u"Souperbowl of Caring", 0},
    {u"3/4/2011", u"World Day of Prayer", 0},
    {u"3/6/2011", u"Transfiguration of the Lord", 0},
    {u"3/8/2011", u"Mardi Gras", 0},
    {u"3/9/2011", u"Ash Wednesday", 0},
    {u"3/13/2011", u"1st Sunday in Lent", 0},
    {u"3/17/2011", u"St. Patrick's Day", 0},
    {u"3/20/2011", u"2nd Sunday in Lent", 0},
    {u"3/27/2011", u"3rd Sunday in Lent", 0},
    {u"4/3/2011", u"4th Sunday in Lent", 0},
    {u"4/10/2011", u"5th Sunday in Lent", 0},
    {u"4/17/2011", u"Palm Sunday", 0},
    {u"4/19/2011", u"Passover Begins", 0},
    {u"4/21/2011", u"Maundy Thursday", 0},
    {u"4/22/2011", u"Good Friday", 0},
    {u"4/23/2011", u"Great Vigil of Easter", 0},
    {u"4/24/2011", u"Resurrection of the Lord", 0},
    {u"5/1/2011", u"2nd Sunday Of Easter", 0},
    {u"5/5/2011", u"National Day of Prayer", 0},
    {u"5/8/2011", u"3rd Sunday Of Easter", 0},
    {u"5/15/2011", u"4th Sunday Of Easter", 0},
    {u"5/22/2011", u"5th Sunday Of Easter", 0},
    {u"5/29/2011", u"6th Sunday Of Easter", 0},
    {u"6/2/2011", u"Ascension of the Lord", 0},
    {u"6/5/2011", u"7th Sunday Of Easter", 0},
    {u"6/12/2011", u"Day of Pentecost", 0},
    {u"6/19/2011", u"Trinity Sunday", 0},
    {u"9/29/2011", u"Rosh Hashanah", 0},
    {u"10/2/2011", u"World Communion Sunday", 0},
    {u"10/8/2011", u"Yom Kippur", 0},
    {u"11/1/2011", u"All Saints Day", 0},
    {u"11/20/2011", u"Christ the King Sunday", 0},
    {u"11/27/2011", u"1st Sunday Of Advent", 0},
    {u"11/28/2011", u"", 1},  // the Advent wreath
    {u"11/29/2011", u"", 2},  // expectant waiting
    {u"11/30/2011", u"", 3},  // the Jesse tree
    {u"12/1/2011", u"World AIDS Day", 0},
    {u"12/2/2011", u"", 5},  // Isaiah
    {u"12/3/2011", u"", 6},  // quiet in the midst of holiday noise
    {u"12/4/2011", u"2nd Sunday Of Advent", 0},
    {u"12/11/2011", u"3rd Sunday Of Advent", 0},
    {u"12/18/2011", u"4th Sunday Of Advent", 0},
    {u"12/21/2011", u"Hanukkah", 0},
    {u"12/25/2011", u"Christmas Day", 0},
};

// The Advent-week notes belong to the Advent rule: they join other notes
// right after the Sundays of Advent.
std::size_t RankOf(const NoteOwner& note) {
  return RuleRank(note.owner.empty() ? TextView{u"4th Sunday Of Advent"} : note.owner);
}

}  // namespace

std::span<const NoteOwner> NoteOwners() { return kNoteOwners; }

std::vector<OwnedNote> NoteCatalogue() {
  YearTable table2011;  // holds every text
  LoadYearTable(table2011);
  std::map<Text, Text> notesByDay;
  for (Text& record : table2011) {
    Text note = GetField(record, u"|", 4);
    if (!note.empty()) notesByDay.emplace(GetField(record, u"|", 1), std::move(note));
  }
  std::vector<OwnedNote> notes;
  notes.reserve(std::size(kNoteOwners));
  for (const NoteOwner& note : kNoteOwners) {
    notes.push_back({note.owner, note.daysAfterAdventSunday, notesByDay[Text(note.day2011)], RankOf(note)});
  }
  return notes;
}

}  // namespace dadarivo::yeardata
