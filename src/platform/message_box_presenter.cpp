#include <windows.h>

#include <string>

#include "platform/message_presenter.h"

namespace dadarivo::platform {
namespace {

std::wstring wide(const Text& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

void MessageBoxPresenter::showInformation(const Text& title, const Text& text) {
  MessageBoxW(static_cast<HWND>(owner_), wide(text).c_str(), wide(title).c_str(),
              MB_OK | MB_ICONINFORMATION | (owner_ ? MB_APPLMODAL : MB_TASKMODAL));
}

}  // namespace dadarivo::platform
