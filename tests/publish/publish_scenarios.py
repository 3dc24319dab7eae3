"""Publishing the church year into real CalDAV servers, end to end.

One table of scenarios, run over each server (Radicale and Xandikos, each
started here on 127.0.0.1 with its storage in a temporary folder). What the
server holds is read back with python3-caldav and compared with the same
years' --export-ics, parsed by python3-icalendar.

    DADARIVO11_PATH=... DADARIVO11_MODULE_DIR=... python3 -m unittest publish_scenarios
"""
import os
import re
import shutil
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import calendar_reading  # noqa: E402
from calendar_reading import export_events, server_events  # noqa: E402
from program_run import Program, stop_process  # noqa: E402
from servers import DigestProxy, GarbledServer, PlainWebServer, RacingProxy, Radicale, Xandikos, free_port  # noqa: E402

import icalendar  # noqa: E402

PASSWORD = "Corpus-Christi-7391"
WRONG_PASSWORD = "Pentecost-Vigil-2204"
WRITES = {"PUT", "DELETE", "MKCALENDAR", "MKCOL", "PROPPATCH", "MOVE", "COPY", "POST"}
SUMMARY = re.compile(r"^(\d+) events? added, (\d+) events? updated, (\d+) events? already right, "
                     r"(\d+) events? removed, (\d+) events? in conflict(?:; (\d+) errors? reported)?\.$", re.M)

# How long a run may take on a loaded machine before the test gives up on it.
RUN_WAIT_SECONDS = 300


def summary_counts(outcome):
    """(added, updated, already right, removed, in conflict, errors) from the summary line."""
    found = SUMMARY.findall(outcome.out)
    if len(found) != 1:
        raise AssertionError("not one summary line:\n" + outcome.describe())
    return tuple(int(count or 0) for count in found[0])


def uids(events):
    return [event[0] for event in events]


def calendar_properties(ics_bytes):
    calendar = icalendar.Calendar.from_ical(ics_bytes)
    return str(calendar.get("X-WR-CALNAME")), str(calendar.get("X-WR-CALDESC")), str(
        calendar.get("X-APPLE-CALENDAR-COLOR"))


def event_properties(ics_bytes):
    """Each event's content lines but its time stamp, by UID: what a change
    of the rules changes."""
    calendar = icalendar.Calendar.from_ical(ics_bytes)
    return {str(vevent.get("UID")): sorted((name, vevent[name].to_ical()) for name in vevent if name != "DTSTAMP")
            for vevent in calendar.walk("VEVENT")}


def export_changes(before, after):
    """[added, updated, already right, removed]: how the events of the export
    `after` differ from those of `before` (None: no events)."""
    old, new = event_properties(before) if before else {}, event_properties(after)
    added = len(new.keys() - old.keys())
    updated = sum(1 for uid in new.keys() & old.keys() if new[uid] != old[uid])
    return [added, updated, len(new) - added - updated, len(old.keys() - new.keys())]


