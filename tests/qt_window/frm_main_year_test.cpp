// The window for a year other than the built-in one says so in its caption,
// and its run writes that year; for 2011 the caption stays as it always was.
#include <QApplication>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "support/sqlite_file.h"
#include "window_test_support.h"

namespace dadarivo::testing {
namespace {

TEST(FrmMainYear, TheCaptionNamesAYearOtherThan2011) {
  const struct {
    int year;
    QString caption;
  } cases[] = {
      {2011, QStringLiteral("Feastbook Calendar Update")},
      {2027, QString::fromUtf8("Feastbook Calendar Update \u2014 2027")},
      {2007, QString::fromUtf8("Feastbook Calendar Update \u2014 2007")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    WindowRig rig(AtDefaultPath::Database, c.year);
    EXPECT_EQ(rig.window->windowTitle(), c.caption);
  }
}

TEST(FrmMainYear, NextWritesTheWindowsYear) {
  WindowRig rig(AtDefaultPath::Database, 2028);
  rig.click("cmdButton1");

  EXPECT_TRUE(rig.reportedProcedures().empty());
  SqliteFile file(rig.defaultPath());
  EXPECT_EQ(file.count("Dates"), 366);  // a leap year
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates WHERE DateKey LIKE '2028-%'"), 366);
  EXPECT_EQ(file.value("SELECT DateColor FROM Dates WHERE DateKey = '2028-04-16'"), "White");  // Easter
}

// In lectionary mode, which the settings file or the command line sets,
// the window's run names every Sunday and gives its year, with the readings.
TEST(FrmMainYear, NextWritesTheLectionarySundaysOfTheParish) {
  yeardata::ParishOptions parish;
  parish.lectionary = true;
  parish.readings[{'C', "proper-19"}] = "Luke 15:1-10";
  WindowRig rig(AtDefaultPath::Database, 2016, true, parish);
  rig.click("cmdButton1");

  EXPECT_TRUE(rig.reportedProcedures().empty());
  SqliteFile file(rig.defaultPath());
  EXPECT_EQ(file.value("SELECT DateText FROM Dates WHERE DateKey = '2016-09-11'"), "Year C. Readings: Luke 15:1-10.");
  EXPECT_EQ(file.value("SELECT e.EventName FROM Events e JOIN EventDates d ON d.EventId = e.EventID "
                       "WHERE d.EventDate = '2016-09-11'"),
            "17th Sunday after Pentecost (Proper 19)");
}

// Without --year the window is the 2011 window as it always was: no year
// field at all.
TEST(FrmMainYearField, OnlyAWindowOpenedForAChosenYearHasIt) {
  WindowRig plain(AtDefaultPath::Database);
  EXPECT_EQ(plain.window->findChild<QSpinBox*>(), nullptr);
  EXPECT_EQ(plain.window->findChild<QLabel*>(QStringLiteral("lblYear")), nullptr);

  WindowRig chosen(AtDefaultPath::Database, 2027, true);
  const auto* field = chosen.window->findChild<QSpinBox*>(QStringLiteral("spnYear"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->value(), 2027);
  EXPECT_EQ(field->minimum(), 2007);
  EXPECT_EQ(field->maximum(), 2099);
  EXPECT_EQ(field->toolTip(), QStringLiteral("The church year that Next writes into the database, from 2007 to 2099. "
                                             "Type it, or use the arrows or the Up and Down keys."));
  // 96 dpi: 15 twips to the pixel.
  EXPECT_EQ(field->geometry(), QRect(48, 166, 65, 21));
  const QLabel& label = chosen.label("lblYear");
  EXPECT_EQ(label.text(), QStringLiteral("&Year:"));
  EXPECT_EQ(label.buddy(), field);
  EXPECT_EQ(label.geometry().topLeft(), QPoint(8, 168));
  EXPECT_GE(label.width(), label.sizeHint().width());  // not cut short
  EXPECT_LE(label.geometry().right(), field->geometry().left());
}

// A shown, active window with the year field, so keys and clicks reach it as
// a user's would.
class FrmMainYearFieldInUse : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.window->show();
    rig.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*rig.window));
    field = rig.window->findChild<QSpinBox*>(QStringLiteral("spnYear"));
    ASSERT_NE(field, nullptr);
  }

  QString caption() const { return rig.window->windowTitle(); }

  WindowRig rig{AtDefaultPath::Database, 2011, true};
  QSpinBox* field = nullptr;
};

TEST_F(FrmMainYearFieldInUse, ComesAfterBrowseInTheTabOrderAndAltYLeadsToIt) {
  rig.button("cmdBrowse").setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), field);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &rig.button("cmdCancel"));

  rig.pathBox().setFocus();
  QTest::keyClick(&*rig.window, Qt::Key_Y, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(FrmMainYearFieldInUse, TheCaptionFollowsKeysTypingAndTheMouse) {
  EXPECT_EQ(caption(), QStringLiteral("Feastbook Calendar Update"));
  field->setFocus();

  QTest::keyClick(field, Qt::Key_Up);
  EXPECT_EQ(caption(), QString::fromUtf8("Feastbook Calendar Update — 2012"));
  QTest::keyClick(field, Qt::Key_Down);
  QTest::keyClick(field, Qt::Key_Down);
  EXPECT_EQ(caption(), QString::fromUtf8("Feastbook Calendar Update — 2010"));

  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, QStringLiteral("2048"));
  EXPECT_EQ(caption(), QString::fromUtf8("Feastbook Calendar Update — 2048"));
  // A year the program cannot write is not taken.
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, QStringLiteral("2100"));
  EXPECT_LE(field->value(), 2099);

  field->setValue(2011);
  EXPECT_EQ(caption(), QStringLiteral("Feastbook Calendar Update"));
  QStyleOptionSpinBox option;
  option.initFrom(field);
  option.subControls = QStyle::SC_SpinBoxUp;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  const QRect up = field->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, field);
  QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, up.center());
  EXPECT_EQ(field->value(), 2012);
  EXPECT_EQ(caption(), QString::fromUtf8("Feastbook Calendar Update — 2012"));
}

// Next writes the year in the field; after the run another year makes
// "Next >" usable again, for that year.
TEST_F(FrmMainYearFieldInUse, NextWritesTheYearInTheField) {
  field->setValue(2028);
  rig.click("cmdButton1");
  EXPECT_TRUE(rig.reportedProcedures().empty());
  SqliteFile file(rig.defaultPath());
  EXPECT_EQ(file.number("SELECT COUNT(*) FROM Dates WHERE DateKey LIKE '2028-%'"), 366);       // a leap year
  EXPECT_EQ(file.value("SELECT DateColor FROM Dates WHERE DateKey = '2028-04-16'"), "White");  // Easter
  ASSERT_EQ(rig.button("cmdButton1").text(), QStringLiteral("Finish"));

  field->setValue(2029);
  EXPECT_EQ(rig.button("cmdButton1").text(), QStringLiteral("Next >"));
  EXPECT_TRUE(rig.button("cmdCancel").isEnabled());
  rig.click("cmdButton1");
  EXPECT_EQ(SqliteFile(rig.defaultPath()).number("SELECT COUNT(*) FROM Dates WHERE DateKey LIKE '2029-%'"), 365);
}

}  // namespace
}  // namespace dadarivo::testing
