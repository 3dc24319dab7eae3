// The program writing and exporting years other than 2011.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar_db/calendar_schema.h"
#include "expected_year.h"
#include "program_fixture.h"
#include "support/sqlite_file.h"
#include "yeardata/year_selection.h"

namespace dadarivo::app {
namespace {

using testing::SqliteFile;

// The all-day events an update of `year` adds: one per name per day.
int EventsOf(int year) {
  int events = 0;
  for (const yeardata::ChurchDay& day : yeardata::ChurchYearFor(year))
    events += static_cast<int>(day.observances.size());
  return events;
}

// The events an export of `year` holds: one per name, and one for each day
// with a note but no name.
int ExportedEventsOf(int year) {
  int events = 0;
  for (const yeardata::ChurchDay& day : yeardata::ChurchYearFor(year)) {
    const std::size_t names = day.observances.size();
    events += static_cast<int>(names > 0 ? names : !yeardata::DayNote(day).empty());
  }
  return events;
}

// The note of a day of the built-in year.
std::string Note2011(unsigned month, unsigned day) {
  for (const yeardata::ChurchDay& churchDay : yeardata::ChurchYearFor(2011)) {
    if (churchDay.date == std::chrono::year{2011} / month / day) return ToUtf8(yeardata::DayNote(churchDay));
  }
  return {};
}

std::string Summary(int inserted, int updated, int right, int added, int present) {
  return std::to_string(inserted) + " days inserted, " + std::to_string(updated) + " days updated, " +
         std::to_string(right) + " days already right, " + std::to_string(added) + " events added, " +
         std::to_string(present) + " events already present.";
}

std::vector<SqliteFile::Row> Contents(SqliteFile& file) {
  std::vector<SqliteFile::Row> all;
  for (const char* query : {"SELECT * FROM Dates ORDER BY DateKey", "SELECT * FROM Events ORDER BY EventID",
                            "SELECT * FROM EventDates ORDER BY EventDate, EventId"}) {
    const auto rows = file.rows(query);
    all.insert(all.end(), rows.begin(), rows.end());
  }
  return all;
}

TEST_F(ProgramTest, WritesAnotherYearOnceAndTheNextBesideIt) {
  std::filesystem::create_directory(database_.parent_path());
  db::CreateCalendarDatabase(database_);
  const int events2027 = EventsOf(2027);
  const int events2028 = EventsOf(2028);

  const Outcome first = run({"--update", database_.string(), "--year", "2027"});
  EXPECT_EQ(first.exitStatus, 0) << first.err;
  EXPECT_EQ(Lines(first.out), (std::vector<std::string>{kPleaseWait, kCompleted, Summary(365, 0, 0, events2027, 0)}));
  const auto written = [&] {
    SqliteFile file(database_);
    return Contents(file);
  }();

  const Outcome again = run({"--update", database_.string(), "--year", "2027"});
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  EXPECT_EQ(Lines(again.out).back(), Summary(0, 0, 365, 0, events2027));
  {
    SqliteFile file(database_);
    EXPECT_EQ(Contents(file), written);
  }

  const Outcome next = run({"--year", "2028", "--update", database_.string()});
  EXPECT_EQ(next.exitStatus, 0) << next.err;
  EXPECT_EQ(Lines(next.out).back(), Summary(366, 0, 0, events2028, 0));

  SqliteFile file(database_);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates WHERE DateKey LIKE '2027-%'"), 365);
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates WHERE DateKey LIKE '2028-%'"), 366);
  EXPECT_EQ(file.count("Dates"), 365 + 366);
  EXPECT_EQ(file.count("Events"), events2027 + events2028);
  EXPECT_EQ(file.count("EventDates"), events2027 + events2028);
  testing::ExpectConsistentCounts(file);
  EXPECT_FALSE(std::filesystem::exists(program_.parent_path() / "error.log"));
}

TEST_F(ProgramTest, AWrongYearIsAUsageErrorThatNamesTheRange) {
  const struct {
    std::vector<std::string> arguments;
    const char* saying;
  } cases[] = {
      {{"--year", "2006"}, "from 2007 to 2099, not '2006'"},
      {{"--update", "a.mdb", "--year", "2100"}, "from 2007 to 2099, not '2100'"},
      {{"--export-ics", "-", "--year", "abc"}, "from 2007 to 2099, not 'abc'"},
      {{"--update", "a.mdb", "--year"}, "needs a year from 2007 to 2099"},
      {{"--year", "2027", "--year", "2028"}, "given twice"},
      {{"--create-database", "a.mdb", "--year", "2027"}, "does not go with"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saying);
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.exitStatus, 2);
    EXPECT_EQ(outcome.out, "");
    ASSERT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
    EXPECT_NE(outcome.err.find(c.saying), std::string::npos) << outcome.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "a.mdb"));
}

