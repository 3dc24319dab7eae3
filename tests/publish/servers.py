"""Real calendar servers for the publishing tests, each on 127.0.0.1.

A server runs from start() to stop() on a port chosen free at its creation,
with its storage in a folder of the test's; start() after stop() brings it
back on the same port and storage. Every server is also a context manager
that stops it, so none is left running.
"""
import hashlib
import http.client
import os
import re
import signal
import socket
import ssl
import subprocess
import time

PYTHON = "/usr/bin/python3"
HERE = os.path.dirname(os.path.abspath(__file__))
XANDIKOS = os.environ.get("XANDIKOS_PROGRAM", "/usr/bin/xandikos")

# How long a server may take to answer its first request on a loaded machine.
START_WAIT_SECONDS = 60


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class ServerDidNotStart(Exception):
    pass


class Server:
    """A server program started as a child of the test."""

    scheme = "http"
    # The calendar the program publishes into, and a collection that is no calendar.
    calendar_path = None
    plain_collection_path = None
    # The calendar's properties a MKCALENDAR sets that the server keeps.
    mkcalendar_keeps = ("displayname", "calendar-description", "calendar-color")

    def __init__(self, folder):
        self.folder = folder
        self.port = free_port()
        self.storage = os.path.join(folder, "storage")
        self.log_path = os.path.join(folder, "server.log")
        self.process = None
        self.started_once = False
        self.ca_file = None

    # What a subclass provides.
    def command(self):
        raise NotImplementedError

    def prepare(self):
        """Makes what an empty server holds before the first publishing."""

    def url(self, path=None, user=None):
        user_part = f"{user}@" if user else ""
        return f"{self.scheme}://{user_part}127.0.0.1:{self.port}{path or self.calendar_path}"

    @property
    def calendar_url(self):
        return self.url()

    def start(self):
        # Another test may take the free port before this server binds it:
        # the first start then tries other ports; a restart keeps its port.
        attempts = 1 if self.started_once else 3
        for attempt in range(attempts):
            log = open(self.log_path, "ab")
            log_start = log.tell()
            try:
                self.process = subprocess.Popen(self.command(), stdout=log, stderr=subprocess.STDOUT,
                                                stdin=subprocess.DEVNULL, start_new_session=True)
            finally:
                log.close()
            try:
                self._wait_until_ready(log_start)
                break
            except ServerDidNotStart:
                self.process = None
                if attempt + 1 == attempts:
                    raise
                self.port = free_port()
        self.started_once = True
        return self

    def log(self):
        with open(self.log_path, "rb") as file:
            return file.read().decode("utf-8", "replace")

    # What the server writes to its log once it listens.
    ready_text = None

    def _wait_until_ready(self, log_start):
        """Waits until this server says it listens and answers a request:
        an answer alone may come from another test's server on the port."""
        deadline = time.monotonic() + START_WAIT_SECONDS
        while True:
            if self.process.poll() is not None:
                raise ServerDidNotStart(f"{self.command()} ended with status {self.process.returncode}:\n{self.log()}")
            with open(self.log_path, "rb") as file:
                file.seek(log_start)
                said = file.read().decode("utf-8", "replace")
            if self.ready_text in said and self._answers():
                return
            if time.monotonic() > deadline:
                self.stop()
                raise ServerDidNotStart(f"{self.command()} did not answer within {START_WAIT_SECONDS} s:\n{self.log()}")
            time.sleep(0.05)

    def _answers(self):
        if self.scheme == "https":
            context = ssl.create_default_context(cafile=self.ca_file)
            connection = http.client.HTTPSConnection("127.0.0.1", self.port, timeout=5, context=context)
        else:
            connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=5)
        try:
            connection.request("OPTIONS", "/")
            connection.getresponse().read()
            return True
        except (OSError, http.client.HTTPException):
            return False
        finally:
            connection.close()

    def stop(self):
        """Stops the server as its administrator would (SIGTERM): it ends
        the request under way and goes, leaving its storage whole."""
        if self.process is None:
            return
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.process = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    # Storage.
    def ignored_in_snapshot(self, relative_path):
        return False

    def snapshot(self):
        """Every stored file's name, size, modification time and contents."""
        state = {}
        for root, _folders, files in os.walk(self.storage):
            for name in files:
                path = os.path.join(root, name)
                relative = os.path.relpath(path, self.storage)
                if self.ignored_in_snapshot(relative):
                    continue
                info = os.lstat(path)
                with open(path, "rb") as file:
                    digest = hashlib.sha256(file.read()).hexdigest()
                state[relative] = (info.st_size, info.st_mtime_ns, digest)
        return state

    def history(self):
        """The storage's own record of changes, where it keeps one."""
        return None

    def stored_resources(self):
        """The calendar's resource files as the storage holds them."""
        folder = os.path.join(self.storage, self.collection_folder(), self.calendar_path.strip("/"))
        if not os.path.isdir(folder):
            return []
        return sorted(name for name in os.listdir(folder) if name.endswith(".ics"))

    def collection_folder(self):
        return ""

    # The log.
    request_pattern = None

    def requests(self):
        """(method, path) of every request the server's log names, in order."""
        return re.findall(self.request_pattern, self.log())


