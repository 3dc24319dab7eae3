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
  const auto add = [&](const DayObservance& observance) {
    if (observance.note.empty()) return;
    if (!note.empty()) note += u' ';
    note += observance.note;
  };
  // The Sunday's lectionary year begins the day's note, also where an
  // observance with a note of its own comes first (World Communion Sunday).
  for (const DayObservance& observance : day.observances) {
    if (!day.lectionaryKey.empty() && observance.key == day.lectionaryKey) add(observance);
  }
  for (const DayObservance& observance : day.observances) {
    if (day.lectionaryKey.empty() || observance.key != day.lectionaryKey) add(observance);
  }
  return note;
}

}  // namespace dadarivo::yeardata
