#pragma once

#include <windows.h>

#include "calendar_db/calendar_database.h"
#include "common/text.h"
#include "errors/error_reporter.h"
#include "platform/message_presenter.h"
#include "platform/program_identity.h"
#include "update/update_run.h"
#include "win32_window/win32_file_chooser.h"

namespace dadarivo::win32_window {

// What the window works with; all of it outlives the window.
struct FrmMainParts {
  errors::ErrorReporter& reporter;
  platform::MessageBoxPresenter& presenter;  // its boxes are owned by the window
  db::CalendarDatabase& database;
  update::UpdateRun& run;
  const platform::ProgramIdentity& identity;
};

// The wizard's one window in plain Win32: the same texts, states, layout,
// tab order and access keys as the Qt window, over the same update run.
class FrmMain final : public update::UpdateRunView {
 public:
  FrmMain(Text defaultDatabaseFile, FrmMainParts parts);
  ~FrmMain() override;
  FrmMain(const FrmMain&) = delete;
  FrmMain& operator=(const FrmMain&) = delete;

  // Shows the window and runs its messages until it closes; the exit status.
  int Run(int showCommand);

  void showText(const Text& text) override;
  void letTextAppear() override;
  void completed(const update::UpdateSummary& summary) override;
  void failed() override;

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  void createWindow();
  void createControls();
  HWND createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style, int id, int leftTwips, int topTwips,
                     int widthTwips, int heightTwips);
  void widenToShowWhole(HWND label, const wchar_t* shownText);
  int twipsToPixelsX(int twips) const;
  int twipsToPixelsY(int twips) const;

  void Form_Load();
  void Form_Unload();
  void EnableUpdate(bool enable);
  void cmdBrowse_Click();
  void cmdButton1_Click();
  void cmdCancel_Click();
  void Update();
  void closeWindow();

  void setUpdateText(const wchar_t* text);
  void setStepButton(const wchar_t* caption, bool enabled);

  Text defaultDatabaseFile_;
  FrmMainParts parts_;
  Win32FileChooser chooser_;
  Text mDatabaseFile;
  bool runInProgress_ = false;
  bool closeRequested_ = false;

  int dpiX_ = 96;
  int dpiY_ = 96;
  HFONT font_ = nullptr;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HBITMAP picture_ = nullptr;
  HWND frmMain_ = nullptr;
  HWND Picture1 = nullptr;
  HWND lblUpdate = nullptr;
  HWND lblDatabaseFile = nullptr;
  HWND txtDatabaseFile = nullptr;
  HWND cmdBrowse = nullptr;
  HWND cmdCancel = nullptr;
  HWND cmdButton1 = nullptr;
  HWND toolTip_ = nullptr;
};

}  // namespace dadarivo::win32_window
