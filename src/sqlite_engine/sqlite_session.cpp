#include "sqlite_engine/sqlite_session.h"

#include "access_translation/column_type.h"
#include "data_access/access_errors.h"
#include "sqlite_engine/sqlite_column_value.h"
#include "sqlite_engine/sqlite_table_reader.h"

namespace dadarivo::db {
namespace {

// In bytes, as SQLite's UTF-16 calls count.
int byteSize(TextView text) { return static_cast<int>(text.size() * sizeof(char16_t)); }

void bindParameters(sqlite3_stmt* statement, const std::vector<SqlValue>& parameters) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    if (const auto* number = std::get_if<std::int64_t>(&parameters[i])) {
      sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<Text>(&parameters[i])) {
      sqlite3_bind_text16(statement, index, text->data(), byteSize(*text), SQLITE_STATIC);
    } else {
      sqlite3_bind_null(statement, index);
    }
  }
}

Text columnName(sqlite3_stmt* statement, int column) {
  const auto* name = static_cast<const char16_t*>(sqlite3_column_name16(statement, column));
  return name ? Text(name) : Text();
}

// kDateCollation: both sides compared as dates where they are dates.
int compareAsDates(void*, int leftBytes, const void* left, int rightBytes, const void* right) {
  const auto view = [](int bytes, const void* units) {
    return TextView(static_cast<const char16_t*>(units), static_cast<std::size_t>(bytes) / sizeof(char16_t));
  };
  return ComparableDateText(view(leftBytes, left)).compare(ComparableDateText(view(rightBytes, right)));
}

ColumnType declaredType(sqlite3_stmt* statement, int column) {
  const auto* declared = static_cast<const char16_t*>(sqlite3_column_decltype16(statement, column));
  return ColumnTypeFromDeclaration(declared ? TextView(declared) : TextView());
}

}  // namespace

SqliteSession::SqliteSession(SqliteDatabase db, Text path)
    : db_(std::move(db)), path_(std::move(path)), statements_(db_.get()) {
  const std::string collation = ToUtf8(kDateCollation);
  sqlite3_create_collation_v2(db_.get(), collation.c_str(), SQLITE_UTF16, nullptr, compareAsDates, nullptr);
}

SqliteSession::~SqliteSession() {
  // An unfinished transaction is rolled back, not left to chance.
  if (db_ && !sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  statements_.clear();  // before the connection they belong to
}

void SqliteSession::fail(int code, SqlitePhase phase) { throw SqliteFailure(db_.get(), code, phase, path_); }

void SqliteSession::runNative(const char* sql) {
  if (!db_) throw failure::ObjectClosed();
  const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(code, SqlitePhase::Run);
}

void SqliteSession::runStatement(const Text& sql) { runNative(ToUtf8(sql).c_str()); }

bool SqliteSession::isReadOnly() const { return sqlite3_db_readonly(db_.get(), "main") == 1; }

bool SqliteSession::transactionStillOpen() { return sqlite3_get_autocommit(db_.get()) == 0; }

std::int64_t SqliteSession::lastInsertedRowid() { return sqlite3_last_insert_rowid(db_.get()); }

std::optional<TableInfo> SqliteSession::readTable(TextView table) { return ReadSqliteTable(db_.get(), path_, table); }

EngineRun SqliteSession::runTranslated(const TranslatedStatement& translated, bool keepRows) {
  int code = SQLITE_OK;
  sqlite3_stmt* prepared = statements_.get(translated.sql, code);
  if (!prepared) fail(code, SqlitePhase::Prepare);
  const ResetStatementOnExit reset(prepared);
  bindParameters(prepared, translated.parameters);

  EngineRun run;
  std::vector<ColumnType> types;
  code = sqlite3_step(prepared);
  // The columns are read after the first step: a schema changed by another
  // program shows only then, when the step prepares the statement anew.
  if (keepRows && (code == SQLITE_ROW || code == SQLITE_DONE)) {
    const int count = sqlite3_column_count(prepared);
    for (int column = 0; column < count; ++column) {
      run.result.columns.push_back(columnName(prepared, column));
      types.push_back(declaredType(prepared, column));
    }
  }
  for (; code == SQLITE_ROW; code = sqlite3_step(prepared)) {
    if (!keepRows) continue;
    std::vector<Value> row;
    for (std::size_t column = 0; column < types.size(); ++column) {
      row.push_back(ReadColumnValue(prepared, static_cast<int>(column), types[column]));
    }
    run.result.rows.push_back(std::move(row));
  }
  if (code != SQLITE_DONE) fail(code, SqlitePhase::Run);
  run.rowsChanged = sqlite3_changes(db_.get());
  return run;
}

void SqliteSession::closeEngine() {
  statements_.clear();
  // Every statement is finalised by now, so the close can only fail on
  // the file itself. The session is closed either way.
  const int code = sqlite3_close(db_.get());
  if (code == SQLITE_OK) {
    static_cast<void>(db_.release());
    return;
  }
  errors::ProgramError error = SqliteFailure(db_.get(), code, SqlitePhase::Run, path_);
  db_.reset();  // SQLite finishes the close once it can
  throw error;
}

}  // namespace dadarivo::db
