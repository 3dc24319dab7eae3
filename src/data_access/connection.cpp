#include "data_access/connection.h"

#include "data_access/connection_string.h"
#include "data_access/access_errors.h"
#include "data_access/engine.h"

namespace dadarivo::db {

Connection::Connection() = default;

Connection::~Connection() = default;  // the session rolls back and closes itself

template <typename Action>
auto Connection::guarded(Action&& action) {
  try {
    return action();
  } catch (const DiagnosedFailure& failure) {
    errors_.Clear();
    for (const errors::ProgramError& record : failure.records()) errors_.add(record);
    if (failure.records().empty()) errors_.add(failure);
    throw;
  } catch (const errors::ProgramError& error) {
    errors_.Clear();
    errors_.add(error);
    throw;
  }
}

void Connection::Open(const Text& connectionString, const Text& /*userId*/, const Text& password) {
  guarded([&] {
    if (session_) throw failure::ObjectOpen();
    if (!password.empty()) throw failure::DriverError(u"Database passwords are not supported.");
    session_ = OpenEngineSession(ConnectionString::parse(connectionString));
  });
}

void Connection::Close() {
  guarded([&] {
    if (!session_) throw failure::ObjectClosed();
    // The session is gone afterwards even when its close fails.
    const std::unique_ptr<EngineSession> session = std::move(session_);
    session->close();
  });
}

bool Connection::IsOpen() const { return session_ != nullptr; }

void Connection::Execute(const Text& commandText) {
  guarded([&] {
    if (!session_) throw failure::ObjectClosed();
    notifyStatement(commandText);
    session_->execute(commandText);
  });
}

QueryResult Connection::query(const Text& commandText) {
  return guarded([&] {
    if (!session_) throw failure::ConnectionUnusable();
    notifyStatement(commandText);
    return session_->query(commandText);
  });
}

void Connection::BeginTrans() {
  guarded([&] { session().beginTransaction(); });
}

void Connection::CommitTrans() {
  guarded([&] { session().commitTransaction(); });
}

void Connection::RollbackTrans() {
  guarded([&] { session().rollbackTransaction(); });
}

std::optional<TableDescription> Connection::DescribeTable(TextView table) {
  return guarded([&] { return session().describeTable(table); });
}

int Connection::TransactionLevel() const { return session_ ? session_->transactionLevel() : 0; }

EngineSession& Connection::session() {
  if (!session_) throw failure::ObjectClosed();
  return *session_;
}

void Connection::notifyStatement(TextView statement) const {
  if (observer_) observer_(statement);
}

}  // namespace dadarivo::db
