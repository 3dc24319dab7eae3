#include "sqlite_engine/sqlite_session.h"

#include <sqlite3.h>

#include "sqlite_engine/access_dialect.h"
#include "data_access/access_errors.h"
#include "sqlite_engine/sqlite_column_value.h"
#include "errors/error_numbers.h"

namespace dadarivo::db {
namespace {

// Leaves a statement of the cache ready for its next use, however the run
// ended; a statement left running would hold the file's lock.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

void bindParameters(sqlite3_stmt* statement, const std::vector<SqlValue>& parameters) {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    if (const auto* number = std::get_if<std::int64_t>(&parameters[i])) {
      sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&parameters[i])) {
      sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
      sqlite3_bind_null(statement, index);
    }
  }
}

}  // namespace

SqliteSession::SqliteSession(sqlite3* db, Text path)
    : db_(db), path_(std::move(path)), statements_(db), tables_(db, path_) {}

SqliteSession::~SqliteSession() {
  if (!db_) return;
  // An unfinished transaction is rolled back, not left to chance.
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  statements_.clear();
  sqlite3_close_v2(db_);
}

void SqliteSession::ensureOpen() const {
  if (!db_) throw failure::objectClosed();
}

void SqliteSession::fail(int code, SqlitePhase phase) {
  errors::ProgramError error = sqliteFailure(db_, code, phase, path_);
  if (level_ > 0 && sqlite3_get_autocommit(db_)) {
    level_ = 0;
    throw errors::ProgramError(error.number(),
                               error.description() + u" The database gave up the open transaction.");
  }
  throw error;
}

void SqliteSession::runNative(const char* sql) {
  ensureOpen();
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(code, SqlitePhase::Run);
}

void SqliteSession::runPrepared(const std::string& sql) {
  ensureOpen();
  int code = SQLITE_OK;
  SqliteStatementCache::Entry* cached = statements_.get(sql, code);
  if (!cached) fail(code, SqlitePhase::Run);
  const ResetOnExit reset(cached->statement);
  code = sqlite3_step(cached->statement);
  if (code != SQLITE_DONE) fail(code, SqlitePhase::Run);
}

void SqliteSession::execute(TextView statement) { run(statement, false); }

QueryResult SqliteSession::query(TextView statement) { return run(statement, true); }

QueryResult SqliteSession::run(TextView statement, bool keepRows) {
  ensureOpen();
  const TranslatedStatement& translated = translate(statement);
  if (translated.isIdentityQuery) {
    QueryResult identity;
    identity.columns = {u"@@IDENTITY"};
    identity.rows.push_back({Value::integer(identity_)});
    return identity;
  }
  if (translated.kind == StatementKind::Definition) forgetSchema();

  int code = SQLITE_OK;
  SqliteStatementCache::Entry* cached = statements_.get(translated.text(), code);
  if (!cached) fail(code, SqlitePhase::Prepare);
  sqlite3_stmt* prepared = cached->statement;
  const ResetOnExit reset(prepared);
  bindParameters(prepared, translated.parameters);

  QueryResult result;
  code = sqlite3_step(prepared);
  // The columns are those of the statement as this first step ran it: when
  // its schema changed since, the step prepared it anew.
  const std::vector<ColumnType>* types = nullptr;
  if (keepRows && (code == SQLITE_ROW || code == SQLITE_DONE)) {
    const ResultColumns& columns = cached->columns.of(prepared);
    result.columns = *columns.names;
    types = &columns.types;
  }
  for (; code == SQLITE_ROW; code = sqlite3_step(prepared)) {
    if (!keepRows) continue;
    std::vector<Value> row;
    row.reserve(types->size());
    for (std::size_t column = 0; column < types->size(); ++column) {
      row.push_back(readColumnValue(prepared, static_cast<int>(column), (*types)[column]));
    }
    result.rows.push_back(std::move(row));
  }
  if (code != SQLITE_DONE) fail(code, SqlitePhase::Run);
  if (translated.insertsAutonumber && sqlite3_changes(db_) > 0) identity_ = sqlite3_last_insert_rowid(db_);
  if (translated.kind == StatementKind::Definition) forgetSchema();
  return result;
}

const TranslatedStatement& SqliteSession::translate(TextView statement) {
  try {
    translateAccessSql(statement, tables_, identity_, plans_, tokens_, translated_);
    return translated_;
  } catch (const errors::ProgramError& error) {
    // A table or column the cache does not know may have been added by
    // another program since it was read: read the schema again, once.
    if (error.number() != errors::number::kSyntaxError || tables_.empty()) throw;
  }
  forgetSchema();
  translateAccessSql(statement, tables_, identity_, plans_, tokens_, translated_);
  return translated_;
}

void SqliteSession::forgetSchema() {
  tables_.clear();
  plans_.clear();
}

std::string SqliteSession::savepointName(int level) const { return "level_" + std::to_string(level); }

void SqliteSession::beginTransaction() {
  ensureOpen();
  if (level_ == 0) {
    runNative("BEGIN IMMEDIATE");
  } else {
    runPrepared("SAVEPOINT " + savepointName(level_ + 1));
  }
  ++level_;
}

void SqliteSession::commitTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::noTransaction();
  if (level_ == 1) {
    runNative("COMMIT");
  } else {
    runPrepared("RELEASE " + savepointName(level_));
  }
  --level_;
}

void SqliteSession::rollbackTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::noTransaction();
  const std::string name = savepointName(level_);
  const std::string undo = level_ == 1 ? "ROLLBACK" : "ROLLBACK TO " + name + "; RELEASE " + name;
  const int code = sqlite3_exec(db_, undo.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    // Whatever the partial undo left behind, undo everything rather than
    // keep writing on top of it.
    errors::ProgramError error = sqliteFailure(db_, code, SqlitePhase::Run, path_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    level_ = 0;
    throw errors::ProgramError(error.number(),
                               error.description() + u" The whole open transaction was rolled back.");
  }
  --level_;
}

std::optional<std::vector<Text>> SqliteSession::tableColumns(TextView table) {
  ensureOpen();
  const TableInfo* info = tables_.findTable(table);
  if (!info) return std::nullopt;
  std::vector<Text> names;
  for (const ColumnInfo& column : info->columns) names.push_back(column.name);
  return names;
}

void SqliteSession::close() {
  ensureOpen();
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  level_ = 0;
  statements_.clear();
  forgetSchema();
  sqlite3* db = db_;
  db_ = nullptr;
  const int code = sqlite3_close(db);
  if (code != SQLITE_OK) {
    errors::ProgramError error = sqliteFailure(db, code, SqlitePhase::Run, path_);
    sqlite3_close_v2(db);  // let SQLite finish the close when it can
    throw error;
  }
}

}  // namespace dadarivo::db
