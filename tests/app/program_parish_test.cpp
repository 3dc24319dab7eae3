// The program keeping the parish's year: its settings file and options.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "support/scoped_environment.h"
#include "support/sqlite_file.h"

namespace dadarivo::app {
namespace {

using testing::SqliteFile;

class ProgramParishTest : public ProgramTest {
 protected:
  // Writes the user's settings file, where the program looks for it.
  std::filesystem::path writeSettings(const std::string& text) {
    const auto file = dir_ / "config" / "Feastbook Desktop Calendar" / "dadarivo11.conf";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  testing::ScopedEnvironment configHome_{"XDG_CONFIG_HOME", (dir_ / "config").string()};
};

TEST_F(ProgramParishTest, AMalformedSettingsFileIsRefusedBeforeAnythingIsWritten) {
  const auto settings = writeSettings("[calendar]\nobserved = true\ncolours = purple\n");
  std::filesystem::create_directory(database_.parent_path());
  ASSERT_EQ(run({"--create-database", database_.string()}).exitStatus, 0) << "it writes no year: not read";
  const std::string before = ReadFile(database_);
  const auto exported = dir_ / "year.ics";
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--update", database_.string()},
                                                    {"--export-ics", exported.string()},
                                                    {"--colours", "rose", "--export-ics", exported.string()}}) {
    SCOPED_TRACE(arguments.front());
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "dadarivo11: the settings file '" + settings.string() +
                               "' line 3: unknown colour scheme 'purple' (the schemes are 'default', "
                               "'blue-advent' and 'rose'). Try 'dadarivo11 --help'.\n");
  }
  EXPECT_EQ(ReadFile(database_), before);
  EXPECT_FALSE(std::filesystem::exists(exported));
  EXPECT_FALSE(std::filesystem::exists(program_.parent_path() / "error.log"));
}

// The calendar a run of the earlier program wrote holds Election Day 2011 on
// November 1. That event is the user's data now: a run of this one adds
// Election Day on November 8 and leaves the other where it is.
TEST_F(ProgramParishTest, AnElectionDayOnNovember1Stays) {
  std::filesystem::create_directory(database_.parent_path());
  ASSERT_EQ(run({"--create-database", database_.string()}).exitStatus, 0);
  ASSERT_EQ(run({"--update", database_.string()}).exitStatus, 0);
  {
    // As the earlier program left it: Election Day linked to November 1, not 8.
    SqliteFile file(database_);
    file.execute(
        "UPDATE EventDates SET EventDate = '2011-11-01' WHERE EventDate = '2011-11-08' AND EventId = "
        "(SELECT EventID FROM Events WHERE EventName = 'Election Day')");
    file.execute("UPDATE Dates SET EventCount = 2 WHERE DateKey = '2011-11-01'");
    file.execute("UPDATE Dates SET EventCount = 0 WHERE DateKey = '2011-11-08'");
  }
  const Outcome again = run({"--update", database_.string()});
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  EXPECT_EQ(Lines(again.out).back(),
            "0 days inserted, 0 days updated, 365 days already right, 1 event added, 71 events already present.");
  SqliteFile file(database_);
  const std::string electionDays =
      "SELECT d.EventDate FROM EventDates d JOIN Events e ON e.EventID = d.EventId WHERE e.EventName = 'Election Day' "
      "ORDER BY d.EventDate";
  EXPECT_EQ(file.rows(electionDays), (std::vector<SqliteFile::Row>{{"2011-11-01"}, {"2011-11-08"}}));
  EXPECT_EQ(file.value("SELECT EventCount FROM Dates WHERE DateKey = '2011-11-01'"), "2");
  EXPECT_EQ(file.value("SELECT EventCount FROM Dates WHERE DateKey = '2011-11-08'"), "1");
}

// The events of an iCalendar text: each one's lines, unfolded.
std::vector<std::string> EventsOf(const std::string& calendar) {
  std::string unfolded;
  for (std::size_t at = 0; at < calendar.size(); ++at) {
    if (calendar.compare(at, 3, "\r\n ") == 0) {
      at += 2;
      continue;
    }
    unfolded += calendar[at];
  }
  std::vector<std::string> events;
  for (std::size_t at = unfolded.find("BEGIN:VEVENT"); at != std::string::npos;
       at = unfolded.find("BEGIN:VEVENT", at + 1)) {
    events.push_back(unfolded.substr(at, unfolded.find("END:VEVENT", at) - at));
  }
  return events;
}