class Scenarios:
    """The scenarios; a subclass names the server."""

    def make_server(self, folder, users=None):
        raise NotImplementedError

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="publish-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.program = Program(os.path.join(self.folder, "program"))
        self.server = self.start_server("server")
        self.exports = {}

    def start_server(self, name, users=None):
        folder = os.path.join(self.folder, name)
        os.makedirs(folder)
        server = self.make_server(folder, users)
        self.addCleanup(server.stop)
        server.start()
        server.prepare()
        return server

    def start_helper(self, kind, name):
        """One of the test's own web servers, which are no calendar servers."""
        server = kind(os.path.join(self.folder, name))
        os.makedirs(server.folder)
        self.addCleanup(server.stop)
        return server.start()

    # Helpers.
    def publish(self, years, *options, url=None, env=None, expect=None):
        outcome = self.program.run(["--publish", url or self.server.calendar_url, "--year", years, *options], env=env)
        if expect is not None:
            self.assertEqual(outcome.status, expect, outcome.describe())
        return outcome

    def export(self, years, *options):
        key = (years, options)
        if key not in self.exports:
            self.exports[key] = self.program.export(years, list(options))
        return self.exports[key]

    def expected(self, years, *options):
        return export_events(self.export(years, *options))

    def assertServerHolds(self, expected, server=None, **credentials):
        held = server_events(server or self.server, **credentials)
        self.assertEqual(len(set(uids(held))), len(held), "an event is doubled")
        self.assertEqual(held, sorted(expected))

    def assertNoPassword(self, outcome, *passwords):
        for password in passwords:
            for where, text in (("stdout", outcome.out), ("stderr", outcome.err), ("error.log", outcome.new_log)):
                self.assertNotIn(password, text, f"the password is in {where}")

    def assertOneReport(self, outcome, procedure_prefix="Publish."):
        self.assertEqual(len(outcome.records), 1, outcome.describe())
        self.assertTrue(outcome.record_modules()[0].startswith(procedure_prefix), outcome.describe())
        self.assertNotEqual(outcome.err.strip(), "", "no report on standard error")

    # An empty server.
    def test_empty_server_gets_a_new_calendar_holding_exactly_the_years_events(self):
        outcome = self.publish("2027-2028", expect=0)
        expected = self.expected("2027-2028")
        self.assertEqual(summary_counts(outcome), (len(expected), 0, 0, 0, 0, 0))
        self.assertEqual(outcome.records, [])
        self.assertServerHolds(expected)
        self.assertEqual(calendar_reading.resource_names(self.server), sorted(uid + ".ics" for uid in uids(expected)))
        properties = calendar_reading.collection_properties(self.server)
        self.assertTrue(calendar_reading.is_calendar(self.server, self.server.calendar_path))
        name, description, colour = calendar_properties(self.export("2027-2028"))
        kept = self.server.mkcalendar_keeps
        self.assertEqual(properties.get("{DAV:}displayname"), name)
        if "calendar-description" in kept:
            self.assertEqual(properties.get("{urn:ietf:params:xml:ns:caldav}calendar-description"), description)
        if "calendar-color" in kept:
            # Clients write the colour with or without an alpha byte.
            self.assertIn(properties.get("{http://apple.com/ns/ical/}calendar-color"), (colour, colour + "FF"))

    # A second run.
    def test_second_run_sends_no_write(self):
        expected = self.expected("2027")
        self.publish("2027", expect=0)
        server_events(self.server)
        before, history, requests = self.server.snapshot(), self.server.history(), len(self.server.requests())
        outcome = self.publish("2027", expect=0)
        self.assertEqual(summary_counts(outcome), (0, 0, len(expected), 0, 0, 0))
        self.assertEqual(self.server.snapshot(), before)
        self.assertEqual(self.server.history(), history)
        sent = [method for method, _path in self.server.requests()[requests:]]
        self.assertFalse(WRITES.intersection(sent), f"requests of the second run: {sent}")
        self.assertServerHolds(expected)

    # Another client edits an event between runs.
    def test_event_edited_by_another_client_is_reported_and_kept(self):
        expected = self.expected("2027")
        self.publish("2027", expect=0)
        uid, day, summary, description = expected[10]
        edited = calendar_reading.find_event(self.server, uid)
        edited.icalendar_instance.walk("VEVENT")[0]["SUMMARY"] = icalendar.vText("Parish picnic after Mass")
        edited.save()
        before = self.server.snapshot()
        outcome = self.publish("2027", expect=3)
        self.assertEqual(summary_counts(outcome), (0, 0, len(expected) - 1, 0, 1, 1))
        self.assertOneReport(outcome)
        self.assertIn(uid, outcome.new_log + outcome.err, "the report does not name the event")
        self.assertEqual(self.server.snapshot(), before)
        expected[10] = (uid, day, "Parish picnic after Mass", description)
        self.assertServerHolds(expected)

    # A user's own event in the collection.
    def test_users_own_event_is_untouched_by_publishing_reruns_and_removals(self):
        # The parish's calendar exists already, with an event of its own.
        calendar_reading.make_calendar(self.server)
        own_uid = "bazaar-2027@parish.example"
        calendar_reading.save_own_event(self.server, own_uid, "20270704", "Parish bazaar")

        def own_event():
            resource = calendar_reading.find_event(self.server, own_uid)
            return resource.data

        own = own_event()
        own_fields = calendar_reading.event_fields(icalendar.Calendar.from_ical(own).walk("VEVENT")[0])
        # Publishing, publishing again, and removing the observed days.
        for options in (["--observed"], ["--observed"], ["--no-observed"]):
            with self.subTest(options=options):
                self.publish("2027", *options, expect=0)
                self.assertEqual(own_event(), own)
                self.assertServerHolds(self.expected("2027", *options) + [own_fields])

    # A second range of years into the same collection.
    def test_second_range_of_years_joins_the_first_none_doubled(self):
        self.publish("2027", expect=0)
        outcome = self.publish("2028-2029", expect=0)
        first, second = self.expected("2027"), self.expected("2028-2029")
        self.assertEqual(summary_counts(outcome), (len(second), 0, 0, 0, 0, 0))
        self.assertEqual(len(set(uids(first)) | set(uids(second))), len(first) + len(second))
        self.assertServerHolds(first + second)
        self.assertServerHolds(self.expected("2027-2029"))

    # An edited event that the rules no longer give.
    def test_edited_event_the_rules_no_longer_give_is_reported_and_kept(self):
        self.publish("2027", "--observed", expect=0)
        with_observed, without = self.expected("2027", "--observed"), self.expected("2027", "--no-observed")
        dropped = sorted(set(with_observed) - set(without))
        self.assertGreaterEqual(len(dropped), 2, "the year needs two observed days")
        uid, day, summary, description = dropped[0]
        edited = calendar_reading.find_event(self.server, uid)
        edited.icalendar_instance.walk("VEVENT")[0]["DESCRIPTION"] = icalendar.vText("Office closed; see Anna.")
        edited.save()
        outcome = self.publish("2027", "--no-observed", expect=3)
        self.assertEqual(summary_counts(outcome), (0, 0, len(without), len(dropped) - 1, 1, 1))
        self.assertOneReport(outcome)
        self.assertIn(uid, outcome.new_log + outcome.err, "the report does not name the event")
        self.assertServerHolds(without + [(uid, day, summary, "Office closed; see Anna.")])

    # Changed rules for one year leave the other years' events alone.
    def test_changed_rules_for_one_year_leave_other_years_alone(self):
        self.publish("2027-2028", "--observed", expect=0)
        outcome = self.publish("2028", "--no-observed", expect=0)
        kept_year, changed_year = self.expected("2027", "--observed"), self.expected("2028", "--no-observed")
        removed = len(self.expected("2028", "--observed")) - len(changed_year)
        self.assertGreater(removed, 0, "2028 has no observed day")
        self.assertEqual(summary_counts(outcome), (0, 0, len(changed_year), removed, 0, 0))
        self.assertServerHolds(kept_year + changed_year)

    # The server stopped in the middle of a run.
    def test_server_stopped_in_the_middle_then_a_rerun_completes_the_set(self):
        years = "2027-2029"
        expected = self.expected(years)
        process = self.program.start(["--publish", self.server.calendar_url, "--year", years])
        self.addCleanup(stop_process, process)
        deadline = time.monotonic() + RUN_WAIT_SECONDS
        while len(self.server.stored_resources()) < 5 and process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.01)
        self.server.stop()
        outcome = self.program.finish(process)
        stored = len(self.server.stored_resources())
        self.assertLess(stored, len(expected), "the run ended before the server was stopped; the test needs more years")
        self.assertEqual(outcome.status, 1, outcome.describe())
        # One report ends the run: the connection lost. A server that shuts
        # down may first answer the write it is in the middle of with an
        # error of its own (Xandikos: 500); that event alone is reported too.
        *before_the_end, end = outcome.records
        self.assertRegex("\n".join(end), "lost|cannot be reached", outcome.describe())
        for record in before_the_end:
            self.assertRegex("\n".join(record), "answered 5\\d\\d ", outcome.describe())
        self.assertLessEqual(len(before_the_end), 1, outcome.describe())
        self.server.start()
        # What the server holds after its restart (a write it was in the
        # middle of may be lost with it) is kept; the rest is added.
        served = len(calendar_reading.resource_names(self.server))
        outcome = self.publish(years, expect=0)
        self.assertEqual(summary_counts(outcome), (len(expected) - served, 0, served, 0, 0, 0))
        self.assertServerHolds(expected)

    # Servers that cannot be published to: one report each, nothing written.
    def test_refused_publishing_reports_once_and_writes_nothing(self):
        self.publish("2027", expect=0)
        guarded = self.start_server("guarded", users={"anna": PASSWORD})
        web, garbled = (self.start_helper(kind, name) for kind, name in ((PlainWebServer, "web"),
                                                                         (GarbledServer, "garbled")))
        cases = [
            ("a wrong password", guarded, guarded.calendar_url, ["--user", "anna"], {"DADARIVO11_PASSWORD": WRONG_PASSWORD}),
            ("a port nobody listens on", self.server, self.server.url().replace(f":{self.server.port}/", f":{free_port()}/"),
             [], {}),
            ("a collection that is no calendar", self.server, self.server.url(self.server.plain_collection_path), [], {}),
            ("a plain web server", web, web.calendar_url, [], {}),
            ("an answer that is no XML", garbled, garbled.calendar_url, [], {}),
        ]
        for name, server, url, options, env in cases:
            with self.subTest(name):
                before = server.snapshot()
                outcome = self.publish("2027", *options, url=url, env=env)
                self.assertEqual(outcome.status, 1, outcome.describe())
                self.assertOneReport(outcome, "Publish.OpenCollection")
                self.assertNoPassword(outcome, WRONG_PASSWORD, PASSWORD)
                self.assertEqual(server.snapshot(), before)
        self.assertServerHolds(self.expected("2027"))


