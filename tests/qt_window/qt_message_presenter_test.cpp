#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "qt_window/qt_message_presenter.h"
#include "window_test_support.h"

namespace dadarivo::testing {
namespace {

TEST(QtMessagePresenter, ShowsAnInformationBoxWithOneOkButton) {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;
  whenModalDialogShows([&](QWidget& shown) {
    auto& box = dynamic_cast<QMessageBox&>(shown);
    title = box.windowTitle();
    text = box.text();
    icon = box.icon();
    buttons = box.standardButtons();
    format = box.textFormat();
    box.button(QMessageBox::Ok)->click();
  });

  qt_window::QtMessagePresenter presenter;
  presenter.showInformation(u"Application Error", u"An error has occurred.\r\n\r\nModule: \t\t<frmMain.Update>\r\n");

  EXPECT_EQ(title, QStringLiteral("Application Error"));
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  // Markup-like text is shown as it is, and lines break on LF alone.
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(text, QStringLiteral("An error has occurred.\n\nModule: \t\t<frmMain.Update>\n"));
}

}  // namespace
}  // namespace dadarivo::testing
