#include "data_access/access_errors.h"

#include "errors/error_numbers.h"

namespace dadarivo::db {

Text AsSentence(const Text& text) {
  if (!text.empty() && (text.back() == u'.' || text.back() == u'!' || text.back() == u'?')) return text;
  return text + u".";
}

}  // namespace dadarivo::db

namespace dadarivo::db::failure {

namespace number = errors::number;

errors::ProgramError ObjectClosed() {
  return {number::kObjectClosed, u"Operation is not allowed when the object is closed."};
}

errors::ProgramError ObjectOpen() {
  return {number::kObjectOpen, u"Operation is not allowed when the object is open."};
}

errors::ProgramError NoCurrentRecord() {
  return {number::kNoCurrentRecord,
          u"Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
          u"current record."};
}

errors::ProgramError ItemNotFound() {
  return {number::kItemNotFound,
          u"Item cannot be found in the collection corresponding to the requested name or ordinal."};
}

errors::ProgramError ConnectionUnusable() {
  return {number::kConnectionUnusable,
          u"The connection cannot be used to perform this operation. It is either closed or invalid in this "
          u"context."};
}

errors::ProgramError NoTransaction() { return {number::kIllegalOperation, u"No transaction is active."}; }

errors::ProgramError DataTypeMismatch() {
  return {number::kDataTypeMismatch, u"Data type mismatch in criteria expression."};
}

errors::ProgramError SyntaxError(TextView detail) {
  return {number::kSyntaxError, u"Syntax error in SQL statement: " + Text(detail)};
}

errors::ProgramError DriverError(Text description) { return {number::kDriverError, std::move(description)}; }

errors::ProgramError RowNotInserted(TextView table) {
  return DriverError(u"The row was not inserted into the table '" + Text(table) +
                     u"'. The database skipped it without an error, as a conflict clause or a trigger of the file "
                     u"told it to.");
}

}  // namespace dadarivo::db::failure
