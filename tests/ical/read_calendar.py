"""Reads an iCalendar file with one outside reader and lists its events.

    read_calendar.py READER FILE [FIRST LAST]

READER is "outlookcsv" (Outlook's CSV through Python's csv module), "icalendar" (the Python package), "icaljs" (Mozilla's ical.js
under node; NODE_PATH must find it), "khal" or "calcurse" (each with its own
configuration and data in a temporary folder). Prints one line per event,
"YYYY-MM-DD|summary", sorted. FIRST and LAST are the years khal is asked to
list. "khal-reimport" and "calcurse-reimport" import the file twice
before listing. Exits 1 with the reader's complaints on standard error.
"""
import os
import re
import subprocess
import sys
import tempfile

ICALJS_SCRIPT = r"""
const ICAL = require('ical.js');
const text = require('fs').readFileSync(process.argv[1], 'utf8');
const calendar = new ICAL.Component(ICAL.parse(text));
for (const component of calendar.getAllSubcomponents('vevent')) {
  const event = new ICAL.Event(component);
  if (!event.startDate.isDate) throw new Error('not all-day: ' + event.summary);
  console.log(event.startDate.toString() + '|' + event.summary);
}
"""


def run(command, **kwargs):
    result = subprocess.run(command, capture_output=True, text=True, encoding="utf-8", **kwargs)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        sys.exit(1)
    return result.stdout


def read_icalendar(path, _years):
    import icalendar

    with open(path, "rb") as file:
        calendar = icalendar.Calendar.from_ical(file.read())
    errors = [str(error) for component in calendar.walk() for error in component.errors]
    if errors:
        sys.stderr.write("\n".join(errors))
        sys.exit(1)
    return [f"{event.decoded('DTSTART').isoformat()}|{event.get('SUMMARY')}" for event in calendar.walk("VEVENT")]


def read_icaljs(path, _years):
    return run(["node", "-e", ICALJS_SCRIPT, path]).splitlines()


def read_khal(path, years, imports=1):
    with tempfile.TemporaryDirectory() as home:
        os.mkdir(os.path.join(home, "calendar"))
        config = os.path.join(home, "khal.conf")
        with open(config, "w", encoding="utf-8") as file:
            file.write(
                "[calendars]\n[[church]]\npath = %s\ntype = calendar\n"
                "[locale]\ndateformat = %%Y-%%m-%%d\nlongdateformat = %%Y-%%m-%%d\n"
                "datetimeformat = %%Y-%%m-%%d %%H:%%M\nlongdatetimeformat = %%Y-%%m-%%d %%H:%%M\n"
                "timeformat = %%H:%%M\ndefault_timezone = UTC\nlocal_timezone = UTC\n"
                "[default]\ndefault_calendar = church\n" % os.path.join(home, "calendar")
            )
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=home, XDG_CONFIG_HOME=home)
        for _ in range(imports):
            run(["khal", "-c", config, "import", "--batch", "-a", "church", path], env=env)
        first, last = years
        listed = run(
            ["khal", "-c", config, "list", "--format", "{start-date}|{title}", "--day-format", "",
             f"{first}-01-01", f"{int(last) + 1}-01-01"],
            env=env,
        )
        return [line for line in listed.splitlines() if line]


def read_calcurse(path, _years, imports=1):
    with tempfile.TemporaryDirectory() as home:
        data = os.path.join(home, "data")
        config = os.path.join(home, "config")
        os.mkdir(data)
        os.mkdir(config)
        env = dict(os.environ, HOME=home)
        for _ in range(imports):
            run(["calcurse", "-D", data, "-C", config, "-i", path], env=env)
        # Each day event is a line "MM/DD/YYYY [1] text", or "... [1] >note text".
        events = []
        with open(os.path.join(data, "apts"), encoding="utf-8") as file:
            for line in file:
                match = re.match(r"(\d\d)/(\d\d)/(\d{4}) \[\d+\] (?:>[0-9a-f]+ )?(.*)$", line.rstrip("\n"))
                if match is None:
                    sys.stderr.write("not a day event: " + line)
                    sys.exit(1)
                month, day, year, text = match.groups()
                events.append(f"{year}-{month}-{day}|{text}")
        return events


def read_outlook_csv(path, _years):
    """Outlook's CSV as Python's csv module reads it: "date|subject|categories|description"
    per row, line breaks in the description as "\\n"; every row an all-day, free day."""
    import csv
    import datetime

    with open(path, encoding="utf-8-sig", newline="") as file:
        rows = list(csv.DictReader(file))
    events = []
    for row in rows:
        start = datetime.datetime.strptime(row["Start Date"], "%m/%d/%Y").date()
        end = datetime.datetime.strptime(row["End Date"], "%m/%d/%Y").date()
        expected = {"All day event": "True", "Show time as": "0", "Private": "False", "Start Time": "12:00:00 AM",
                    "End Time": "12:00:00 AM", "Reminder on/off": "False"}
        wrong = {name: row[name] for name, value in expected.items() if row[name] != value}
        if end - start != datetime.timedelta(days=1) or wrong:
            sys.stderr.write(f"not an all-day free day: {row}\n")
            sys.exit(1)
        description = row["Description"].replace("\r\n", "\\n")
        events.append(f"{start.isoformat()}|{row['Subject']}|{row['Categories']}|{description}")
    return events


READERS = {
    # The file imported twice, as a user imports a new export over the last.
    "khal-reimport": lambda path, years: read_khal(path, years, imports=2),
    "calcurse-reimport": lambda path, years: read_calcurse(path, years, imports=2),
    "outlookcsv": read_outlook_csv, "icalendar": read_icalendar, "icaljs": read_icaljs, "khal": read_khal, "calcurse": read_calcurse}


def main(reader, path, *years):
    sys.stdout.reconfigure(encoding="utf-8")
    for line in sorted(READERS[reader](path, years)):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
