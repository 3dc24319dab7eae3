#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, headless and quiet:
#   wine-run.sh PREFIX program.exe [arguments...]
#   wine-run.sh PREFIX --boot    makes the prefix (the first start is slow)
#   wine-run.sh PREFIX --stop    ends the prefix's Wine server
# Nothing is downloaded: the Mono and Gecko installers are switched off. Nor
# does Wine's menu builder copy the prefix's Start-menu entries into the
# host's desktop menu (under the home folder).
set -euo pipefail

prefix=$(realpath -m "$1")
shift
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
wineserver=/usr/lib/wine/wineserver64
[ -x "$wineserver" ] || wineserver=$(command -v wineserver64 || command -v wineserver)

case "${1:-}" in
  --boot)
    mkdir -p "$prefix"
    # A server kept between test programs saves each its start; --stop ends it.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -p </dev/null >/dev/null 2>&1
    "$wine" wineboot --init >/dev/null 2>&1
    exit 0
    ;;
  --stop)
    [ -d "$prefix" ] && "$wineserver" -k 2>/dev/null || true
    exit 0
    ;;
esac

exec "$wine" "$@"
