#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"

namespace dadarivo::yeardata {

// Blue and Rose only where the parish's colour customs ask for them.
enum class Colour { White, Green, Purple, Gray, Red, Blue, Rose };

// The colour as the calendar stores it: "White", "Green", "Purple", "Gray",
// "Red", "Blue" or "Rose".
TextView ColourWord(Colour colour);

// The seasons in the order a year passes through them; January 1 is in
// Christmastide.
enum class Season { Christmas, AfterEpiphany, Lent, Easter, AfterPentecost, Advent };

// "Christmas", "Season after Epiphany", "Lent", "Easter", "Season after
// Pentecost", "Advent".
TextView SeasonName(Season season);

// An observance on its day.
struct DayObservance {
  Text name;  // as the calendar shows it: "1st Sunday in Lent"
  // The stable key of the rule that places it (see ObservanceRule::key):
  // "lent-1", "easter", "thanksgiving-us". The same observance has the same
  // key in every year, the built-in one included.
  std::string key;
  Text note;  // the note that explains it, plain text; empty when it has none

  bool operator==(const DayObservance&) const = default;
};

// A note that explains the season rather than an observance of its day: the
// weekdays of the first week of Advent have one each.
struct SeasonNote {
  std::string key;  // the stable key of the rule that places it: "advent-1-monday"
  Text text;        // plain text

  bool operator==(const SeasonNote&) const = default;
};

struct ChurchDay {
  std::chrono::year_month_day date;
  Colour colour = Colour::Green;
  Season season = Season::Christmas;
  std::vector<DayObservance> observances;  // in the day's order, church observances first
  std::optional<SeasonNote> seasonNote;
  // In lectionary mode, on a Sunday: the key of the observance that names the
  // Sunday in the lectionary's cycle ("proper-19", "lent-1"). Its note, which
  // begins with the lectionary year, leads the day's note. Empty otherwise.
  std::string lectionaryKey;

  bool operator==(const ChurchDay&) const = default;
};

// The days of one year, January 1 to December 31.
using ChurchYear = std::vector<ChurchDay>;

// All the day's notes as one text, as the calendar's day row holds it: the
// season's note, then the note of the observance named by lectionaryKey,
// then the other observances' notes in order, joined by one blank. Empty
// when the day has no note.
Text DayNote(const ChurchDay& day);

}  // namespace dadarivo::yeardata