// The COLOR and CATEGORIES of the export's event that starts on `day`
// (YYYYMMDD) with the title `summary`.
std::string ColourOfEvent(const std::vector<std::string>& events, const std::string& day, const std::string& summary) {
  for (const std::string& event : events) {
    if (event.find("DTSTART;VALUE=DATE:" + day + "\r\n") == std::string::npos) continue;
    if (event.find("SUMMARY:" + summary + "\r\n") == std::string::npos) continue;
    const auto value = [&](const std::string& name) {
      const auto at = event.find("\r\n" + name + ":");
      return at == std::string::npos
                 ? std::string("-")
                 : event.substr(at + name.size() + 3, event.find("\r\n", at + 2) - at - name.size() - 3);
    };
    return value("COLOR") + " " + value("CATEGORIES");
  }
  return "no such event";
}

// 2027: Easter March 28, so the 4th Sunday in Lent is March 7; Christmas on a
// Saturday, so the Sundays of Advent are November 28, December 5, 12 and 19.
TEST_F(ProgramParishTest, ColourSchemesColourTheDaysInTheDatabaseAndTheExport) {
  const struct {
    const char* day;        // Dates.DateKey
    const char* basicDay;   // the export's DTSTART
    const char* summary;    // the export's event on that day
    const char* byDefault;  // colour word without a scheme
    const char* bothSchemes;
    const char* css;  // the export's COLOR with both schemes
  } days[] = {
      {"2027-11-27", "20271127", "", "Green", "Green", ""},
      {"2027-11-28", "20271128", "1st Sunday Of Advent", "Purple", "Blue", "blue"},
      {"2027-11-29", "20271129", "Advent", "Purple", "Blue", "blue"},
      {"2027-12-12", "20271212", "3rd Sunday Of Advent", "Purple", "Rose", "pink"},
      {"2027-12-24", "20271224", "Christmas Eve", "Purple", "Blue", "blue"},
      {"2027-12-25", "20271225", "Christmas Day", "White", "White", "white"},
      {"2027-03-07", "20270307", "4th Sunday in Lent", "Purple", "Rose", "pink"},
      {"2027-03-06", "20270306", "", "Purple", "Purple", ""},
  };
  std::filesystem::create_directory(database_.parent_path());
  ASSERT_EQ(run({"--create-database", database_.string()}).exitStatus, 0);
  // The settings file's schemes; --colours default on the command line wins.
  writeSettings("colours = blue-advent,rose\n");
  const auto withSchemes = dir_ / "schemes.ics";
  const auto plain = dir_ / "plain.ics";
  ASSERT_EQ(run({"--update", database_.string(), "--year", "2027"}).exitStatus, 0);
  ASSERT_EQ(run({"--export-ics", withSchemes.string(), "--year", "2027"}).exitStatus, 0);
  ASSERT_EQ(run({"--export-ics", plain.string(), "--year", "2027", "--colours", "default"}).exitStatus, 0);
  const auto schemeEvents = EventsOf(ReadFile(withSchemes));
  const auto plainEvents = EventsOf(ReadFile(plain));
  SqliteFile file(database_);
  for (const auto& d : days) {
    SCOPED_TRACE(d.day);
    EXPECT_EQ(file.value(std::string("SELECT DateColor FROM Dates WHERE DateKey = '") + d.day + "'"), d.bothSchemes);
    if (*d.summary == '\0') continue;
    EXPECT_EQ(ColourOfEvent(schemeEvents, d.basicDay, d.summary), std::string(d.css) + " " + d.bothSchemes);
    std::string plainCss = d.byDefault;
    for (char& c : plainCss) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(ColourOfEvent(plainEvents, d.basicDay, d.summary), plainCss + " " + d.byDefault);
  }
}

