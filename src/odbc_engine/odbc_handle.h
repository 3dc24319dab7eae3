#pragma once

#include "odbc_engine/odbc_api.h"

namespace dadarivo::db::odbc {

// One ODBC handle, freed with its owner.
class Handle {
 public:
  Handle() = default;
  // Allocates a handle of `type` under `parent`; throws a driver error when
  // the driver manager refuses.
  Handle(SQLSMALLINT type, SQLHANDLE parent);
  ~Handle() { reset(); }
  Handle(Handle&& other) noexcept : type_(other.type_), handle_(other.handle_) { other.handle_ = SQL_NULL_HANDLE; }
  Handle& operator=(Handle&& other) noexcept;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  SQLHANDLE get() const { return handle_; }
  SQLSMALLINT type() const { return type_; }
  explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }
  void reset();

 private:
  SQLSMALLINT type_ = SQL_HANDLE_ENV;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

}  // namespace dadarivo::db::odbc
