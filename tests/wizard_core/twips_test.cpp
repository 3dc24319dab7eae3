#include <gtest/gtest.h>

#include "wizard_core/twips.h"

namespace dadarivo::testing {
namespace {

// The window follows the screen's resolution, not a fixed 15 twips a pixel.
TEST(Twips, ConvertAtTheScreensResolution) {
  struct Case {
    double dpi;
    int twipsPerPixel;
    int pathBoxPixels;    // 5595 twips
    int browseTopPixels;  // 1700 twips
  };
  const Case cases[] = {{96, 15, 373, 113}, {120, 12, 466, 142}, {144, 10, 560, 170}};
  for (const auto& example : cases) {
    SCOPED_TRACE(example.dpi);
    EXPECT_EQ(wizard_core::TwipsPerPixel(example.dpi), example.twipsPerPixel);
    EXPECT_EQ(wizard_core::TwipsToPixels(5595, example.dpi), example.pathBoxPixels);
    EXPECT_EQ(wizard_core::TwipsToPixels(1700, example.dpi), example.browseTopPixels);
  }
}

}  // namespace
}  // namespace dadarivo::testing
