// The exported files read by programs that are not ours: calcurse, a calendar
// program that imports iCalendar files, khal, Mozilla's ical.js, Python's
// icalendar parser and Python's csv module.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "expected_events.h"
#include "ical/calendar_export.h"
#include "ical/calendar_file.h"
#include "ical/outlook_csv.h"
#include "parsed_calendar.h"
#include "support/reporting_harness.h"
#include "support/temp_dir.h"
#include "yeardata/built_in_year.h"
#include "yeardata/year_selection.h"

namespace dadarivo::testing {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct CommandResult {
  int status = -1;
  std::string output;  // standard output and standard error
};

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  struct PipeClose {
    void operator()(FILE* pipe) const { ::pclose(pipe); }
  };
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, read);
  const int status = ::pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A calcurse with its own home, data and configuration in a temporary folder.
class Calcurse {
 public:
  Calcurse() {
    fs::create_directories(home_ / "data");
    fs::create_directories(home_ / "config");
  }

  CommandResult Import(const fs::path& file) const { return RunCommand(Command() + " -i " + Quoted(file.string())); }

  // The titles calcurse lists for one day, in its order.
  std::vector<std::string> EventsOn(const std::string& monthDayYear) const {
    std::vector<std::string> lines =
        Lines(RunCommand(Command() + " -d " + monthDayYear + " --format-event '%m\\n'").output);
    if (!lines.empty()) lines.erase(lines.begin());  // the day's heading
    return lines;
  }

  // The note calcurse keeps for the day's first event with a note.
  std::string NoteOn(const std::string& monthDayYear) const {
    return RunCommand(Command() + " -d " + monthDayYear + " --format-event '%N'").output;
  }

 private:
  std::string Command() const {
    return "HOME=" + Quoted(home_.path().string()) + " " + Quoted(CALCURSE_PROGRAM) + " -D " +
           Quoted((home_ / "data").string()) + " -C " + Quoted((home_ / "config").string());
  }

  TempDir home_;
};

class Clients2011 : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempDir>();
    ReportingHarness harness;
    std::ostringstream unused;
    ASSERT_TRUE(ical::ExportYearToFile(yeardata::LoadBuiltInYear(), 2011, File(), harness.reporter, unused));
  }
  static void TearDownTestSuite() { folder_.reset(); }

  static fs::path File() { return *folder_ / "church-year-2011.ics"; }

  static inline std::unique_ptr<TempDir> folder_;
};

TEST_F(Clients2011, CalcurseImportsEveryEvent) {
  const Calcurse calcurse;
  const CommandResult imported = calcurse.Import(File());
  ASSERT_EQ(imported.status, 0) << imported.output;
  EXPECT_NE(imported.output.find("0 apps / 77 events / 0 todos / 0 skipped"), std::string::npos) << imported.output;

  using Names = std::vector<std::string>;
  const struct {
    const char* day;
    Names names;
  } days[] = {
      {"03/12/2011", {}},
      {"03/13/2011", {"1st Sunday in Lent", "Daylight Savings Time Begins"}},
      {"03/14/2011", {}},  // the day after an all-day event is free again
      {"05/08/2011", {"3rd Sunday Of Easter", "Mother's Day"}},
      {"01/17/2011", {"Martin Luther King, Jr. Day"}},
      {"11/28/2011", {"Advent"}},
      {"02/28/2011", {}},
      {"03/01/2011", {}},
      {"12/31/2011", {"New Year's Eve"}},
  };
  for (const auto& d : days) {
    SCOPED_TRACE(d.day);
    EXPECT_EQ(calcurse.EventsOn(d.day), d.names);
  }

  const std::string epiphany = calcurse.NoteOn("01/06/2011");
  EXPECT_NE(epiphany.find("born King of the Jews?' They knelt"), std::string::npos) << epiphany;
  EXPECT_NE(epiphany.find("a king\u2019s cake"), std::string::npos) << epiphany;
  EXPECT_NE(calcurse.NoteOn("03/17/2011").find("\u2013"), std::string::npos);
}

