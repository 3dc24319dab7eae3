#include "sqlite_engine/sqlite_session.h"

#include "data_access/access_errors.h"
#include "errors/error_numbers.h"
#include "access_translation/access_dialect.h"
#include "access_translation/column_type.h"
#include "sqlite_engine/sqlite_column_value.h"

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
  return comparableDateText(view(leftBytes, left)).compare(comparableDateText(view(rightBytes, right)));
}

ColumnType declaredType(sqlite3_stmt* statement, int column) {
  const auto* declared = static_cast<const char16_t*>(sqlite3_column_decltype16(statement, column));
  return columnTypeFromDeclaration(declared ? TextView(declared) : TextView());
}

}  // namespace

SqliteSession::SqliteSession(SqliteDatabase db, Text path)
    : db_(std::move(db)), path_(std::move(path)), statements_(db_.get()), tables_(db_.get(), path_) {
  const std::string collation = toUtf8(kDateCollation);
  sqlite3_create_collation_v2(db_.get(), collation.c_str(), SQLITE_UTF16, nullptr, compareAsDates, nullptr);
}

SqliteSession::~SqliteSession() {
  // An unfinished transaction is rolled back, not left to chance.
  if (db_ && !sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  statements_.clear();  // before the connection they belong to
}

void SqliteSession::ensureOpen() const {
  if (!db_) throw failure::objectClosed();
}

void SqliteSession::fail(int code, SqlitePhase phase) {
  errors::ProgramError error = sqliteFailure(db_.get(), code, phase, path_);
  if (level_ > 0 && sqlite3_get_autocommit(db_.get())) {
    level_ = 0;
    throw errors::ProgramError(error.number(),
                               asSentence(error.description()) + u" The database gave up the open transaction.");
  }
  throw error;
}

void SqliteSession::runNative(const char* sql) {
  ensureOpen();
  const int code = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(code, SqlitePhase::Run);
}

bool SqliteSession::isReadOnly() const { return sqlite3_db_readonly(db_.get(), "main") == 1; }

void SqliteSession::execute(TextView statement) { run(statement, false); }

QueryResult SqliteSession::query(TextView statement) { return run(statement, true); }

QueryResult SqliteSession::run(TextView statement, bool keepRows) {
  ensureOpen();
  const TranslatedStatement translated = translate(statement);
  if (translated.isIdentityQuery) return QueryResult{{u"@@IDENTITY"}, {{Value::integer(identity_)}}};
  if (translated.kind == StatementKind::Definition) tables_.clear();

  int code = SQLITE_OK;
  sqlite3_stmt* prepared = statements_.get(translated.sql, code);
  if (!prepared) fail(code, SqlitePhase::Prepare);
  const ResetStatementOnExit reset(prepared);
  bindParameters(prepared, translated.parameters);

  QueryResult result;
  std::vector<ColumnType> types;
  code = sqlite3_step(prepared);
  // The columns are read after the first step: a schema changed by another
  // program shows only then, when the step prepares the statement anew.
  if (keepRows && (code == SQLITE_ROW || code == SQLITE_DONE)) {
    const int count = sqlite3_column_count(prepared);
    for (int column = 0; column < count; ++column) {
      result.columns.push_back(columnName(prepared, column));
      types.push_back(declaredType(prepared, column));
    }
  }
  for (; code == SQLITE_ROW; code = sqlite3_step(prepared)) {
    if (!keepRows) continue;
    std::vector<Value> row;
    for (std::size_t column = 0; column < types.size(); ++column) {
      row.push_back(readColumnValue(prepared, static_cast<int>(column), types[column]));
    }
    result.rows.push_back(std::move(row));
  }
  if (code != SQLITE_DONE) fail(code, SqlitePhase::Run);
  if (translated.insertsRowInto && sqlite3_changes(db_.get()) == 0) {
    // A conflict clause or a trigger may make SQLite skip a row without an
    // error; the caller counts on the row (and on @@IDENTITY naming it).
    throw failure::rowNotInserted(*translated.insertsRowInto);
  }
  if (translated.insertsAutonumber && sqlite3_changes(db_.get()) > 0) {
    identity_ = sqlite3_last_insert_rowid(db_.get());
  }
  if (translated.kind == StatementKind::Definition) tables_.clear();
  return result;
}

TranslatedStatement SqliteSession::translate(TextView statement) {
  try {
    return translateAccessSql(statement, tables_, identity_);
  } catch (const errors::ProgramError& error) {
    // A table or column the cache does not know may have been added by
    // another program since it was read: read the schema again, once.
    if (error.number() != errors::number::kSyntaxError || tables_.empty()) throw;
  }
  tables_.clear();
  return translateAccessSql(statement, tables_, identity_);
}

void SqliteSession::beginTransaction() {
  ensureOpen();
  if (level_ == 0) {
    runNative("BEGIN IMMEDIATE");
  } else {
    runNative(("SAVEPOINT level_" + std::to_string(level_ + 1)).c_str());
  }
  ++level_;
}

void SqliteSession::commitTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::noTransaction();
  if (level_ == 1) {
    runNative("COMMIT");
  } else {
    runNative(("RELEASE level_" + std::to_string(level_)).c_str());
  }
  --level_;
}

void SqliteSession::rollbackTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::noTransaction();
  const std::string name = "level_" + std::to_string(level_);
  const std::string undo = level_ == 1 ? "ROLLBACK" : "ROLLBACK TO " + name + "; RELEASE " + name;
  const int code = sqlite3_exec(db_.get(), undo.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    // Whatever the partial undo left behind, undo everything rather than
    // keep writing on top of it.
    errors::ProgramError error = sqliteFailure(db_.get(), code, SqlitePhase::Run, path_);
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    level_ = 0;
    throw errors::ProgramError(error.number(),
                               asSentence(error.description()) + u" The whole open transaction was rolled back.");
  }
  --level_;
}

std::optional<TableDescription> SqliteSession::describeTable(TextView table) {
  ensureOpen();
  const TableInfo* info = tables_.findTable(table);
  if (!info) return std::nullopt;
  TableDescription description;
  description.isView = info->isView;
  for (std::size_t i = 0; i < info->columns.size(); ++i) {
    const ColumnInfo& column = info->columns[i];
    description.columns.push_back({column.name, column.declaredType, column.type.kind, info->autonumberColumn == i});
  }
  return description;
}

void SqliteSession::close() {
  ensureOpen();
  if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  level_ = 0;
  tables_.clear();
  statements_.clear();
  // Every statement is finalised by now, so the close can only fail on
  // the file itself. The session is closed either way.
  const int code = sqlite3_close(db_.get());
  if (code == SQLITE_OK) {
    static_cast<void>(db_.release());
    return;
  }
  errors::ProgramError error = sqliteFailure(db_.get(), code, SqlitePhase::Run, path_);
  db_.reset();  // SQLite finishes the close once it can
  throw error;
}

}  // namespace dadarivo::db
