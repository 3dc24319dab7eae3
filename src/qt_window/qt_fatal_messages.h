#pragma once

#include <QtGlobal>

#include "errors/error_reporter.h"

namespace dadarivo::qt_window {

// While it lives, a fatal message from Qt (a platform plugin that cannot
// start, a window that cannot be made) is reported through `reporter` under
// "main.OpenWindow" and ends the program with exit status 1, instead of Qt's
// abort; every other message goes where it went before. One at a time.
class QtFatalMessagesReported {
 public:
  explicit QtFatalMessagesReported(errors::ErrorReporter& reporter);
  ~QtFatalMessagesReported();
  QtFatalMessagesReported(const QtFatalMessagesReported&) = delete;
  QtFatalMessagesReported& operator=(const QtFatalMessagesReported&) = delete;

 private:
  QtMessageHandler previous_;
};

}  // namespace dadarivo::qt_window
