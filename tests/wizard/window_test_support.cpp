#include "window_test_support.h"

#include <stdexcept>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

#include "db/calendar_schema.h"

namespace dadarivo::testing {

std::optional<Text> ScriptedChooser::askForFile(const wizard::FileChooserSettings& settings) {
  asked.push_back(settings);
  if (answers.empty()) return std::nullopt;
  auto answer = answers.front();
  answers.pop_front();
  return answer;
}

void whenModalDialogShows(std::function<void(QWidget& dialog)> act) {
  QTimer::singleShot(0, qApp, [act = std::move(act)]() mutable {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      act(*dialog);
    } else {
      whenModalDialogShows(std::move(act));  // not up yet: look again on the next turn
    }
  });
}

SqliteFile::SqliteFile(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + file.string() + ": " + message);
  }
}

SqliteFile::~SqliteFile() { sqlite3_close(db_); }

void SqliteFile::execute(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(sql + ": " + text);
  }
}

long long SqliteFile::count(const std::string& table) {
  sqlite3_stmt* statement = nullptr;
  const std::string sql = "SELECT COUNT(*) FROM " + table;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  }
  long long rows = -1;
  if (sqlite3_step(statement) == SQLITE_ROW) rows = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return rows;
}

WindowRig::WindowRig(AtDefaultPath atDefaultPath) {
  std::filesystem::create_directories(defaultPath().parent_path());
  if (atDefaultPath == AtDefaultPath::Database) db::CreateCalendarDatabase(defaultPath());
  if (atDefaultPath == AtDefaultPath::Folder) std::filesystem::create_directory(defaultPath());
  window.emplace(defaultPath().u16string(),
                 wizard::FrmMainParts{harness.reporter, database, run, chooser, harness.identity});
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
