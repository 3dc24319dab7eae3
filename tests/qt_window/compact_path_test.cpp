#include <cctype>
#include <ostream>

#include <QFontMetrics>

#include <gtest/gtest.h>

#include "qt_window/compact_path.h"
#include "qt_window/qt_text.h"
#include "window_test_support.h"

namespace dadarivo::testing {
namespace {

// Every code unit one pixel wide, so widths read as lengths.
int oneUnitEach(TextView text) { return static_cast<int>(text.size()); }

struct CompactCase {
  const char* what;
  Text path;
  int width;
  Text shown;
};

// Test names show the case's description instead of its bytes.
void PrintTo(const CompactCase& example, std::ostream* out) { *out << example.what; }

class CompactPathCases : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactPathCases, ShortensToTheWidth) {
  const auto& example = GetParam();
  EXPECT_EQ(ToUtf8(qt_window::CompactPath(example.path, example.width, oneUnitEach)), ToUtf8(example.shown));
}

const Text kUnixPath = u"/home/user/projects/calendar/dbcalndr.mdb";                       // 41 units
const Text kWindowsPath = u"C:\\Program Files\\Feastbook Desktop Calendar\\dbcalndr.mdb";  // 56 units

INSTANTIATE_TEST_SUITE_P(
    FixedWidthFont, CompactPathCases,
    ::testing::Values(
        CompactCase{"fits with room", kUnixPath, 100, kUnixPath}, CompactCase{"fits exactly", kUnixPath, 41, kUnixPath},
        CompactCase{"keeps the leading components that fit", kUnixPath, 40, u"/home/user/projects/.../dbcalndr.mdb"},
        CompactCase{"drops middle components nearest the name first", kUnixPath, 30, u"/home/user/.../dbcalndr.mdb"},
        CompactCase{"keeps at least the first component", kUnixPath, 22, u"/home/.../dbcalndr.mdb"},
        CompactCase{"drops the beginning when even that is too wide", kUnixPath, 21, u".../dbcalndr.mdb"},
        CompactCase{"shortens the file name last", kUnixPath, 10, u"dbcalnd..."},
        CompactCase{"keeps the drive and backslashes", kWindowsPath, 40, u"C:\\Program Files\\...\\dbcalndr.mdb"},
        CompactCase{"drive alone", kWindowsPath, 20, u"C:\\...\\dbcalndr.mdb"},
        CompactCase{"server share keeps the server", u"\\\\server\\share\\calendar\\dbcalndr.mdb", 25,
                    u"\\\\server\\...\\dbcalndr.mdb"},
        CompactCase{"mixed separators", u"C:/data\\calendar/dbcalndr.mdb", 20, u"C:/.../dbcalndr.mdb"},
        CompactCase{"a bare file name is cut at its end", u"averyveryverylongname.mdb", 10, u"averyve..."},
        CompactCase{"never narrower than the ellipsis", kUnixPath, 1, u"..."},
        CompactCase{"no half characters", u"/a/b/ab\U0001F600cdef", 6, u"ab..."}),
    [](const ::testing::TestParamInfo<CompactCase>& testInfo) {
      std::string name;
      for (const char* c = testInfo.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

TEST(CompactPathForDisplay, ShownPathFitsThePathBoxInTheWindowsFont) {
  WindowRig rig(AtDefaultPath::Nothing);
  const auto file = rig.harness.dir / "Feastbook Desktop Calendar data kept in a folder with a very long name indeed" /
                    "and another folder below it whose name is just as long as the first one" / "dbcalndr.mdb";
  rig.browseTo(file);

  const QString shown = rig.pathBox().text();
  ASSERT_NE(shown, QString::fromStdString(file.string()));
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/dbcalndr.mdb"))) << shown.toStdString();
  // The box width less 100 twips, in whole pixels at 15 twips a pixel.
  EXPECT_LE(QFontMetrics(rig.window->font()).horizontalAdvance(shown), (5595 - 100) / 15);
  // Shown from its start, not scrolled to its end.
  EXPECT_EQ(rig.pathBox().cursorPosition(), 0);
}

}  // namespace
}  // namespace dadarivo::testing
