#include "data_access/recordset.h"

#include "data_access/ascii_case.h"
#include "data_access/connection.h"
#include "data_access/access_errors.h"
#include "data_access/engine.h"

namespace dadarivo::db {

const Text& Field::name() const { return owner_->columnName(column_); }

const Value& Field::value() const { return owner_->currentValue(column_); }

void Recordset::Open(CommandOptions /*options*/) {
  if (open_) throw failure::ObjectOpen();
  if (!connection_ || !connection_->IsOpen()) throw failure::ConnectionUnusable();
  if (source_.empty()) throw failure::SyntaxError(u"the record set has no source.");
  // A client cursor: every row is fetched now. The cursor and lock types
  // only matter for a server cursor; the layer has no other.
  QueryResult result = connection_->query(source_);
  columns_ = std::move(result.columns);
  rows_ = std::move(result.rows);
  position_ = 0;
  open_ = true;
}

void Recordset::Open(const Text& source, Connection& connection, CursorType cursorType, LockType lockType,
                     CommandOptions options) {
  if (open_) throw failure::ObjectOpen();
  SetSource(source);
  SetActiveConnection(connection);
  if (cursorType != CursorType::Unspecified) SetCursorType(cursorType);
  if (lockType != LockType::Unspecified) SetLockType(lockType);
  Open(options);
}

void Recordset::Close() {
  if (!open_) throw failure::ObjectClosed();
  open_ = false;
  columns_.clear();
  rows_.clear();
  position_ = 0;
}

bool Recordset::IsEOF() const {
  if (!open_) throw failure::ObjectClosed();
  return position_ >= rows_.size();
}

void Recordset::MoveNext() {
  if (IsEOF()) throw failure::NoCurrentRecord();
  ++position_;
}

Field Recordset::Fields(TextView name) const {
  if (!open_) throw failure::ObjectClosed();
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    if (EqualsIgnoringCase(columns_[column], name)) return Field(*this, column);
  }
  throw failure::ItemNotFound();
}

Field Recordset::Fields(std::size_t index) const {
  if (!open_) throw failure::ObjectClosed();
  if (index >= columns_.size()) throw failure::ItemNotFound();
  return Field(*this, index);
}

std::size_t Recordset::FieldCount() const {
  if (!open_) throw failure::ObjectClosed();
  return columns_.size();
}

const Text& Recordset::columnName(std::size_t column) const {
  if (!open_) throw failure::ObjectClosed();
  return columns_.at(column);
}

const Value& Recordset::currentValue(std::size_t column) const {
  if (IsEOF()) throw failure::NoCurrentRecord();
  return rows_[position_].at(column);
}

}  // namespace dadarivo::db