struct ExportedEvent {
  std::string day;  // "2008-02-03"
  std::string summary;
  std::string description;
};

std::vector<ExportedEvent> ParseEvents(const std::string& text) {
  std::vector<ExportedEvent> events;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (calendar == nullptr) return events;
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const char* description = icalcomponent_get_description(event);
    // The description ends with the day's colour on a line of its own.
    std::string note = description ? description : "";
    note.resize(std::min(note.size(), note.rfind("Liturgical colour: ")));
    if (note.size() >= 2) note.resize(note.size() - 2);
    events.push_back(
        {icaltime_as_ical_string(icalcomponent_get_dtstart(event)), icalcomponent_get_summary(event), note});
  }
  icalcomponent_free(calendar);
  return events;
}

const ExportedEvent* Find(const std::vector<ExportedEvent>& events, const std::string& day,
                          const std::string& summary) {
  for (const ExportedEvent& event : events) {
    if (event.day == day && event.summary == summary) return &event;
  }
  return nullptr;
}

TEST_F(ProgramTest, ExportsTheYearToAFileAndToStandardOutput) {
  const auto file = dir_ / "church-year-2008.ics";
  const Outcome toFile = run({"--export-ics", file.string(), "--year", "2008"});
  EXPECT_EQ(toFile.exitStatus, 0) << toFile.err;
  EXPECT_EQ(toFile.out + toFile.err, "");
  const std::string written = ReadFile(file);
  EXPECT_NE(written.find("X-WR-CALNAME:Church year 2008\r\n"), std::string::npos);

  const std::vector<ExportedEvent> events = ParseEvents(written);
  EXPECT_EQ(static_cast<int>(events.size()), ExportedEventsOf(2008));

  // Notes joined on one day go each to the event of the name that owns it.
  const ExportedEvent* transfiguration = Find(events, "20080203", "Transfiguration of the Lord");
  const ExportedEvent* souperbowl = Find(events, "20080203", "Souperbowl of Caring");
  ASSERT_TRUE(transfiguration && souperbowl);
  EXPECT_EQ(transfiguration->description, Note2011(3, 6));
  EXPECT_EQ(souperbowl->description, Note2011(2, 6));

  const Outcome toStandardOutput = run({"--year", "2008", "--export-ics", "-"});
  EXPECT_EQ(toStandardOutput.exitStatus, 0) << toStandardOutput.err;
  EXPECT_EQ(toStandardOutput.out, written);

  const Outcome builtIn = run({"--export-ics", "-"});
  EXPECT_EQ(builtIn.exitStatus, 0) << builtIn.err;
  EXPECT_NE(builtIn.out.find("X-WR-CALNAME:Church year 2011\r\n"), std::string::npos);
  EXPECT_EQ(static_cast<int>(ParseEvents(builtIn.out).size()), ExportedEventsOf(2011));
}

TEST_F(ProgramTest, AFailingExportExitsOneAndLeavesNoFile) {
  const auto inMissingFolder = dir_ / "missing" / "year.ics";
  const Outcome outcome = run({"--export-ics", inMissingFolder.string()});
  EXPECT_EQ(outcome.exitStatus, 1);
  EXPECT_FALSE(std::filesystem::exists(inMissingFolder.parent_path()));
  EXPECT_NE(errorLog().find("In module: basCalendarExport.WriteCalendarFile\r\n"), std::string::npos) << errorLog();

  // A folder in the file's place is not replaced, and nothing is left beside it.
  const auto folder = dir_ / "exports";
  std::filesystem::create_directories(folder / "year.ics");
  EXPECT_EQ(run({"--export-ics", (folder / "year.ics").string()}).exitStatus, 1);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "year.ics"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

// Several years in one run: each year exactly as its own run writes it, each
// with its own summary after a line naming it.
TEST_F(ProgramTest, UpdatesSeveralYearsInOneRunAsSingleRunsDo) {
  std::filesystem::create_directory(database_.parent_path());
  db::CreateCalendarDatabase(database_);
  const auto oneByOne = dir_ / "one by one.mdb";
  db::CreateCalendarDatabase(oneByOne);

  const Outcome many = run({"--update", database_.string(), "--year", "2027-2028"});
  EXPECT_EQ(many.exitStatus, 0) << many.err;
  EXPECT_EQ(Lines(many.out), (std::vector<std::string>{
                                 "Church year 2027", kPleaseWait, kCompleted, Summary(365, 0, 0, EventsOf(2027), 0),
                                 "Church year 2028", kPleaseWait, kCompleted, Summary(366, 0, 0, EventsOf(2028), 0)}));
  for (const char* year : {"2027", "2028"}) {
    EXPECT_EQ(run({"--update", oneByOne.string(), "--year", year}).exitStatus, 0);
  }
  {
    SqliteFile manyFile(database_);
    SqliteFile singleFile(oneByOne);
    EXPECT_EQ(Contents(manyFile), Contents(singleFile));
  }

  const Outcome again = run({"--update", database_.string(), "--year", "2027-2028"});
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  const std::vector<std::string> lines = Lines(again.out);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[3], Summary(0, 0, 365, 0, EventsOf(2027)));
  EXPECT_EQ(lines[7], Summary(0, 0, 366, 0, EventsOf(2028)));
}

