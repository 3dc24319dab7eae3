#!/usr/bin/env bash
# Installs what building and running need (tools/install-deps.sh) and what
# only the tests, the checks and the benchmark need.
set -euo pipefail

test_packages=(
  # GoogleTest for the native tests; the formatting check; Python for the
  # oracles, the checks and the benchmark; strace for the installed-program
  # check; the sqlite3 shell for the checks and the benchmark.
  libgtest-dev libgmock-dev clang-format python3 strace sqlite3
  # Outside oracles: the Hebrew calendar, the ephemeris, iCalendar readers
  # (libical, Python's icalendar, calcurse).
  hebcal python3-ephem libical-dev python3-icalendar calcurse
  # Readers and a subscriber of the exported calendar (khal, vdirsyncer), and
  # the locale sources for an export under a non-UTF-8 locale (localedef).
  khal vdirsyncer locales
  # US holidays and Easter from Python; a clock stopped or set at a chosen
  # instant (the error log's local time, the menu entry's church year).
  python3-holidays python3-dateutil libfaketime faketime
  # Publishing to calendar servers: Radicale and Xandikos to publish into;
  # vobject, with which Radicale stores events (the client's tests write
  # events again with it); python3-caldav to read back what the servers
  # hold; openssl to make the tests' certificate authority; git to read
  # Xandikos' history.
  radicale xandikos python3-vobject python3-caldav openssl git
  # The Windows program: the cross compiler, GoogleTest's sources for it,
  # Wine to run it, the SQLite3 ODBC driver it reaches under Wine (and the
  # native ODBC tests), Xvfb, xdotool and ImageMagick to drive and
  # photograph its window, NSIS to build its installer and lnkinfo to read
  # the Start-menu shortcut the installer makes.
  g++-mingw-w64-x86-64-posix googletest
  wine wine64 unixodbc libsqliteodbc
  xvfb xdotool imagemagick
  nsis liblnk-utils
  # Checking what is installed and packaged: the desktop entry, the
  # metainfo, the man page; dpkg-shlibdeps for the package's dependencies.
  desktop-file-utils appstream groff-base dpkg-dev file
)

# node and npm, for Mozilla's ical.js (tools/install-icaljs.sh), from Debian
# unless another node is installed already.
command -v npm >/dev/null || test_packages+=(nodejs npm)

exec "$(dirname "$0")/install-deps.sh" "${test_packages[@]}"
