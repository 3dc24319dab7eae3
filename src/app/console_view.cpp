#include "app/console_view.h"

#include <ostream>

namespace dadarivo::app {

void ConsoleView::setUpdateText(const Text& text) { out_ << toUtf8(text) << '\n'; }

// The text is out before the database work starts, as the window paints it.
void ConsoleView::processPendingMessages() { out_.flush(); }

void ConsoleView::setStepButton(const Text&, bool) {}

void ConsoleView::setCancelEnabled(bool) {}

}  // namespace dadarivo::app