class Radicale(Server):
    name = "radicale"
    calendar_path = "/parish/church/"
    plain_collection_path = "/parish/"

    def __init__(self, folder, users=None, certificate=None, rights=None):
        """users: {name: password} for Basic authentication from an htpasswd
        file (none: every request is let in); certificate: (CA file, server
        certificate, key) to serve HTTPS; rights: the text of a Radicale
        rights file (none: every login may read and write everything)."""
        super().__init__(folder)
        self.users = users
        self.certificate = certificate
        self.rights = rights
        if certificate:
            self.scheme = "https"
            self.ca_file = certificate[0]

    def command(self):
        command = [PYTHON, "-m", "radicale", "--config", "",
                   "--server-hosts", f"127.0.0.1:{self.port}",
                   "--storage-filesystem-folder", self.storage,
                   "--logging-level", "info"]
        if self.rights:
            rights = os.path.join(self.folder, "rights")
            with open(rights, "w", encoding="utf-8") as file:
                file.write(self.rights)
            command += ["--rights-type", "from_file", "--rights-file", rights]
        else:
            command += ["--rights-type", "authenticated"]
        if self.users:
            htpasswd = os.path.join(self.folder, "htpasswd")
            with open(htpasswd, "w", encoding="utf-8") as file:
                file.writelines(f"{user}:{password}\n" for user, password in self.users.items())
            command += ["--auth-type", "htpasswd", "--auth-htpasswd-filename", htpasswd,
                        "--auth-htpasswd-encryption", "plain", "--auth-delay", "0"]
        else:
            command += ["--auth-type", "none"]
        if self.certificate:
            _ca, certificate, key = self.certificate
            command += ["--server-ssl", "True", "--server-certificate", certificate, "--server-key", key]
        else:
            command += ["--no-server-ssl"]
        return command

    def prepare(self):
        # Radicale makes a calendar only inside a collection that exists: the
        # parish's home, as a user's first login would have made it.
        from calendar_reading import plain_request
        user, password = next(iter(self.users.items())) if self.users else (None, None)
        status, answer = plain_request(self, "MKCOL", self.plain_collection_path, user=user, password=password)
        if status != 201:
            raise AssertionError(f"MKCOL {self.plain_collection_path} answered {status}: {answer!r}")

    ready_text = "Radicale server ready"
    # "PUT request for '/parish/church/x.ics' received from ..."
    request_pattern = r"\] (\w+) request for '([^']*)' "

    def collection_folder(self):
        return "collection-root"

    def ignored_in_snapshot(self, relative_path):
        # Radicale opens its lock file for writing at every request, reads too.
        return relative_path == ".Radicale.lock"


