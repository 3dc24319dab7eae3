#include "win32_window/frm_main_win32.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "resource_ids.h"
#include "win32_window/frm_main_texts.h"

namespace dadarivo::win32_window {
namespace {

constexpr wchar_t kWindowClass[] = L"dadarivo11.frmMain";

// Window and control layout in twips.
constexpr int kTwipsPerInch = 1440;
constexpr int kClientWidthTwips = 6825;
constexpr int kClientHeightTwips = 2985;
constexpr int kPathBoxWidthTwips = 5595;
// The shortened path leaves this much of the box free.
constexpr int kPathBoxMarginTwips = 100;
constexpr int kFontPointSize = 8;

enum ControlId : int {
  kPicture1 = 100,
  kLblUpdate,
  kLblDatabaseFile,
  kTxtDatabaseFile,
  kCmdBrowse,
  kCmdCancel,
  kCmdButton1
};

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

std::wstring wide(const Text& text) { return std::wstring(text.begin(), text.end()); }

std::wstring windowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool isExistingFile(const Text& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(wide(path)), error);
}

}  // namespace

FrmMain::FrmMain(Text defaultDatabaseFile, FrmMainParts parts)
    : defaultDatabaseFile_(std::move(defaultDatabaseFile)), parts_(parts) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  createWindow();
  createControls();
  parts_.presenter.setOwner(frmMain_);
  Form_Load();
}

