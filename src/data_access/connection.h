#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/text.h"
#include "data_access/table_description.h"
#include "errors/program_error.h"

namespace dadarivo::db {

class EngineSession;
struct QueryResult;

// Called with each statement text a connection runs, before it runs.
using StatementObserver = std::function<void(TextView statement)>;

// The errors the last failing operation of a connection left behind.
class ErrorCollection {
 public:
  void Clear() { errors_.clear(); }
  std::size_t Count() const { return errors_.size(); }
  const errors::ProgramError& Item(std::size_t index) const { return errors_.at(index); }
  void add(errors::ProgramError error) { errors_.push_back(std::move(error)); }

 private:
  std::vector<errors::ProgramError> errors_;
};

// A connection to a calendar database, opened with an ODBC-style connection
// string ("Driver={...};Dbq=<file>;Uid=admin;Pwd="). Every failure throws
// errors::ProgramError and is also added to Errors().
class Connection {
 public:
  Connection();
  ~Connection();  // closes an open connection, rolling back an unfinished transaction
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Open(const Text& connectionString, const Text& userId = Text(), const Text& password = Text());
  void Close();
  bool IsOpen() const;

  // Runs a statement that returns no rows.
  void Execute(const Text& commandText);

  ErrorCollection& Errors() { return errors_; }

  // Transactions nest: each begin opens a level that its commit keeps and
  // its rollback undoes, leaving the outer levels as they were.
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  int TransactionLevel() const;

  // A table's columns and their kinds, or nothing when the database has no
  // such table (what ADO's OpenSchema lists for it).
  std::optional<TableDescription> DescribeTable(TextView table);

  void SetStatementObserver(StatementObserver observer) { observer_ = std::move(observer); }

  // Runs a query for a record set: tells the observer, runs it, and adds a
  // failure to Errors() before throwing it.
  QueryResult query(const Text& commandText);

 private:
  // Runs `action` on the open session; a failure replaces the errors of the
  // last failing operation in Errors() and is thrown on.
  template <typename Action>
  auto guarded(Action&& action);
  EngineSession& session();
  void notifyStatement(TextView statement) const;

  std::unique_ptr<EngineSession> session_;
  ErrorCollection errors_;
  StatementObserver observer_;
};

}  // namespace dadarivo::db
