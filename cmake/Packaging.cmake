# The Debian package, built by CPack from what `cmake --install` puts in place:
#   cpack --config build/<preset>/CPackConfig.cmake -B <folder>
# One package holds the program, its window module, the menu entry, icons,
# metainfo and man page. Its dependencies are those of the files it holds, as
# dpkg-shlibdeps reads them: the window module's Qt libraries and the
# publishing module's libcurl, libxml2 and libical among them.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME ${DADARIVO_EXECUTABLE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${DADARIVO_PRODUCT_NAME}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${DADARIVO_EXECUTABLE_NAME})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(DADARIVO_PACKAGE_MAINTAINER "${DADARIVO_PRODUCT_NAME} developers <dadarivo11@localhost>"
    CACHE STRING "The Debian package's Maintainer field")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DADARIVO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The synopsis, then the long text (CPack indents its lines).
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${DADARIVO_FILE_DESCRIPTION} of the ${DADARIVO_PRODUCT_NAME}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Writes the church year 2011 into the calendar's database: every day gets
its liturgical colour and note, every observance becomes an all-day event.
.
A one-window wizard (Qt 6 Widgets) does the update from the desktop menu;
the command-line commands (--update, --create-database) do the same without
a window. The program itself links no Qt: the window is a module of its own,
loaded only when the wizard opens, so the commands load no Qt library. The
package still depends on Qt 6, for the window.
.
--publish writes the church year into a calendar on a CalDAV server, from a
module of its own (libcurl, libxml2, libical), loaded only for it.")

include(CPack)
