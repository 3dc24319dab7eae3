#!/usr/bin/env python3
"""Times the whole `dadarivo11 --update` process against the sqlite3 shell
writing the same final rows in one transaction, on an empty calendar and on
one already up to date. The four commands run in turn, round after round, so
that the disk and the machine treat them alike; each works on a fresh copy
of its file (the copy is not timed). Prints the medians and their ratios.

    bench/update_vs_sqlite3.py [--program build/release/bin/dadarivo11] [--rounds 21]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run(command, **kwargs):
    return subprocess.run(command, check=True, stdout=subprocess.DEVNULL, **kwargs)


def sqlite_rows(database, *commands):
    result = subprocess.run(["sqlite3", database, *commands], check=True, capture_output=True, text=True)
    return result.stdout


def insert_script(full):
    """The rows a complete update leaves, written into an empty calendar."""
    lines = ["BEGIN;"]
    for table in ("Dates", "Events", "EventDates"):
        lines.append(sqlite_rows(full, f".mode insert {table}", f"SELECT * FROM {table};"))
    lines.append("COMMIT;")
    return "\n".join(lines)


def update_script(full):
    """What the update writes into a calendar that holds the year already: every day's colour and note."""
    updates = sqlite_rows(
        full,
        "SELECT 'UPDATE Dates SET DateColor = ' || quote(DateColor) || ', DateNotes = ' || quote(DateNotes)"
        " || ', DateText = ' || quote(DateText) || ' WHERE DateKey = ' || quote(DateKey) || ';' FROM Dates;")
    return "BEGIN;\n" + updates + "COMMIT;\n"


def timed(command, template, work, stdin=None):
    shutil.copyfile(template, work)
    start = time.perf_counter()
    run(command, stdin=stdin)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--program", default=os.path.join(root, "build", "release", "bin", "dadarivo11"))
    parser.add_argument("--rounds", type=int, default=21)
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    if not os.access(program, os.X_OK):
        sys.exit(f"{program} is not built (cmake --workflow --preset release)")
    if not shutil.which("sqlite3"):
        sys.exit("the sqlite3 shell is not installed (tools/install-test-deps.sh)")

    with tempfile.TemporaryDirectory() as folder:
        empty = os.path.join(folder, "empty.db")
        full = os.path.join(folder, "full.db")
        work = os.path.join(folder, "work.db")
        run([program, "--create-database", empty], cwd=folder)
        shutil.copyfile(empty, full)
        run([program, "--update", full], cwd=folder)
        scripts = {}
        for name, text in (("insert", insert_script(full)), ("update", update_script(full))):
            scripts[name] = os.path.join(folder, name + ".sql")
            with open(scripts[name], "w", encoding="utf-8") as out:
                out.write(text)

        cases = [
            ("empty", "dadarivo11", lambda: timed([program, "--update", work], empty, work)),
            ("empty", "sqlite3", lambda: timed(["sqlite3", work, ".read " + scripts["insert"]], empty, work)),
            ("up to date", "dadarivo11", lambda: timed([program, "--update", work], full, work)),
            ("up to date", "sqlite3", lambda: timed(["sqlite3", work, ".read " + scripts["update"]], full, work)),
        ]
        times = {(calendar, who): [] for calendar, who, _ in cases}
        for _ in range(args.rounds):
            for calendar, who, measure in cases:
                times[(calendar, who)].append(measure())

    print(f"{args.rounds} rounds, median wall-clock time per process")
    for calendar in ("empty", "up to date"):
        program_ms = statistics.median(times[(calendar, "dadarivo11")]) * 1000
        sqlite_ms = statistics.median(times[(calendar, "sqlite3")]) * 1000
        print(f"{calendar:>10} calendar: dadarivo11 --update {program_ms:7.1f} ms, "
              f"sqlite3 {sqlite_ms:7.1f} ms, ratio {program_ms / sqlite_ms:.2f}x")


if __name__ == "__main__":
    main()
