#pragma once

// The platform's ODBC: odbc32 on Windows, unixODBC elsewhere. Both use
// 16-bit SQLWCHAR, the program's own code unit.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <cstring>

#include "common/text.h"

namespace dadarivo::db::odbc {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC must use 16-bit wide characters");

// A text as ODBC's wide functions take it (not NUL-terminated: pass its size).
inline SQLWCHAR* wide(const Text& text) { return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.data())); }

inline Text FromWide(const SQLWCHAR* text, std::size_t units) {
  Text result(units, u'\0');
  std::memcpy(result.data(), text, units * sizeof(char16_t));
  return result;
}

}  // namespace dadarivo::db::odbc
