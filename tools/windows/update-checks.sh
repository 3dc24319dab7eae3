#!/usr/bin/env bash
# The Windows program's update from the command line, under Wine, through
# Wine's odbc32, the host's unixODBC and the SQLite3 ODBC driver, on
# calendar files made by the native program: a fresh file, a second run, a
# file that is no database, a file another program keeps locked, names the
# driver could take for others, a missing file, and a file the host's driver
# would reach under another name than the one the program was given.
set -uo pipefail
source "$(dirname "$0")/common.sh"

rm -rf "$work/update" && mkdir -p "$work/update" && cd "$work/update" || exit 1

update() {  # update FILE [OPTION...]: the Windows program's update; its output in FILE.out/.err
  wine_run "$program" --driver "$driver" --update "$@" >"$1.out" 2>"$1.err"
  local status=$?
  # A Windows program ends its lines with CR LF.
  sed -i "s/\r$//" "$1.out" "$1.err"
  return $status
}

"$oracle" --create-database fresh.db >/dev/null
cp fresh.db expected.db
cp fresh.db fresh-copy.db
"$oracle" --update expected.db >/dev/null
dump expected.db >expected-first.sql
"$oracle" --update expected.db >/dev/null
dump expected.db >expected-second.sql

check "a fresh calendar is updated" update "$PWD/fresh.db"
check "the first run says what it wrote" grep -qx \
  "365 days inserted, 0 days updated, 0 days already right, 72 events added, 0 events already present." fresh.db.out
check "the first run leaves the file as the native program does" \
  cmp -s <(dump fresh.db) expected-first.sql
check "a second run is updated again" update "$PWD/fresh.db"
check "the second run adds no event twice and finds every day right" grep -qx \
  "0 days inserted, 0 days updated, 365 days already right, 0 events added, 72 events already present." fresh.db.out
check "the second run leaves the file as the native program does" \
  cmp -s <(dump fresh.db) expected-second.sql

# The other years come from the rules, whose Hebrew dates and season moments
# both programs carry as tables made at build time: the first and the last
# supported year, leap years with the earliest (2008, March 23) and an early
# Easter (2024), and the latest Easter (2038, April 25) are written alike.
for year in 2007 2008 2024 2038 2099; do
  "$oracle" --create-database "expected-$year.db" >/dev/null
  cp "expected-$year.db" "fresh-$year.db"
  "$oracle" --update "expected-$year.db" --year "$year" >/dev/null
  update "$PWD/fresh-$year.db" --year "$year"
  check "the year $year is written as the native program writes it" \
    cmp -s <(dump "fresh-$year.db") <(dump "expected-$year.db")
done

printf 'This is a letter, not a calendar.\n' >foreign.mdb
update "$PWD/foreign.mdb"
check "a file that is no database fails with status 1" test $? -eq 1
check "its report names the open step and the driver's words" \
  grep -q "frmMain.OpenDatabase" foreign.mdb.err
check "the foreign file is left as it was" grep -qx "This is a letter, not a calendar." foreign.mdb

"$oracle" --create-database locked.db >/dev/null
# Another program holds the write lock while the update runs.
python3 -c '
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
open(sys.argv[2], "w").close()
time.sleep(30)
' locked.db locked.held &
holder=$!
for _ in $(seq 1 50); do [ -e locked.held ] && break; sleep 0.1; done
started=$(date +%s)
update "$PWD/locked.db"
status=$?
waited=$(($(date +%s) - started))
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
check "a locked file fails with status 1" test "$status" -eq 1
check "a locked file fails within seconds (took ${waited} s)" test "$waited" -lt 20
check "its report says the file is locked" grep -qi "locked" locked.db.err
check "nothing was written to the locked file" test "$(sqlite3 locked.db 'SELECT count(*) FROM Dates')" = 0

# Names with what a connection string or a one-byte character would spoil:
# each reaches its own file, and the calendar beside them stays as it was.
"$oracle" --create-database victim.db >/dev/null
for name in 'semi;colon.db' 'x;Database=victim.db;' '{a;b}}.db' 'a=b.db' 'café.db' 'Календарь.db' '日历.db'; do
  "$oracle" --create-database "$name" >/dev/null
  check "'$name' is updated" update "$PWD/$name"
  check "'$name' is left as the native program leaves it" cmp -s <(dump "$name") expected-first.sql
done
check "the calendar beside them is untouched" cmp -s <(dump victim.db) <(dump fresh-copy.db)

update "$PWD/missing.db"
check "a missing file fails with status 1" test $? -eq 1
check "its report says it was not found" grep -q "Could not find file" missing.db.err
check "the missing file is not made" test ! -e missing.db

# The program is given C:\mismatch.db; the host's driver takes that for a
# file of the same odd name in its working folder: another calendar.
"$oracle" --create-database "$prefix/drive_c/mismatch.db" >/dev/null
"$oracle" --create-database 'C:\mismatch.db' >/dev/null
wine_run "$program" --driver "$driver" --update 'C:\mismatch.db' >mismatch.out 2>mismatch.err
check "a file the driver reaches under another name fails with status 1" test $? -eq 1
check "its report names the file the driver opened" grep -q "when told to open 'C:\\\\mismatch.db'" mismatch.err
check "the named file is untouched" test "$(sqlite3 "$prefix/drive_c/mismatch.db" 'SELECT count(*) FROM Dates')" = 0
check "the driver's file is untouched" test "$(sqlite3 'C:\mismatch.db' 'SELECT count(*) FROM Dates')" = 0

echo "Windows update checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