class Xandikos(Server):
    name = "xandikos"
    calendar_path = "/user/calendars/church/"
    plain_collection_path = "/user/calendars/"
    # Xandikos 0.2.8 answers the others of a MKCALENDAR with 404 (not set).
    mkcalendar_keeps = ("displayname",)

    ready_text = "Listening on"
    # aiohttp's access log: '"PUT /user/calendars/church/x.ics HTTP/1.1" 201'
    request_pattern = r'"(\w+) (\S+) HTTP/[\d.]+" \d+'

    def command(self):
        return [XANDIKOS, "-d", self.storage, "--defaults", "-l", "127.0.0.1", "-p", str(self.port)]

    def history(self):
        """Every commit of every collection's git repository."""
        logs = {}
        for root, folders, _files in os.walk(self.storage):
            if ".git" in folders:
                result = subprocess.run(["git", "-C", root, "log", "--all", "--format=%H %s"],
                                        capture_output=True, text=True)
                logs[os.path.relpath(root, self.storage)] = result.stdout + result.stderr
                folders.remove(".git")
        return logs


class PlainWebServer(Server):
    """Python's http.server: answers HTTP, knows nothing of calendars."""
    name = "http.server"
    calendar_path = "/"
    ready_text = "Serving HTTP"

    def command(self):
        os.makedirs(self.storage, exist_ok=True)
        return [PYTHON, "-u", "-m", "http.server", str(self.port), "--bind", "127.0.0.1", "--directory", self.storage]


class GarbledServer(Server):
    """The test's own server (garbled_server.py) whose every answer is a
    "207 Multi-Status" that cannot be parsed."""
    name = "garbled server"
    calendar_path = "/church/"
    ready_text = "Listening"

    def command(self):
        os.makedirs(self.storage, exist_ok=True)
        return [PYTHON, os.path.join(HERE, "garbled_server.py"), str(self.port)]


class Proxy(Server):
    """One of the test's own reverse proxies in front of a calendar server
    (the upstream, which it starts and stops with itself)."""
    ready_text = "Listening"

    def __init__(self, folder, upstream):
        super().__init__(folder)
        self.upstream = upstream
        self.calendar_path = upstream.calendar_path
        self.plain_collection_path = upstream.plain_collection_path
        self.storage = upstream.storage
        self.mkcalendar_keeps = upstream.mkcalendar_keeps

    def start(self):
        if self.upstream.process is None:
            self.upstream.start()
        return super().start()

    def stop(self):
        super().stop()
        self.upstream.stop()

    def prepare(self):
        self.upstream.prepare()

    def snapshot(self):
        return self.upstream.snapshot()

    def history(self):
        return self.upstream.history()

    def requests(self):
        return self.upstream.requests()


class DigestProxy(Proxy):
    """Lets in only requests with Digest credentials (digest_proxy.py)."""

    def __init__(self, folder, upstream, users):
        super().__init__(folder, upstream)
        self.users = users
        self.name = f"digest proxy to {upstream.name}"

    def command(self):
        users = os.path.join(self.folder, "digest-users")
        with open(users, "w", encoding="utf-8") as file:
            file.writelines(f"{user}:{password}\n" for user, password in self.users.items())
        return [PYTHON, os.path.join(HERE, "digest_proxy.py"), str(self.port), str(self.upstream.port), users]


class RacingProxy(Proxy):
    """Writes the resource of the first PUT with the condition header itself
    just before it forwards that PUT (racing_proxy.py)."""

    def __init__(self, folder, upstream, condition):
        super().__init__(folder, upstream)
        self.condition = condition
        self.name = f"racing proxy to {upstream.name}"

    def command(self):
        return [PYTHON, os.path.join(HERE, "racing_proxy.py"), str(self.port), str(self.upstream.port),
                self.condition]

    def raced_paths(self):
        """(path, status of the other client's PUT) of each resource raced."""
        return re.findall(r"^raced (\S+) \((\d+)\)$", self.log(), re.M)
