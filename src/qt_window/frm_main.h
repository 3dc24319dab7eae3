#pragma once

#include <QWidget>

#include "common/text.h"
#include "wizard_core/window_design.h"
#include "wizard_core/wizard_core.h"

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace dadarivo::qt_window {

class CalendarPagePicture;

// The wizard's one window in Qt Widgets: it draws what the wizard core says
// and hands the user's actions to it.
class FrmMain final : public QWidget, private wizard_core::WizardView {
 public:
  // defaultDatabaseFile: the path checked at load time; a run writes the
  // church year `year` (changeable in a year field when the window was
  // opened for a chosen year).
  FrmMain(Text defaultDatabaseFile, wizard_core::WizardParts parts, wizard_core::WizardYear year,
          QWidget* parent = nullptr);
  ~FrmMain() override;

  // The path the next run will update ("" when none is chosen).
  const Text& databaseFile() const { return core_.databaseFile(); }
  // The exact text of lblUpdate, line ends included.
  const Text& updateText() const { return core_.face().updateText; }
  // The program's exit status once the window has closed.
  int exitStatus() const { return core_.exitStatus(); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void createControls();
  void placeControl(QWidget& control, const wizard_core::TwipsRect& place);

  // wizard_core::WizardView
  void showFace(const wizard_core::WizardFace& face) override;
  void showDatabaseFile(const Text& path) override;
  void letTextAppear() override;
  void closeWindow() override;
  void showYear(int year, const Text& caption) override;
  void createYearField();

  wizard_core::WizardCore core_;

  CalendarPagePicture* Picture1 = nullptr;
  QLabel* lblUpdate = nullptr;
  QLabel* lblDatabaseFile = nullptr;
  QLineEdit* txtDatabaseFile = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdButton1 = nullptr;
  // Only in a window opened for a chosen year.
  QLabel* lblYear = nullptr;
  QSpinBox* spnYear = nullptr;
};

}  // namespace dadarivo::qt_window