// A locale whose characters are not UTF-8, made for the test with localedef.
std::filesystem::path MakeLatin1Locale(const std::filesystem::path& folder) {
  const std::string command =
      "localedef -i de_DE -f ISO-8859-1 '" + (folder / "de_DE.ISO-8859-1").string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // localedef says 1 for warnings about the definition; the locale is made.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) <= 1) << command;
  return folder;
}

// The files depend on nothing of the machine that writes them: not its time
// zone (the date line lies between these two), nor its locale.
TEST_F(ProgramTest, ExportsTheSameBytesInEveryZoneAndLocale) {
  const auto locales = MakeLatin1Locale(dir_.path());
  const std::string localePath = "LOCPATH=" + locales.string();
  // The locale is really there and really not UTF-8.
  {
    const std::string command = "env " + localePath + " LC_ALL=de_DE.ISO-8859-1 locale charmap 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char charmap[64] = {};
    const std::size_t read = std::fread(charmap, 1, sizeof charmap - 1, pipe);
    ::pclose(pipe);
    EXPECT_EQ(std::string(charmap, read), "ISO-8859-1\n");
  }
  const std::vector<std::vector<std::string>> elsewhere = {
      {"env", "TZ=Pacific/Kiritimati", "LC_ALL=C.UTF-8"},
      {"env", "TZ=Pacific/Pago_Pago", "LC_ALL=C.UTF-8"},
      {"env", "TZ=Pacific/Kiritimati", localePath, "LC_ALL=de_DE.ISO-8859-1", "LANG=de_DE.ISO-8859-1"},
  };
  for (const char* format : {"--export-ics", "--export-csv"}) {
    SCOPED_TRACE(format);
    const Outcome here = run({format, "-", "--year", "2026-2028"}, {"env", "TZ=UTC", "LC_ALL=C"});
    ASSERT_EQ(here.exitStatus, 0) << here.err;
    ASSERT_GT(here.out.size(), 10000u);
    for (const auto& environment : elsewhere) {
      SCOPED_TRACE(environment[1]);
      const Outcome there = run({format, "-", "--year", "2026-2028"}, environment);
      EXPECT_EQ(there.exitStatus, 0) << there.err;
      EXPECT_TRUE(there.out == here.out);
    }
  }
  const Outcome calendar = run({"--export-ics", "-", "--year", "2026-2028"});
  EXPECT_EQ(static_cast<int>(ParseEvents(calendar.out).size()),
            ExportedEventsOf(2026) + ExportedEventsOf(2027) + ExportedEventsOf(2028));
}

// The CSV is written whole to its file, like the calendar.
TEST_F(ProgramTest, ExportsOutlooksCsvToAFile) {
  const auto file = dir_ / "church-year.csv";
  const Outcome toFile = run({"--export-csv", file.string(), "--year", "2027"});
  EXPECT_EQ(toFile.exitStatus, 0) << toFile.err;
  EXPECT_EQ(toFile.out + toFile.err, "");
  const std::string written = ReadFile(file);
  EXPECT_EQ(written.rfind("\xEF\xBB\xBFSubject,Start Date,Start Time,End Date,End Time,All day event,", 0), 0u);
  EXPECT_EQ(run({"--export-csv", "-", "--year", "2027"}).out, written);

  const auto inMissingFolder = dir_ / "missing" / "year.csv";
  EXPECT_EQ(run({"--export-csv", inMissingFolder.string()}).exitStatus, 1);
  EXPECT_FALSE(std::filesystem::exists(inMissingFolder.parent_path()));
  EXPECT_NE(errorLog().find("In module: basCalendarExport.WriteCalendarFile\r\n"), std::string::npos) << errorLog();
}

}  // namespace
}  // namespace dadarivo::app