# The rules changed between runs, with no test hook: (name, first options, second options,
# what must change: added, updated, removed each nonzero or zero).
RULE_CHANGES = [
    ("time_zone", [], ["--time-zone", "Australia/Sydney"], (True, False, True)),
    ("observed_days_dropped", ["--observed"], ["--no-observed"], (False, False, True)),
    ("rose_colours", [], ["--colours", "rose"], (False, True, False)),
    # Lectionary mode names the Sundays (added) and gives the named ones their year (updated); back without it.
    ("lectionary_mode", [], ["--lectionary"], (True, True, False)),
    ("lectionary_mode_left", ["--lectionary"], ["--no-lectionary"], (False, True, True)),
]


def rule_change_test(first, second, changes):
    def test(self):
        years = "2027-2028"
        self.publish(years, *first, expect=0)
        added, updated, right, removed = export_changes(self.export(years, *first), self.export(years, *second))
        self.assertEqual((added > 0, updated > 0, removed > 0), changes, "the exports do not differ as expected")
        outcome = self.publish(years, *second, expect=0)
        self.assertEqual(summary_counts(outcome), (added, updated, right, removed, 0, 0))
        self.assertServerHolds(self.expected(years, *second))
    return test


for change_name, first_options, second_options, expected_changes in RULE_CHANGES:
    setattr(Scenarios, f"test_rules_changed_{change_name}",
            rule_change_test(first_options, second_options, expected_changes))


