#include "window_test_support.h"

#include <stdexcept>
#include <utility>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "calendar_db/calendar_schema.h"

namespace dadarivo::testing {

void whenModalDialogShows(std::function<void(QWidget& dialog)> act) {
  QTimer::singleShot(0, qApp, [act = std::move(act)]() mutable {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      act(*dialog);
    } else {
      whenModalDialogShows(std::move(act));  // not up yet: look again on the next turn
    }
  });
}

WindowRig::WindowRig(AtDefaultPath atDefaultPath, int year, bool yearChangeable, yeardata::ParishOptions parish) {
  std::filesystem::create_directories(defaultPath().parent_path());
  if (atDefaultPath == AtDefaultPath::Database) db::CreateCalendarDatabase(defaultPath());
  if (atDefaultPath == AtDefaultPath::Folder) std::filesystem::create_directory(defaultPath());
  window.emplace(defaultPath().u16string(),
                 wizard_core::WizardParts{harness.reporter, database, chooser, harness.identity},
                 wizard_core::WizardYear{year, yearChangeable, std::move(parish)});
}

std::filesystem::path WindowRig::createDatabase(const std::string& name) {
  const auto file = harness.dir / name;
  std::filesystem::create_directories(file.parent_path());
  db::CreateCalendarDatabase(file);
  return file;
}

QLabel& WindowRig::label(const char* name) const {
  auto* found = window->findChild<QLabel*>(QString::fromLatin1(name));
  if (!found) throw std::logic_error(std::string("no label ") + name);
  return *found;
}

QLineEdit& WindowRig::pathBox() const {
  auto* found = window->findChild<QLineEdit*>(QStringLiteral("txtDatabaseFile"));
  if (!found) throw std::logic_error("no path box");
  return *found;
}

QPushButton& WindowRig::button(const char* name) const {
  auto* found = window->findChild<QPushButton*>(QString::fromLatin1(name));
  if (!found) throw std::logic_error(std::string("no button ") + name);
  return *found;
}

void WindowRig::click(const char* buttonName) const { QTest::mouseClick(&button(buttonName), Qt::LeftButton); }

void WindowRig::browseTo(const std::optional<std::filesystem::path>& answer) {
  chooser.answers.push_back(answer ? std::optional<Text>(answer->u16string()) : std::nullopt);
  click("cmdBrowse");
}

}  // namespace dadarivo::testing
