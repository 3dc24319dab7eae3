#include "yeardata/year_notes.h"

namespace dadarivo::yeardata {
namespace {

// Decided by reading each note: a note on a day with two names explains the
// church observance of the day (the Resurrection note mentions the One Great
// Hour of Sharing offering, but it is the Easter note).
constexpr NoteOwner kNoteOwners2011[] = {
    {u"1/6/2011", "epiphany"},
    {u"1/9/2011", "baptism-of-the-lord"},
    {u"2/6/2011", "souperbowl-of-caring"},
    {u"3/4/2011", "world-day-of-prayer"},
    {u"3/6/2011", "transfiguration"},
    {u"3/8/2011", "mardi-gras"},
    {u"3/9/2011", "ash-wednesday"},
    {u"3/13/2011", "lent-1"},
    {u"3/17/2011", "st-patricks-day"},
    {u"3/20/2011", "lent-2"},
    {u"3/27/2011", "lent-3"},
    {u"4/3/2011", "lent-4"},
    {u"4/10/2011", "lent-5"},
    {u"4/17/2011", "palm-sunday"},
    {u"4/19/2011", "passover"},
    {u"4/21/2011", "maundy-thursday"},
    {u"4/22/2011", "good-friday"},
    {u"4/23/2011", "easter-vigil"},
    {u"4/24/2011", "easter"},
    {u"5/1/2011", "easter-2"},
    {u"5/5/2011", "national-day-of-prayer-us"},
    {u"5/8/2011", "easter-3"},
    {u"5/15/2011", "easter-4"},
    {u"5/22/2011", "easter-5"},
    {u"5/29/2011", "easter-6"},
    {u"6/2/2011", "ascension"},
    {u"6/5/2011", "easter-7"},
    {u"6/12/2011", "pentecost"},
    {u"6/19/2011", "trinity-sunday"},
    {u"9/29/2011", "rosh-hashanah"},
    {u"10/2/2011", "world-communion-sunday"},
    {u"10/8/2011", "yom-kippur"},
    {u"11/1/2011", "all-saints"},
    {u"11/20/2011", "christ-the-king"},
    {u"11/27/2011", "advent-1"},
    {u"11/28/2011", "advent-1-monday"},     // the Advent wreath
    {u"11/29/2011", "advent-1-tuesday"},    // expectant waiting
    {u"11/30/2011", "advent-1-wednesday"},  // the Jesse tree
    {u"12/1/2011", "world-aids-day"},
    {u"12/2/2011", "advent-1-friday"},    // Isaiah
    {u"12/3/2011", "advent-1-saturday"},  // quiet in the midst of holiday noise
    {u"12/4/2011", "advent-2"},
    {u"12/11/2011", "advent-3"},
    {u"12/18/2011", "advent-4"},
    {u"12/21/2011", "hanukkah"},
    {u"12/25/2011", "christmas"},
};

constexpr AdventWeekdayNoteRule kAdventWeekdayNoteRules[] = {
    {"advent-1-monday", 1}, {"advent-1-tuesday", 2},  {"advent-1-wednesday", 3},
    {"advent-1-friday", 5}, {"advent-1-saturday", 6},
};

}  // namespace

std::span<const NoteOwner> NoteOwners2011() { return kNoteOwners2011; }

std::span<const AdventWeekdayNoteRule> AdventWeekdayNoteRules() { return kAdventWeekdayNoteRules; }

}  // namespace dadarivo::yeardata
