#pragma once

#include "common/text.h"
#include "platform/program_info.h"
#include "yeardata/supported_years.h"

// The wizard window's texts, one copy for the Qt window and the Win32 window
// alike. Plain C++: no toolkit is needed to read them.
namespace dadarivo::wizard {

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

// The path box's tooltip.
inline constexpr char16_t kPathToolTip[] = u"Enter the file name of the old ZAN database file.";

// The window's caption (set by the build); for a year other than the
// built-in one it names the year the run will write: "<caption> — 2027".
inline Text WindowCaption(int year) {
  const Text caption(program_info::kWindowCaption);
  if (year == yeardata::kBuiltInYear) return caption;
  return caption + u" \u2014 " + decimalText(year);
}

}  // namespace dadarivo::wizard
