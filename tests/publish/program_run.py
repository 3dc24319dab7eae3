"""The built program, run as a user would from a folder of its own.

The build names the program (DADARIVO11_PATH) and its module folder
(DADARIVO11_MODULE_DIR). A copy of the program and of its publishing module
lies in a fresh folder, so its error.log lands there; HOME and the XDG
folders point into that folder too, so no settings file, ~/.netrc or log of
the machine's user is read or written.
"""
import os
import shutil
import subprocess
from dataclasses import dataclass

LOG_RECORD_END = "-" * 50


@dataclass
class Outcome:
    status: int
    out: str
    err: str
    new_log: str

    @property
    def records(self):
        """The error-log records this run appended, each as its lines."""
        records = [record.strip("\r\n") for record in self.new_log.split(LOG_RECORD_END + "\r\n")]
        return [record.split("\r\n") for record in records if record]

    def record_modules(self):
        return [line[len("In module: "):] for record in self.records for line in record
                if line.startswith("In module: ")]

    def describe(self):
        return (f"exit status {self.status}\n--- stdout:\n{self.out}\n--- stderr:\n{self.err}\n"
                f"--- new error.log:\n{self.new_log}")


def stop_process(process):
    """Ends a run the test has given up on, so none is left behind."""
    if process.poll() is None:
        process.kill()
        process.communicate()


class Program:
    def __init__(self, folder):
        built = os.environ["DADARIVO11_PATH"]
        module_dir = os.environ["DADARIVO11_MODULE_DIR"]
        self.folder = folder
        self.path = os.path.join(folder, "bin", os.path.basename(built))
        os.makedirs(os.path.dirname(self.path))
        shutil.copy2(built, self.path)
        # Only the publishing module: the window module is big and not used here.
        module_copy = os.path.join(os.path.dirname(self.path), os.path.relpath(module_dir, os.path.dirname(built)))
        os.makedirs(module_copy, exist_ok=True)
        for name in os.listdir(module_dir):
            if "publish" in name:
                shutil.copy2(os.path.join(module_dir, name), os.path.join(module_copy, name))
        self.home = os.path.join(folder, "home")
        os.makedirs(self.home)
        self.log_path = os.path.join(os.path.dirname(self.path), "error.log")

    def environment(self, extra=None):
        env = {key: value for key, value in os.environ.items()
               if not key.startswith(("DADARIVO", "XDG_", "http_", "https_", "HTTP", "ALL_PROXY", "all_proxy"))}
        env.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_STATE_HOME=os.path.join(self.home, ".local", "state"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"), LC_ALL="C.UTF-8")
        env.update(extra or {})
        return env

    def log_text(self):
        if not os.path.exists(self.log_path):
            return ""
        with open(self.log_path, "rb") as file:
            return file.read().decode("utf-8", "replace")

    def start(self, arguments, env=None, **popen):
        """Starts the program; finish() collects what it did."""
        self._log_before = self.log_text()
        popen.setdefault("stdin", subprocess.DEVNULL)
        return subprocess.Popen([self.path] + list(arguments), env=self.environment(env),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, **popen)

    def finish(self, process, timeout=300):
        out, err = process.communicate(timeout=timeout)
        return Outcome(process.returncode, out.decode("utf-8", "replace"), err.decode("utf-8", "replace"),
                       self.log_text()[len(self._log_before):])

    def run(self, arguments, env=None):
        return self.finish(self.start(arguments, env))

    def export(self, years, options=()):
        """The same years' events as the program's --export-ics writes them."""
        target = os.path.join(self.folder, "export.ics")
        outcome = self.run(["--export-ics", target, "--year", years] + list(options))
        if outcome.status != 0:
            raise AssertionError("--export-ics failed: " + outcome.describe())
        with open(target, "rb") as file:
            return file.read()
