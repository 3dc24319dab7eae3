#include "wizard_core/wizard_core.h"

#include "errors/exit_status.h"
#include "errors/trap.h"
#include "wizard_core/database_file.h"
#include "wizard_core/window_design.h"

namespace dadarivo::wizard_core {

WizardFace FaceOf(WizardState state) {
  switch (state) {
    case WizardState::NoDatabase:
      return {kNoDatabaseText, kNextCaption, false, true};
    case WizardState::Ready:
      return {kReadyText, kNextCaption, true, true};
    case WizardState::Running:
    case WizardState::FailedRun:
      // A failed run leaves the window as it was while it ran: only Cancel
      // and Browse work.
      return {update::kPleaseWaitText, kNextCaption, false, true};
    case WizardState::Completed:
      return {update::kCompletedText, kFinishCaption, true, false};
    case WizardState::Closed:
      break;
  }
  return {};  // a closed window shows nothing and takes nothing in
}

WizardCore::WizardCore(WizardView& view, WizardParts parts, Text defaultDatabaseFile, WizardYear year)
    : view_(view),
      parts_(parts),
      defaultDatabaseFile_(std::move(defaultDatabaseFile)),
      year_(year),
      exitStatus_(errors::kExitSuccess) {}

void WizardCore::load() {
  errors::Trap(parts_.reporter, u"frmMain.Form_Load", [&] {
    if (IsExistingFile(defaultDatabaseFile_)) {
      databaseFile_ = defaultDatabaseFile_;
      enableUpdate(true);
    } else {
      databaseFile_.clear();
      enableUpdate(false);
    }
  });
}

void WizardCore::enableUpdate(bool enable) {
  errors::Trap(parts_.reporter, u"frmMain.EnableUpdate", [&] {
    // The box first: where the path cannot be shown, the wizard stays as it
    // was, its buttons matching its state.
    view_.showDatabaseFile(enable ? databaseFile_ : Text());
    enter(enable ? WizardState::Ready : WizardState::NoDatabase);
  });
}

void WizardCore::browse() {
  if (state_ == WizardState::Running || state_ == WizardState::Closed) return;
  errors::Trap(parts_.reporter, u"frmMain.cmdBrowse_Click", [&] {
    const Text chosen = parts_.chooser.ChooseFile(DatabaseFileDialogSettings(parts_.identity.applicationDirectory()));
    if (!chosen.empty()) {
      databaseFile_ = chosen;
      enableUpdate(true);
    }
  });
}

void WizardCore::stepButton() {
  if (state_ == WizardState::Closed || !face_.stepEnabled) return;
  errors::Trap(parts_.reporter, u"frmMain.cmdButton1_Click", [&] {
    if (state_ == WizardState::Ready) {
      update();
    } else if (state_ == WizardState::Completed) {
      close();
    }
  });
}

void WizardCore::cancel() {
  if (state_ != WizardState::Closed && face_.cancelEnabled) close();
}

void WizardCore::chooseYear(int year) {
  if (!year_.changeable || state_ == WizardState::Closed) return;
  errors::Trap(parts_.reporter, u"frmMain.spnYear_Change", [&] {
    const bool changed = yeardata::IsSupportedYear(year) && year != year_.year && state_ != WizardState::Running;
    if (changed) year_.year = year;
    view_.showYear(year_.year, caption());
    // A finished run (completed or failed) leaves the file chosen: the new
    // year can be written to it.
    if (changed && (state_ == WizardState::Completed || state_ == WizardState::FailedRun)) enableUpdate(true);
  });
}

Text WizardCore::caption() const { return WindowCaption(year_.year); }

bool WizardCore::requestClose() {
  if (state_ == WizardState::Closed) return true;
  if (state_ == WizardState::Running) {
    closePending_ = true;
    return false;
  }
  unload();
  state_ = WizardState::Closed;  // the window's last face stays as it was
  return true;
}

void WizardCore::close() {
  if (requestClose()) view_.closeWindow();
}

void WizardCore::update() {
  enter(WizardState::Running);
  const int reportsBefore = parts_.reporter.reportCount();
  bool completed = false;
  errors::Trap(parts_.reporter, u"frmMain.Update", [&] {
    update::UpdateRun run(parts_.database, parts_.reporter, year_.year);
    // The run works on the file shown when "Next >" was pressed.
    const Text databaseFile = databaseFile_;
    completed = run.Update(databaseFile, *this);
  });
  if (state_ == WizardState::Running) enter(WizardState::FailedRun);  // the run did not say how it ended
  exitStatus_ =
      completed ? errors::CompletedExitStatus(parts_.reporter.reportCount() - reportsBefore) : errors::kExitFailure;

  if (closePending_) {
    closePending_ = false;
    close();
  }
}

void WizardCore::unload() {
  errors::Trap(parts_.reporter, u"frmMain.Form_Unload", [&] {
    // A run that failed after opening the database leaves its connection open.
    if (parts_.database.hasConnection() && parts_.database.connection().IsOpen()) {
      parts_.database.CloseDatabaseConnection();
    }
  });
}

void WizardCore::enter(WizardState state) {
  state_ = state;
  face_ = FaceOf(state);
  view_.showFace(face_);
}

void WizardCore::showText(const Text& text) {
  if (text == face_.updateText) return;
  face_.updateText = text;
  view_.showFace(face_);
}

void WizardCore::letTextAppear() { view_.letTextAppear(); }

void WizardCore::completed(const update::UpdateSummary& /*summary*/) { enter(WizardState::Completed); }

void WizardCore::failed() { enter(WizardState::FailedRun); }

}  // namespace dadarivo::wizard_core
