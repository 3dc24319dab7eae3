#!/bin/sh
# Compares what two builds of the program write, without lectionary mode or
# any other new option: the iCalendar export of every year 2007-2099, Outlook's
# CSV of all of them, and the calendar a fresh update of several years leaves
# (its `sqlite3 .dump`), with the default options and with the parish
# options. Used to show that a change leaves every existing output as it was:
#
#   tools/check-outputs-unchanged.sh OLD/dadarivo11 NEW/dadarivo11
#
# A settings file in the user's configuration folder would change both
# alike; this script points XDG_CONFIG_HOME at an empty folder.
set -eu
old=$1
new=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
differences=0
differ() {
  echo "differs: $*"
  differences=$((differences + 1))
}

for options in "" "--observed --colours blue-advent,rose"; do
  year=2007
  while [ "$year" -le 2099 ]; do
    # shellcheck disable=SC2086 # the options are words
    "$old" --export-ics "$work/old.ics" --year "$year" $options
    # shellcheck disable=SC2086
    "$new" --export-ics "$work/new.ics" --year "$year" $options
    cmp -s "$work/old.ics" "$work/new.ics" || differ "--export-ics --year $year $options"
    year=$((year + 1))
  done
  # Before lectionary mode, --export-csv took no parish options.
  if [ -z "$options" ]; then
    "$old" --export-csv "$work/old.csv" --year 2007-2099
    "$new" --export-csv "$work/new.csv" --year 2007-2099
    cmp -s "$work/old.csv" "$work/new.csv" || differ "--export-csv --year 2007-2099"
  fi
  for year in 2007 2008 2011 2024 2038 2099; do
    for program in old new; do
      rm -f "$work/$program.db"
      eval "\"\$$program\"" --create-database "$work/$program.db" >/dev/null
      # shellcheck disable=SC2086
      eval "\"\$$program\"" --update "$work/$program.db" --year "$year" $options >/dev/null
      sqlite3 "$work/$program.db" .dump >"$work/$program.dump"
    done
    cmp -s "$work/old.dump" "$work/new.dump" || differ "--update --year $year $options"
  done
done
echo "$differences outputs differ"
[ "$differences" -eq 0 ]
