#include "yeardata/generated_year.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "errors/error_numbers.h"
#include "errors/program_error.h"
#include "yeardata/civil_days.h"
#include "yeardata/liturgical_colours.h"
#include "yeardata/observance_rules.h"
#include "yeardata/supported_years.h"
#include "yeardata/year_notes.h"

namespace dadarivo::yeardata {
namespace {

struct DayContent {
  std::vector<TextView> names;                      // in table order
  std::vector<std::pair<std::size_t, Text>> notes;  // (rank, text)
};

Text Joined(const std::vector<TextView>& parts, TextView separator) {
  Text joined;
  for (const TextView part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

}  // namespace

YearTable GenerateYearTable(int year) {
  if (!IsSupportedYear(year)) {
    const std::string range = std::to_string(kFirstSupportedYear) + " to " + std::to_string(kLastSupportedYear);
    throw errors::ProgramError(errors::number::kInvalidProcedureCall,
                               fromUtf8("The year " + std::to_string(year) + " is outside " + range + "."));
  }
  const YearAnchors anchors = AnchorsOf(year);

  std::map<CivilDay, DayContent> days;
  for (const Observance& observance : ObservancesOf(anchors)) days[observance.day].names.push_back(observance.name);
  for (OwnedNote& note : NoteCatalogue()) {
    const CivilDay day = note.owner.empty() ? anchors.adventSunday + std::chrono::days{note.daysAfterAdventSunday}
                                            : DayOf(note.owner, anchors);
    days[day].notes.emplace_back(note.rank, std::move(note.text));
  }

  YearTable table;
  const CivilDay first = MakeDay(year, 1, 1);
  const CivilDay last = MakeDay(year, 12, 31);
  table.reserve(static_cast<std::size_t>((last - first).count()) + 2);
  for (CivilDay day = first; day <= last; day += std::chrono::days{1}) {
    DayContent& content = days[day];
    std::stable_sort(content.notes.begin(), content.notes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TextView> notes;
    for (const auto& note : content.notes) notes.push_back(note.second);
    table.push_back(DayKey(day) + u'|' + Text(LiturgicalColour(anchors, day)) + u'|' + Joined(content.names, u"^") +
                    u'|' + Joined(notes, u" "));
  }
  table.emplace_back();  // the closing empty entry
  return table;
}

}  // namespace dadarivo::yeardata
