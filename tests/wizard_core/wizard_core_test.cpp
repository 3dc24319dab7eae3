// The wizard as a table: from each state, each event leads to a next state,
// and the window is told what to show. Both windows are views of this core,
// so these cases hold for the Qt window and the Win32 window alike.
#include <gtest/gtest.h>

#include "wizard_rig.h"

namespace dadarivo::wizard_core {

// Faces in test failures, readable.
void PrintTo(const WizardFace& face, std::ostream* out) {
  *out << "{\"" << ToUtf8(face.updateText) << "\", \"" << ToUtf8(face.stepCaption) << "\", step "
       << (face.stepEnabled ? "on" : "off") << ", cancel " << (face.cancelEnabled ? "on" : "off") << "}";
}

}  // namespace dadarivo::wizard_core

namespace dadarivo::testing {
namespace {

using wizard_core::WizardFace;
using wizard_core::WizardState;

// What the window shows in each state, as the wizard was designed.
const Text kReadyText =
    u"The Feastbook Calendar Update will update your Feastbook Calendar database. \r\n"
    u"Please click Next to begin the update.\r\n\r\n"
    u"To update a different database file than the one displayed below, click the Browse and select the file "
    u"to update.";
const Text kNoDatabaseText =
    u"The Feastbook Calendar Update will update your Feastbook Calendar database. \r\n\r\n"
    u"The Feastbook database file is not installed in the default directory.\r\n"
    u"Click the Browse button to find the database file yourself.";
const Text kPleaseWaitText = u"Updating the database...please wait.";
const Text kCompletedText = u"Update completed!  Please click Finish to end the update.";

WizardFace ExpectedFace(WizardState state) {
  switch (state) {
    case WizardState::NoDatabase:
      return {kNoDatabaseText, u"Next >", false, true};
    case WizardState::Ready:
      return {kReadyText, u"Next >", true, true};
    case WizardState::Running:
    case WizardState::FailedRun:
      return {kPleaseWaitText, u"Next >", false, true};
    case WizardState::Completed:
      return {kCompletedText, u"Finish", true, false};
    case WizardState::Closed:
      break;
  }
  ADD_FAILURE() << "a closed window shows nothing new";
  return {};
}

const char* Name(WizardState state) {
  switch (state) {
    case WizardState::NoDatabase:
      return "NoDatabase";
    case WizardState::Ready:
      return "Ready";
    case WizardState::Running:
      return "Running";
    case WizardState::FailedRun:
      return "FailedRun";
    case WizardState::Completed:
      return "Completed";
    case WizardState::Closed:
      return "Closed";
  }
  return "?";
}

// The file a run in the table works on, as the chooser hands it over.
enum class Calendar { Clean, BrokenLink, NoDatabase };

// A wizard brought into `state` the way a user gets there: Ready by Browse
// (the default path is not a calendar here), Completed and FailedRun by a
// run on a clean calendar or on no database; `calendar` chooses another.
void Reach(WizardRig& rig, WizardState state, std::optional<Calendar> chosen = std::nullopt) {
  const Calendar calendar = chosen.value_or(state == WizardState::FailedRun ? Calendar::NoDatabase : Calendar::Clean);
  rig.core.load();
  if (state == WizardState::NoDatabase) return;
  if (state == WizardState::Closed) {
    rig.core.cancel();
    return;
  }
  switch (calendar) {
    case Calendar::Clean:
      rig.browseTo(rig.createCalendar("chosen.mdb"));
      break;
    case Calendar::BrokenLink:
      rig.browseTo(rig.createCalendarWithBrokenLink("chosen.mdb"));
      break;
    case Calendar::NoDatabase:
      rig.browseTo(rig.createNoDatabase("chosen.mdb"));
      break;
  }
  if (state == WizardState::Ready) return;
  rig.core.stepButton();
}

TEST(WizardLoad, TheDefaultFileDecidesTheFirstState) {
  const struct {
    const char* what;
    AtDefaultPath atDefaultPath;
    WizardState state;
    bool pathShown;
  } cases[] = {
      {"a file at the default path", AtDefaultPath::File, WizardState::Ready, true},
      {"nothing there", AtDefaultPath::Nothing, WizardState::NoDatabase, false},
      {"a folder of that name", AtDefaultPath::Folder, WizardState::NoDatabase, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WizardRig rig(c.atDefaultPath);
    rig.core.load();
    EXPECT_EQ(rig.core.state(), c.state);
    EXPECT_EQ(rig.view.face, ExpectedFace(c.state));
    EXPECT_EQ(rig.view.path, c.pathShown ? rig.defaultFile.u16string() : Text());
    EXPECT_EQ(rig.core.databaseFile(), c.pathShown ? rig.defaultFile.u16string() : Text());
    EXPECT_TRUE(rig.reportedProcedures().empty());
  }
}

// Each state reached as a user reaches it shows its face; a failed run
// shows the text it stopped at, and was reported by its failing step.
TEST(WizardStates, EachStateShowsItsFace) {
  const struct {
    WizardState state;
    Calendar calendar;
    std::vector<std::string> reported;
  } cases[] = {
      {WizardState::NoDatabase, Calendar::Clean, {}},
      {WizardState::Ready, Calendar::Clean, {}},
      {WizardState::FailedRun, Calendar::NoDatabase, {"frmMain.OpenDatabase"}},
      {WizardState::Completed, Calendar::Clean, {}},
      {WizardState::Completed, Calendar::BrokenLink, {"basDatabase.GetEventData"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.state));
    WizardRig rig;
    Reach(rig, c.state, c.calendar);
    EXPECT_EQ(rig.core.state(), c.state);
    EXPECT_EQ(rig.view.face, ExpectedFace(c.state));
    EXPECT_EQ(rig.reportedProcedures(), c.reported);
  }
}

// The events a user can cause.
enum class Event { BrowseToAnother, BrowseCancelled, StepButton, Cancel, CloseRequest, ChooseYear };

// The year chosen in the field by the ChooseYear event, and the caption that
// names it.
constexpr int kAnotherYear = 2027;
const Text kAnotherYearCaption = u"Feastbook Calendar Update \u2014 2027";

const char* Name(Event event) {
  switch (event) {
    case Event::BrowseToAnother:
      return "Browse to another calendar";
    case Event::BrowseCancelled:
      return "Browse, cancelled";
    case Event::StepButton:
      return "step button";
    case Event::Cancel:
      return "Cancel";
    case Event::CloseRequest:
      return "close request";
    case Event::ChooseYear:
      return "year chosen";
  }
  return "?";
}

// Delivers `event`; for a close request, whether the window may go.
std::optional<bool> Deliver(WizardRig& rig, Event event, const Text& another) {
  switch (event) {
    case Event::BrowseToAnother:
      rig.browseTo(another);
      break;
    case Event::BrowseCancelled:
      rig.browseTo(std::nullopt);
      break;
    case Event::StepButton:
      rig.core.stepButton();
      break;
    case Event::Cancel:
      rig.core.cancel();
      break;
    case Event::CloseRequest:
      return rig.core.requestClose();
    case Event::ChooseYear:
      rig.core.chooseYear(kAnotherYear);
      break;
  }
  return std::nullopt;
}

struct Transition {
  WizardState from;
  Event event;
  WizardState to;
  bool runs;         // an update run starts
  bool toldToClose;  // the window has been told to go (Closed: already before)
  Text pathShown;    // "" none, "chosen", "another", "default"
  int exitStatus;    // the program's, should it end now
};

void PrintTo(const Transition& t, std::ostream* out) { *out << Name(t.from) << " + " << Name(t.event); }

class WizardTransitions : public ::testing::TestWithParam<Transition> {};

TEST_P(WizardTransitions, LeadToTheNextStateAndTellTheWindow) {
  const Transition& t = GetParam();
  WizardRig rig(AtDefaultPath::Nothing, {yeardata::kBuiltInYear, true, {}});  // a window with the year field
  Reach(rig, t.from);
  const Text chosen = rig.core.databaseFile();
  const Text another = rig.createCalendar("another.mdb");
  const int runsBefore = rig.view.messagePoints;
  const int askedBefore = static_cast<int>(rig.chooser.asked.size());

  const std::optional<bool> mayGo = Deliver(rig, t.event, another);

  EXPECT_EQ(rig.core.state(), t.to);
  if (t.to != WizardState::Closed) {
    EXPECT_EQ(rig.view.face, ExpectedFace(t.to));
  }
  EXPECT_EQ(rig.view.messagePoints - runsBefore, t.runs ? 1 : 0);
  EXPECT_EQ(rig.view.closed, t.toldToClose ? 1 : 0);
  if (mayGo) {
    EXPECT_EQ(*mayGo, t.to == WizardState::Closed);
  }
  const Text expectedPath = t.pathShown == u"chosen" ? chosen : t.pathShown == u"another" ? another : Text();
  EXPECT_EQ(rig.view.path.value_or(Text()), expectedPath);
  EXPECT_EQ(rig.core.exitStatus(), t.exitStatus);
  const bool browsing = t.event == Event::BrowseToAnother || t.event == Event::BrowseCancelled;
  EXPECT_EQ(static_cast<int>(rig.chooser.asked.size()) - askedBefore, browsing && t.from != WizardState::Closed);
  const bool yearTaken = t.event == Event::ChooseYear && t.from != WizardState::Closed;
  EXPECT_EQ(rig.core.year(), yearTaken ? kAnotherYear : 2011);
  EXPECT_EQ(rig.view.caption, yearTaken ? std::optional<Text>(kAnotherYearCaption) : std::nullopt);
}

std::string TransitionName(const ::testing::TestParamInfo<Transition>& info) {
  std::string name = std::string(Name(info.param.from)) + "_" + Name(info.param.event);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

using S = WizardState;
using E = Event;

INSTANTIATE_TEST_SUITE_P(Table, WizardTransitions,
                         ::testing::Values(
                             // No file yet: Browse is the way on; "Next >" is disabled.
                             Transition{S::NoDatabase, E::BrowseToAnother, S::Ready, false, false, u"another", 0},
                             Transition{S::NoDatabase, E::BrowseCancelled, S::NoDatabase, false, false, u"", 0},
                             Transition{S::NoDatabase, E::StepButton, S::NoDatabase, false, false, u"", 0},
                             Transition{S::NoDatabase, E::Cancel, S::Closed, false, true, u"", 0},
                             Transition{S::NoDatabase, E::CloseRequest, S::Closed, false, false, u"", 0},
                             Transition{S::NoDatabase, E::ChooseYear, S::NoDatabase, false, false, u"", 0},
                             // A file chosen: "Next >" runs; cancelling the chooser takes the
                             // file chosen before once more.
                             Transition{S::Ready, E::BrowseToAnother, S::Ready, false, false, u"another", 0},
                             Transition{S::Ready, E::BrowseCancelled, S::Ready, false, false, u"chosen", 0},
                             Transition{S::Ready, E::StepButton, S::Completed, true, false, u"chosen", 0},
                             Transition{S::Ready, E::Cancel, S::Closed, false, true, u"chosen", 0},
                             Transition{S::Ready, E::CloseRequest, S::Closed, false, false, u"chosen", 0},
                             Transition{S::Ready, E::ChooseYear, S::Ready, false, false, u"chosen", 0},
                             // A failed run: only Browse and Cancel work; ending now is a failure.
                             Transition{S::FailedRun, E::BrowseToAnother, S::Ready, false, false, u"another", 1},
                             Transition{S::FailedRun, E::BrowseCancelled, S::Ready, false, false, u"chosen", 1},
                             Transition{S::FailedRun, E::StepButton, S::FailedRun, false, false, u"chosen", 1},
                             Transition{S::FailedRun, E::Cancel, S::Closed, false, true, u"chosen", 1},
                             Transition{S::FailedRun, E::CloseRequest, S::Closed, false, false, u"chosen", 1},
                             // A new year after a run makes "Next >" write it to the same file.
                             Transition{S::FailedRun, E::ChooseYear, S::Ready, false, false, u"chosen", 1},
                             // Completed: "Finish" ends the program, Cancel (and Escape) no longer
                             // works, Browse allows another run.
                             Transition{S::Completed, E::BrowseToAnother, S::Ready, false, false, u"another", 0},
                             Transition{S::Completed, E::BrowseCancelled, S::Ready, false, false, u"chosen", 0},
                             Transition{S::Completed, E::StepButton, S::Closed, false, true, u"chosen", 0},
                             Transition{S::Completed, E::Cancel, S::Completed, false, false, u"chosen", 0},
                             Transition{S::Completed, E::CloseRequest, S::Closed, false, false, u"chosen", 0},
                             Transition{S::Completed, E::ChooseYear, S::Ready, false, false, u"chosen", 0},
                             // Closed: nothing more happens.
                             Transition{S::Closed, E::BrowseToAnother, S::Closed, false, true, u"", 0},
                             Transition{S::Closed, E::StepButton, S::Closed, false, true, u"", 0},
                             Transition{S::Closed, E::Cancel, S::Closed, false, true, u"", 0},
                             Transition{S::Closed, E::CloseRequest, S::Closed, false, true, u"", 0},
                             Transition{S::Closed, E::ChooseYear, S::Closed, false, true, u"", 0}),
                         TransitionName);

// The run's end decides the exit status: a failed run 1, one that completed
// with errors reported on the way 3, a clean one 0.
TEST(WizardRun, ItsEndDecidesTheExitStatus) {
  const struct {
    Calendar calendar;
    WizardState state;
    int exitStatus;
  } cases[] = {
      {Calendar::Clean, WizardState::Completed, 0},
      {Calendar::BrokenLink, WizardState::Completed, 3},
      {Calendar::NoDatabase, WizardState::FailedRun, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.calendar));
    WizardRig rig;
    Reach(rig, c.state, c.calendar);
    EXPECT_EQ(rig.core.state(), c.state);
    EXPECT_EQ(rig.core.exitStatus(), c.exitStatus);
    rig.core.cancel();
    rig.core.requestClose();
    EXPECT_EQ(rig.core.exitStatus(), c.exitStatus);
  }
}

TEST(WizardRun, ACompletedRunWritesTheYearAndTheNextRunDecidesAgain) {
  WizardRig rig;
  Reach(rig, WizardState::Completed, Calendar::BrokenLink);
  const Text broken = rig.core.databaseFile();
  EXPECT_EQ(rig.count(broken, u"Dates"), 365);
  EXPECT_EQ(rig.count(broken, u"Events"), 72);
  ASSERT_EQ(rig.core.exitStatus(), 3);

  rig.browseTo(rig.createCalendar("clean.mdb"));
  rig.core.stepButton();
  EXPECT_EQ(rig.core.state(), WizardState::Completed);
  EXPECT_EQ(rig.core.exitStatus(), 0);
  EXPECT_FALSE(rig.database.hasConnection());
}

TEST(WizardBrowse, AsksForACalendarDatabaseFromTheProgramsFolder) {
  WizardRig rig;
  rig.core.load();
  rig.browseTo(std::nullopt);
  ASSERT_EQ(rig.chooser.asked.size(), 1u);
  const auto& settings = rig.chooser.asked.front();
  EXPECT_EQ(ToUtf8(settings.title), "Select Feastbook Database File");
  EXPECT_EQ(settings.initialDirectory, rig.harness.identity.directory);
  EXPECT_EQ(ToUtf8(settings.defaultExtension), ".mdb");
  EXPECT_EQ(ToUtf8(settings.filter), "Database Files (*.mdb)|*.mdb");
  EXPECT_EQ(settings.flags, 0x81000u);  // Explorer style, the file must exist
}

// The run lets the window's messages run once; what arrives then must not
// start a second run nor pull the window away under the first. A close
// waits for the run to return.
TEST(WizardRunning, EventsAtTheRunsMessagePoint) {
  const struct {
    Event event;
    WizardState during;
    WizardState after;
    bool closed;
  } cases[] = {
      {Event::BrowseToAnother, WizardState::Running, WizardState::FailedRun, false},
      {Event::StepButton, WizardState::Running, WizardState::FailedRun, false},
      {Event::Cancel, WizardState::Running, WizardState::Closed, true},
      {Event::CloseRequest, WizardState::Running, WizardState::Closed, true},
      {Event::ChooseYear, WizardState::Running, WizardState::FailedRun, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.event));
    WizardRig rig(AtDefaultPath::Nothing, {yeardata::kBuiltInYear, true, {}});
    Reach(rig, WizardState::Ready, Calendar::NoDatabase);
    const Text chosen = rig.core.databaseFile();
    const Text another = rig.createCalendar("another.mdb");
    std::optional<bool> mayGo;
    rig.view.atMessagePoint = [&] {
      EXPECT_EQ(rig.view.face, ExpectedFace(WizardState::Running));
      mayGo = Deliver(rig, c.event, another);
      EXPECT_EQ(rig.core.state(), c.during);
      EXPECT_EQ(rig.view.closed, 0);
    };
    rig.core.stepButton();

    EXPECT_EQ(rig.core.state(), c.after);
    EXPECT_EQ(rig.view.closed, c.closed ? 1 : 0);
    if (mayGo) {
      EXPECT_FALSE(*mayGo);
    }
    EXPECT_EQ(rig.view.messagePoints, 1);        // no second run
    EXPECT_EQ(rig.chooser.asked.size(), 1u);     // only the Browse that chose the file
    EXPECT_EQ(rig.core.databaseFile(), chosen);  // the run's file stays
    EXPECT_EQ(rig.reportedProcedures(), std::vector<std::string>{"frmMain.OpenDatabase"});
    EXPECT_EQ(rig.core.exitStatus(), 1);
  }
}

// The field takes only a year the program can write, and only in a window
// that shows it; a refused year is put back in the field.
TEST(WizardYear, TheFieldTakesTheYearsTheProgramCanWrite) {
  const struct {
    const char* what;
    bool changeable;
    int chosen;
    int year;
    std::optional<int> fieldShows;
  } cases[] = {
      {"the first year", true, 2007, 2007, 2007},
      {"the last year", true, 2099, 2099, 2099},
      {"the year before the first", true, 2006, 2027, 2027},
      {"the year after the last", true, 2100, 2027, 2027},
      {"no year at all", true, 0, 2027, 2027},
      {"a window without the field", false, 2030, 2027, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WizardRig rig(AtDefaultPath::Nothing, {2027, c.changeable, {}});
    rig.core.load();
    rig.core.chooseYear(c.chosen);
    EXPECT_EQ(rig.core.year(), c.year);
    EXPECT_EQ(rig.view.year, c.fieldShows);
    EXPECT_TRUE(rig.reportedProcedures().empty());
  }
}

// The caption names the year unless it is the built-in one, and follows the
// field.
TEST(WizardYear, TheCaptionFollowsTheField) {
  WizardRig rig(AtDefaultPath::Nothing, {2011, true, {}});
  EXPECT_EQ(rig.core.caption(), u"Feastbook Calendar Update");
  rig.core.load();
  rig.core.chooseYear(2048);
  EXPECT_EQ(rig.view.caption, u"Feastbook Calendar Update \u2014 2048");
  rig.core.chooseYear(2011);
  EXPECT_EQ(rig.view.caption, u"Feastbook Calendar Update");
}

// "Next >" writes the year in the field: Easter 2027 is on March 28
// (Gregorian computus), a white day.
TEST(WizardYear, NextWritesTheChosenYear) {
  WizardRig rig(AtDefaultPath::Nothing, {2011, true, {}});
  Reach(rig, WizardState::Completed);
  const Text file = rig.core.databaseFile();
  rig.core.chooseYear(kAnotherYear);
  ASSERT_EQ(rig.core.state(), WizardState::Ready);
  rig.core.stepButton();
  ASSERT_EQ(rig.core.state(), WizardState::Completed) << rig.harness.logText();
  EXPECT_EQ(rig.count(file, u"Dates WHERE DateKey >= #1/1/2027# AND DateKey <= #12/31/2027#"), 365);
  EXPECT_EQ(rig.count(file, u"Dates WHERE DateKey >= #1/1/2011# AND DateKey <= #12/31/2011#"), 365);
  EXPECT_EQ(rig.value(file, u"SELECT DateColor FROM Dates WHERE DateKey = #3/28/2027#"), u"White");
}

// A run that stopped at the day rows leaves its connection open; closing the
// window closes it. (A unique index on the day's count refuses the second
// day, whose count is 0 like the first's.)
TEST(WizardClose, ClosingAfterAFailedRunClosesTheConnectionItLeftOpen) {
  WizardRig rig;
  rig.core.load();
  const Text file = rig.createCalendar("refusing.mdb");
  rig.execute(file, u"CREATE UNIQUE INDEX OneDayPerCount ON Dates (EventCount)");
  rig.browseTo(file);
  rig.core.stepButton();
  ASSERT_EQ(rig.core.state(), WizardState::FailedRun);
  EXPECT_EQ(rig.reportedProcedures(), std::vector<std::string>{"frmMain.InitDates"});
  ASSERT_TRUE(rig.database.hasConnection());

  rig.core.cancel();
  EXPECT_EQ(rig.core.state(), WizardState::Closed);
  EXPECT_FALSE(rig.database.hasConnection());
  EXPECT_EQ(rig.reportedProcedures().size(), 1u);
  EXPECT_EQ(rig.core.exitStatus(), 1);
}

}  // namespace
}  // namespace dadarivo::testing
