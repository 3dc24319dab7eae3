#include <QFontMetrics>
#include <QIcon>
#include <QKeySequence>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

#include "window_test_support.h"
#include "qt_window/calendar_page_image.h"
#include "qt_window/qt_text.h"

namespace dadarivo::testing {
namespace {

class FrmMainLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every pixel figure below is twips / 15, which holds at 96 dpi.
    ASSERT_EQ(rig.window->logicalDpiX(), 96);
    ASSERT_EQ(rig.window->logicalDpiY(), 96);
  }

  WindowRig rig{AtDefaultPath::Nothing};
};

struct ControlLayout {
  const char* name;
  const char* kind;
  const char* designText;  // nullptr where the control has none to check
  QRect pixels;
  bool mayGrow = false;  // a label may be larger where its text needs it
};

TEST_F(FrmMainLayout, WindowCaptionAndClientSize) {
  EXPECT_EQ(rig.window->objectName(), QStringLiteral("frmMain"));
  EXPECT_EQ(rig.window->windowTitle(), QStringLiteral("Feastbook Calendar Update"));
  EXPECT_EQ(rig.window->size(), QSize(455, 199));
}

TEST_F(FrmMainLayout, ControlsHaveTheirKindTextPositionAndSize) {
  const ControlLayout controls[] = {
      {"Picture1", "QWidget", nullptr, QRect(4, 8, 49, 45)},
      {"lblUpdate", "QLabel", nullptr, QRect(64, 8, 377, 77), true},
      {"lblDatabaseFile", "QLabel", "Feastbook &database file:", QRect(8, 100, 121, 17), true},
      {"txtDatabaseFile", "QLineEdit", "", QRect(8, 116, 373, 21)},
      {"cmdBrowse", "QPushButton", "&Browse...", QRect(388, 113, 57, 25)},
      {"cmdCancel", "QPushButton", "Cancel", QRect(300, 164, 65, 25)},
      {"cmdButton1", "QPushButton", "Next >", QRect(380, 164, 65, 25)},
  };
  for (const auto& control : controls) {
    SCOPED_TRACE(control.name);
    const auto* widget = rig.window->findChild<QWidget*>(QString::fromLatin1(control.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_STREQ(widget->metaObject()->className(), control.kind);
    if (control.mayGrow) {
      EXPECT_EQ(widget->pos(), control.pixels.topLeft());
      EXPECT_GE(widget->width(), control.pixels.width());
      EXPECT_GE(widget->height(), control.pixels.height());
    } else {
      EXPECT_EQ(widget->geometry(), control.pixels);
    }
    if (control.designText) {
      EXPECT_EQ(widget->property("text").toString(), QString::fromUtf8(control.designText));
    }
  }
}

TEST_F(FrmMainLayout, TabOrderFollowsTheControlTable) {
  QWidget* first = &rig.pathBox();
  std::vector<QString> order;
  QWidget* next = first;
  do {
    if ((next->focusPolicy() & Qt::TabFocus) && next->window() == &*rig.window) {
      order.push_back(next->objectName());
    }
    next = next->nextInFocusChain();
  } while (next != first);

  const std::vector<QString> expected{QStringLiteral("txtDatabaseFile"), QStringLiteral("cmdBrowse"),
                                      QStringLiteral("cmdCancel"), QStringLiteral("cmdButton1")};
  EXPECT_EQ(order, expected);
}

TEST_F(FrmMainLayout, CaptionsAreNotCutShortAndTheLabelsDoNotOverlapTheBox) {
  const QLabel& caption = rig.label("lblDatabaseFile");
  EXPECT_GE(caption.width(), caption.sizeHint().width());
  EXPECT_LE(rig.label("lblUpdate").geometry().bottom(), caption.geometry().top());
  EXPECT_LE(caption.geometry().right(), rig.button("cmdBrowse").geometry().left());
}

TEST_F(FrmMainLayout, DatabaseLabelLeadsToThePathBoxWhichCarriesTheTooltip) {
  EXPECT_EQ(rig.label("lblDatabaseFile").buddy(), &rig.pathBox());
  EXPECT_EQ(rig.pathBox().toolTip(), QStringLiteral("Enter the file name of the old ZAN database file."));
}

TEST_F(FrmMainLayout, AccessKeysLeadToThePathBoxAndBrowse) {
  rig.window->show();
  rig.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&*rig.window));

  rig.button("cmdCancel").setFocus();
  QTest::keyClick(&*rig.window, Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), &rig.pathBox());

  // A button's access key clicks it a moment later (animated), so check the key itself.
  EXPECT_EQ(rig.button("cmdBrowse").shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));
}

TEST_F(FrmMainLayout, EveryInstructionTextFitsItsLabel) {
  const QLabel& label = rig.label("lblUpdate");
  const QFontMetrics metrics(label.font());
  for (const char16_t* text :
       {wizard_core::kReadyText, wizard_core::kNoDatabaseText, update::kPleaseWaitText, update::kCompletedText}) {
    QString shown = qt_window::ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    SCOPED_TRACE(shown.toStdString());
    const QRect needed = metrics.boundingRect(label.contentsRect(), Qt::TextWordWrap, shown);
    EXPECT_LE(needed.height(), label.contentsRect().height());
  }
}

TEST_F(FrmMainLayout, PictureBoxShowsTheCalendarPageAndTheIconHasItsTwoSizes) {
  EXPECT_NE(rig.window->findChild<qt_window::CalendarPagePicture*>(QStringLiteral("Picture1")), nullptr);

  const QList<QSize> sizes = rig.window->windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

}  // namespace
}  // namespace dadarivo::testing
