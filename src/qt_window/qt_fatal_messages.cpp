#include "qt_window/qt_fatal_messages.h"

#include <cstdlib>

#include <QString>

#include "errors/error_numbers.h"
#include "errors/error_state.h"
#include "errors/exit_status.h"
#include "qt_window/qt_text.h"

namespace dadarivo::qt_window {
namespace {

errors::ErrorReporter* gReporter = nullptr;
QtMessageHandler gPrevious = nullptr;

void reportFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    if (gPrevious) gPrevious(type, context, message);
    return;
  }
  errors::ErrorState error;
  error.number = errors::number::kDeviceIoError;
  error.description = u"The window cannot be opened: Qt stopped: " + FromQString(message);
  gReporter->ReportError(error, u"main.OpenWindow", true, Text(), false);
  // Qt would abort now; the report is out, so end as any failure ends.
  std::_Exit(errors::kExitFailure);
}

}  // namespace

QtFatalMessagesReported::QtFatalMessagesReported(errors::ErrorReporter& reporter) {
  gReporter = &reporter;
  previous_ = qInstallMessageHandler(&reportFatal);
  gPrevious = previous_;
}

QtFatalMessagesReported::~QtFatalMessagesReported() {
  qInstallMessageHandler(previous_);
  gReporter = nullptr;
  gPrevious = nullptr;
}

}  // namespace dadarivo::qt_window
