# What `cmake --install` puts in place besides data/: the program and what it
# loads. Paths follow GNUInstallDirs, so a prefix and DESTDIR work as usual.

# The program.
install(TARGETS dadarivo11 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# --- The window module --------------------------------------------------------
# The program loads its window from a shared module in <libdir>/dadarivo11,
# found relative to the program's own folder (bin/../<libdir>/dadarivo11), the
# same layout as in the build folder. Name the module's target here once it
# exists; until then the window is linked into the program and nothing else
# is installed.
set(DADARIVO_WINDOW_MODULE_TARGET "")
if(DADARIVO_WINDOW_MODULE_TARGET)
  install(TARGETS ${DADARIVO_WINDOW_MODULE_TARGET}
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/${DADARIVO_EXECUTABLE_NAME} NAMELINK_SKIP)
endif()
