#pragma once

#include "common/text.h"
#include "data_access/access_errors.h"
#include "odbc_engine/odbc_api.h"

namespace dadarivo::db::odbc {

// The diagnostic records of `handle`, each as "<driver's text> (SQLSTATE
// <state>, driver error <native number>)". The failure thrown reads
// `context`, a blank and the first record.
DiagnosedFailure DiagnosticsOf(SQLSMALLINT handleType, SQLHANDLE handle, TextView context);

}  // namespace dadarivo::db::odbc