// The end of February in a leap year and in a common one: each event on its
// own day only.
TEST(CalendarClients, CalcurseKeepsTheEndOfFebruaryApart) {
  const TempDir folder;
  ReportingHarness harness;
  std::ostringstream unused;
  using yeardata::Colour;
  const yeardata::ChurchYear days{
      Day("2/28/2012", Colour::Green, {{"Last of February", ""}}), Day("2/29/2012", Colour::Green, {{"Leap Day", ""}}),
      Day("3/1/2012", Colour::Green, {{"First of March", ""}}), Day("2/28/2013", Colour::Green, {{"Common end", ""}}),
      Day("3/1/2013", Colour::Green, {{"Common March", ""}})};
  ASSERT_TRUE(ical::ExportYearToFile(days, 2012, folder / "leap.ics", harness.reporter, unused));
  const Calcurse calcurse;
  ASSERT_EQ(calcurse.Import(folder / "leap.ics").status, 0);

  using Names = std::vector<std::string>;
  EXPECT_EQ(calcurse.EventsOn("02/27/2012"), Names{});
  EXPECT_EQ(calcurse.EventsOn("02/28/2012"), Names{"Last of February"});
  EXPECT_EQ(calcurse.EventsOn("02/29/2012"), Names{"Leap Day"});
  EXPECT_EQ(calcurse.EventsOn("03/01/2012"), Names{"First of March"});
  EXPECT_EQ(calcurse.EventsOn("03/02/2012"), Names{});
  EXPECT_EQ(calcurse.EventsOn("02/28/2013"), Names{"Common end"});
  EXPECT_EQ(calcurse.EventsOn("03/01/2013"), Names{"Common March"});
}

TEST_F(Clients2011, PythonIcalendarReadsTheSameEventsWithoutComplaint) {
  const CommandResult read =
      RunCommand(Quoted(ICALENDAR_PYTHON) + " " + Quoted(ICALENDAR_CHECK_SCRIPT) + " " + Quoted(File().string()));
  ASSERT_EQ(read.status, 0) << read.output;

  std::ifstream in(File(), std::ios::binary);
  const ParsedCalendar ours = ParseCalendar(std::string(std::istreambuf_iterator<char>(in), {}));
  std::vector<std::string> expected;
  for (const ParsedEvent& event : ours.events) {
    expected.push_back(event.start + "|" + event.summary + "|" + event.colour);
  }
  EXPECT_EQ(expected.size(), 77u);
  EXPECT_EQ(Lines(read.output), expected);
}

}  // namespace
// One file of three church years, and the same events as Outlook's CSV.
class ManyYearFile : public ::testing::Test {
 protected:
  static constexpr int kFirst = 2026;
  static constexpr int kLast = 2028;

  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempDir>();
    const std::vector<ical::CalendarEvent> events = ical::CalendarEventsOfYears(kFirst, kLast);
    std::ofstream(Calendar(), std::ios::binary) << ical::ExportEventsAsICalendar(events, kFirst, kLast);
    std::ofstream(Csv(), std::ios::binary) << ical::EventsAsOutlookCsv(events);
  }
  static void TearDownTestSuite() { folder_.reset(); }

  static fs::path Calendar() { return *folder_ / "church-years.ics"; }
  static fs::path Csv() { return *folder_ / "church-years.csv"; }

  static CommandResult Read(const std::string& reader, const fs::path& file, const std::string& environment = "") {
    return RunCommand(environment + Quoted(ICALENDAR_PYTHON) + " " + Quoted(READ_CALENDAR_SCRIPT) + " " + reader +
                      " " + Quoted(file.string()) + " " + std::to_string(kFirst) + " " + std::to_string(kLast));
  }

  static inline std::unique_ptr<TempDir> folder_;
};

