#!/usr/bin/env bash
# The Windows program's window under Wine on a virtual screen (Xvfb), driven
# with xdotool: it starts on the calendar at the default place, "Next >" runs
# the update, the completion text shows, "Finish" ends the program. The
# screen is photographed after the run.
set -uo pipefail
source "$(dirname "$0")/common.sh"

rm -rf "$work/window" && mkdir -p "$work/window" && cd "$work/window" || exit 1
screenshot=$work/window/completed.png

# The calendar at the default place. The program looks for it in the
# prefix's "C:\Program Files"; the host's SQLite driver is handed that
# Windows path as it stands and, being a program of the host, takes it for
# a file name in the current folder: both names lead to the same file.
"$oracle" --create-database calendar.db >/dev/null
installed="$prefix/drive_c/Program Files/Feastbook Desktop Calendar"
mkdir -p "$installed"
ln -sf "$PWD/calendar.db" "$installed/dbcalndr.mdb"
ln -sf "$PWD/calendar.db" 'C:\Program Files\Feastbook Desktop Calendar\dbcalndr.mdb'

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >xvfb.log 2>&1 &
xvfb=$!
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  wine_run --stop
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 1 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

# A Wine server started without a screen would keep the window off it.
wine_run --stop
wine_run "$program" --driver "$driver" >program.out 2>program.err &
program_pid=$!

window=
for _ in $(seq 1 100); do
  window=$(xdotool search --name 'Feastbook Calendar Update' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
check "the window opens" test -n "$window"

# Clicks a point of the window given in twips of its layout (15 to a pixel
# on Xvfb's 96 dpi screen).
click_twips() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + $1 / 15)) $((Y + $2 / 15)) click 1
}
if [ -n "$window" ]; then
  sleep 1
  click_twips $((5700 + 975 / 2)) $((2460 + 375 / 2))  # "Next >"
  for _ in $(seq 1 150); do
    [ "$(sqlite3 calendar.db 'SELECT count(*) FROM EventDates' 2>/dev/null)" = 72 ] && break
    sleep 0.2
  done
  sleep 1
  import -window root "$screenshot"
  check "the update ran from the window" test "$(sqlite3 calendar.db 'SELECT count(*) FROM Dates')" = 365
  check "the screen was photographed" test -s "$screenshot"
  click_twips $((5700 + 975 / 2)) $((2460 + 375 / 2))  # "Finish"
  for _ in $(seq 1 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
  check "Finish ends the program" bash -c "! kill -0 $program_pid 2>/dev/null"
  wait "$program_pid"
  check "the program ends with status 0" test $? -eq 0
  program_pid=
fi

echo "Screenshot of the completed window: $screenshot"
echo "Windows window checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
