#pragma once

#include <cstdint>
#include <optional>

#include "common/text.h"

namespace dadarivo::qt_window {

// Why the window cannot be opened here.
struct WindowSystemProblem {
  std::int32_t number;  // the error number of its report
  Text description;     // in plain words, naming the cause
};

// Looks, before Qt starts, at what Qt will try to open the window on: the
// platforms named in QT_QPA_PLATFORM or, without it, the X display (DISPLAY)
// and a Wayland session (WAYLAND_DISPLAY, XDG_SESSION_TYPE). A platform
// counts when its plugin is installed and, for X and Wayland, its display
// answers a connection. Nothing when one of them counts; otherwise why none
// does. Qt itself would abort without a word of its own to the user.
std::optional<WindowSystemProblem> WhyNoWindowCanOpen();

}  // namespace dadarivo::qt_window
