# The Windows program's installer, built by NSIS (Debian package nsis) on
# request, not with every build:
#   cmake --build build/windows --target dadarivo11_installer
# gives build/windows/dadarivo11-setup-<version>.exe. Without makensis the
# target says what is missing and fails.

# Add/Remove Programs shows this as the publisher.
set(DADARIVO_PACKAGE_PUBLISHER "${DADARIVO_PRODUCT_NAME} developers"
    CACHE STRING "The publisher the Windows installer names in Add/Remove Programs")
set(DADARIVO_INSTALLER_ICON ${PROJECT_SOURCE_DIR}/src/windows_resources/calendar_page.ico)

set(installer_script ${PROJECT_BINARY_DIR}/${DADARIVO_EXECUTABLE_NAME}.nsi)
set(installer ${PROJECT_BINARY_DIR}/${DADARIVO_EXECUTABLE_NAME}-setup-${DADARIVO_VERSION_TEXT}.exe)
configure_file(${PROJECT_SOURCE_DIR}/data/windows/dadarivo11.nsi.in ${installer_script} @ONLY)

find_program(DADARIVO_MAKENSIS makensis)
if(DADARIVO_MAKENSIS)
  add_custom_command(
    OUTPUT ${installer}
    COMMAND ${DADARIVO_MAKENSIS} -V2 -WX -NOCD "-DPROGRAM=$<TARGET_FILE:dadarivo11>" "-DOUTFILE=${installer}"
            ${installer_script}
    DEPENDS dadarivo11 ${installer_script} ${DADARIVO_INSTALLER_ICON}
    COMMENT "Building the installer ${DADARIVO_EXECUTABLE_NAME}-setup-${DADARIVO_VERSION_TEXT}.exe"
    VERBATIM)
  add_custom_target(dadarivo11_installer DEPENDS ${installer})
else()
  message(STATUS "makensis not found: the installer (target dadarivo11_installer) needs Debian's nsis")
  add_custom_target(dadarivo11_installer
    COMMAND ${CMAKE_COMMAND} -E echo "makensis not found: install Debian's nsis (tools/install-deps.sh) and configure again"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
