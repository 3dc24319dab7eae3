// Every test program runs with the engines the program itself installs.
#include <gtest/gtest.h>

#include "engines/installed_engines.h"

int main(int argc, char** argv) {
  dadarivo::engines::InstallEngines();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
