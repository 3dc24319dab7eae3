#!/usr/bin/env bash
# Starts the wizard from the release build. When no calendar database exists
# at the default place yet, an empty one is created there first, so the
# wizard opens ready to update it.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/release/bin/dadarivo11
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
database="$data_home/Feastbook Desktop Calendar/dbcalndr.mdb"

if [ ! -e "$database" ]; then
  mkdir -p "$(dirname "$database")"
  "$program" --create-database "$database"
  echo "Created an empty calendar database at $database"
fi

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: the wizard needs a desktop session (or set QT_QPA_PLATFORM)." >&2
  echo "Without a window, run: $program --update \"$database\"" >&2
  exit 1
fi
exec "$program"
