# What `cmake --install` puts in place besides data/: the program and what it
# loads. Paths follow GNUInstallDirs, so a prefix and DESTDIR work as usual.

# The program. It links no Qt and no library of this build, so it needs no
# RPATH: CMake drops the build tree's on install.
install(TARGETS dadarivo11 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The window module. The program finds it relative to its own folder
# (bin/../<libdir>/dadarivo11), the same layout as in the build folder, not
# through an RPATH; the module's Qt libraries come from the system's folders.
set(DADARIVO_WINDOW_MODULE_TARGET dadarivo11_window)
install(TARGETS ${DADARIVO_WINDOW_MODULE_TARGET}
        LIBRARY DESTINATION ${DADARIVO_MODULE_DIR} NAMELINK_SKIP)

# The publishing module (--publish), beside it and found the same way.
install(TARGETS dadarivo11_publish LIBRARY DESTINATION ${DADARIVO_MODULE_DIR} NAMELINK_SKIP)
