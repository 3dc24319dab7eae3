"""How the program reaches a guarded server: Basic over HTTPS with a
certificate authority made here, the password from the environment, from
~/.netrc or from the terminal, and Digest through the test's own proxy.

    DADARIVO11_PATH=... DADARIVO11_MODULE_DIR=... python3 -m unittest publish_access_test
"""
import fcntl
import os
import select
import signal
import shutil
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from calendar_reading import export_events, server_events  # noqa: E402
from certificates import make_certificates  # noqa: E402
from program_run import Program, stop_process  # noqa: E402
from publish_scenarios import summary_counts  # noqa: E402
from servers import DigestProxy, Radicale, Xandikos  # noqa: E402

USER = "anna"
PASSWORD = "Candlemas-Eve-5813"

# How long the program may take to ask for the password on a loaded machine.
PROMPT_WAIT_SECONDS = 120
READER_PASSWORD = "Choir-Loft-Reader-3"


class AccessTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="publish-access-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)
        self.program = Program(os.path.join(self.folder, "program"))

    def start(self, server):
        self.addCleanup(server.stop)
        server.start()
        server.prepare()
        return server

    def https_radicale(self):
        certificates = make_certificates(os.path.join(self.folder, "certificates"))
        folder = os.path.join(self.folder, "radicale")
        os.makedirs(folder)
        return self.start(Radicale(folder, users={USER: PASSWORD}, certificate=certificates))

    def assertPublished(self, outcome, server, years="2027"):
        self.assertEqual(outcome.status, 0, outcome.describe())
        expected = export_events(self.program.export(years))
        self.assertEqual(summary_counts(outcome), (len(expected), 0, 0, 0, 0, 0))
        self.assertEqual(server_events(server, user=USER, password=PASSWORD), expected)

    def assertNoPassword(self, outcome, *more):
        for where, text in (("stdout", outcome.out), ("stderr", outcome.err), ("error.log", outcome.new_log)) + more:
            self.assertNotIn(PASSWORD, text, f"the password is in {where}")

    def test_basic_over_https_trusts_the_named_ca_file_only(self):
        server = self.https_radicale()
        url = server.url(user=USER)
        env = {"DADARIVO11_PASSWORD": PASSWORD}

        # The system's authorities, and another authority's file, do not vouch for the server.
        other_ca = make_certificates(os.path.join(self.folder, "other certificates"), "Another parish")[0]
        before = server.snapshot()
        for options in ([], ["--ca-file", other_ca]):
            with self.subTest(options=options):
                refused = self.program.run(["--publish", url, "--year", "2027", *options], env=env)
                self.assertEqual(refused.status, 1, refused.describe())
                self.assertEqual(refused.record_modules(), ["Publish.OpenCollection"], refused.describe())
                self.assertIn("certificate", refused.new_log)
                self.assertNoPassword(refused)
                self.assertEqual(server.snapshot(), before)

        outcome = self.program.run(["--publish", url, "--year", "2027", "--ca-file", server.ca_file], env=env)
        self.assertPublished(outcome, server)
        self.assertNoPassword(outcome)

    def test_password_and_user_name_from_netrc(self):
        server = self.https_radicale()
        netrc = os.path.join(self.program.home, ".netrc")
        with open(netrc, "w", encoding="utf-8") as file:
            file.write(f"machine other.example login bert password Wrong-One\n"
                       f"machine 127.0.0.1 login {USER} password {PASSWORD}\n")
        os.chmod(netrc, 0o600)
        outcome = self.program.run(["--publish", server.url(), "--year", "2027", "--ca-file", server.ca_file])
        self.assertPublished(outcome, server)
        self.assertNoPassword(outcome)

    def publish_at_a_terminal(self, server):
        """Starts --publish with a pseudo-terminal of its own as its
        controlling terminal and standard input: (process, the controller's
        side, the terminal's side)."""
        controller, terminal = os.openpty()
        self.addCleanup(os.close, controller)

        def own_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        process = self.program.start(["--publish", server.url(user=USER), "--year", "2027", "--ca-file",
                                      server.ca_file], stdin=terminal, preexec_fn=own_terminal)
        self.addCleanup(stop_process, process)
        return process, controller, terminal

    def test_password_typed_at_the_prompt_is_not_echoed(self):
        server = self.https_radicale()
        process, controller, terminal = self.publish_at_a_terminal(server)
        os.close(terminal)
        # What the program shows on the terminal, and on its standard error
        # (read here as it comes, so a prompt there is seen too).
        on_terminal, on_error = b"", b""
        prompt = f"Password for {USER} at 127.0.0.1: ".encode()

        def echo_off():
            return not termios.tcgetattr(controller)[3] & termios.ECHO

        # The password is typed once the prompt is shown and the echo off.
        deadline = time.monotonic() + PROMPT_WAIT_SECONDS
        while not (prompt in on_terminal + on_error and echo_off()):
            if process.poll() is not None or time.monotonic() > deadline:
                self.fail(f"no prompt with the echo off: terminal {on_terminal!r}, standard error {on_error!r}")
            ready = select.select([controller, process.stderr], [], [], 0.1)[0]
            if controller in ready:
                on_terminal += os.read(controller, 4096)
            if process.stderr in ready:
                on_error += os.read(process.stderr.fileno(), 4096)
        os.write(controller, PASSWORD.encode() + b"\n")
        outcome = self.program.finish(process)
        outcome.err = on_error.decode("utf-8", "replace") + outcome.err
        while select.select([controller], [], [], 0)[0]:
            try:
                on_terminal += os.read(controller, 4096)
            except OSError:  # the program has closed the terminal
                break
        self.assertNotIn(PASSWORD.encode(), on_terminal, "the password was echoed")
        self.assertPublished(outcome, server)
        self.assertNoPassword(outcome)
        self.assertIn(prompt, on_terminal, "the prompt is not on the terminal")

    def test_ctrl_c_at_the_prompt_gives_the_terminal_its_echo_back(self):
        server = self.https_radicale()
        requests = len(server.requests())
        process, controller, terminal = self.publish_at_a_terminal(server)
        self.addCleanup(os.close, terminal)  # kept open: its settings are read after the program ends
        prompt = f"Password for {USER} at 127.0.0.1: ".encode()
        shown = b""
        deadline = time.monotonic() + PROMPT_WAIT_SECONDS
        while not (prompt in shown and not termios.tcgetattr(terminal)[3] & termios.ECHO):
            if process.poll() is not None or time.monotonic() > deadline:
                self.fail(f"no prompt with the echo off: terminal {shown!r}")
            if select.select([controller], [], [], 0.1)[0]:
                shown += os.read(controller, 4096)
        os.write(controller, b"\x03")  # the terminal's interrupt character
        process.wait(timeout=PROMPT_WAIT_SECONDS)
        self.assertEqual(process.returncode, -signal.SIGINT)
        self.assertTrue(termios.tcgetattr(terminal)[3] & termios.ECHO, "the echo stayed off")
        self.assertEqual(server.requests()[requests:], [], "the program went on to the server")

    def test_a_login_that_may_only_read_is_stopped_at_its_first_write(self):
        # The office writes the parish's calendars; a reader may only read them.
        rights = f"""[parish-office]
user: {USER}
collection: parish(/.*)?
permissions: RrWw

[parish-readers]
user: reader
collection: parish(/.*)?
permissions: Rr
"""
        folder = os.path.join(self.folder, "radicale")
        os.makedirs(folder)
        server = self.start(Radicale(folder, users={USER: PASSWORD, "reader": READER_PASSWORD}, rights=rights))
        published = self.program.run(["--publish", server.url(user=USER), "--year", "2027"],
                                     env={"DADARIVO11_PASSWORD": PASSWORD})
        self.assertPublished(published, server)

        before = server.snapshot()
        # Events to change (the rose Sundays), and a year of events to add.
        for options in (["--year", "2027", "--colours", "rose"], ["--year", "2028"]):
            with self.subTest(options=options):
                refused = self.program.run(["--publish", server.url(user="reader"), *options],
                                           env={"DADARIVO11_PASSWORD": READER_PASSWORD})
                self.assertEqual(refused.status, 1, refused.describe())
                self.assertEqual(refused.out, "", refused.describe())
                self.assertEqual(refused.record_modules(), ["Publish.WriteEvent"], refused.describe())
                self.assertIn("refuses user reader", refused.err)
                self.assertNotIn(READER_PASSWORD, refused.out + refused.err + refused.new_log)
                self.assertEqual(server.snapshot(), before)

    def test_digest_through_a_proxy_in_front_of_xandikos(self):
        folder = os.path.join(self.folder, "xandikos")
        os.makedirs(os.path.join(folder, "proxy"))
        server = self.start(DigestProxy(os.path.join(folder, "proxy"), Xandikos(folder), {USER: PASSWORD}))
        outcome = self.program.run(["--publish", server.url(), "--user", USER, "--year", "2027"],
                                   env={"DADARIVO11_PASSWORD": PASSWORD})
        self.assertPublished(outcome, server)
        self.assertNoPassword(outcome, ("the proxy's log", server.log()))

    def test_url_holding_a_password_is_a_usage_error_that_does_not_show_it(self):
        server = self.https_radicale()
        requests = len(server.requests())
        outcome = self.program.run(["--publish", server.url(user=f"{USER}:{PASSWORD}"), "--year", "2027",
                                    "--ca-file", server.ca_file])
        self.assertEqual(outcome.status, 2, outcome.describe())
        self.assertNoPassword(outcome)
        self.assertEqual(server.requests()[requests:], [])


if __name__ == "__main__":
    unittest.main()
