#!/usr/bin/env bash
# The Windows program's iCalendar export, under Wine: every supported year
# byte for byte as the native program writes it (to a file and to standard
# output), several years in one file, Outlook's CSV, and files that cannot be
# written; --publish refused.
set -uo pipefail
source "$(dirname "$0")/common.sh"

rm -rf "$work/export" && mkdir -p "$work/export" && cd "$work/export" || exit 1

differing=()
for year in $(seq 2007 2099); do
  "$oracle" --export-ics "expected-$year.ics" --year "$year"
  wine_run "$program" --export-ics "$(windows_path "$PWD/$year.ics")" --year "$year"
  cmp -s "$year.ics" "expected-$year.ics" || differing+=("$year")
done
check "every year 2007-2099 is exported as the native program exports it (differing: ${differing[*]:-none})" \
  test "${#differing[@]}" -eq 0

"$oracle" --export-ics expected-years.ics --year 2026-2030
wine_run "$program" --export-ics "$(windows_path "$PWD/years.ics")" --year 2026-2030
check "several years in one file are exported as the native program exports them" \
  cmp -s years.ics expected-years.ics

# Outlook's CSV: the same bytes, written whole by the Windows file writer.
"$oracle" --export-csv expected-years.csv --year 2026-2030
wine_run "$program" --export-csv "$(windows_path "$PWD/years.csv")" --year 2026-2030
check "Outlook's CSV is written as the native program writes it" cmp -s years.csv expected-years.csv
wine_run "$program" --export-csv - --year 2026-2030 >stdout.csv
check "and to standard output, its CR LF kept" cmp -s stdout.csv expected-years.csv

# A name in letters the ANSI code page lacks reaches the file system whole.
wine_run "$program" --export-ics "$(windows_path "$PWD/Gemeinde-März-Ελλάδα-教会.ics")"
check "a name in any script names the file written" cmp -s "Gemeinde-März-Ελλάδα-教会.ics" expected-2011.ics

wine_run "$program" --export-ics - >stdout.ics
check "an export to standard output is the same text, its CR LF kept" \
  cmp -s stdout.ics expected-2011.ics

wine_run "$program" --export-ics "$(windows_path "$PWD/no-such-folder/year.ics")" 2>missing-folder.err
check "an export into a missing folder fails with status 1" test $? -eq 1
check "its report says the folder does not exist" grep -q "no-such-folder' does not exist" missing-folder.err
check "and leaves no file behind" test ! -e no-such-folder

mkdir a-folder
wine_run "$program" --export-ics "$(windows_path "$PWD/a-folder")" 2>onto-folder.err
check "an export onto a folder fails with status 1" test $? -eq 1
check "and leaves neither a file in it nor a temporary file beside it" \
  test -z "$(ls -A a-folder)" -a -z "$(ls -A | grep -v -e '\.ics$' -e '\.csv$' -e '\.err$' -e '^a-folder$')"

# Publishing to a calendar server is understood, then refused in plain words.
wine_run "$program" --publish http://127.0.0.1:9/church/ --year 2027 --user anna >publish.out 2>publish.err
check "--publish is refused with status 1" test $? -eq 1
check "its report says publishing is not in the Windows program" \
  grep -q "not available in the Windows program" publish.err
check "and it writes nothing to standard output" test ! -s publish.out

echo "Windows export checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
