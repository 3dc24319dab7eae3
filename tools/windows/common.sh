# Shared by the Windows checks: where things are, the Wine prefix, the ODBC
# settings, and a tally of the checks.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$repo/build/windows
program=$build/bin/dadarivo11.exe
prefix=$build/wine-prefix
# The native program (the embedded SQLite engine) is the oracle: the Windows
# program through ODBC must leave the file exactly as it does.
oracle=${DADARIVO_ORACLE:-$repo/build/ci/bin/dadarivo11}
work=$build/windows-checks
driver="SQLite3 ODBC Driver"
export ODBCSYSINI=$build/tests/odbc

passed=0
failed=0
check() {  # check NAME COMMAND...: one check, told as it ends
  local name=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name"
  fi
}

wine_run() { "$repo/tools/wine-run.sh" "$prefix" "$@"; }
# No Wine process outlives the checks.
trap 'wine_run --stop' EXIT

# The Wine path of a host file (its own drive Z: maps the host's root).
windows_path() { echo "Z:${1//\//\\}"; }

dump() { sqlite3 "$1" .dump; }
