#pragma once

#include "data_access/connection.h"

namespace dadarivo::db {

// One transaction level on a connection: begun when the guard is made and
// rolled back when the guard goes without having been committed. Levels
// nest, so the guard serves the outermost transaction as well as a
// savepoint inside it (see SavepointGuard).
class TransactionGuard {
 public:
  explicit TransactionGuard(Connection& connection)
      : connection_(connection), level_(connection.TransactionLevel() + 1) {
    connection_.BeginTrans();
  }
  // Never throws: a failing rollback leaves the connection to undo its
  // whole transaction, and the failure being handled is the one to report.
  ~TransactionGuard() {
    if (!isOpen()) return;
    try {
      connection_.RollbackTrans();
    } catch (...) {
    }
  }
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;

  // Keeps what was written at this level. When the commit fails, the level
  // is still rolled back when the guard goes.
  void commit() {
    if (!isOpen()) return;
    connection_.CommitTrans();
  }

  // False once committed, or once the database gave the level up itself
  // (after a failure that was reported then): nothing is left to keep.
  bool isOpen() const { return connection_.IsOpen() && connection_.TransactionLevel() >= level_; }

 private:
  Connection& connection_;
  int level_;
};

// A nested level inside a transaction: what is written under it stands or
// falls together, while the outer transaction keeps what came before.
using SavepointGuard = TransactionGuard;

}  // namespace dadarivo::db
