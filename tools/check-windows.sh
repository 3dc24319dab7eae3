#!/usr/bin/env bash
# Builds the Windows program with mingw-w64 and runs its tests under Wine
# (own prefix and ODBC settings inside build/windows, nothing under /etc or
# the home folder touched), then its update and its iCalendar export from
# the command line and its window on a virtual screen. Prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$(date +%s)
cmake --workflow --preset windows

# The native program is the checks' oracle; CI has built it already.
oracle=${DADARIVO_ORACLE:-build/ci/bin/dadarivo11}
if [ ! -x "$oracle" ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci --target dadarivo11
fi
DADARIVO_ORACLE=$(realpath "$oracle")
export DADARIVO_ORACLE

tools/windows/update-checks.sh
tools/windows/export-checks.sh
tools/windows/window-check.sh
echo "Windows build, tests and checks under Wine took $(($(date +%s) - started)) s."
