#include "odbc_engine/odbc_handle.h"

#include "data_access/access_errors.h"
#include "odbc_engine/odbc_diagnostics.h"

namespace dadarivo::db::odbc {

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
  const SQLRETURN result = SQLAllocHandle(type, parent, &handle_);
  if (!SQL_SUCCEEDED(result)) {
    handle_ = SQL_NULL_HANDLE;
    if (parent == SQL_NULL_HANDLE) throw failure::DriverError(u"The ODBC driver manager could not be started.");
    const SQLSMALLINT parentType = type == SQL_HANDLE_DBC ? SQL_HANDLE_ENV : SQL_HANDLE_DBC;
    throw DiagnosticsOf(parentType, parent, u"The ODBC driver manager refused a handle.");
  }
}

Handle& Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    reset();
    type_ = other.type_;
    handle_ = other.handle_;
    other.handle_ = SQL_NULL_HANDLE;
  }
  return *this;
}

void Handle::reset() {
  if (handle_ != SQL_NULL_HANDLE) SQLFreeHandle(type_, handle_);
  handle_ = SQL_NULL_HANDLE;
}

}  // namespace dadarivo::db::odbc