FrmMain::~FrmMain() {
  parts_.presenter.setOwner(nullptr);
  if (frmMain_) DestroyWindow(frmMain_);
  if (font_) DeleteObject(font_);
  if (picture_) DeleteObject(picture_);
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

int FrmMain::twipsToPixelsX(int twips) const { return MulDiv(twips, dpiX_, kTwipsPerInch); }
int FrmMain::twipsToPixelsY(int twips) const { return MulDiv(twips, dpiY_, kTwipsPerInch); }

void FrmMain::createWindow() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (HDC screen = GetDC(nullptr)) {
    dpiX_ = GetDeviceCaps(screen, LOGPIXELSX);
    dpiY_ = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  bigIcon_ = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(DADARIVO_ICON_CALENDAR_PAGE), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
  smallIcon_ = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(DADARIVO_ICON_CALENDAR_PAGE), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &FrmMain::windowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = bigIcon_;
  windowClass.hIconSm = smallIcon_;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the arrow
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExW(&windowClass);  // fails harmlessly when a window made it before

  RECT frame{0, 0, twipsToPixelsX(kClientWidthTwips), twipsToPixelsY(kClientHeightTwips)};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  const std::wstring caption = WindowCaption(parts_.run.year());
  frmMain_ = CreateWindowExW(0, kWindowClass, caption.c_str(), kWindowStyle, left, top, width, height, nullptr, nullptr,
                             instance, this);

  // The layout was made for an 8-point font.
  font_ =
      CreateFontW(-MulDiv(kFontPointSize, dpiY_, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}

HWND FrmMain::createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style, int id, int leftTwips,
                            int topTwips, int widthTwips, int heightTwips) {
  const DWORD extended = std::wstring(windowClass) == L"EDIT" ? WS_EX_CLIENTEDGE : 0;
  HWND control =
      CreateWindowExW(extended, windowClass, text, WS_CHILD | WS_VISIBLE | style, twipsToPixelsX(leftTwips),
                      twipsToPixelsY(topTwips), twipsToPixelsX(widthTwips), twipsToPixelsY(heightTwips), frmMain_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return control;
}

// There is free room to the label's right for a font wider than the
// layout's.
void FrmMain::widenToShowWhole(HWND label, const wchar_t* shownText) {
  RECT bounds{};
  GetWindowRect(label, &bounds);
  MapWindowPoints(nullptr, frmMain_, reinterpret_cast<POINT*>(&bounds), 2);
  HDC dc = GetDC(label);
  const HGDIOBJ previous = SelectObject(dc, font_);
  SIZE needed{};
  GetTextExtentPoint32W(dc, shownText, static_cast<int>(std::wstring(shownText).size()), &needed);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  if (needed.cx > bounds.right - bounds.left) {
    MoveWindow(label, bounds.left, bounds.top, needed.cx, bounds.bottom - bounds.top, FALSE);
  }
}

void FrmMain::createControls() {
  // Created in tab order: the picture and the labels take no focus, and the
  // label's access key (D) leads to the control after it, the path box.
  Picture1 = createControl(L"STATIC", nullptr, SS_BITMAP, kPicture1, 60, 120, 735, 675);
  picture_ = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(DADARIVO_BITMAP_CALENDAR_PAGE),
                                             IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  SendMessageW(Picture1, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_));

  lblUpdate = createControl(L"STATIC", L"Label1", SS_LEFT | SS_NOPREFIX, kLblUpdate, 960, 120, 5655, 1155);
  lblDatabaseFile =
      createControl(L"STATIC", L"Feastbook &database file:", SS_LEFT, kLblDatabaseFile, 120, 1500, 1815, 255);
  widenToShowWhole(lblDatabaseFile, L"Feastbook database file:");
  txtDatabaseFile = createControl(L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, kTxtDatabaseFile, 120, 1740,
                                  kPathBoxWidthTwips, 315);
  cmdBrowse = createControl(L"BUTTON", L"&Browse...", WS_TABSTOP | BS_PUSHBUTTON, kCmdBrowse, 5820, 1700, 855, 375);
  cmdCancel = createControl(L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, kCmdCancel, 4500, 2460, 975, 375);
  cmdButton1 = createControl(L"BUTTON", kNextCaption, WS_TABSTOP | BS_PUSHBUTTON, kCmdButton1, 5700, 2460, 975, 375);

  toolTip_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, frmMain_, nullptr, GetModuleHandleW(nullptr), nullptr);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = frmMain_;
  tool.uId = reinterpret_cast<UINT_PTR>(txtDatabaseFile);
  tool.lpszText = const_cast<wchar_t*>(kPathToolTip);
  SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

int FrmMain::Run(int showCommand) {
  ShowWindow(frmMain_, showCommand);
  UpdateWindow(frmMain_);
  SetFocus(txtDatabaseFile);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, the access keys and Enter and Escape, as in a dialog.
    if (IsDialogMessageW(frmMain_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

LRESULT CALLBACK FrmMain::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FrmMain*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->frmMain_ = window;
  }
  auto* self = reinterpret_cast<FrmMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  return self->handle(message, wParam, lParam);
}

LRESULT FrmMain::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
          case kCmdBrowse:
            cmdBrowse_Click();
            return 0;
          case kCmdCancel:
          case IDCANCEL:  // Escape
            if (IsWindowEnabled(cmdCancel)) cmdCancel_Click();
            return 0;
          case kCmdButton1:
            cmdButton1_Click();
            return 0;
          default:
            break;
        }
      }
      break;
    case WM_CTLCOLORSTATIC:
      // The labels on the window's own face.
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CLOSE:
      closeWindow();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(frmMain_, message, wParam, lParam);
}

void FrmMain::Form_Load() {
  try {
    if (isExistingFile(defaultDatabaseFile_)) {
      mDatabaseFile = defaultDatabaseFile_;
      EnableUpdate(true);
    } else {
      mDatabaseFile.clear();
      EnableUpdate(false);
    }
  } catch (...) {
    parts_.reporter.reportCurrentError(u"frmMain.Form_Load");
  }
}

