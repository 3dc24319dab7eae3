#pragma once

#include <windows.h>

#include "common/text.h"
#include "platform/message_presenter.h"
#include "wizard_core/window_design.h"
#include "wizard_core/wizard_core.h"

namespace dadarivo::win32_window {

// The wizard's one window in plain Win32: it draws what the wizard core says
// and hands the user's actions to it, with the same texts, layout, tab order
// and access keys as the Qt window.
class FrmMain final : private wizard_core::WizardView {
 public:
  // defaultDatabaseFile: the path checked at load time; a run writes the
  // church year `year` (changeable in a year field when the window was
  // opened for a chosen year). The presenter's boxes are owned by the window.
  FrmMain(Text defaultDatabaseFile, wizard_core::WizardParts parts, platform::MessageBoxPresenter& presenter,
          wizard_core::WizardYear year);
  ~FrmMain() override;
  FrmMain(const FrmMain&) = delete;
  FrmMain& operator=(const FrmMain&) = delete;

  // Shows the window and runs its messages until it closes; the program's
  // exit status.
  int Run(int showCommand);

 private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  void createWindow();
  void createControls();
  void createYearField();
  void addToolTip(HWND control, const Text& text);
  void yearTyped();
  HWND createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style, int id,
                     const wizard_core::TwipsRect& place);
  void widenToShowWhole(HWND label, const wchar_t* shownText);
  void destroyWindow();

  // wizard_core::WizardView
  void showFace(const wizard_core::WizardFace& face) override;
  void showDatabaseFile(const Text& path) override;
  void letTextAppear() override;
  void closeWindow() override;
  void showYear(int year, const Text& caption) override;

  platform::MessageBoxPresenter& presenter_;
  wizard_core::WizardCore core_;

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
  // Only in a window opened for a chosen year.
  HWND lblYear = nullptr;
  HWND txtYear = nullptr;
  HWND updYear = nullptr;
  bool showingYear_ = false;  // set while the window itself writes the field
};

}  // namespace dadarivo::win32_window
