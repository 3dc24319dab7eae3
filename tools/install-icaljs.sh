#!/usr/bin/env bash
# Installs Mozilla's ical.js (npm) into FOLDER for the tests that read the
# exported calendar with it: node finds it with NODE_PATH=FOLDER/node_modules.
# Does nothing when it is there already.
set -euo pipefail

folder=${1:?usage: install-icaljs.sh FOLDER}
version=2.2.1
if [ -f "$folder/node_modules/ical.js/package.json" ]; then exit 0; fi
mkdir -p "$folder"
npm install --prefix "$folder" --no-audit --no-fund --loglevel=error "ical.js@$version" >&2
