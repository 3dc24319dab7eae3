#include "win32_window/frm_main_win32.h"

#include <commctrl.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "resource_ids.h"
#include "win32_window/wide_text.h"
#include "wizard_core/twips.h"

namespace dadarivo::win32_window {
namespace {

using wizard_core::TwipsToPixels;

constexpr wchar_t kWindowClass[] = L"dadarivo11.frmMain";

enum ControlId : int {
  kPicture1 = 100,
  kLblUpdate,
  kLblDatabaseFile,
  kTxtDatabaseFile,
  kCmdBrowse,
  kCmdCancel,
  kCmdButton1,
  kLblYear,
  kTxtYear,
  kUpdYear
};

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

}  // namespace

FrmMain::FrmMain(Text defaultDatabaseFile, wizard_core::WizardParts parts, platform::MessageBoxPresenter& presenter,
                 wizard_core::WizardYear year)
    : presenter_(presenter), core_(*this, parts, std::move(defaultDatabaseFile), year) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  createWindow();
  createControls();
  presenter_.setOwner(frmMain_);
  core_.load();
}

FrmMain::~FrmMain() {
  presenter_.setOwner(nullptr);
  if (frmMain_) DestroyWindow(frmMain_);
  if (font_) DeleteObject(font_);
  if (picture_) DeleteObject(picture_);
  if (bigIcon_) DestroyIcon(bigIcon_);
  if (smallIcon_) DestroyIcon(smallIcon_);
}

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

  RECT frame{0, 0, TwipsToPixels(wizard_core::kClientWidthTwips, dpiX_),
             TwipsToPixels(wizard_core::kClientHeightTwips, dpiY_)};
  AdjustWindowRectEx(&frame, kWindowStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  const std::wstring caption = Wide(core_.caption());
  frmMain_ = CreateWindowExW(0, kWindowClass, caption.c_str(), kWindowStyle, left, top, width, height, nullptr, nullptr,
                             instance, this);

  // The layout was made for an 8-point font.
  font_ = CreateFontW(-MulDiv(wizard_core::kFontPointSize, dpiY_, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                      DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}

HWND FrmMain::createControl(const wchar_t* windowClass, const wchar_t* text, DWORD style, int id,
                            const wizard_core::TwipsRect& place) {
  const DWORD extended = std::wstring(windowClass) == L"EDIT" ? WS_EX_CLIENTEDGE : 0;
  HWND control = CreateWindowExW(extended, windowClass, text, WS_CHILD | WS_VISIBLE | style,
                                 TwipsToPixels(place.left, dpiX_), TwipsToPixels(place.top, dpiY_),
                                 TwipsToPixels(place.width, dpiX_), TwipsToPixels(place.height, dpiY_), frmMain_,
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
  Picture1 = createControl(L"STATIC", nullptr, SS_BITMAP, kPicture1, wizard_core::kPictureRect);
  picture_ = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(DADARIVO_BITMAP_CALENDAR_PAGE),
                                             IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  SendMessageW(Picture1, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_));

  lblUpdate = createControl(L"STATIC", Wide(wizard_core::kUpdateLabelDesignText), SS_LEFT | SS_NOPREFIX, kLblUpdate,
                            wizard_core::kUpdateLabelRect);
  lblDatabaseFile = createControl(L"STATIC", Wide(wizard_core::kDatabaseFileLabelText), SS_LEFT, kLblDatabaseFile,
                                  wizard_core::kDatabaseFileLabelRect);
  // Measured as shown: the access key's "&" only underlines the letter after it.
  std::wstring shownLabel = Wide(wizard_core::kDatabaseFileLabelText);
  shownLabel.erase(std::remove(shownLabel.begin(), shownLabel.end(), L'&'), shownLabel.end());
  widenToShowWhole(lblDatabaseFile, shownLabel.c_str());
  txtDatabaseFile =
      createControl(L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, kTxtDatabaseFile, wizard_core::kPathBoxRect);
  cmdBrowse = createControl(L"BUTTON", Wide(wizard_core::kBrowseCaption), WS_TABSTOP | BS_PUSHBUTTON, kCmdBrowse,
                            wizard_core::kBrowseRect);
  if (core_.yearChangeable()) createYearField();
  cmdCancel = createControl(L"BUTTON", Wide(wizard_core::kCancelCaption), WS_TABSTOP | BS_PUSHBUTTON, kCmdCancel,
                            wizard_core::kCancelRect);
  cmdButton1 = createControl(L"BUTTON", Wide(wizard_core::kNextCaption), WS_TABSTOP | BS_PUSHBUTTON, kCmdButton1,
                             wizard_core::kStepButtonRect);

  toolTip_ =
      CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                      CW_USEDEFAULT, CW_USEDEFAULT, frmMain_, nullptr, GetModuleHandleW(nullptr), nullptr);
  addToolTip(txtDatabaseFile, wizard_core::kPathToolTip);
  if (txtYear) addToolTip(txtYear, wizard_core::YearToolTip());
}

// The label, then the box with its arrows: the label's access key (Y) leads
// to the box, created right after it.
void FrmMain::createYearField() {
  lblYear = createControl(L"STATIC", Wide(wizard_core::kYearLabelText), SS_LEFT, kLblYear, wizard_core::kYearLabelRect);
  txtYear = createControl(L"EDIT", L"", WS_TABSTOP | ES_NUMBER | ES_LEFT, kTxtYear, wizard_core::kYearFieldRect);
  SendMessageW(txtYear, EM_LIMITTEXT, 4, 0);
  updYear = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                            WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                            0, 0, 0, 0, frmMain_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kUpdYear)),
                            GetModuleHandleW(nullptr), nullptr);
  SendMessageW(updYear, UDM_SETBUDDY, reinterpret_cast<WPARAM>(txtYear), 0);
  SendMessageW(updYear, UDM_SETRANGE32, yeardata::kFirstSupportedYear, yeardata::kLastSupportedYear);
  showYear(core_.year(), core_.caption());
}

