#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need
# (the release build, the window, the console commands). The tests need more:
# tools/install-test-deps.sh installs those too. Extra package names given as
# arguments are installed along with these.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  # The window (Qt 6 with its SVG module; Qt's OpenGL headers) and a font
  # for its texts.
  qt6-base-dev qt6-svg-dev libgl-dev libxcb1-dev fonts-dejavu-core
  # The embedded SQLite engine and the ODBC engine.
  libsqlite3-dev unixodbc-dev
  # --publish's module: HTTP (libcurl with OpenSSL), the servers' XML
  # answers, the events on the server, the digest of each (OpenSSL's
  # libcrypto).
  libcurl4-openssl-dev libxml2-dev libical-dev libssl-dev
  # The build-time generator of the Hebrew dates and season moments.
  libhdate-dev libnova-dev
  # The time zones' rules (/usr/share/zoneinfo), read for --time-zone, and
  # read at build time for the Windows program.
  tzdata
  "$@"
)

run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ "${#missing[@]}" -gt 0 ]; then
  run_as_root apt-get update
  run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
