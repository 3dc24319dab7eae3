#!/usr/bin/env bash
# The Windows program's window under Wine on a virtual screen (Xvfb), driven
# with xdotool: it starts on the calendar at the default place, "Next >" runs
# the update, the completion text shows, "Finish" ends the program with
# status 0; the screen is photographed after the run. A run on a file that
# is no database shows its report in a message box and, closed with
# "Cancel", the program ends with status 1. Opened for a chosen year, the
# window has a year field: its arrows, the Up and Down keys, typing and its
# access key change the year, the caption follows, and "Next >" writes it.
set -uo pipefail
source "$(dirname "$0")/common.sh"

rm -rf "$work/window" && mkdir -p "$work/window" && cd "$work/window" || exit 1
screenshot=$work/window/completed.png

# The file at the default place. The program looks for it in the prefix's
# "C:\Program Files"; the host's SQLite driver is handed that Windows path
# as it stands and, being a program of the host, takes it for a file name
# in the current folder: both names lead to the same file.
installed="$prefix/drive_c/Program Files/Feastbook Desktop Calendar"
mkdir -p "$installed"
at_default_place() {
  ln -sf "$PWD/$1" "$installed/dbcalndr.mdb"
  ln -sf "$PWD/$1" 'C:\Program Files\Feastbook Desktop Calendar\dbcalndr.mdb'
}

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

window=
start_program() {  # start_program ARGUMENTS...: the program, and its window once it shows
  wine_run "$program" --driver "$driver" "$@" >program.out 2>program.err &
  program_pid=$!
  window=
  for _ in $(seq 1 100); do
    window=$(xdotool search --name 'Feastbook Calendar Update' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] && sleep 1
}

# Clicks a point of the window given in twips of its layout (15 to a pixel
# on Xvfb's 96 dpi screen).
click_twips() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + $1 / 15)) $((Y + $2 / 15)) click 1
}
click_step_button() { click_twips $((5700 + 975 / 2)) $((2460 + 375 / 2)); }
click_cancel() { click_twips $((4500 + 975 / 2)) $((2460 + 375 / 2)); }

# Waits for the program's message box ("Application Error") and closes it
# with OK; $box is empty when none showed.
dismiss_message_box() {
  box=
  for _ in $(seq 1 100); do
    box=$(xdotool search --name '^Application Error$' 2>/dev/null | head -1)
    [ -n "$box" ] && break
    sleep 0.2
  done
  [ -z "$box" ] && return
  # Without a window manager, a click gives the box the keyboard; Enter is OK.
  eval "$(xdotool getwindowgeometry --shell "$box")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 10)) click 1 sleep 0.5 key Return
  sleep 1
}

# Waits for the program to end; its exit status in $status (255 when it
# does not end).
wait_for_exit() {
  status=255
  for _ in $(seq 1 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$program_pid" 2>/dev/null && return
  wait "$program_pid"
  status=$?
  program_pid=
}

# A clean run: Next, the year written, Finish.
"$oracle" --create-database calendar.db >/dev/null
at_default_place calendar.db
start_program
check "the window opens" test -n "$window"
if [ -n "$window" ]; then
  click_step_button  # "Next >"
  for _ in $(seq 1 150); do
    [ "$(sqlite3 calendar.db 'SELECT count(*) FROM EventDates' 2>/dev/null)" = 72 ] && break
    sleep 0.2
  done
  sleep 1
  import -window root "$screenshot"
  check "the update ran from the window" test "$(sqlite3 calendar.db 'SELECT count(*) FROM Dates')" = 365
  check "the screen was photographed" test -s "$screenshot"
  click_step_button  # "Finish"
  wait_for_exit
  check "Finish ends the program with status 0" test "$status" -eq 0
fi

# A failed run: its report in a message box, then Cancel.
printf 'This is a letter, not a calendar.\n' >letter.mdb
at_default_place letter.mdb
start_program
check "the window opens on a file that is no database" test -n "$window"
if [ -n "$window" ]; then
  click_step_button  # "Next >"
  dismiss_message_box
  check "the failure is shown in a message box" test -n "$box"
  # Without a window manager, a click after the box has gone may only give
  # the window back its focus: Cancel again while the window is there.
  for _ in 1 2 3; do
    click_cancel
    sleep 1
    xdotool search --name 'Feastbook Calendar Update' >/dev/null 2>&1 || break
  done
  wait_for_exit
  check "Cancel after the failed run ends the program with status 1" test "$status" -eq 1
  check "the file is left as it was" grep -qx "This is a letter, not a calendar." letter.mdb
fi

# The year field (--year): stepped with its arrows and keys, then one year
# written, another chosen and written into the same file.
year_screenshot=$work/window/year-field.png
"$oracle" --create-database year.db >/dev/null
at_default_place year.db
days_of() { sqlite3 year.db "SELECT count(*) FROM Dates WHERE DateKey LIKE '$1-%'" 2>/dev/null; }
wait_for_days_of() {
  for _ in $(seq 1 150); do
    [ "$(days_of "$1")" = "$2" ] && break
    sleep 0.2
  done
  sleep 1
}
start_program --year 2011
check "the window opens for a chosen year" test -n "$window"
if [ -n "$window" ]; then
  caption() { xdotool getwindowname "$window"; }
  check "its caption is the 2011 one" test "$(caption)" = "Feastbook Calendar Update"
  # The field's arrows lie at the right end of its box (720, 2490; 975 x 315 twips).
  click_twips $((720 + 975 - 120)) $((2490 + 75))  # the up arrow
  sleep 0.5
  check "the up arrow steps the year and the caption names it" \
    test "$(caption)" = "Feastbook Calendar Update — 2012"
  import -window root "$year_screenshot"
  check "the field was photographed" test -s "$year_screenshot"
  click_twips $((720 + 975 - 120)) $((2490 + 315 - 75))  # the down arrow
  sleep 0.5
  check "the down arrow steps it back" test "$(caption)" = "Feastbook Calendar Update"
  click_twips $((720 + 300)) $((2490 + 150))  # into the field
  xdotool key Down
  sleep 0.5
  check "the Down key steps the year in the focused field" test "$(caption)" = "Feastbook Calendar Update — 2010"
  click_step_button  # "Next >" writes 2010
  wait_for_days_of 2010 365
  check "Next writes the year in the field" test "$(days_of 2010)" = 365
  click_twips $((60 + 735 / 2)) $((120 + 675 / 2))  # the picture: the focus stays where it was
  xdotool key alt+y
  sleep 0.5
  # The access key selects the field's text: typing replaces it.
  xdotool type 2011
  sleep 0.5
  check "its access key leads to it and a typed year is taken" test "$(caption)" = "Feastbook Calendar Update"
  click_step_button  # "Next >" again, for the year chosen after the run
  wait_for_days_of 2011 365
  check "another year chosen after a run is written into the same file" test "$(days_of 2011)" = 365
  check "the first year is still there" test "$(days_of 2010)" = 365
  click_step_button  # "Finish"
  wait_for_exit
  check "Finish ends the program with status 0" test "$status" -eq 0
fi

echo "Screenshot of the completed window: $screenshot"
echo "Screenshot of the year field: $year_screenshot"
echo "Windows window checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
