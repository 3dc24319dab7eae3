#include "ical/calendar_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content_lines.h"
#include "errors/error_numbers.h"
#include "expected_events.h"
#include "parsed_calendar.h"
#include "support/error_of.h"
#include "yeardata/built_in_year.h"
#include "yeardata/year_selection.h"

namespace dadarivo::testing {
namespace {

using ical::ExportYearAsICalendar;
using yeardata::Colour;
using yeardata::Season;

class Export2011 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    year_ = yeardata::LoadBuiltInYear();
    text_ = ExportYearAsICalendar(year_, 2011);
    calendar_ = ParseCalendar(text_);
  }

  static const ParsedEvent& EventOn(const std::string& start, const std::string& summary) {
    const auto found = std::find_if(calendar_.events.begin(), calendar_.events.end(),
                                    [&](const ParsedEvent& e) { return e.start == start && e.summary == summary; });
    if (found == calendar_.events.end()) {
      ADD_FAILURE() << "no event \"" << summary << "\" on " << start;
      static const ParsedEvent none;
      return none;
    }
    return *found;
  }

  static inline yeardata::ChurchYear year_;
  static inline std::string text_;
  static inline ParsedCalendar calendar_;
};

std::string Lower(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

TEST_F(Export2011, EveryEventMatchesTheBuiltInYear) {
  ASSERT_TRUE(calendar_.parsed);
  // The five days with a note but no name fall in Advent in 2011.
  const std::vector<ExpectedEvent> expected = ExpectedEvents(year_, "Advent");
  ASSERT_EQ(expected.size(), 72u + 5u);
  ASSERT_EQ(calendar_.events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ParsedEvent& event = calendar_.events[i];
    SCOPED_TRACE(expected[i].start + " " + expected[i].summary);
    EXPECT_EQ(event.start, expected[i].start);
    EXPECT_EQ(event.end, expected[i].end);
    EXPECT_TRUE(event.allDay);
    EXPECT_EQ(event.summary, expected[i].summary);
    EXPECT_EQ(event.description, expected[i].description);
    EXPECT_EQ(event.colour, Lower(expected[i].colourWord));
    EXPECT_EQ(event.category, expected[i].colourWord);
    EXPECT_EQ(event.describedColour, expected[i].colourWord);
    EXPECT_TRUE(event.transparent);
    EXPECT_EQ(event.stamp, "20110101T000000Z");
  }
}

TEST_F(Export2011, NotesKeepTheirCharacters) {
  const std::string epiphany = EventOn("2011-01-06", "Epiphany of the Lord").description;
  EXPECT_NE(epiphany.find("the Jews?' They"), std::string::npos) << epiphany;
  EXPECT_EQ(epiphany.find("''"), std::string::npos);
  EXPECT_NE(epiphany.find("king\u2019s cake"), std::string::npos);

  const std::string patrick = EventOn("2011-03-17", "St. Patrick's Day").description;
  EXPECT_NE(patrick.find("\u2019"), std::string::npos) << patrick;
  EXPECT_NE(patrick.find("\u2013"), std::string::npos) << patrick;
  EXPECT_NE(EventOn("2011-03-04", "World Day of Prayer").description.find("\u2013"), std::string::npos);

  // Commas and quotes, which the text format escapes, come back as they were.
  EXPECT_EQ(EventOn("2011-01-17", "Martin Luther King, Jr. Day").summary, "Martin Luther King, Jr. Day");
  EXPECT_EQ(EventOn("2011-05-08", "Mother's Day").description, "");
}

TEST_F(Export2011, TheCalendarNamesItselfAndItsMaker) {
  const std::string kDescription =
      "Church year 2011 from Feastbook Desktop Calendar: each observance as an all-day event with its liturgical "
      "colour and note";
  const std::map<std::string, std::string> expected{
      {"VERSION", "2.0"},
      {"PRODID", "-//Feastbook Desktop Calendar//dadarivo11 1.00.0018//EN"},
      {"CALSCALE", "GREGORIAN"},
      {"METHOD", "PUBLISH"},
      {"NAME", "Church year 2011"},
      {"X-WR-CALNAME", "Church year 2011"},
      {"DESCRIPTION", kDescription},
      {"X-WR-CALDESC", kDescription},
      {"COLOR", "purple"},
      {"X-APPLE-CALENDAR-COLOR", "#800080"},
      {"REFRESH-INTERVAL", "P1W"},
      {"X-PUBLISHED-TTL", "P1W"},
  };
  EXPECT_EQ(calendar_.properties, expected);
  EXPECT_EQ(calendar_.refreshParameters, "VALUE=DURATION");
}

TEST_F(Export2011, LinesAreFoldedBetweenCharacters) { EXPECT_GT(ExpectWellFormedLines(text_), 77 * 9); }

// Whatever length a text has, its line is folded cleanly and reads back whole.
TEST(CalendarExport, TextsOfEveryLengthFoldCleanly) {
  yeardata::ChurchYear days;
  std::vector<std::string> notes;
  const std::chrono::sys_days first{std::chrono::year{2012} / 1 / 1};
  for (int length = 1; length <= 366; ++length) {
    const std::chrono::year_month_day day{first + std::chrono::days{length - 1}};
    std::string note(static_cast<std::size_t>(length), 'x');
    // Words to fold between; like the table's notes, none at either end.
    for (std::size_t at = 10; at + 1 < note.size(); at += 37) note[at] = ' ';
    if (length % 3 == 0) note.replace(0, 1, "\u2019");
    notes.push_back(note);
    yeardata::ChurchDay& added = days.emplace_back();
    added.date = day;
    added.seasonNote = yeardata::SeasonNote{"note", FromUtf8(note)};
  }
  const std::string text = ExportYearAsICalendar(days, 2012);
  ExpectWellFormedLines(text);
  const ParsedCalendar calendar = ParseCalendar(text);
  ASSERT_EQ(calendar.events.size(), notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(calendar.events[i].description, notes[i]);
}

TEST_F(Export2011, UidsAreUniqueAndTheSameInEveryExport) {
  std::set<std::string> uids;
  for (const ParsedEvent& event : calendar_.events) {
    EXPECT_NE(event.uid.find("@dadarivo11.feastbook-desktop-calendar"), std::string::npos) << event.uid;
    uids.insert(event.uid);
  }
  EXPECT_EQ(uids.size(), calendar_.events.size());
  EXPECT_EQ(EventOn("2011-03-13", "1st Sunday in Lent").uid, "20110313-lent-1@dadarivo11.feastbook-desktop-calendar");
  EXPECT_EQ(EventOn("2011-11-28", "Advent").uid, "20111128-advent-1-monday@dadarivo11.feastbook-desktop-calendar");

  const ParsedCalendar again = ParseCalendar(ExportYearAsICalendar(year_, 2011));
  ASSERT_EQ(again.events.size(), calendar_.events.size());
  for (std::size_t i = 0; i < again.events.size(); ++i) EXPECT_EQ(again.events[i].uid, calendar_.events[i].uid);
}

TEST_F(Export2011, TwoExportsAreTheSameText) { EXPECT_EQ(ExportYearAsICalendar(year_, 2011), text_); }

// Outlook reads all-day and free/busy from its own properties; every event
// is public and takes no time.
TEST_F(Export2011, EveryEventIsPublicFreeAndAllDayForOutlook) {
  for (const ParsedEvent& event : calendar_.events) {
    SCOPED_TRACE(event.start + " " + event.summary);
    EXPECT_EQ(event.properties.at("CLASS"), "PUBLIC");
    EXPECT_EQ(event.properties.at("TRANSP"), "TRANSPARENT");
    EXPECT_EQ(event.properties.at("X-MICROSOFT-CDO-BUSYSTATUS"), "FREE");
    EXPECT_EQ(event.properties.at("X-MICROSOFT-CDO-ALLDAYEVENT"), "TRUE");
  }
}

yeardata::ChurchDay KeyedDay(const std::string& date, const std::vector<std::pair<std::string, std::string>>& titlesAndKeys) {
  yeardata::ChurchDay day = Day(date, Colour::White);
  for (const auto& [title, key] : titlesAndKeys) day.observances.push_back({FromUtf8(title), key, u"note of " + FromUtf8(title)});
  return day;
}

// A corrected or translated title keeps the event's identity; another rule's
// event on the day, or the same rule in another year, has another.
TEST(CalendarExport, UidsFollowDateAndRuleKeyNotTheTitle) {
  const auto uids = [](const yeardata::ChurchDay& day) {
    std::vector<std::string> found;
    for (const ParsedEvent& event : ParseCalendar(ExportYearAsICalendar({day}, 2011)).events) found.push_back(event.uid);
    return found;
  };
  const std::vector<std::string> first = uids(KeyedDay("5/8/2011", {{"Mothers Day", "mothers-day-us"}, {"B", "b"}}));
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0], "20110508-mothers-day-us@dadarivo11.feastbook-desktop-calendar");
  EXPECT_EQ(uids(KeyedDay("5/8/2011", {{"Mother's Day", "mothers-day-us"}, {"Día de la Madre", "b"}})), first);
  EXPECT_NE(uids(KeyedDay("5/8/2011", {{"Mothers Day", "other"}, {"B", "b"}}))[0], first[0]);
  EXPECT_NE(uids(KeyedDay("5/8/2012", {{"Mothers Day", "mothers-day-us"}, {"B", "b"}}))[0], first[0]);
}

