#!/usr/bin/env bash
# Checks that the C++ sources under src/ tests/ bench/ tools/ are formatted as
# .clang-format says; lists the files that are not and fails. With --fix,
# formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

# Files written before .clang-format existed, in the hands of work still to
# be merged: formatted once that has landed, then taken off this list.
pending=(
  src/errors/error_numbers.h
  src/platform/clock.h
  tests/common/text_test.cpp
  tests/errors/error_reporter_test.cpp
  tests/errors/error_state_test.cpp
  tests/support/reporting_harness.cpp
  tests/support/temp_dir.cpp
  tests/update/expected_year.cpp
  tests/update/expected_year.h
  tests/yeardata/year_table_generator_test.cpp
  tools/year_table_generator/year_table_generator.cpp
  # The year rules and the calendar export, merged before this list knew of
  # them and still in their authors' hands.
  src/ical/calendar_export.cpp
  src/ical/calendar_export.h
  src/ical/calendar_file.cpp
  src/ical/calendar_file.h
  src/ical/event_identity.cpp
  src/yeardata/observance_rules.cpp
  src/yeardata/solar_seasons.cpp
  src/yeardata/us_eastern_time.cpp
  tests/ical/calendar_clients_test.cpp
  tests/ical/calendar_export_test.cpp
  tests/ical/expected_events.cpp
  tests/ical/parsed_calendar.cpp
  tests/yeardata/easter_test.cpp
  tests/yeardata/solar_seasons_test.cpp
  tests/yeardata/whole_years_test.cpp
)

is_pending() {
  local file
  for file in "${pending[@]}"; do [ "$file" = "$1" ] && return 0; done
  return 1
}

files=()
while IFS= read -r file; do
  is_pending "$file" || files+=("$file")
done < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
                         'tools/*.cpp' 'tools/*.h')

if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "Not formatted as .clang-format says (tools/check-format.sh --fix formats them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "Formatting: ${#files[@]} files checked."