void FrmMain::EnableUpdate(bool enable) {
  try {
    if (enable) {
      setUpdateText(kReadyText);
      // The shell's own shortening, in the box's font, to the box's width
      // less 100 twips in whole pixels.
      const int twipsPerPixel = (kTwipsPerInch + dpiX_ / 2) / dpiX_;
      const UINT pixels = static_cast<UINT>((kPathBoxWidthTwips - kPathBoxMarginTwips) / twipsPerPixel);
      std::vector<wchar_t> shown(mDatabaseFile.begin(), mDatabaseFile.end());
      shown.resize(std::max<std::size_t>(shown.size(), MAX_PATH) + 1, L'\0');
      HDC dc = GetDC(frmMain_);
      const HGDIOBJ previous = SelectObject(dc, font_);
      PathCompactPathW(dc, shown.data(), pixels);
      SelectObject(dc, previous);
      ReleaseDC(frmMain_, dc);
      SetWindowTextW(txtDatabaseFile, shown.data());
      setStepButton(kNextCaption, true);
    } else {
      setUpdateText(kNoDatabaseText);
      SetWindowTextW(txtDatabaseFile, L"");
      EnableWindow(cmdButton1, FALSE);
    }
    // A completed run disabled Cancel; every state before a run has it.
    EnableWindow(cmdCancel, TRUE);
  } catch (...) {
    parts_.reporter.reportCurrentError(u"frmMain.EnableUpdate");
  }
}

void FrmMain::cmdBrowse_Click() {
  if (runInProgress_) return;
  try {
    const Text chosen = chooser_.ChooseFile(frmMain_, parts_.identity.applicationDirectory());
    if (!chosen.empty()) {
      mDatabaseFile = chosen;
      EnableUpdate(true);
    }
  } catch (...) {
    parts_.reporter.reportCurrentError(u"frmMain.cmdBrowse_Click");
  }
}

void FrmMain::cmdButton1_Click() {
  if (runInProgress_) return;
  try {
    const std::wstring caption = windowText(cmdButton1);
    if (caption == kNextCaption) {
      EnableWindow(cmdButton1, FALSE);
      Update();
    } else if (caption == kFinishCaption) {
      closeWindow();
    }
  } catch (...) {
    parts_.reporter.reportCurrentError(u"frmMain.cmdButton1_Click");
  }
}

void FrmMain::cmdCancel_Click() { closeWindow(); }

void FrmMain::Update() {
  runInProgress_ = true;
  try {
    // The run works on the file shown when "Next >" was pressed.
    const Text databaseFile = mDatabaseFile;
    parts_.run.Update(databaseFile, *this);
  } catch (...) {
    parts_.reporter.reportCurrentError(u"frmMain.Update");
  }
  runInProgress_ = false;
  if (closeRequested_) {
    closeRequested_ = false;
    closeWindow();
  }
}

void FrmMain::closeWindow() {
  if (runInProgress_) {
    // Closed while the run let messages through: close once it returns.
    closeRequested_ = true;
    return;
  }
  Form_Unload();
  DestroyWindow(frmMain_);
  frmMain_ = nullptr;
}

void FrmMain::Form_Unload() {
  try {
    // A run that failed after opening the database leaves its connection open.
    if (parts_.database.hasConnection() && parts_.database.connection().IsOpen()) {
      parts_.database.CloseDatabaseConnection();
    }
  } catch (...) {
    parts_.reporter.reportCurrentError(u"frmMain.Form_Unload");
  }
}

void FrmMain::setUpdateText(const wchar_t* text) { SetWindowTextW(lblUpdate, text); }

void FrmMain::showText(const Text& text) { setUpdateText(wide(text).c_str()); }

void FrmMain::letTextAppear() {
  UpdateWindow(frmMain_);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (IsDialogMessageW(frmMain_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void FrmMain::completed(const update::UpdateSummary& /*summary*/) {
  setStepButton(kFinishCaption, true);
  EnableWindow(cmdCancel, FALSE);
}

// The window stays as the run left it: the step button disabled, Cancel and
// Browse usable.
void FrmMain::failed() {
  EnableWindow(cmdButton1, FALSE);
  EnableWindow(cmdCancel, TRUE);
}

void FrmMain::setStepButton(const wchar_t* caption, bool enabled) {
  SetWindowTextW(cmdButton1, caption);
  EnableWindow(cmdButton1, enabled ? TRUE : FALSE);
}

}  // namespace dadarivo::win32_window