void FrmMain::addToolTip(HWND control, const Text& text) {
  std::wstring shown = Wide(text);  // the tooltip control keeps its own copy
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = frmMain_;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = shown.data();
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
  // The status of the last run.
  return core_.exitStatus();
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
      if (LOWORD(wParam) == kTxtYear) {
        // Typed, or stepped by the arrows (which write the box); leaving the
        // box puts back a year that was not taken.
        if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_KILLFOCUS) yearTyped();
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
          case kCmdBrowse:
            core_.browse();
            return 0;
          case kCmdCancel:
          case IDCANCEL:  // Escape: like Cancel, nothing once Cancel is disabled
            core_.cancel();
            return 0;
          case kCmdButton1:
            core_.stepButton();
            return 0;
          default:
            break;
        }
      }
      break;
    case WM_NEXTDLGCTL: {
      // The dialog manager moves the focus with this message: a label's
      // access key leads to the control after it. A dialog's own window
      // procedure does the moving; this window, no dialog, does it here.
      HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(frmMain_, GetFocus(), wParam != 0 ? TRUE : FALSE);
      if (next) {
        SetFocus(next);
        if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(next, EM_SETSEL, 0, -1);
      }
      return 0;
    }
    case WM_CTLCOLORSTATIC:
      // The labels on the window's own face.
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CLOSE:
      // Closed while the run let messages through, the window goes once the
      // run has returned.
      if (core_.requestClose()) destroyWindow();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(frmMain_, message, wParam, lParam);
}

void FrmMain::destroyWindow() {
  if (!frmMain_) return;
  presenter_.setOwner(nullptr);
  DestroyWindow(frmMain_);
  frmMain_ = nullptr;
}

void FrmMain::showFace(const wizard_core::WizardFace& face) {
  SetWindowTextW(lblUpdate, Wide(face.updateText).c_str());
  SetWindowTextW(cmdButton1, Wide(face.stepCaption).c_str());
  EnableWindow(cmdButton1, face.stepEnabled ? TRUE : FALSE);
  EnableWindow(cmdCancel, face.cancelEnabled ? TRUE : FALSE);
}

void FrmMain::showDatabaseFile(const Text& path) {
  // The shell's own shortening, in the box's font, to the box's width less
  // 100 twips in whole pixels.
  const UINT pixels = static_cast<UINT>(wizard_core::TextWidthPixels(wizard_core::kPathTextWidthTwips, dpiX_));
  std::vector<wchar_t> shown(path.begin(), path.end());
  shown.resize(std::max<std::size_t>(shown.size(), MAX_PATH) + 1, L'\0');
  if (!path.empty()) {
    HDC dc = GetDC(frmMain_);
    const HGDIOBJ previous = SelectObject(dc, font_);
    PathCompactPathW(dc, shown.data(), pixels);
    SelectObject(dc, previous);
    ReleaseDC(frmMain_, dc);
  }
  SetWindowTextW(txtDatabaseFile, shown.data());
}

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

void FrmMain::closeWindow() { destroyWindow(); }

void FrmMain::showYear(int year, const Text& caption) {
  SetWindowTextW(frmMain_, Wide(caption).c_str());
  if (!txtYear) return;
  showingYear_ = true;
  SetWindowTextW(txtYear, Wide(DecimalText(year)).c_str());
  SendMessageW(updYear, UDM_SETPOS32, 0, year);
  showingYear_ = false;
}

void FrmMain::yearTyped() {
  if (showingYear_) return;
  wchar_t typed[8] = {};
  const int length = GetWindowTextW(txtYear, typed, 8);
  // Four digits make a year; fewer are still being typed.
  if (length != 4 || !std::all_of(typed, typed + length, [](wchar_t c) { return std::iswdigit(c) != 0; })) {
    if (GetFocus() != txtYear) core_.chooseYear(0);  // left unfinished: put back
    return;
  }
  core_.chooseYear(std::stoi(std::wstring(typed, static_cast<std::size_t>(length))));
}

}  // namespace dadarivo::win32_window
