#include "app/console_view.h"

#include <ostream>

#include "app/commands.h"

namespace dadarivo::app {

void ConsoleView::showText(const Text& text) { out_ << toUtf8(text) << '\n'; }

// The text is out before the database work starts, as the window paints it.
void ConsoleView::letTextAppear() { out_.flush(); }

void ConsoleView::completed(const update::UpdateSummary& summary) {
  out_ << SummaryLine(summary) << '\n' << std::flush;
  exitStatus_ = kExitSuccess;
}

void ConsoleView::failed() {
  out_.flush();
  exitStatus_ = kExitFailure;
}

}  // namespace dadarivo::app
