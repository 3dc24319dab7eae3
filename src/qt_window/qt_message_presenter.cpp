#include "qt_window/qt_message_presenter.h"

#include <QApplication>
#include <QMessageBox>

#include "qt_window/qt_text.h"

namespace dadarivo::qt_window {

void QtMessagePresenter::showInformation(const Text& title, const Text& text) {
  // Reports end their lines with CR LF; a lone LF is what a Qt label breaks on.
  QString shown = ToQString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(QMessageBox::Information, ToQString(title), shown, QMessageBox::Ok, QApplication::activeWindow());
  // Error descriptions come from anywhere; never read them as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace dadarivo::qt_window
