#include "odbc_engine/odbc_diagnostics.h"

#include <algorithm>
#include <vector>

#include "errors/error_numbers.h"

namespace dadarivo::db::odbc {

DiagnosedFailure DiagnosticsOf(SQLSMALLINT handleType, SQLHANDLE handle, TextView context) {
  std::vector<errors::ProgramError> records;
  for (SQLSMALLINT record = 1; handle != SQL_NULL_HANDLE; ++record) {
    SQLWCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(handleType, handle, record, state, &nativeError, nullptr, 0, &length))) break;
    std::vector<SQLWCHAR> message(static_cast<std::size_t>(length) + 1);
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(handleType, handle, record, state, &nativeError, message.data(),
                                      static_cast<SQLSMALLINT>(message.size()), &length))) {
      break;
    }
    Text text = FromWide(message.data(), std::min<std::size_t>(static_cast<std::size_t>(length), message.size() - 1));
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    text += u" (SQLSTATE " + FromWide(state, 5) + u", driver error " + DecimalText(nativeError) + u")";
    records.emplace_back(errors::number::kDriverError, std::move(text));
  }

  Text summary(context);
  if (records.empty()) {
    summary +=
        summary.empty() ? u"The ODBC driver failed and said nothing about it." : u" The driver said nothing more.";
  } else {
    if (!summary.empty()) summary += u' ';
    summary += records.front().description();
  }
  return DiagnosedFailure(errors::ProgramError(errors::number::kDriverError, std::move(summary)), std::move(records));
}

}  // namespace dadarivo::db::odbc