// The December 2011 solstice, 05:30 UTC on December 22, was on December 21 in
// Central time; the zone comes from the command line or the settings file.
TEST_F(ProgramParishTest, TheTimeZoneMovesTheSeasonsDays) {
  const auto exported = dir_ / "year.ics";
  const auto winterStarts = [&]() {
    for (const std::string& event : EventsOf(ReadFile(exported))) {
      if (event.find("SUMMARY:First Day of Winter\r\n") == std::string::npos) continue;
      const auto at = event.find("DTSTART;VALUE=DATE:");
      return event.substr(at + 19, 8);
    }
    return std::string("none");
  };
  ASSERT_EQ(run({"--export-ics", exported.string()}).exitStatus, 0);
  EXPECT_EQ(winterStarts(), "20111222");
  ASSERT_EQ(run({"--export-ics", exported.string(), "--time-zone", "America/Chicago"}).exitStatus, 0);
  EXPECT_EQ(winterStarts(), "20111221");
  writeSettings("time-zone = America/Los_Angeles\n");
  ASSERT_EQ(run({"--export-ics", exported.string()}).exitStatus, 0);
  EXPECT_EQ(winterStarts(), "20111221");
  ASSERT_EQ(run({"--export-ics", exported.string(), "--time-zone", "Europe/London"}).exitStatus, 0);
  EXPECT_EQ(winterStarts(), "20111222");

  const Outcome unknown = run({"--export-ics", exported.string(), "--time-zone", "America/Springfield"});
  EXPECT_EQ(unknown.exitStatus, 2);
  EXPECT_EQ(unknown.err,
            "dadarivo11: option '--time-zone': unknown time zone 'America/Springfield' (no zone of that name here). "
            "Try 'dadarivo11 --help'.\n");
}

// The event of the export that starts on `day` (YYYYMMDD) with the title
// `summary`, unfolded; empty when there is none.
std::string EventOn(const std::vector<std::string>& events, const std::string& day, const std::string& summary) {
  for (const std::string& event : events) {
    if (event.find("DTSTART;VALUE=DATE:" + day + "\r\n") != std::string::npos &&
        event.find("SUMMARY:" + summary + "\r\n") != std::string::npos) {
      return event;
    }
  }
  return {};
}

