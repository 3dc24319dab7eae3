#pragma once

// Which observance each note explains, read from the notes themselves (not
// from the program's table of owners): a phrase only that note holds, and
// the observance it speaks of. The notes of the weekdays of Advent's first
// week speak of the season; their owner is written "Advent <weekday>".

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "common/text.h"
#include "year_table_reading.h"
#include "yeardata/church_day.h"

namespace dadarivo::yeardata::testing {

struct NoteFact {
  const char* owner;
  const char16_t* phrase;
};

inline const std::vector<NoteFact>& NoteFacts() {
  static const std::vector<NoteFact> facts = {
      {"Epiphany of the Lord", u"wise men who followed a star"},
      {"Baptism of the Lord", u"baptism of Jesus by John"},
      {"Souperbowl of Caring", u"great football game"},
      {"World Day of Prayer", u"first Friday of March"},
      {"Transfiguration of the Lord", u"transfigured on a mountain"},
      {"Mardi Gras", u"Fat Tuesday"},
      {"Ash Wednesday", u"cross of ashes"},
      {"1st Sunday in Lent", u"The Sundays in Lent are not counted"},
      {"2nd Sunday in Lent", u"The Sundays in Lent are not counted"},
      {"3rd Sunday in Lent", u"The Sundays in Lent are not counted"},
      {"4th Sunday in Lent", u"The Sundays in Lent are not counted"},
      {"5th Sunday in Lent", u"The Sundays in Lent are not counted"},
      {"St. Patrick's Day", u"shamrock"},
      {"Palm Sunday", u"rode into Jerusalem on a donkey"},
      {"Passover Begins", u"festival of freedom"},
      {"Maundy Thursday", u"mandatum"},
      {"Good Friday", u"most solemn day of the Christian year"},
      {"Great Vigil of Easter", u"lighting of a new fire"},
      {"Resurrection of the Lord", u"oldest and greatest feast"},
      {"2nd Sunday Of Easter", u"The fifty days of Easter continue"},
      {"3rd Sunday Of Easter", u"The fifty days of Easter continue"},
      {"4th Sunday Of Easter", u"The fifty days of Easter continue"},
      {"5th Sunday Of Easter", u"The fifty days of Easter continue"},
      {"6th Sunday Of Easter", u"The fifty days of Easter continue"},
      {"7th Sunday Of Easter", u"The fifty days of Easter continue"},
      {"National Day of Prayer", u"first Thursday of May"},
      {"Ascension of the Lord", u"ascension of Jesus into heaven"},
      {"Day of Pentecost", u"tongues of fire"},
      {"Trinity Sunday", u"one God in three persons"},
      {"Rosh Hashanah", u"head of the year"},
      {"World Communion Sunday", u"first Sunday of October"},
      {"Yom Kippur", u"Day of Atonement"},
      {"All Saints Day", u"honors all the faithful"},
      {"Christ the King Sunday", u"last Sunday of the Christian year"},
      {"1st Sunday Of Advent", u"begins the new church year"},
      {"Advent Monday", u"circle of evergreens"},
      {"Advent Tuesday", u"expectant waiting"},
      {"Advent Wednesday", u"Jesse tree"},
      {"World AIDS Day", u"living with HIV"},
      {"Advent Friday", u"prophet Isaiah"},
      {"Advent Saturday", u"quiet in the midst of holiday noise"},
      {"2nd Sunday Of Advent", u"John the Baptist"},
      {"3rd Sunday Of Advent", u"rose candle"},
      {"4th Sunday Of Advent", u"angel Gabriel"},
      {"Hanukkah", u"Festival of Lights"},
      {"Christmas Day", u"Born in a stable"},
  };
  return facts;
}

inline std::string WeekdayName(std::chrono::year_month_day date) {
  static const char* const names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return names[std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding()];
}

// Every note of `year` sits with the owner the facts give it, each once: an
// observance's note on that observance, a season note on its weekday in the
// week after the 1st Sunday Of Advent.
inline void ExpectNotesWithTheirOwners(const ChurchYear& year) {
  std::chrono::sys_days adventSunday{};
  for (const ChurchDay& day : year) {
    for (const DayObservance& observance : day.observances) {
      if (observance.name == u"1st Sunday Of Advent") adventSunday = day.date;
    }
  }
  std::map<std::string, std::vector<Text>> notesByOwner;
  for (const ChurchDay& day : year) {
    for (const DayObservance& observance : day.observances) {
      if (!observance.note.empty()) notesByOwner[ToUtf8(observance.name)].push_back(observance.note);
    }
    if (day.seasonNote) {
      const auto daysAfterAdventSunday = (std::chrono::sys_days{day.date} - adventSunday).count();
      EXPECT_TRUE(daysAfterAdventSunday >= 1 && daysAfterAdventSunday <= 6) << KeyOf(day.date);
      EXPECT_EQ(day.season, Season::Advent) << KeyOf(day.date);
      notesByOwner["Advent " + WeekdayName(day.date)].push_back(day.seasonNote->text);
    }
  }
  EXPECT_EQ(notesByOwner.size(), NoteFacts().size());
  for (const NoteFact& fact : NoteFacts()) {
    SCOPED_TRACE(fact.owner);
    const std::vector<Text>& notes = notesByOwner[fact.owner];
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes.front().find(fact.phrase), Text::npos) << ToUtf8(notes.front());
    // The phrase tells the note apart: no note of another text holds it.
    for (const auto& [owner, others] : notesByOwner) {
      if (others.front() != notes.front()) {
        EXPECT_EQ(others.front().find(fact.phrase), Text::npos) << owner;
      }
    }
  }
}

}  // namespace dadarivo::yeardata::testing
