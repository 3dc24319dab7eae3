#pragma once

// The texts of the wizard window, the same in the Qt and the Win32 window
// (lines end in CR LF).
namespace dadarivo::win32_window {

inline constexpr wchar_t kCaption[] = L"Feastbook Calendar Update";
inline constexpr wchar_t kNextCaption[] = L"Next >";
inline constexpr wchar_t kFinishCaption[] = L"Finish";
inline constexpr wchar_t kReadyText[] =
    L"The Feastbook Calendar Update will update your Feastbook Calendar database. \r\n"
    L"Please click Next to begin the update.\r\n"
    L"\r\n"
    L"To update a different database file than the one displayed below, "
    L"click the Browse and select the file to update.";
inline constexpr wchar_t kNoDatabaseText[] =
    L"The Feastbook Calendar Update will update your Feastbook Calendar database. \r\n"
    L"\r\n"
    L"The Feastbook database file is not installed in the default directory.\r\n"
    L"Click the Browse button to find the database file yourself.";
inline constexpr wchar_t kPathToolTip[] = L"Enter the file name of the old ZAN database file.";

// Where the calendar installs its database on Windows.
inline constexpr wchar_t kDefaultDatabasePath[] = L"C:\\Program Files\\Feastbook Desktop Calendar\\dbcalndr.mdb";

}  // namespace dadarivo::win32_window
