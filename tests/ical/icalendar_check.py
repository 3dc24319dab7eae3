"""Reads an iCalendar file with the icalendar package and lists its events.

Prints one line per event, "date|summary|colour", in file order. Exits 1
with the parser's complaints on standard error if it had any.
"""
import sys

import icalendar


def main(path):
    with open(path, "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    complaints = [
        f"{component.name}: {error}" for component in calendar.walk() for error in component.errors
    ]
    sys.stdout.reconfigure(encoding="utf-8")
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        print(f"{start.isoformat()}|{event.get('SUMMARY')}|{event.get('COLOR')}")
    for complaint in complaints:
        print(complaint, file=sys.stderr)
    return 1 if complaints else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
