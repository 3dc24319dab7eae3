#!/usr/bin/env python3
"""Writes the calendar read from a file again as another program would.

    reserialize.py MODE FILE

MODE: vobject (what Radicale stores), icalendar (Python's icalendar),
refold (folded at 40 octets, properties in reverse order), summary (the
SUMMARY changed, as an edit in another client), alarm (a VALARM added)."""
import sys

mode, path = sys.argv[1], sys.argv[2]
text = open(path, "rb").read()

if mode == "vobject":
    import vobject

    sys.stdout.buffer.write(vobject.readOne(text.decode("utf-8")).serialize().encode("utf-8"))
elif mode in ("icalendar", "summary", "alarm"):
    import icalendar

    calendar = icalendar.Calendar.from_ical(text)
    event = calendar.walk("VEVENT")[0]
    if mode == "summary":
        event["SUMMARY"] = icalendar.vText(str(event["SUMMARY"]) + " (our parish)")
    if mode == "alarm":
        alarm = icalendar.Alarm()
        alarm.add("ACTION", "DISPLAY")
        alarm.add("DESCRIPTION", "Reminder")
        alarm.add("TRIGGER", icalendar.vDuration.from_ical("-PT15M"))
        event.add_component(alarm)
    sys.stdout.buffer.write(calendar.to_ical())
elif mode == "refold":
    unfolded = text.decode("utf-8").replace("\r\n ", "").split("\r\n")
    lines = [line for line in unfolded if line]
    begin, end = lines.index("BEGIN:VEVENT"), lines.index("END:VEVENT")
    lines[begin + 1 : end] = reversed(lines[begin + 1 : end])
    out = []
    for line in lines:
        data = line.encode("utf-8")
        first = True
        while data:
            cut = 40 if first else 39
            while cut < len(data) and (data[cut] & 0xC0) == 0x80:
                cut -= 1
            out.append((b"" if first else b" ") + data[:cut])
            data, first = data[cut:], False
    sys.stdout.buffer.write(b"\r\n".join(out) + b"\r\n")
else:
    sys.exit("unknown mode " + mode)
