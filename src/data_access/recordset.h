#pragma once

#include <cstddef>
#include <vector>

#include "common/text.h"
#include "data_access/value.h"

namespace dadarivo::db {

class Connection;

enum class CursorLocation { Server = 2, Client = 3 };
enum class CursorType { Unspecified = -1, ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };
enum class LockType { Unspecified = -1, ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };
enum class CommandOptions { Unspecified = -1, Text = 1 };

class Recordset;

// One column of a record set; its value is read from the current row.
class Field {
 public:
  Field(const Recordset& owner, std::size_t column) : owner_(&owner), column_(column) {}
  const Text& name() const;
  // Throws "no current record" when the record set is at its end.
  const Value& value() const;

 private:
  const Recordset* owner_;
  std::size_t column_;
};

// The rows of one query, fetched in full when it opens (a client cursor),
// walked with IsEOF and MoveNext. Fields are found by name without regard to
// case, or by position from 0.
class Recordset {
 public:
  void SetCursorLocation(CursorLocation location) { cursorLocation_ = location; }
  void SetCursorType(CursorType type) { cursorType_ = type; }
  void SetLockType(LockType type) { lockType_ = type; }
  void SetSource(const Text& source) { source_ = source; }
  void SetActiveConnection(Connection& connection) { connection_ = &connection; }

  // Opens the query set beforehand with SetSource and SetActiveConnection.
  void Open(CommandOptions options = CommandOptions::Unspecified);
  void Open(const Text& source, Connection& connection, CursorType cursorType = CursorType::Unspecified,
            LockType lockType = LockType::Unspecified, CommandOptions options = CommandOptions::Unspecified);
  void Close();
  bool IsOpen() const { return open_; }

  bool IsEOF() const;
  void MoveNext();

  Field Fields(TextView name) const;
  Field Fields(std::size_t index) const;
  std::size_t FieldCount() const;

  // For Field.
  const Text& columnName(std::size_t column) const;
  const Value& currentValue(std::size_t column) const;

 private:
  CursorLocation cursorLocation_ = CursorLocation::Server;
  CursorType cursorType_ = CursorType::ForwardOnly;
  LockType lockType_ = LockType::ReadOnly;
  Text source_;
  Connection* connection_ = nullptr;
  bool open_ = false;
  std::vector<Text> columns_;
  std::vector<std::vector<Value>> rows_;
  std::size_t position_ = 0;
};

}  // namespace dadarivo::db