// The events of those years, worked out from the typed days alone.
std::vector<std::string> ExpectedDaysAndTitles(int first, int last) {
  std::vector<std::string> lines;
  for (int year = first; year <= last; ++year) {
    for (const ExpectedEvent& event : ExpectedEvents(yeardata::ChurchYearFor(year), "Advent")) {
      lines.push_back(event.start + "|" + event.summary);
    }
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Each reader finds exactly the events of the three years: no more, none
// lost, each on its day with its title.
TEST_F(ManyYearFile, EveryReaderFindsExactlyTheEventsOfThoseYears) {
  const std::vector<std::string> expected = ExpectedDaysAndTitles(kFirst, kLast);
  ASSERT_GT(expected.size(), 3u * 70u);

  std::vector<std::string> byLibical;
  std::ifstream in(Calendar(), std::ios::binary);
  for (const ParsedEvent& event : ParseCalendar(std::string(std::istreambuf_iterator<char>(in), {})).events) {
    byLibical.push_back(event.start + "|" + event.summary);
  }
  std::sort(byLibical.begin(), byLibical.end());
  EXPECT_EQ(byLibical, expected) << "libical";

  const fs::path icaljs = fs::path(ICALJS_FOLDER);
  const CommandResult installed = RunCommand(Quoted(INSTALL_ICALJS_SCRIPT) + " " + Quoted(icaljs.string()));
  ASSERT_EQ(installed.status, 0) << installed.output;
  const struct {
    const char* reader;
    std::string environment;
  } readers[] = {
      {"icalendar", ""},
      {"icaljs", "NODE_PATH=" + Quoted((icaljs / "node_modules").string()) + " "},
      {"khal", ""},
      {"calcurse", ""},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.reader);
    const CommandResult read = Read(r.reader, Calendar(), r.environment);
    ASSERT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(Lines(read.output), expected);
  }
}

// Importing the file again: khal updates the events by their UIDs, calcurse
// adds a second copy of each, as the README's table of clients says.
TEST_F(ManyYearFile, ImportingAgainUpdatesInKhalAndDoublesInCalcurse) {
  const std::vector<std::string> once = ExpectedDaysAndTitles(kFirst, kLast);
  std::vector<std::string> twice;
  for (const std::string& line : once) twice.insert(twice.end(), {line, line});

  const CommandResult khal = Read("khal-reimport", Calendar());
  ASSERT_EQ(khal.status, 0) << khal.output;
  EXPECT_EQ(Lines(khal.output), once);
  const CommandResult calcurse = Read("calcurse-reimport", Calendar());
  ASSERT_EQ(calcurse.status, 0) << calcurse.output;
  EXPECT_EQ(Lines(calcurse.output), twice);
}

// Python's csv module reads one row per event of the iCalendar file, with
// the same day, title, colour and description.
TEST_F(ManyYearFile, OutlookCsvHoldsTheCalendarsEventsOneForOne) {
  std::ifstream in(Calendar(), std::ios::binary);
  std::vector<std::string> expected;
  for (const ParsedEvent& event : ParseCalendar(std::string(std::istreambuf_iterator<char>(in), {})).events) {
    std::string description;
    for (const char c : event.wholeDescription) description += c == '\n' ? std::string("\\n") : std::string(1, c);
    expected.push_back(event.start + "|" + event.summary + "|" + event.category + "|" + description);
  }
  std::sort(expected.begin(), expected.end());

  const CommandResult read = Read("outlookcsv", Csv());
  ASSERT_EQ(read.status, 0) << read.output;
  EXPECT_EQ(Lines(read.output), expected);
}

// A subscriber's client follows the published file: served over HTTP on
// this machine, synced by vdirsyncer into a folder and read by khal. A sync
// of the unchanged file changes nothing; when Easter 2026 (April 5) moves a
// week in the file, the event moves and nothing is doubled.
TEST_F(ManyYearFile, ASubscriberFollowsTheFileWithoutDoubling) {
  const CommandResult checked =
      RunCommand(Quoted(ICALENDAR_PYTHON) + " " + Quoted(SUBSCRIPTION_CHECK_SCRIPT) + " " + Quoted(Calendar().string()) +
                 " 20260405-easter@dadarivo11.feastbook-desktop-calendar 20260412");
  EXPECT_EQ(checked.status, 0) << checked.output;
  EXPECT_NE(checked.output.find("unchanged file: the folder is the same"), std::string::npos) << checked.output;
}

}  // namespace dadarivo::testing
