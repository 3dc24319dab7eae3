#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "common/text.h"
#include "yeardata/civil_days.h"

namespace dadarivo::yeardata {

// The days every movable rule counts from.
struct YearAnchors {
  int year;
  CivilDay easter;
  CivilDay ashWednesday;
  CivilDay adventSunday;  // 1st Sunday Of Advent: the Sunday from November 27 to December 3
};

YearAnchors AnchorsOf(int year);

// One observance and the rule that finds its day in a year. The rules table
// lists church observances first; a day's names appear in its order.
struct ObservanceRule {
  TextView name;
  CivilDay (*dayIn)(const YearAnchors& year);
};

std::span<const ObservanceRule> ObservanceRules();

// The rule's place in the table, or the table's size for a name it lacks.
std::size_t RuleRank(TextView name);

struct Observance {
  TextView name;
  CivilDay day;
  std::size_t rank;  // place of its rule in the table
};

// The day of the named observance in the year; the name must be in the table.
CivilDay DayOf(TextView name, const YearAnchors& year);

// Every observance of the year, in table order.
std::vector<Observance> ObservancesOf(const YearAnchors& year);

}  // namespace dadarivo::yeardata
