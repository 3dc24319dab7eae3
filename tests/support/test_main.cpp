// Every test program runs with the engines the program itself installs.
#include <gtest/gtest.h>

#include "odbc_engine/odbc_engine.h"
#ifndef _WIN32
#include "sqlite_engine/sqlite_engine.h"
#endif

int main(int argc, char** argv) {
#ifndef _WIN32
  dadarivo::db::installSqliteEngine();
#endif
  dadarivo::db::installOdbcEngine();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
