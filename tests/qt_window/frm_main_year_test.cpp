// The window for a year other than the built-in one says so in its caption,
// and its run writes that year; for 2011 the caption stays as it always was.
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

}  // namespace
}  // namespace dadarivo::testing
