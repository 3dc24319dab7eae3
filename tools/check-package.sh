#!/usr/bin/env bash
# Builds the Debian package of a build with CPack, installs it on this machine,
# runs the installed program, purges the package and checks that nothing it
# installed is left behind. Needs root (or sudo): it installs and removes.
#   tools/check-package.sh [build folder, default build/ci]
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build/ci}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "check-package: $*" >&2; exit 1; }
run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
deb=$(find "$work/package" -maxdepth 1 -name '*.deb')
[ "$(echo "$deb" | wc -l)" -eq 1 ] && [ -n "$deb" ] || fail "expected one .deb, found: $deb"
echo "== $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Depends Section
package=$(dpkg-deb --field "$deb" Package)
depends=$(dpkg-deb --field "$deb" Depends)
echo "$depends" | grep -q "libc6" || fail "the dependencies were not read from the program"
# One package: the window module's Qt libraries are among its dependencies,
# though the program itself links none of them.
for qt_package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
  echo "$depends" | grep -q "$qt_package" || fail "the dependencies miss the window's $qt_package"
done

# And the publishing module's libraries.
for publish_package in libcurl4 libxml2 libical3 libssl3; do
  echo "$depends" | grep -q "$publish_package" || fail "the dependencies miss the publishing module's $publish_package"
done

if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
  echo "== $package is installed already: purging it first"
  run_as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y "$package" >/dev/null
fi

# Folders of the package that are there before it comes must stay; the rest must go with it.
dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|; s|/$||' | grep -v '^$' >"$work/contents"
while read -r path; do
  if [ -d "$path" ]; then echo "$path"; fi
done <"$work/contents" >"$work/folders-before"

echo "== apt-get install $(basename "$deb")"
run_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$deb" >/dev/null
dpkg-query -L "$package" >"$work/installed"
[ -x /usr/bin/dadarivo11 ] || fail "/usr/bin/dadarivo11 was not installed"
tools/check-installed-program.sh /usr/bin/dadarivo11
tools/check-menu-entry.sh /usr/bin/dadarivo11 /usr/share/applications/org.feastbook.dadarivo11.desktop

echo "== apt-get purge $package"
run_as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y "$package" >/dev/null
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "installed"; then
  fail "$package is still known to dpkg after the purge"
fi

left=0
while read -r path; do
  [ "$path" = "/." ] && continue
  if [ -d "$path" ] && [ ! -L "$path" ]; then
    if ! grep -qxF "$path" "$work/folders-before"; then
      echo "left behind: folder $path" >&2
      left=1
    fi
  elif [ -e "$path" ] || [ -L "$path" ]; then
    echo "left behind: $path" >&2
    left=1
  fi
done <"$work/installed"
[ "$left" -eq 0 ] || fail "the purge left files behind"
echo "check-package: all good"