TEST(CalendarExport, OneKeyTwiceOnADayGetsDistinctUids) {
  const ParsedCalendar calendar =
      ParseCalendar(ExportYearAsICalendar({KeyedDay("5/8/2011", {{"A", "same"}, {"B", "same"}, {"C", ""}})}, 2011));
  ASSERT_EQ(calendar.events.size(), 3u);
  const std::set<std::string> uids{calendar.events[0].uid, calendar.events[1].uid, calendar.events[2].uid};
  EXPECT_EQ(uids.size(), 3u);
}

TEST(CalendarExport, AStampCanBeGiven) {
  ical::ExportOptions options;
  options.stamp = std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} + std::chrono::hours{13} +
                  std::chrono::minutes{4} + std::chrono::seconds{5};
  const ParsedCalendar calendar =
      ParseCalendar(ExportYearAsICalendar({Day("1/1/2011", Colour::White, {{"A", ""}})}, 2011, options));
  ASSERT_EQ(calendar.events.size(), 1u);
  EXPECT_EQ(calendar.events[0].stamp, "20240229T130405Z");
}

// DTEND is the next day across month and year ends, in leap and common years.
TEST(CalendarExport, EachEventEndsTheNextDay) {
  const struct {
    std::string dayKey;
    std::string start;
    std::string end;
  } cases[] = {
      {"2/28/2012", "2012-02-28", "2012-02-29"},  {"2/29/2012", "2012-02-29", "2012-03-01"},
      {"3/1/2012", "2012-03-01", "2012-03-02"},   {"2/28/2011", "2011-02-28", "2011-03-01"},
      {"12/31/2099", "2099-12-31", "2100-01-01"}, {"1/31/2011", "2011-01-31", "2011-02-01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dayKey);
    const ParsedCalendar calendar =
        ParseCalendar(ExportYearAsICalendar({Day(c.dayKey, Colour::Green, {{"Day", ""}})}, 2012));
    ASSERT_EQ(calendar.events.size(), 1u);
    EXPECT_EQ(calendar.events[0].start, c.start);
    EXPECT_EQ(calendar.events[0].end, c.end);
  }
}

// Each event carries the note its observance owns, as written; the season's
// note goes to the day's first event, before that event's own.
TEST(CalendarExport, EachEventCarriesTheNoteItOwns) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> observances;
    const char* seasonNote;
    std::vector<std::string> descriptions;
  } cases[] = {
      {"the second name's note",
       {{"3rd Sunday Of Easter", ""}, {"Mother's Day", "It's May."}},
       nullptr,
       {"", "It's May."}},
      {"both names' notes", {{"A", "a's"}, {"B", "b"}}, nullptr, {"a's", "b"}},
      {"the season's note first", {{"A", ""}, {"B", "x"}, {"C", "z"}}, "w", {"w", "x", "z"}},
      {"before the first event's own", {{"A", "y''s"}, {"B", ""}}, "w", {"w y''s", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    yeardata::ChurchDay day = Day("12/1/2008", Colour::Purple, c.observances);
    if (c.seasonNote) day.seasonNote = yeardata::SeasonNote{"advent-1-monday", FromUtf8(c.seasonNote)};
    const ParsedCalendar calendar = ParseCalendar(ExportYearAsICalendar({day}, 2008));
    ASSERT_EQ(calendar.events.size(), c.descriptions.size());
    for (std::size_t i = 0; i < c.descriptions.size(); ++i) {
      EXPECT_EQ(calendar.events[i].summary, c.observances[i].first);
      EXPECT_EQ(calendar.events[i].description, c.descriptions[i]);
    }
  }
}

// A note without a name becomes an event titled by the season the day falls
// in; a day with neither makes no event.
TEST(CalendarExport, ANoteWithoutANameIsTitledByItsSeason) {
  const struct {
    const char* date;
    Season season;
    const char* note;
  } seasonNotes[] = {
      {"1/2/2012", Season::Christmas, "a"},       {"1/7/2012", Season::AfterEpiphany, "b"},
      {"2/23/2012", Season::Lent, "c"},           {"4/9/2012", Season::Easter, "d"},
      {"5/28/2012", Season::AfterPentecost, "e"}, {"12/3/2012", Season::Advent, "f"},
  };
  yeardata::ChurchYear days;
  for (const auto& seasonNote : seasonNotes) {
    yeardata::ChurchDay& day = days.emplace_back(Day(seasonNote.date, Colour::Green));
    day.season = seasonNote.season;
    day.seasonNote = yeardata::SeasonNote{"note", FromUtf8(seasonNote.note)};
  }
  days.push_back(Day("5/29/2012", Colour::Green));
  const ParsedCalendar calendar = ParseCalendar(ExportYearAsICalendar(days, 2012));
  std::vector<std::string> events;
  for (const ParsedEvent& event : calendar.events) events.push_back(event.description + " " + event.summary);
  EXPECT_EQ(events, (std::vector<std::string>{"a Christmas", "b Season after Epiphany", "c Lent", "d Easter",
                                              "e Season after Pentecost", "f Advent"}));
}

TEST(CalendarExport, DatesThatAreNoDaysAreRefused) {
  for (const char* date : {"2/29/2011", "13/1/2011", "0/1/2011", "4/31/2011"}) {
    SCOPED_TRACE(date);
    const errors::ProgramError error = errorOf([&] {
      ExportYearAsICalendar({Day(date, Colour::Green, {{"A", ""}})}, 2011);
    });
    EXPECT_EQ(error.number(), errors::number::kTypeMismatch);
    EXPECT_FALSE(error.description().empty());
  }
}

}  // namespace
// The events of one year as the file holds them, byte for byte.
std::vector<std::string> EventBlocks(const std::string& text) {
  std::vector<std::string> blocks;
  constexpr std::string_view kBegin = "BEGIN:VEVENT\r\n";
  constexpr std::string_view kEnd = "END:VEVENT\r\n";
  for (std::size_t at = text.find(kBegin); at != std::string::npos; at = text.find(kBegin, at)) {
    const std::size_t end = text.find(kEnd, at) + kEnd.size();
    blocks.push_back(text.substr(at, end - at));
    at = end;
  }
  return blocks;
}

