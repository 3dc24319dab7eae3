"""Subscribes a real client to the exported calendar over HTTP.

    subscription_check.py FILE UID NEW-DAY

Serves a copy of FILE with Python's http.server on 127.0.0.1 (a free port),
subscribes vdirsyncer to it (http storage into a local folder) and reads that
folder with khal. Checks, in order:
  1. the first sync brings every event of the file, once;
  2. a sync of the unchanged file changes nothing in the folder;
  3. after the served file moves the event UID to NEW-DAY (YYYYMMDD), a sync
     moves that event there, and no event is doubled.
Prints what it saw; exits 1 naming the first check that failed.
"""
import datetime
import hashlib
import os
import re
import subprocess
import sys
import tempfile


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def run(command, env):
    result = subprocess.run(command, capture_output=True, text=True, env=env)
    if result.returncode != 0:
        fail(" ".join(command) + "\n" + result.stdout + result.stderr)
    return result.stdout


def folder_state(folder):
    """Each file's name, contents and modification time."""
    state = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as file:
            state[name] = (hashlib.sha256(file.read()).hexdigest(), os.stat(path).st_mtime_ns)
    return state


def main(source, uid, new_day):
    with open(source, "rb") as file:
        text = file.read().decode("utf-8")
    uids = re.findall(r"^UID:(.*)\r$", text, re.M)
    if uid not in uids:
        fail(f"{uid} is not in the file")

    with tempfile.TemporaryDirectory() as home:
        served = os.path.join(home, "served")
        local = os.path.join(home, "calendar")
        os.mkdir(served)
        os.mkdir(local)
        calendar_file = os.path.join(served, "church.ics")
        with open(calendar_file, "wb") as file:
            file.write(text.encode("utf-8"))

        server = subprocess.Popen(
            [sys.executable, "-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", served],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            match = re.search(r"port (\d+)", server.stdout.readline())
            if match is None:
                fail("the web server did not start")
            port = match.group(1)
            env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, XDG_DATA_HOME=home, LC_ALL="C.UTF-8")

            config = os.path.join(home, "vdirsyncer.conf")
            with open(config, "w", encoding="utf-8") as file:
                file.write(f"""[general]
status_path = "{home}/status/"

[pair church]
a = "church_web"
b = "church_here"
collections = null

[storage church_web]
type = "http"
url = "http://127.0.0.1:{port}/church.ics"

[storage church_here]
type = "filesystem"
path = "{local}/"
fileext = ".ics"
""")
            khal_config = os.path.join(home, "khal.conf")
            with open(khal_config, "w", encoding="utf-8") as file:
                file.write(
                    f"[calendars]\n[[church]]\npath = {local}\ntype = calendar\n"
                    "[locale]\ndateformat = %Y-%m-%d\nlongdateformat = %Y-%m-%d\n"
                    "datetimeformat = %Y-%m-%d %H:%M\nlongdatetimeformat = %Y-%m-%d %H:%M\n"
                    "timeformat = %H:%M\ndefault_timezone = UTC\nlocal_timezone = UTC\n")

            def sync():
                run(["vdirsyncer", "--config", config, "sync"], env)

            def khal_events():
                listed = run(["khal", "-c", khal_config, "list", "--format", "{start-date}|{title}", "--day-format",
                              "", "2000-01-01", "2100-01-01"], env)
                return sorted(line for line in listed.splitlines() if line)

            run(["vdirsyncer", "--config", config, "discover", "church"], env)
            sync()
            first = folder_state(local)
            events = khal_events()
            print(f"first sync: {len(first)} files, {len(events)} events in khal")
            if len(first) != len(uids) or len(events) != len(uids):
                fail(f"the first sync gave {len(first)} files and {len(events)} events for {len(uids)} UIDs")

            sync()
            if folder_state(local) != first:
                fail("a sync of the unchanged file changed the folder")
            print("unchanged file: the folder is the same")

            start = re.search(rf"^UID:{re.escape(uid)}\r\n(?:.*\r\n)*?DTSTART;VALUE=DATE:(\d{{8}})\r\n", text, re.M)
            old_day = start.group(1)
            unfolded = re.sub(r"\r\n[ \t]", "", text)
            title = re.search(rf"^UID:{re.escape(uid)}\r\n(?:.*\r\n)*?SUMMARY:(.*)\r\n", unfolded, re.M).group(1)
            summary_line = title
            title = re.sub(r"\\([\\,;])", r"\1", title)
            moved = text.replace(f"UID:{uid}\r\n", "\0", 1)
            head, tail = moved.split("\0", 1)
            tail = tail.replace(f"DTSTART;VALUE=DATE:{old_day}", f"DTSTART;VALUE=DATE:{new_day}", 1)
            next_day = (datetime.datetime.strptime(new_day, "%Y%m%d") + datetime.timedelta(days=1)).strftime("%Y%m%d")
            tail = re.sub(r"DTEND;VALUE=DATE:\d{8}", f"DTEND;VALUE=DATE:{next_day}", tail, count=1)
            with open(calendar_file, "wb") as file:
                file.write((head + f"UID:{uid}\r\n" + tail).encode("utf-8"))

            sync()
            after = khal_events()
            print(f"moved {uid} from {old_day} to {new_day}: {len(after)} events in khal")
            if len(after) != len(events) or len(folder_state(local)) != len(first):
                fail(f"the changed file gave {len(after)} events, not {len(events)}")
            iso = lambda day: f"{day[:4]}-{day[4:6]}-{day[6:]}"
            old_entry, new_entry = f"{iso(old_day)}|{title}", f"{iso(new_day)}|{title}"
            if after.count(new_entry) != events.count(new_entry) + 1 or \
                    after.count(old_entry) != events.count(old_entry) - 1:
                fail(f"{uid} did not move to {new_day}")
            # vdirsyncer's http storage names events by their contents, not
            # their UIDs: the changed event is replaced, not added beside.
            def files_with(day):
                return [name for name in os.listdir(local)
                        if re.search(rf"^DTSTART;VALUE=DATE:{day}$", read(name), re.M)
                        and re.search(rf"^SUMMARY:{re.escape(summary_line)}$", read(name), re.M)]

            def read(name):
                with open(os.path.join(local, name), encoding="utf-8") as file:
                    return re.sub(r"\n[ \t]", "", file.read().replace("\r\n", "\n"))

            if len(files_with(new_day)) != 1 or files_with(old_day):
                fail(f"the folder does not hold {uid} once, on {new_day}")
        finally:
            server.terminate()
            server.wait()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
