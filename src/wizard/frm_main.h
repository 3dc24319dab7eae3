#pragma once

#include <QWidget>

#include "common/text.h"
#include "calendar_db/calendar_database.h"
#include "errors/error_reporter.h"
#include "platform/program_identity.h"
#include "update/update_run.h"
#include "wizard/file_chooser.h"
#include "wizard/window_texts.h"

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dadarivo::wizard {

class CalendarPagePicture;

// What the window works with; all of it outlives the window.
struct FrmMainParts {
  errors::ErrorReporter& reporter;
  db::CalendarDatabase& database;
  update::UpdateRun& run;
  FileChooser& chooser;
  const platform::ProgramIdentity& identity;
};

// The wizard's one window: it shows where the database is, lets the user
// pick another file and carries the step button that runs the update
// ("Next >") and then ends the program ("Finish").
class FrmMain final : public QWidget, public update::UpdateRunView {
 public:
  // defaultDatabaseFile: the path checked at load time.
  FrmMain(Text defaultDatabaseFile, FrmMainParts parts, QWidget* parent = nullptr);
  ~FrmMain() override;

  // The path the next run will update ("" when none is chosen).
  const Text& databaseFile() const { return mDatabaseFile; }
  // The exact text of lblUpdate, line ends included.
  const Text& updateText() const { return updateText_; }

  // UpdateRunView: the run's text goes to lblUpdate; a completed run turns
  // the step button into "Finish" and disables Cancel.
  void showText(const Text& text) override;
  void letTextAppear() override;
  void completed(const update::UpdateSummary& summary) override;
  void failed() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void createControls();
  void placeControl(QWidget& control, int leftTwips, int topTwips, int widthTwips, int heightTwips);

  void Form_Load();
  void Form_Unload();
  void EnableUpdate(bool enable);
  void cmdBrowse_Click();
  void cmdButton1_Click();
  void cmdCancel_Click();
  void Update();

  void setUpdateText(const Text& text);
  void setStepButton(const Text& caption, bool enabled);
  void setCancelEnabled(bool enabled);

  Text defaultDatabaseFile_;
  FrmMainParts parts_;
  Text mDatabaseFile;
  Text updateText_;
  // Set while a run is under way: the window lets its messages run once
  // then, and a click or close arriving at that point must not start a
  // second run or pull the window away under the first.
  bool runInProgress_ = false;
  bool closeRequested_ = false;

  CalendarPagePicture* Picture1 = nullptr;
  QLabel* lblUpdate = nullptr;
  QLabel* lblDatabaseFile = nullptr;
  QLineEdit* txtDatabaseFile = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdButton1 = nullptr;
};

}  // namespace dadarivo::wizard