// Lectionary mode from the settings file, with the parish's readings file
// beside it: the update, the iCalendar export and Outlook's CSV name the
// Sunday, give its year and its readings; --no-lectionary gives the year as
// it always was.
TEST_F(ProgramParishTest, LectionaryModeNamesTheSundaysWithTheirYearAndReadings) {
  const auto settings = writeSettings("[calendar]\nlectionary = true\nreadings = rcl.csv\n");
  std::ofstream(settings.parent_path() / "rcl.csv", std::ios::binary)
      << "year,sunday,readings\r\n"
         "C,proper-19,\"Jeremiah 4:11-12, 22-28; Psalm 14; 1 Timothy 1:12-17; Luke 15:1-10\"\r\n"
         "C,advent-3,Zephaniah 3:14-20; Isaiah 12:2-6; Philippians 4:4-7; Luke 3:7-18\r\n";
  std::filesystem::create_directory(database_.parent_path());
  ASSERT_EQ(run({"--create-database", database_.string()}).exitStatus, 0);
  const Outcome updated = run({"--update", database_.string(), "--year", "2016"});
  ASSERT_EQ(updated.exitStatus, 0) << updated.err;
  const Outcome again = run({"--update", database_.string(), "--year", "2016"});
  EXPECT_TRUE(
      Lines(again.out).back().starts_with("0 days inserted, 0 days updated, 366 days already right, 0 events "
                                          "added,"))
      << again.out;
  {
    SqliteFile file(database_);
    EXPECT_EQ(file.value("SELECT DateText FROM Dates WHERE DateKey = '2016-09-11'"),
              "Year C. Readings: Jeremiah 4:11-12, 22-28; Psalm 14; 1 Timothy 1:12-17; Luke 15:1-10.");
    EXPECT_EQ(file.rows("SELECT e.EventName FROM Events e JOIN EventDates d ON d.EventId = e.EventID "
                        "WHERE d.EventDate = '2016-09-11'"),
              (std::vector<SqliteFile::Row>{{"17th Sunday after Pentecost (Proper 19)"}}));
    // Advent 2015 began Year C: its 3rd Sunday is December 13, 2015; in 2016 it is Year A.
    EXPECT_TRUE(
        file.value("SELECT DateText FROM Dates WHERE DateKey = '2016-12-11'").starts_with("Year A. On the third"));
    EXPECT_TRUE(file.value("SELECT DateText FROM Dates WHERE DateKey = '2016-10-02'")
                    .starts_with("Year C. On World Communion Sunday"));
  }

  const auto exported = dir_ / "year.ics";
  ASSERT_EQ(run({"--export-ics", exported.string(), "--year", "2015"}).exitStatus, 0);
  const std::string advent3 = EventOn(EventsOf(ReadFile(exported)), "20151213", "3rd Sunday Of Advent");
  EXPECT_NE(advent3.find("\r\nDESCRIPTION:Year C. Readings: Zephaniah 3:14-20\\; Isaiah 12:2-6\\; Philippians "
                         "4:4-7\\; Luke 3:7-18. On the third Sunday of Advent"),
            std::string::npos)
      << advent3;
  ASSERT_EQ(run({"--export-ics", exported.string(), "--year", "2016"}).exitStatus, 0);
  const std::string proper19 =
      EventOn(EventsOf(ReadFile(exported)), "20160911", "17th Sunday after Pentecost (Proper 19)");
  EXPECT_NE(proper19.find("\r\nUID:20160911-proper-19@dadarivo11.feastbook-desktop-calendar\r\n"), std::string::npos);
  EXPECT_NE(proper19.find("\r\nDESCRIPTION:Year C. Readings: Jeremiah 4:11-12\\, 22-28\\; Psalm 14\\; 1 Timothy "
                          "1:12-17\\; Luke 15:1-10.\\n\\nLiturgical colour: Green\r\n"),
            std::string::npos)
      << proper19;

  const auto csv = dir_ / "year.csv";
  ASSERT_EQ(run({"--export-csv", csv.string(), "--year", "2016"}).exitStatus, 0);
  EXPECT_NE(ReadFile(csv).find("\r\n17th Sunday after Pentecost (Proper 19),9/11/2016,"), std::string::npos);
  EXPECT_NE(ReadFile(csv).find("\"Year C. Readings: Jeremiah 4:11-12, 22-28; Psalm 14; 1 Timothy 1:12-17; Luke "
                               "15:1-10.\r\n\r\nLiturgical colour: Green\""),
            std::string::npos);

  // --no-lectionary: the export without a settings file, byte for byte.
  const auto off = dir_ / "off.ics";
  ASSERT_EQ(run({"--export-ics", off.string(), "--year", "2016", "--no-lectionary"}).exitStatus, 0);
  std::filesystem::remove(settings);
  ASSERT_EQ(run({"--export-ics", exported.string(), "--year", "2016"}).exitStatus, 0);
  EXPECT_EQ(ReadFile(off), ReadFile(exported));
  EXPECT_EQ(ReadFile(exported).find("Year C"), std::string::npos);
}

TEST_F(ProgramParishTest, AMalformedReadingsFileIsRefusedBeforeAnythingIsWritten) {
  const auto readings = dir_ / "rcl.csv";
  std::ofstream(readings, std::ios::binary) << "year,sunday,readings\nC,proper-19,Luke 15:1-10\nD,proper-19,Luke\n";
  std::filesystem::create_directory(database_.parent_path());
  ASSERT_EQ(run({"--create-database", database_.string()}).exitStatus, 0);
  const std::string before = ReadFile(database_);
  const auto exported = dir_ / "year.ics";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--update", database_.string(), "--readings", readings.string()},
        {"--readings", readings.string(), "--export-ics", exported.string()},
        {"--readings", readings.string(), "--export-csv", exported.string()}}) {
    SCOPED_TRACE(arguments.front());
    const Outcome outcome = run(arguments);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "dadarivo11: option '--readings': the readings file '" + readings.string() +
                               "' line 3: unknown lectionary year 'D' (the years are 'A', 'B' and 'C'). Try "
                               "'dadarivo11 --help'.\n");
  }
  EXPECT_EQ(ReadFile(database_), before);
  EXPECT_FALSE(std::filesystem::exists(exported));
  EXPECT_FALSE(std::filesystem::exists(program_.parent_path() / "error.log"));
}

}  // namespace
}  // namespace dadarivo::app
