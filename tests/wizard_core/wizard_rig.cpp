#include "wizard_rig.h"

#include <fstream>

#include "calendar_db/calendar_schema.h"
#include "data_access/connection.h"
#include "data_access/engine.h"
#include "data_access/recordset.h"
#include "odbc_engine/odbc_fixture.h"

namespace dadarivo::testing {
namespace {

// The tests set up and read the calendar through the driver too.
void Open(db::Connection& connection, const Text& file) {
  connection.Open(db::CalendarDatabase::BuildConnectionString(file, kSqliteOdbcDriver));
}

}  // namespace

WizardRig::WizardRig(AtDefaultPath atDefaultPath, wizard_core::WizardYear year)
    : core(view, wizard_core::WizardParts{harness.reporter, database, chooser, harness.identity},
           defaultFile.u16string(), year) {
  database.setDriver(kSqliteOdbcDriver);
  std::filesystem::create_directories(defaultFile.parent_path());
  if (atDefaultPath == AtDefaultPath::File) std::ofstream(defaultFile) << "calendar";
  if (atDefaultPath == AtDefaultPath::Folder) std::filesystem::create_directory(defaultFile);
}

Text WizardRig::createCalendar(const std::string& name) {
  const Text file = pathForDriver(harness.dir / name);
  db::CreateDatabase(db::CalendarDatabase::BuildConnectionString(file, kSqliteOdbcDriver));
  db::Connection connection;
  Open(connection, file);
  for (const db::CalendarTable& table : db::CalendarTables()) {
    Text statement = u"CREATE TABLE " + Text(table.name) + u" (";
    for (const db::CalendarColumn& column : table.columns) {
      if (statement.back() != u'(') statement += u", ";
      statement += Text(column.name) + u" " + Text(column.declaration);
    }
    connection.Execute(statement + u")");
  }
  connection.Close();
  return file;
}

Text WizardRig::createCalendarWithBrokenLink(const std::string& name) {
  const Text file = createCalendar(name);
  execute(file, u"INSERT INTO EventDates (EventId, EventDate) VALUES (9999, #1/6/2011#)");
  return file;
}

void WizardRig::execute(const Text& file, const Text& sql) {
  db::Connection connection;
  Open(connection, file);
  connection.Execute(sql);
  connection.Close();
}

Text WizardRig::createNoDatabase(const std::string& name) {
  std::ofstream(harness.dir / name) << "This is a letter, not a calendar.\n";
  return pathForDriver(harness.dir / name);
}

Text WizardRig::value(const Text& file, const Text& sql) {
  db::Connection connection;
  Open(connection, file);
  db::Recordset rows;
  rows.Open(sql, connection);
  const Text read = rows.IsEOF() ? Text(u"<no row>") : rows.Fields(0).value().appendedToEmptyText();
  rows.Close();
  connection.Close();
  return read;
}

void WizardRig::browseTo(const std::optional<Text>& answer) {
  chooser.answers.push_back(answer);
  core.browse();
}

}  // namespace dadarivo::testing
