#include "yeardata/liturgical_colours.h"

#include <initializer_list>

namespace dadarivo::yeardata {

using std::chrono::days;

Colour LiturgicalColour(const YearAnchors& year, CivilDay day) {
  const CivilDay epiphany = DayOf(u"Epiphany of the Lord", year);
  const CivilDay pentecost = DayOf(u"Day of Pentecost", year);
  if (day <= epiphany) return Colour::White;
  if (day >= year.ashWednesday && day <= DayOf(u"Maundy Thursday", year)) return Colour::Purple;
  if (day == DayOf(u"Good Friday", year) || day == DayOf(u"Great Vigil of Easter", year)) return Colour::Gray;
  if (day >= year.easter && day < pentecost) return Colour::White;
  if (day == pentecost) return Colour::Red;
  if (day >= year.adventSunday && day <= DayOf(u"Christmas Eve", year)) return Colour::Purple;
  if (day >= DayOf(u"Christmas Day", year)) return Colour::White;
  for (const TextView feast : {u"Baptism of the Lord", u"Transfiguration of the Lord", u"Trinity Sunday",
                               u"All Saints Day", u"Christ the King Sunday"}) {
    if (day == DayOf(feast, year)) return Colour::White;
  }
  return Colour::Green;
}

}  // namespace dadarivo::yeardata
