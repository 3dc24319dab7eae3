#!/usr/bin/env bash
# Installs a build with `cmake --install` into a temporary DESTDIR and checks
# what lands there: the files, the menu entry and metainfo with the desktop's
# own validators, the man page, the icon sizes, and the installed program with
# its window module.
#   tools/check-install.sh [build folder, default build/ci]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/ci}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
# Readable by all: the installed program is also run as another user.
chmod 755 "$work"

fail() { echo "check-install: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

share=$root/usr/share
desktop=$(find "$share/applications" -name '*.desktop')
metainfo=$(find "$share/metainfo" -name '*.metainfo.xml')
[ "$(echo "$desktop" | wc -l)" -eq 1 ] || fail "expected one desktop entry, found: $desktop"
[ "$(echo "$metainfo" | wc -l)" -eq 1 ] || fail "expected one metainfo file, found: $metainfo"

echo "== desktop-file-validate $(basename "$desktop")"
desktop-file-validate "$desktop"
echo "== appstreamcli validate $(basename "$metainfo")"
appstreamcli validate --no-net "$metainfo"

icon=$(sed -n 's/^Icon=//p' "$desktop")
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "the desktop entry runs '$exec_name', which is not installed"

echo "== icons"
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 32 48 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$width x $height" = "$size x $size" ] || fail "the ${size}x${size} icon is $width x $height"
done

echo "== man page"
man_page=$share/man/man1/dadarivo11.1
[ -f "$man_page" ] || fail "no man page"
warnings=$(LC_ALL=C.UTF-8 groff -t -man -ww -z "$man_page" 2>&1)
[ -z "$warnings" ] || fail "the man page has warnings: $warnings"

tools/check-installed-program.sh "$root/usr/bin/dadarivo11"
tools/check-menu-entry.sh "$root/usr/bin/dadarivo11" "$desktop"
echo "check-install: all good"
