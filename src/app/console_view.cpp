#include "app/console_view.h"

#include <ostream>

#include "app/commands.h"
#include "app/standard_output.h"

namespace dadarivo::app {

void ConsoleView::showText(const Text& text) { out_ << ToUtf8(text) << '\n'; }

// The text is out before the database work starts, as the window paints it;
// where it cannot be, the run stops before it has changed anything.
void ConsoleView::letTextAppear() { FlushOrThrow(out_); }

void ConsoleView::completed(const update::UpdateSummary& summary) {
  const int reportedErrors = reporting_.reportedErrors();
  out_ << SummaryLine(summary, reportedErrors) << '\n';
  if (!OutputWritten(out_, reporting_.reporter, u"main.Update")) {
    exitStatus_ = kExitFailure;
    return;
  }
  exitStatus_ = errors::CompletedExitStatus(reportedErrors);
}

void ConsoleView::failed() {
  out_.flush();
  exitStatus_ = kExitFailure;
}

}  // namespace dadarivo::app
