#include <QMetaObject>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "qt_window/qt_text.h"
#include "window_test_support.h"

namespace dadarivo::testing {
namespace {

using qt_window::FromQString;
using update::kCompletedText;
using update::kPleaseWaitText;
using wizard_core::kNoDatabaseText;
using wizard_core::kReadyText;

// The five states of the window, as the user sees them.
struct WindowState {
  Text updateText;
  bool pathShown;  // the box shows a path (else it is empty)
  Text stepCaption;
  bool stepEnabled;
  bool cancelEnabled;
};

const WindowState kReady{kReadyText, true, u"Next >", true, true};
const WindowState kNoDatabase{kNoDatabaseText, false, u"Next >", false, true};
const WindowState kFailedRun{kPleaseWaitText, true, u"Next >", false, true};
const WindowState kCompleted{kCompletedText, true, u"Finish", true, false};

void expectState(const WindowRig& rig, const WindowState& state) {
  EXPECT_EQ(ToUtf8(rig.window->updateText()), ToUtf8(state.updateText));
  // The label breaks its lines where the text does, without stray CRs.
  QString shown = qt_window::ToQString(state.updateText);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  EXPECT_EQ(rig.label("lblUpdate").text(), shown);
  EXPECT_EQ(!rig.pathBox().text().isEmpty(), state.pathShown);
  EXPECT_EQ(ToUtf8(FromQString(rig.button("cmdButton1").text())), ToUtf8(state.stepCaption));
  EXPECT_EQ(rig.button("cmdButton1").isEnabled(), state.stepEnabled);
  EXPECT_EQ(rig.button("cmdCancel").isEnabled(), state.cancelEnabled);
  EXPECT_TRUE(rig.button("cmdBrowse").isEnabled());
}

void expectYearWritten(const std::filesystem::path& file) {
  SqliteFile written(file);
  EXPECT_EQ(written.count("Dates"), 365);
  EXPECT_EQ(written.count("Events"), 72);
  EXPECT_EQ(written.count("EventDates"), 72);
}

TEST(FrmMainStart, WithoutDefaultFileShowsNoDatabaseState) {
  WindowRig rig(AtDefaultPath::Nothing);
  expectState(rig, kNoDatabase);
  EXPECT_EQ(rig.window->databaseFile(), Text());
  EXPECT_TRUE(rig.reportedProcedures().empty());
}

TEST(FrmMainStart, DefaultFileMakesTheWindowReady) {
  WindowRig rig(AtDefaultPath::Database);
  expectState(rig, kReady);
  EXPECT_EQ(rig.window->databaseFile(), rig.defaultPath().u16string());
  EXPECT_EQ(FromQString(rig.pathBox().text()), rig.defaultPath().u16string());  // short enough to fit
}

TEST(FrmMainStart, FolderAtTheDefaultPathIsNoDatabase) {
  WindowRig rig(AtDefaultPath::Folder);
  expectState(rig, kNoDatabase);
  EXPECT_EQ(rig.window->databaseFile(), Text());
}

TEST(FrmMainBrowse, ChoosingAFileMakesTheWindowReadyWithTheShortenedPath) {
  WindowRig rig(AtDefaultPath::Nothing);
  const auto file = rig.createDatabase(
      "a folder with a rather long name/another folder with a long name/and one more folder/dbcalndr.mdb");
  rig.browseTo(file);

  expectState(rig, kReady);
  EXPECT_EQ(rig.window->databaseFile(), file.u16string());
  const QString shown = rig.pathBox().text();
  EXPECT_TRUE(shown.contains(QStringLiteral("..."))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/dbcalndr.mdb"))) << shown.toStdString();
}

TEST(FrmMainBrowse, ChooserIsAskedWithTheDialogSettings) {
  WindowRig rig(AtDefaultPath::Nothing);
  rig.browseTo(std::nullopt);

  ASSERT_EQ(rig.chooser.asked.size(), 1u);
  const auto& settings = rig.chooser.asked.front();
  EXPECT_EQ(ToUtf8(settings.title), "Select Feastbook Database File");
  EXPECT_EQ(settings.initialDirectory, rig.harness.identity.directory);
  EXPECT_EQ(ToUtf8(settings.defaultExtension), ".mdb");
  EXPECT_EQ(ToUtf8(settings.filter), "Database Files (*.mdb)|*.mdb");
  EXPECT_EQ(settings.flags, 0x81000u);
}

TEST(FrmMainBrowse, FirstCancelChangesNothing) {
  WindowRig rig(AtDefaultPath::Nothing);
  rig.browseTo(std::nullopt);
  expectState(rig, kNoDatabase);
  EXPECT_EQ(rig.window->databaseFile(), Text());
  EXPECT_TRUE(rig.reportedProcedures().empty());
}

TEST(FrmMainBrowse, CancelAfterAChoiceTakesThatChoiceAgain) {
  WindowRig rig(AtDefaultPath::Nothing);
  const auto file = rig.createDatabase("chosen.mdb");
  rig.browseTo(file);
  rig.click("cmdButton1");
  expectState(rig, kCompleted);

  rig.browseTo(std::nullopt);
  expectState(rig, kReady);
  EXPECT_EQ(rig.window->databaseFile(), file.u16string());
}

TEST(FrmMainRun, NextCompletesTheUpdate) {
  WindowRig rig(AtDefaultPath::Database);
  rig.click("cmdButton1");

  expectState(rig, kCompleted);
  EXPECT_TRUE(rig.reportedProcedures().empty());
  EXPECT_TRUE(rig.harness.presenter.messages.empty());
  EXPECT_FALSE(rig.database.hasConnection());
  expectYearWritten(rig.defaultPath());
}

TEST(FrmMainRun, FinishClosesTheWindowAndStartsNoSecondRun) {
  WindowRig rig(AtDefaultPath::Database);
  rig.window->show();
  rig.click("cmdButton1");
  expectState(rig, kCompleted);

  int statements = 0;
  rig.database.setStatementObserver([&statements](TextView) { ++statements; });
  rig.click("cmdButton1");

  EXPECT_FALSE(rig.window->isVisible());
  EXPECT_EQ(statements, 0);
  EXPECT_EQ(ToUtf8(rig.window->updateText()), ToUtf8(kCompletedText));
  EXPECT_TRUE(rig.reportedProcedures().empty());
}

TEST(FrmMainRun, UnopenableFileIsReportedOnceAndLeavesTheFailedRunState) {
  WindowRig rig(AtDefaultPath::Nothing);
  const auto missing = rig.harness.dir / "missing.mdb";
  rig.browseTo(missing);
  rig.click("cmdButton1");

  EXPECT_EQ(rig.reportedProcedures(), std::vector<std::string>{"frmMain.OpenDatabase"});
  EXPECT_EQ(rig.harness.presenter.messages.size(), 1u);
  expectState(rig, kFailedRun);
  EXPECT_FALSE(std::filesystem::exists(missing));

  // Closing after the failure does not trip over the connection that never opened.
  rig.click("cmdCancel");
  EXPECT_EQ(rig.reportedProcedures().size(), 1u);
}

TEST(FrmMainRun, DayRowFailureStopsTheRunAndTheWindowClosesTheConnection) {
  WindowRig rig(AtDefaultPath::Database);
  {
    SqliteFile file(rig.defaultPath());
    file.execute(
        "CREATE TRIGGER refuse_hundredth_day BEFORE INSERT ON Dates "
        "WHEN (SELECT COUNT(*) FROM Dates) >= 99 BEGIN SELECT RAISE(ABORT, 'day refused'); END;");
  }
  rig.window->show();
  rig.click("cmdButton1");

  EXPECT_EQ(rig.reportedProcedures(), std::vector<std::string>{"frmMain.InitDates"});
  expectState(rig, kFailedRun);
  ASSERT_TRUE(rig.database.hasConnection());
  EXPECT_TRUE(rig.database.connection().IsOpen());

  rig.click("cmdCancel");
  EXPECT_FALSE(rig.window->isVisible());
  EXPECT_FALSE(rig.database.hasConnection());
  EXPECT_EQ(rig.reportedProcedures().size(), 1u);

  SqliteFile written(rig.defaultPath());
  EXPECT_EQ(written.count("Dates"), 99);  // the days before the failure stay
  EXPECT_EQ(written.count("Events"), 0);
}

TEST(FrmMainRun, EventFailureIsReportedByItsOperationAndNotShownAsCompleted) {
  WindowRig rig(AtDefaultPath::Database);
  {
    SqliteFile file(rig.defaultPath());
    file.execute(
        "CREATE TRIGGER refuse_eleventh_link BEFORE INSERT ON EventDates "
        "WHEN (SELECT COUNT(*) FROM EventDates) >= 10 BEGIN SELECT RAISE(ABORT, 'link refused'); END;");
  }
  rig.click("cmdButton1");

  EXPECT_EQ(rig.reportedProcedures(), std::vector<std::string>{"basDatabase.AddEventDate"});
  expectState(rig, kFailedRun);
  EXPECT_FALSE(rig.database.hasConnection());

  SqliteFile written(rig.defaultPath());
  EXPECT_EQ(written.count("Dates"), 365);
  EXPECT_EQ(written.count("EventDates"), 10);
}

TEST(FrmMainRun, BrowseAfterAFailedRunReturnsToReadyAndAnotherRunCompletes) {
  WindowRig rig(AtDefaultPath::Nothing);
  rig.browseTo(rig.harness.dir / "missing.mdb");
  rig.click("cmdButton1");
  expectState(rig, kFailedRun);

  const auto file = rig.createDatabase("found.mdb");
  rig.browseTo(file);
  expectState(rig, kReady);
  rig.click("cmdButton1");
  expectState(rig, kCompleted);
  expectYearWritten(file);
}

TEST(FrmMainRun, BrowseAfterACompletedRunReturnsToReadyWithCancelUsable) {
  WindowRig rig(AtDefaultPath::Database);
  rig.click("cmdButton1");
  expectState(rig, kCompleted);

  const auto other = rig.createDatabase("other.mdb");
  rig.browseTo(other);
  expectState(rig, kReady);

  // A second run on the same file adds nothing that is already there.
  rig.browseTo(rig.defaultPath());
  rig.click("cmdButton1");
  expectState(rig, kCompleted);
  expectYearWritten(rig.defaultPath());
  EXPECT_EQ(SqliteFile(other).count("Dates"), 0);
}

TEST(FrmMainRun, TypingIntoThePathBoxDoesNotChangeTheFileUpdated) {
  WindowRig rig(AtDefaultPath::Database);
  const auto elsewhere = rig.createDatabase("elsewhere.mdb");
  const QString shown = rig.pathBox().text();
  rig.pathBox().selectAll();
  QTest::keyClicks(&rig.pathBox(), QString::fromStdString(elsewhere.string()));
  EXPECT_EQ(rig.pathBox().text(), shown);

  rig.click("cmdButton1");
  expectState(rig, kCompleted);
  EXPECT_EQ(rig.window->databaseFile(), rig.defaultPath().u16string());
  expectYearWritten(rig.defaultPath());
  EXPECT_EQ(SqliteFile(elsewhere).count("Dates"), 0);
}

TEST(FrmMainClose, CancelClosesTheWindow) {
  WindowRig rig(AtDefaultPath::Database);
  rig.window->show();
  rig.click("cmdCancel");
  EXPECT_FALSE(rig.window->isVisible());
  EXPECT_TRUE(rig.reportedProcedures().empty());
}

TEST(FrmMainClose, TitleBarCloseActsAsCancelAndClosesALeftOverConnection) {
  WindowRig rig(AtDefaultPath::Database);
  {
    SqliteFile file(rig.defaultPath());
    file.execute(
        "CREATE TRIGGER refuse_first_day BEFORE INSERT ON Dates BEGIN SELECT RAISE(ABORT, 'day refused'); END;");
  }
  rig.window->show();
  rig.click("cmdButton1");
  ASSERT_TRUE(rig.database.hasConnection());

  // The window system's close request, as the title-bar button sends it.
  ASSERT_NE(rig.window->windowHandle(), nullptr);
  rig.window->windowHandle()->close();

  EXPECT_FALSE(rig.window->isVisible());
  EXPECT_FALSE(rig.database.hasConnection());
  EXPECT_EQ(rig.reportedProcedures(), std::vector<std::string>{"frmMain.InitDates"});
}

// Clicks queued before "Next >" reach the window at the run's one message
// point, while the database is not yet open.
TEST(FrmMainClose, CancelAtTheRunsMessagePointClosesOnceTheRunHasFinished) {
  WindowRig rig(AtDefaultPath::Database);
  {
    SqliteFile file(rig.defaultPath());
    file.execute(
        "CREATE TRIGGER refuse_first_day BEFORE INSERT ON Dates BEGIN SELECT RAISE(ABORT, 'day refused'); END;");
  }
  rig.window->show();
  QMetaObject::invokeMethod(&rig.button("cmdCancel"), &QPushButton::click, Qt::QueuedConnection);
  rig.click("cmdButton1");

  // The run went on to its failure, and only then did the window close,
  // taking the connection the failed run had left open with it.
  EXPECT_EQ(rig.reportedProcedures(), std::vector<std::string>{"frmMain.InitDates"});
  EXPECT_FALSE(rig.window->isVisible());
  EXPECT_FALSE(rig.database.hasConnection());
}

TEST(FrmMainClose, BrowseAtTheRunsMessagePointIsIgnored) {
  WindowRig rig(AtDefaultPath::Database);
  const auto other = rig.createDatabase("other.mdb");
  rig.chooser.answers.push_back(other.u16string());
  QMetaObject::invokeMethod(&rig.button("cmdBrowse"), &QPushButton::click, Qt::QueuedConnection);
  rig.click("cmdButton1");

  EXPECT_TRUE(rig.chooser.asked.empty());
  expectState(rig, kCompleted);
  EXPECT_EQ(rig.window->databaseFile(), rig.defaultPath().u16string());
  expectYearWritten(rig.defaultPath());
}

}  // namespace
}  // namespace dadarivo::testing
