#include "access_translation/sqlite_dialect_session.h"

#include "data_access/access_errors.h"
#include "data_access/ascii_case.h"
#include "errors/error_numbers.h"

namespace dadarivo::db {
namespace {

Text savepointName(int level) { return u"level_" + DecimalText(level); }

}  // namespace

void SqliteDialectSession::ensureOpen() const {
  if (!isOpen()) throw failure::ObjectClosed();
}

template <typename Action>
auto SqliteDialectSession::onEngine(Action&& action) {
  try {
    return action();
  } catch (const errors::ProgramError& error) {
    if (level_ == 0 || transactionStillOpen()) throw;
    level_ = 0;
    throw errors::ProgramError(error.number(),
                               AsSentence(error.description()) + u" The database gave up the open transaction.");
  }
}

void SqliteDialectSession::execute(TextView statement) { run(statement, false); }

QueryResult SqliteDialectSession::query(TextView statement) { return run(statement, true); }

QueryResult SqliteDialectSession::run(TextView statement, bool keepRows) {
  ensureOpen();
  const TranslatedStatement translated = translate(statement);
  if (translated.isIdentityQuery) return QueryResult{{u"@@IDENTITY"}, {{Value::integer(identity_)}}};

  const bool definition = translated.kind == StatementKind::Definition;
  if (definition) tables_.clear();
  EngineRun ran = onEngine([&] { return runTranslated(translated, keepRows); });
  if (definition) tables_.clear();
  if (translated.insertsRowInto && ran.rowsChanged == 0) {
    // A conflict clause or a trigger may make the database skip a row
    // without an error; the caller counts on the row (and on @@IDENTITY
    // naming it).
    throw failure::RowNotInserted(*translated.insertsRowInto);
  }
  if (translated.insertsAutonumber && ran.rowsChanged != 0) {
    identity_ = onEngine([&] { return lastInsertedRowid(); });
  }
  return std::move(ran.result);
}

TranslatedStatement SqliteDialectSession::translate(TextView statement) {
  try {
    return TranslateAccessSql(statement, *this, identity_);
  } catch (const errors::ProgramError& error) {
    // A table or column the session does not know may have been added by
    // another program since it was read: read the schema again, once.
    if (error.number() != errors::number::kSyntaxError || tables_.empty()) throw;
  }
  tables_.clear();
  return TranslateAccessSql(statement, *this, identity_);
}

const TableInfo* SqliteDialectSession::findTable(TextView tableName) {
  const Text key = AsciiUppercase(tableName);
  if (const auto found = tables_.find(key); found != tables_.end()) return &found->second;
  std::optional<TableInfo> table = onEngine([&] { return readTable(tableName); });
  if (!table) return nullptr;
  return &tables_.emplace(key, std::move(*table)).first->second;
}

std::optional<TableDescription> SqliteDialectSession::describeTable(TextView table) {
  ensureOpen();
  const TableInfo* info = findTable(table);
  if (!info) return std::nullopt;
  return info->description();
}

void SqliteDialectSession::checkIsSqliteFile() {
  ensureOpen();
  runStatement(u"SELECT count(*) FROM sqlite_master");
}

void SqliteDialectSession::checkWriteLock() {
  ensureOpen();
  runStatement(u"BEGIN IMMEDIATE");
  runStatement(u"ROLLBACK");
}

void SqliteDialectSession::beginTransaction() {
  ensureOpen();
  onEngine([&] { runStatement(level_ == 0 ? Text(u"BEGIN IMMEDIATE") : u"SAVEPOINT " + savepointName(level_ + 1)); });
  ++level_;
}

void SqliteDialectSession::commitTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::NoTransaction();
  onEngine([&] { runStatement(level_ == 1 ? Text(u"COMMIT") : u"RELEASE " + savepointName(level_)); });
  --level_;
}

void SqliteDialectSession::rollbackTransaction() {
  ensureOpen();
  if (level_ == 0) throw failure::NoTransaction();
  try {
    if (level_ == 1) {
      runStatement(u"ROLLBACK");
    } else {
      runStatement(u"ROLLBACK TO " + savepointName(level_));
      runStatement(u"RELEASE " + savepointName(level_));
    }
  } catch (const errors::ProgramError& error) {
    // Whatever the partial undo left behind, undo everything rather than
    // keep writing on top of it.
    abandonTransaction();
    level_ = 0;
    throw errors::ProgramError(error.number(),
                               AsSentence(error.description()) + u" The whole open transaction was rolled back.");
  }
  --level_;
}

void SqliteDialectSession::abandonTransaction() noexcept {
  if (level_ == 0) return;
  level_ = 0;
  try {
    if (transactionStillOpen()) runStatement(u"ROLLBACK");
  } catch (...) {
    // The engine finishes the undo when it closes.
  }
}

void SqliteDialectSession::close() {
  ensureOpen();
  abandonTransaction();
  tables_.clear();
  closeEngine();
}

}  // namespace dadarivo::db
