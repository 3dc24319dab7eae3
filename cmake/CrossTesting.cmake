# Tests of a cross build: GoogleTest compiled from Debian's googletest
# sources with the cross compiler, and every test program run through Wine
# in a prefix of its own inside the build folder.
set(DADARIVO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build for the target")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${DADARIVO_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# It names its targets GTest::gtest and GTest::gtest_main itself.

if(WIN32)
  set(DADARIVO_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine-run.sh ${DADARIVO_WINE_PREFIX})
  # The prefix is made once before the first test and its server stopped
  # after the last, so no Wine process outlives the test run.
  add_test(NAME wine_prefix_start COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-run.sh ${DADARIVO_WINE_PREFIX} --boot)
  add_test(NAME wine_prefix_stop COMMAND ${PROJECT_SOURCE_DIR}/tools/wine-run.sh ${DADARIVO_WINE_PREFIX} --stop)
  set_tests_properties(wine_prefix_start PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)
  set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix)
  set(DADARIVO_TEST_FIXTURES wine_prefix)
endif()
