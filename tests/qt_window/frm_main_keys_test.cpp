// The keyboard on the window: the path box only shows the path, Enter presses
// the step button and Escape is Cancel.
#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

#include "support/sqlite_file.h"
#include "window_test_support.h"
#include "qt_window/qt_text.h"

namespace dadarivo::testing {
namespace {

using qt_window::FromQString;

// A shown, active window, so keys reach the focused control as a user's would.
class FrmMainKeys : public ::testing::Test {
 protected:
  explicit FrmMainKeys(AtDefaultPath atDefaultPath = AtDefaultPath::Database) : rig(atDefaultPath) {}

  void SetUp() override {
    rig.window->show();
    rig.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*rig.window));
  }

  // A key pressed where the focus is.
  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }

  bool completed() const { return FromQString(rig.button("cmdButton1").text()) == wizard_core::kFinishCaption; }

  WindowRig rig;
};

class FrmMainKeysWithoutDatabase : public FrmMainKeys {
 protected:
  FrmMainKeysWithoutDatabase() : FrmMainKeys(AtDefaultPath::Nothing) {}
};

TEST_F(FrmMainKeys, PathBoxIsReadOnlyYetFocusableSelectableAndCopyable) {
  QLineEdit& box = rig.pathBox();
  const QString shown = box.text();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_TRUE(box.isReadOnly());
  EXPECT_EQ(box.focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(box.toolTip(), QStringLiteral("Enter the file name of the old ZAN database file."));

  box.setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &box);
  QTest::keyClicks(&box, QStringLiteral("/tmp/other.mdb"));
  press(Qt::Key_Backspace);
  press(Qt::Key_Home);
  press(Qt::Key_Delete);
  press(Qt::Key_N, Qt::AltModifier);
  QApplication::clipboard()->setText(QStringLiteral("/tmp/pasted.mdb"));
  press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(box.text(), shown);
  EXPECT_EQ(FromQString(shown), FromQString(box.text()));

  press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(box.selectedText(), shown);
  press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), shown);
}

TEST_F(FrmMainKeys, EnterPressesNextThenFinish) {
  for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(enter == Qt::Key_Return ? "Return" : "keypad Enter");
    WindowRig fresh(AtDefaultPath::Database);
    fresh.window->show();
    fresh.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*fresh.window));
    fresh.pathBox().setFocus();

    QTest::keyClick(&fresh.pathBox(), enter);
    ASSERT_EQ(FromQString(fresh.button("cmdButton1").text()), wizard_core::kFinishCaption);
    EXPECT_EQ(SqliteFile(fresh.defaultPath()).count("Dates"), 365);
    EXPECT_TRUE(fresh.window->isVisible());

    QTest::keyClick(QApplication::focusWidget(), enter);
    EXPECT_FALSE(fresh.window->isVisible());
    EXPECT_TRUE(fresh.reportedProcedures().empty());
  }
}

TEST_F(FrmMainKeys, EnterOnAFocusedButtonPressesThatButton) {
  rig.button("cmdCancel").setFocus();
  press(Qt::Key_Return);
  EXPECT_FALSE(rig.window->isVisible());
  EXPECT_EQ(SqliteFile(rig.defaultPath()).count("Dates"), 0);
}

TEST_F(FrmMainKeys, StepButtonIsTheDefaultButton) {
  EXPECT_TRUE(rig.button("cmdButton1").isDefault());
  EXPECT_FALSE(rig.button("cmdCancel").isDefault());
  EXPECT_FALSE(rig.button("cmdBrowse").isDefault());
}

TEST_F(FrmMainKeys, EscapeCancelsBeforeTheRun) {
  rig.pathBox().setFocus();
  press(Qt::Key_Escape);
  EXPECT_FALSE(rig.window->isVisible());
  EXPECT_EQ(SqliteFile(rig.defaultPath()).count("Dates"), 0);
}

TEST_F(FrmMainKeys, EscapeDoesNothingOnceCancelIsDisabled) {
  rig.pathBox().setFocus();
  press(Qt::Key_Return);
  ASSERT_TRUE(completed());
  ASSERT_FALSE(rig.button("cmdCancel").isEnabled());

  press(Qt::Key_Escape);
  EXPECT_TRUE(rig.window->isVisible());
  EXPECT_TRUE(completed());
}

TEST_F(FrmMainKeysWithoutDatabase, EnterDoesNothingWhileNextIsDisabled) {
  rig.pathBox().setFocus();
  press(Qt::Key_Return);
  EXPECT_TRUE(rig.window->isVisible());
  EXPECT_FALSE(rig.button("cmdButton1").isEnabled());
  EXPECT_EQ(rig.window->updateText(), Text(wizard_core::kNoDatabaseText));
  EXPECT_TRUE(rig.reportedProcedures().empty());
}

}  // namespace
}  // namespace dadarivo::testing