// A year's events are the same in a many-year file as in its own: the same
// UIDs, stamps and everything else, so a subscriber who moves from one to
// the other keeps every event.
TEST(CalendarExport, ManyYearsHoldEachYearAsItsOwnExport) {
  const std::string many = ical::ExportEventsAsICalendar(ical::CalendarEventsOfYears(2026, 2028), 2026, 2028);
  const ParsedCalendar calendar = ParseCalendar(many);
  ASSERT_TRUE(calendar.parsed);
  EXPECT_EQ(calendar.properties.at("NAME"), "Church years 2026-2028");
  EXPECT_EQ(calendar.properties.at("X-WR-CALNAME"), "Church years 2026-2028");

  std::vector<std::string> eachYear;
  for (const int year : {2026, 2027, 2028}) {
    const std::vector<std::string> blocks = EventBlocks(ExportYearAsICalendar(yeardata::ChurchYearFor(year), year));
    ASSERT_FALSE(blocks.empty());
    eachYear.insert(eachYear.end(), blocks.begin(), blocks.end());
  }
  EXPECT_EQ(EventBlocks(many), eachYear);
  std::set<std::string> uids;
  for (const ParsedEvent& event : calendar.events) uids.insert(event.uid);
  EXPECT_EQ(uids.size(), calendar.events.size());
}

}  // namespace dadarivo::testing
