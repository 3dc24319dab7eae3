#pragma once

#include "common/text.h"
#include "platform/program_info.h"
#include "yeardata/supported_years.h"

// The wizard window's design, one copy for the Qt window and the Win32
// window alike: its texts and, in twips, its layout. Plain C++: no toolkit
// is needed to read it.
namespace dadarivo::wizard_core {

// The step button's captions.
inline constexpr char16_t kNextCaption[] = u"Next >";
inline constexpr char16_t kFinishCaption[] = u"Finish";

// The texts the window shows before a run (lines end in CR LF).
inline constexpr char16_t kReadyText[] =
    u"The Feastbook Calendar Update will update your Feastbook Calendar database. \r\n"
    u"Please click Next to begin the update.\r\n"
    u"\r\n"
    u"To update a different database file than the one displayed below, "
    u"click the Browse and select the file to update.";
inline constexpr char16_t kNoDatabaseText[] =
    u"The Feastbook Calendar Update will update your Feastbook Calendar database. \r\n"
    u"\r\n"
    u"The Feastbook database file is not installed in the default directory.\r\n"
    u"Click the Browse button to find the database file yourself.";

// The controls' texts as the window is made; "&" marks the access key.
inline constexpr char16_t kUpdateLabelDesignText[] = u"Label1";  // replaced before the window shows
inline constexpr char16_t kDatabaseFileLabelText[] = u"Feastbook &database file:";
inline constexpr char16_t kBrowseCaption[] = u"&Browse...";
inline constexpr char16_t kCancelCaption[] = u"Cancel";

// The path box's tooltip.
inline constexpr char16_t kPathToolTip[] = u"Enter the file name of the old ZAN database file.";

// The year field, shown only when the window was opened for a chosen year.
inline constexpr char16_t kYearLabelText[] = u"&Year:";
inline Text YearToolTip() {
  return u"The church year that Next writes into the database, from " + DecimalText(yeardata::kFirstSupportedYear) +
         u" to " + DecimalText(yeardata::kLastSupportedYear) + u". Type it, or use the arrows or the Up and Down keys.";
}

// The window's caption (set by the build); for a year other than the
// built-in one it names the year the run will write: "<caption> — 2027".
inline Text WindowCaption(int year) {
  const Text caption(program_info::kWindowCaption);
  if (year == yeardata::kBuiltInYear) return caption;
  return caption + u" \u2014 " + DecimalText(year);
}

// A control's place in the window's client area, in twips.
struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int kClientWidthTwips = 6825;
inline constexpr int kClientHeightTwips = 2985;

// The controls, in tab order.
inline constexpr TwipsRect kPictureRect{60, 120, 735, 675};
inline constexpr TwipsRect kUpdateLabelRect{960, 120, 5655, 1155};
inline constexpr TwipsRect kDatabaseFileLabelRect{120, 1500, 1815, 255};
inline constexpr TwipsRect kPathBoxRect{120, 1740, 5595, 315};
inline constexpr TwipsRect kBrowseRect{5820, 1700, 855, 375};
inline constexpr TwipsRect kCancelRect{4500, 2460, 975, 375};
inline constexpr TwipsRect kStepButtonRect{5700, 2460, 975, 375};
// The year field's label and box, left of Cancel on the buttons' row; they
// come after "Browse..." in the tab order.
inline constexpr TwipsRect kYearLabelRect{120, 2520, 555, 255};
inline constexpr TwipsRect kYearFieldRect{720, 2490, 975, 315};

// The path is shortened to the box's width less this margin.
inline constexpr int kPathTextWidthTwips = kPathBoxRect.width - 100;

// The layout was made for an 8-point font.
inline constexpr int kFontPointSize = 8;

}  // namespace dadarivo::wizard_core
