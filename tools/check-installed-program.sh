#!/usr/bin/env bash
# Runs an installed dadarivo11 as a user would:
#   tools/check-installed-program.sh <path of the installed dadarivo11>
# Its --version, a calendar it creates itself brought up to date by --update,
# and, where the program's folder cannot be written by an ordinary user, a
# failure's record landing in that user's state folder.
set -euo pipefail

program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "check-installed-program: $*" >&2; exit 1; }

echo "== $program --version"
"$program" --version | tee "$work/version.txt"
grep -q "^dadarivo11 " "$work/version.txt" || fail "--version does not name the program"

echo "== --create-database and --update on a fresh calendar"
"$program" --create-database "$work/calendar.db" || fail "--create-database failed"
"$program" --update "$work/calendar.db" | tee "$work/update.txt" || fail "--update failed"
grep -qx "365 days inserted, 0 days updated, 72 events added, 0 events already present." "$work/update.txt" \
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
