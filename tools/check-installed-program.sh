#!/usr/bin/env bash
# Runs an installed dadarivo11 as a user would:
#   tools/check-installed-program.sh <path of the installed dadarivo11>
# its window module (installed under <libdir>/dadarivo11, loaded to open the
# window, no Qt loaded for a console command), its --version, a calendar it
# creates itself brought up to date by --update, and, where the program's
# folder cannot be written by an ordinary user, a failure's record landing in
# that user's state folder.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "check-installed-program: $*" >&2; exit 1; }

echo "== the window module"
# Installed as <prefix>/<libdir>/dadarivo11/dadarivo11-window.so, <libdir>
# being lib or lib/<triplet>.
prefix=$(dirname "$(dirname "$program")")
shopt -s nullglob
modules=("$prefix"/lib/dadarivo11/dadarivo11-window.so "$prefix"/lib/*/dadarivo11/dadarivo11-window.so)
shopt -u nullglob
[ "${#modules[@]}" -eq 1 ] || fail "expected one window module under $prefix/lib, found ${#modules[@]}: ${modules[*]}"
module=${modules[0]}
echo "$module"
# The program links no Qt and finds its module by a relative path, so
# neither carries an RPATH or RUNPATH (a build folder's above all).
for file in "$program" "$module"; do
  if readelf -d "$file" | grep -Eq '\((RPATH|RUNPATH)\)'; then
    fail "$(basename "$file") carries a search path: $(readelf -d "$file" | grep -E 'RPATH|RUNPATH')"
  fi
done
# ldd's whole output is read first: grep -q stops at the first match, and
# ldd writing on into the closed pipe would fail the pipeline (pipefail).
program_links=$(ldd "$program")
module_links=$(ldd "$module")
if grep -q 'libQt6' <<<"$program_links"; then fail "the program links Qt: $(grep libQt6 <<<"$program_links")"; fi
grep -q 'libQt6Widgets' <<<"$module_links" || fail "the window module does not link Qt Widgets"

# The program opens its window from that module: started without a
# database on the offscreen platform, the module shows up in its memory map,
# the window stays open and no report of a missing module appears.
mkdir "$work/window-home"
env -i PATH=/usr/bin:/bin HOME="$work/window-home" QT_QPA_PLATFORM=offscreen "$program" >"$work/window.out" 2>&1 &
window_pid=$!
mapped=0
for _ in $(seq 100); do
  if grep -qF "$(realpath "$module")" "/proc/$window_pid/maps" 2>/dev/null; then
    mapped=1
    break
  fi
  kill -0 "$window_pid" 2>/dev/null || break
  sleep 0.1
done
still_running=0
if kill -0 "$window_pid" 2>/dev/null; then still_running=1; fi
kill "$window_pid" 2>/dev/null || true
wait "$window_pid" 2>/dev/null || true
if grep -q 'main.OpenWindow' "$work/window.out"; then fail "the program reports: $(cat "$work/window.out")"; fi
[ "$mapped" -eq 1 ] || fail "the program did not load its window module: $(cat "$work/window.out")"
[ "$still_running" -eq 1 ] || fail "the window did not stay open: $(cat "$work/window.out")"

# The publishing module lies beside the window module; only it links the
# CalDAV client's libraries.
publish_module=$(dirname "$module")/dadarivo11-publish.so
[ -f "$publish_module" ] || fail "no publishing module beside the window module: $publish_module"
if readelf -d "$publish_module" | grep -Eq '\((RPATH|RUNPATH)\)'; then
  fail "the publishing module carries a search path"
fi
publish_links=$(ldd "$publish_module")
for library in libcurl libxml2 libical; do
  grep -q "$library" <<<"$publish_links" || fail "the publishing module does not link $library"
  if grep -q "$library" <<<"$program_links"; then fail "the program links $library"; fi
done

# A console command loads no Qt library at all.
strace -f -e trace=open,openat -o "$work/version.strace" "$program" --version >/dev/null
if grep -q 'libQt6' "$work/version.strace"; then
  fail "--version opens Qt: $(grep 'libQt6' "$work/version.strace" | head -3)"
fi
if grep -Eq 'libcurl|dadarivo11-publish' "$work/version.strace"; then
  fail "--version opens the publishing module or libcurl"
fi

echo "== --publish, to a port where no server answers"
# Its report lands in error.log beside the program when root runs this:
# that record is the check's own and goes with it.
program_log="$(dirname "$program")/error.log"
log_before=0
[ -e "$program_log" ] && log_before=1
status=0
env -i PATH=/usr/bin:/bin HOME="$work/window-home" "$program" --publish http://127.0.0.1:9/church/ \
  >"$work/publish.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "--publish to a closed port ended with $status, not 1: $(cat "$work/publish.out")"
grep -q "Publish.OpenCollection" "$work/publish.out" || fail "--publish did not run its module: $(cat "$work/publish.out")"
[ "$log_before" -eq 1 ] || rm -f "$program_log"

echo "== $program --version"
"$program" --version | tee "$work/version.txt"
grep -q "^dadarivo11 " "$work/version.txt" || fail "--version does not name the program"

echo "== --create-database and --update on a fresh calendar"
"$program" --create-database "$work/calendar.db" || fail "--create-database failed"
"$program" --update "$work/calendar.db" | tee "$work/update.txt" || fail "--update failed"
grep -qx "365 days inserted, 0 days updated, 0 days already right, 72 events added, 0 events already present." \
  "$work/update.txt" \
  || fail "--update did not write the year"

# A user who cannot write the program's folder finds the failure in their
# state folder. Only root can run the program as such a user here.
if [ "$(id -u)" -eq 0 ]; then
  echo "== a failure's record, as user nobody"
  chmod 755 "$work"
  mkdir "$work/home"
  chown nobody "$work/home"
  status=0
  env -i PATH=/usr/bin:/bin HOME="$work/home" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$program" --update "$work/missing.db" \
    >/dev/null 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "--update on a missing file ended with status $status, not 1"
  log="$work/home/.local/state/Feastbook Desktop Calendar/error.log"
  [ -f "$log" ] || fail "no error.log in the user's state folder"
  grep -q "^In module: frmMain.OpenDatabase" "$log" || fail "the user's error.log lacks the failure"
  [ ! -e "$(dirname "$program")/error.log" ] || fail "an error.log was left beside the program"
else
  echo "== (not root: the run as another user is skipped)"
fi
echo "check-installed-program: all good"
