// Every test program runs with the engines the program itself installs.
#include <gtest/gtest.h>

#include "sqlite_engine/sqlite_engine.h"

int main(int argc, char** argv) {
  dadarivo::db::installSqliteEngine();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
