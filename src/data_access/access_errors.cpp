#include "data_access/access_errors.h"

#include "errors/error_numbers.h"

namespace dadarivo::db {

Text asSentence(const Text& text) {
  if (!text.empty() && (text.back() == u'.' || text.back() == u'!' || text.back() == u'?')) return text;
  return text + u".";
}

}  // namespace dadarivo::db

namespace dadarivo::db::failure {

namespace number = errors::number;

errors::ProgramError objectClosed() {
  return {number::kObjectClosed, u"Operation is not allowed when the object is closed."};
}

errors::ProgramError objectOpen() {
  return {number::kObjectOpen, u"Operation is not allowed when the object is open."};
}

errors::ProgramError noCurrentRecord() {
  return {number::kNoCurrentRecord,
          u"Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
          u"current record."};
}

errors::ProgramError itemNotFound() {
  return {number::kItemNotFound,
          u"Item cannot be found in the collection corresponding to the requested name or ordinal."};
}

errors::ProgramError connectionUnusable() {
  return {number::kConnectionUnusable,
          u"The connection cannot be used to perform this operation. It is either closed or invalid in this "
          u"context."};
}

errors::ProgramError noTransaction() { return {number::kIllegalOperation, u"No transaction is active."}; }

errors::ProgramError dataTypeMismatch() {
  return {number::kDataTypeMismatch, u"Data type mismatch in criteria expression."};
}

errors::ProgramError syntaxError(TextView detail) {
  return {number::kSyntaxError, u"Syntax error in SQL statement: " + Text(detail)};
}

errors::ProgramError driverError(Text description) { return {number::kDriverError, std::move(description)}; }

errors::ProgramError rowNotInserted(TextView table) {
  return driverError(u"The row was not inserted into the table '" + Text(table) +
                     u"'. The database skipped it without an error, as a conflict clause or a trigger of the file "
                     u"told it to.");
}

}  // namespace dadarivo::db::failure
