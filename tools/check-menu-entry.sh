#!/usr/bin/env bash
# Starts the installed menu entry's command as a desktop would, on a virtual
# screen (Xvfb) with the clock set by libfaketime, and checks that the window
# it opens writes the church year under way on that day:
#   tools/check-menu-entry.sh <installed dadarivo11> <installed .desktop file>
# "Next >" is pressed with xdotool (Enter: it is the default button), then
# "Finish"; the calendar at the default place must then hold that year.
set -euo pipefail

program=$1
desktop_file=$2
work=$(mktemp -d)
display=:$((90 + RANDOM % 50))
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "check-menu-entry: $*" >&2; exit 1; }

# The entry's Exec line: the program's name, then its arguments.
exec_line=$(sed -n 's/^Exec=//p' "$desktop_file")
read -r -a exec_words <<<"$exec_line"
[ "${exec_words[0]}" = "$(basename "$program")" ] || fail "Exec starts '${exec_words[0]}', not the program"
arguments=("${exec_words[@]:1}")
echo "== the menu entry runs: $(basename "$program") ${arguments[*]}"

# -noreset: like a desktop session, the server does not start over when its
# last client leaves (the program's own display check is one such client).
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# Runs the entry on the given day and checks the year the window writes;
# a third argument is the user's settings file.
check_day() {
  local day=$1 expected=$2 settings=${3:-}
  local home="$work/home-$day"
  local calendar="$home/.local/share/Feastbook Desktop Calendar/dbcalndr.mdb"
  mkdir -p "$(dirname "$calendar")"
  if [ -n "$settings" ]; then
    mkdir -p "$home/.config/Feastbook Desktop Calendar"
    printf '%s\n' "$settings" >"$home/.config/Feastbook Desktop Calendar/dadarivo11.conf"
  fi
  "$program" --create-database "$calendar" >/dev/null

  env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    DONT_FAKE_MONOTONIC=1 faketime -f "@$day 10:00:00" "$program" "${arguments[@]}" >"$work/window-$day.out" 2>&1 &
  program_pid=$!

  local window=
  for _ in $(seq 1 100); do
    window=$(DISPLAY=$display xdotool search --name "^Feastbook Calendar Update .* $expected\$" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the window ended on $day: $(cat "$work/window-$day.out")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window captioned for $expected on $day: $(DISPLAY=$display xdotool search --name . getwindowname %@ 2>/dev/null)"

  # Next >, then wait for the year's last day in the calendar.
  DISPLAY=$display xdotool windowfocus --sync "$window" key Return
  local written=0
  for _ in $(seq 1 100); do
    if [ "$(sqlite3 "$calendar" "SELECT COUNT(*) FROM Dates WHERE DateKey LIKE '$expected-12-31%'" 2>/dev/null)" = 1 ]; then
      written=1
      break
    fi
    sleep 0.1
  done
  [ "$written" -eq 1 ] || fail "the window did not write $expected on $day"
  # Finish ends the program.
  sleep 0.5
  DISPLAY=$display xdotool windowfocus --sync "$window" key Return
  local status=0
  for _ in $(seq 1 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$program_pid" || status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "the program ended with status $status on $day"
  local other
  other=$(sqlite3 "$calendar" "SELECT COUNT(*) FROM Dates WHERE DateKey NOT LIKE '$expected-%'")
  [ "$other" = 0 ] || fail "on $day the calendar holds $other days of another year"
  echo "$day: wrote $expected"
}

# The Saturday before the 1st Sunday of Advent 2026 (November 29), the Sunday
# itself, and a day in January.
check_day 2026-11-28 2026
check_day 2026-11-29 2027
check_day 2027-01-04 2027
# The window reads the user's settings: in lectionary mode every Sunday of
# 2027 is named, after Pentecost with its Proper, and says its year (the
# church year from Advent 2026 is Year B).
check_day 2027-01-05 2027 "lectionary = true"
calendar="$work/home-2027-01-05/.local/share/Feastbook Desktop Calendar/dbcalndr.mdb"
propers=$(sqlite3 "$calendar" "SELECT COUNT(*) FROM Events WHERE EventName LIKE '%Sunday after Pentecost (Proper %)'")
[ "$propers" -ge 20 ] || fail "the window in lectionary mode wrote $propers Sundays after Pentecost"
[ "$(sqlite3 "$calendar" "SELECT COUNT(*) FROM Dates WHERE DateKey LIKE '2027-01-10%' AND DateText LIKE 'Year B.%'")" = 1 ] ||
  fail "the window in lectionary mode did not give January 10, 2027 its year"
echo "2027-01-05: the settings file's lectionary mode reached the window"
echo "check-menu-entry: all good"
