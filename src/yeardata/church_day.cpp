#include "yeardata/church_day.h"

namespace dadarivo::yeardata {

TextView ColourWord(Colour colour) {
  switch (colour) {
    case Colour::White:
      return u"White";
    case Colour::Green:
      return u"Green";
    case Colour::Purple:
      return u"Purple";
    case Colour::Gray:
      return u"Gray";
    case Colour::Red:
      return u"Red";
    case Colour::Blue:
      return u"Blue";
    case Colour::Rose:
      return u"Rose";
  }
  return {};
}

TextView SeasonName(Season season) {
  switch (season) {
    case Season::Christmas:
      return u"Christmas";
    case Season::AfterEpiphany:
      return u"Season after Epiphany";
    case Season::Lent:
      return u"Lent";
    case Season::Easter:
      return u"Easter";
    case Season::AfterPentecost:
      return u"Season after Pentecost";
    case Season::Advent:
      return u"Advent";
  }
  return {};
}

Text DayNote(const ChurchDay& day) {
  Text note = day.seasonNote ? day.seasonNote->text : Text();
  for (const DayObservance& observance : day.observances) {
    if (observance.note.empty()) continue;
    if (!note.empty()) note += u' ';
    note += observance.note;
  }
  return note;
}

}  // namespace dadarivo::yeardata