# Another client writes an event at the very moment the program writes it
# (the racing proxy writes it just before it forwards the program's PUT, whose
# condition then fails): (name, condition raced, options of a first run or
# None for none, options of the raced run).
RACES = [
    ("new_event", "If-None-Match", None, []),
    ("changed_event", "If-Match", [], ["--colours", "rose"]),
]


def race_test(condition, first, second):
    def test(self):
        years = "2027"
        if first is not None:
            self.publish(years, *first, expect=0)
        proxy = RacingProxy(os.path.join(self.folder, "racing"), self.server, condition)
        os.makedirs(proxy.folder)
        self.addCleanup(proxy.stop)
        proxy.start()
        outcome = self.publish(years, *second, url=proxy.calendar_url, expect=3)
        raced = proxy.raced_paths()
        self.assertEqual(len(raced), 1, "no PUT with " + condition)
        path, status = raced[0]
        self.assertIn(status, ("201", "204"), "the other client could not write")
        uid = urllib.parse.unquote(path.rsplit("/", 1)[-1]).removesuffix(".ics")

        counts = export_changes(None if first is None else self.export(years, *first), self.export(years, *second))
        # The raced event is in conflict instead of added (updated).
        counts[0 if condition == "If-None-Match" else 1] -= 1
        self.assertEqual(summary_counts(outcome), (*counts, 1, 1))
        self.assertOneReport(outcome)
        self.assertIn(uid, outcome.new_log + outcome.err, "the report does not name the event")
        expected = [(event_uid, day, ("Moved by the office: " if event_uid == uid else "") + summary, description)
                    for event_uid, day, summary, description in self.expected(years, *second)]
        self.assertServerHolds(expected)
    return test


for race_name, race_condition, race_first, race_second in RACES:
    setattr(Scenarios, f"test_other_client_writes_the_same_moment_{race_name}",
            race_test(race_condition, race_first, race_second))


class RadicaleScenarios(Scenarios, unittest.TestCase):
    def make_server(self, folder, users=None):
        return Radicale(folder, users=users)


class XandikosScenarios(Scenarios, unittest.TestCase):
    """Xandikos has no accounts of its own: with users it stands behind the
    test's Digest proxy."""

    def make_server(self, folder, users=None):
        server = Xandikos(folder)
        if users:
            proxy_folder = os.path.join(folder, "proxy")
            os.makedirs(proxy_folder)
            return DigestProxy(proxy_folder, server, users)
        return server


if __name__ == "__main__":
    unittest.main()
