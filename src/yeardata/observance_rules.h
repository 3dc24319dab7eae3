#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "yeardata/civil_days.h"

namespace dadarivo::yeardata {

// The days every rule counts from or takes as given: the movable feasts'
// anchors, and the days the Hebrew calendar and the Sun fix.
struct YearAnchors {
  int year;
  CivilDay easter;
  CivilDay ashWednesday;
  CivilDay adventSunday;  // 1st Sunday Of Advent: the Sunday from November 27 to December 3
  // The first full day of the Hebrew dates: 15 and 27 Nisan in the spring,
  // 1 and 10 Tishrei and 25 Kislev in the autumn of the year.
  CivilDay nisan15;
  CivilDay nisan27;
  CivilDay tishrei1;
  CivilDay tishrei10;
  CivilDay kislev25;
  // The US Eastern civil days on which the Sun's seasons begin.
  CivilDay marchEquinox;
  CivilDay juneSolstice;
  CivilDay septemberEquinox;
  CivilDay decemberSolstice;
};

// Needs the Hebrew calendar and the Sun's position, which builds for
// Windows lack; the rules table below does not.
YearAnchors AnchorsOf(int year);

// One observance and the rule that finds its day in a year. The rules table
// lists church observances first; a day's names appear in its order.
struct ObservanceRule {
  TextView name;
  // The rule's stable identifier: lower-case ASCII letters, digits and "-".
  // It never changes once given (a name may be reworded, its key stays), so
  // it can name the observance outside the program: iCalendar UIDs, CalDAV
  // resource names.
  std::string_view key;
  CivilDay (*dayIn)(const YearAnchors& year);
};

std::span<const ObservanceRule> ObservanceRules();

// The first year the rule's observance is kept: a law that made it after
// the range began (Juneteenth, 2021); kFirstSupportedYear for the others.
int FirstYearOf(std::string_view key);

// The rule's place in the table, or the table's size for a name it lacks.
std::size_t RuleRank(TextView name);

struct Observance {
  TextView name;
  std::string_view key;
  CivilDay day;
  std::size_t rank;  // place of its rule in the table
};

// The day of the named observance in the year; the name must be in the table.
CivilDay DayOf(TextView name, const YearAnchors& year);

// Every observance kept in the year, in table order.
std::vector<Observance> ObservancesOf(const YearAnchors& year);

}  // namespace dadarivo::yeardata
