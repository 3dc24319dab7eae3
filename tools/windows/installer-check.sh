#!/usr/bin/env bash
# The Windows installer under Wine, run silently (/S) as a deployment tool
# would: the program lands beside the calendar's database in
# "C:\Program Files\Feastbook Desktop Calendar", the Start-menu entry starts
# it for the church year under way, Add/Remove Programs lists it, and the
# silent uninstaller takes away exactly what was put there. The calendar's
# database and error log in that folder are never touched.
# The installer is built by the target dadarivo11_installer.
set -uo pipefail
source "$(dirname "$0")/common.sh"

installer=$build/dadarivo11-setup-1.00.0018.exe
if [ ! -f "$installer" ]; then
  echo "FAILED: no installer at $installer (cmake --build build/windows --target dadarivo11_installer)"
  exit 1
fi
if ! command -v lnkinfo >/dev/null; then
  echo "FAILED: lnkinfo is missing (Debian package liblnk-utils, tools/install-deps.sh)"
  exit 1
fi

rm -rf "$work/installer" && mkdir -p "$work/installer" && cd "$work/installer" || exit 1

folder_windows='C:\Program Files\Feastbook Desktop Calendar'
folder=$prefix/drive_c/Program\ Files/Feastbook\ Desktop\ Calendar
start_menus=("$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
  "$prefix/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\dadarivo11'
shortcut_name="Feastbook Calendar Update.lnk"

# A server started by another check, or by hand, may be in a state where
# COM (which makes the shortcut) waits for its services; start afresh.
wine_run --stop

# What the folders the installer writes to hold: every file, with its bytes.
snapshot() {
  local place
  for place in "$folder" "${start_menus[@]}"; do
    [ -d "$place" ] && (cd "$place" && find . -type f -exec md5sum {} + | sort -k 2)
  done
}
registry_value() {  # registry_value NAME: a value of the uninstall entry
  # A Wine process now and then fails to start at all and says nothing: ask
  # again, a few times, before taking silence for an answer.
  local value= _
  for _ in 1 2 3; do
    value=$(wine_run reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
      sed -n "s/^    $1    REG_[A-Z_]*    //p")
    [ -n "$value" ] && break
  done
  printf '%s\n' "$value"
}
entry_registered() {  # asked again like registry_value: one silent start proves nothing
  local _
  for _ in 1 2 3; do
    wine_run reg query "$uninstall_key" >/dev/null 2>&1 && return 0
  done
  return 1
}
entry_gone() { ! entry_registered; }
wait_until_gone() {  # the uninstaller runs on from a copy after it returns
  local _
  for _ in $(seq 1 100); do
    entry_gone && [ ! -e "$folder/dadarivo11-uninstall.exe" ] && return 0
    sleep 0.1
  done
  return 1
}
# A silent run that showed a dialog after all would wait for ever.
bounded_wine_run() { timeout 60 "$repo/tools/wine-run.sh" "$prefix" "$@"; }
install() { bounded_wine_run "$(windows_path "$installer")" /S; }
# Uninstalls the way Add/Remove Programs would, from the registered command.
uninstall() {
  local command
  command=$(registry_value UninstallString)
  [[ "$command" =~ ^\"(.*)\"$ ]] || return 1
  bounded_wine_run "${BASH_REMATCH[1]}" /S && wait_until_gone
}

# Nothing left from an earlier run; the calendar's own files are there first.
wine_run reg delete "$uninstall_key" /f >/dev/null 2>&1
rm -rf "$folder"
for place in "${start_menus[@]}"; do rm -f "$place/$shortcut_name"; done
mkdir -p "$folder"
head -c 65536 /dev/urandom >"$folder/dbcalndr.mdb"
printf 'An earlier failure\r\n' >"$folder/error.log"
cp "$folder/dbcalndr.mdb" "$folder/error.log" .
snapshot >before.txt

check "the silent install ends with status 0" install
check "the program is installed as built" cmp -s "$folder/dadarivo11.exe" "$program"
check "the folder holds the program, its uninstaller and the calendar's files" \
  diff <(ls -A "$folder") <(printf '%s\n' dadarivo11-uninstall.exe dadarivo11.exe dbcalndr.mdb error.log)
check "the database is untouched" cmp -s "$folder/dbcalndr.mdb" dbcalndr.mdb
check "the error log is untouched" cmp -s "$folder/error.log" error.log

shortcuts=()
for place in "${start_menus[@]}"; do
  [ -f "$place/$shortcut_name" ] && shortcuts+=("$place/$shortcut_name")
done
check "one Start-menu entry \"${shortcut_name%.lnk}\"" test "${#shortcuts[@]}" -eq 1
# lnkinfo reads the Shell Link file: the target from its LinkInfo, the other
# fields from its StringData.
link_field() { sed -n "s/^\t$1\t*: //p" shortcut.txt; }
lnkinfo "${shortcuts[0]:-/dev/null}" >shortcut.txt 2>&1
check "the entry starts the installed program" \
  test "$(link_field 'Local path')" = "$folder_windows\\dadarivo11.exe"
check "the entry asks for the church year under way" \
  test "$(link_field 'Command line arguments')" = "--year current"
check "the entry says what it does" test "$(link_field Description)" = \
  "Write the church year under way into the Feastbook Desktop Calendar database"
check "the entry shows the program's icon" \
  test "$(link_field 'Icon location')" = "$folder_windows\\dadarivo11.exe"
check "the entry starts in the program's folder" test "$(link_field 'Working directory')" = "$folder_windows"
menus=${XDG_DATA_HOME:-$HOME/.local/share}/applications/wine
check "the host's desktop menu gets no copy of the entry" \
  test -z "$(find "$menus" -name 'Feastbook Calendar Update*' 2>/dev/null)"

check "Add/Remove Programs lists the update" test "$(registry_value DisplayName)" = \
  "Database update for 2011 of the Feastbook Desktop Calendar"
check "with its version" test "$(registry_value DisplayVersion)" = "1.00.0018"
check "with a publisher" test -n "$(registry_value Publisher)"
check "with the installed uninstaller" test "$(registry_value UninstallString)" = \
  "\"$folder_windows\\dadarivo11-uninstall.exe\""
check "with its silent switch" test "$(registry_value QuietUninstallString)" = \
  "\"$folder_windows\\dadarivo11-uninstall.exe\" /S"

# The shortcut records the times of the folders on its way, so a second
# install may rewrite it; it must not add, or lose, a file.
file_names() { snapshot | cut -c 35-; }
file_names >installed.txt
check "installing again ends with status 0" install
check "installing again leaves the same files" cmp -s <(file_names) installed.txt
check "and the database still untouched" cmp -s "$folder/dbcalndr.mdb" dbcalndr.mdb

check "the silent uninstall ends with status 0 and finishes" uninstall
check "the uninstall leaves the folders as they were before the install" \
  diff before.txt <(snapshot)
check "the uninstall entry is gone" entry_gone

# Where the installer made the folder, the uninstaller takes it away.
rm -rf "$folder"
check "an install where the folder is missing ends with status 0" install
check "it makes the folder for the program" test -f "$folder/dadarivo11.exe"
check "the uninstall after it ends with status 0 and finishes" uninstall
check "the uninstall then removes the folder it made" test ! -e "$folder"

echo "Windows installer checks: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
