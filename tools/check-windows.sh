#!/usr/bin/env bash
# Builds the Windows program with mingw-w64 and runs its tests under Wine
# (own prefix and ODBC settings inside build/windows, nothing under /etc or
# the home folder touched). Prints how long it took.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$(date +%s)
cmake --workflow --preset windows
echo "Windows build and tests under Wine took $(( $(date +%s) - started )) s."
