#!/usr/bin/env bash
# Installs every Debian package that building, running and testing needs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core
  libsqlite3-dev sqlite3 unixodbc-dev
  libgtest-dev libgmock-dev
  strace clang-format python3
  libhdate-dev libnova-dev hebcal python3-ephem
  # Outside facts for the tests: US holidays and Easter from Python, and a
  # clock stopped at a chosen instant for the error log's local time.
  python3-holidays python3-dateutil libfaketime
  libical-dev calcurse python3-icalendar
  # Readers and a subscriber of the exported calendar (khal, vdirsyncer), and
  # the locale sources for an export under a non-UTF-8 locale (localedef).
  khal vdirsyncer locales
  # The Windows program: the cross compiler, GoogleTest's sources for it,
  # Wine to run it, the SQLite3 ODBC driver it reaches under Wine (and the
  # native ODBC tests), and Xvfb, xdotool and ImageMagick to drive and
  # photograph its window.
  g++-mingw-w64-x86-64-posix googletest
  wine wine64 unixodbc libsqliteodbc
  xvfb xdotool imagemagick
  # Checking what is installed and packaged: the desktop entry, the
  # metainfo, the man page; dpkg-shlibdeps for the package's dependencies.
  desktop-file-utils appstream groff-base dpkg-dev file
)

run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

# node and npm, for Mozilla's ical.js (tools/install-icaljs.sh), from Debian
# unless another node is installed already.
command -v npm >/dev/null || missing+=(nodejs npm)

if [ "${#missing[@]}" -gt 0 ]; then
  run_as_root apt-get update
  run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
