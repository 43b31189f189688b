"""A Wine session of its own for the Windows measurements: the tests' session
script (tests/win32/wine_session.sh) run in a temporary directory, so a
measurement never shares a prefix, a display or a wineserver with a test.
"""
import os
import shutil
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))
SESSION_SCRIPT = os.path.join(SOURCE, "tests", "win32", "wine_session.sh")
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"


class WineSession:
    """`with WineSession(build, dpi=144) as session:` boots a fresh prefix at
    that many dots per inch on its own Xvfb and openbox; session.env is the
    environment a program needs to run in it."""

    def __init__(self, build, dpi=96):
        self.build = build
        self.dpi = dpi

    def __enter__(self):
        self.directory = tempfile.mkdtemp(prefix="trelvo-wine-bench-")
        self.env = dict(os.environ)
        self.env.update({
            "TRELVO_WINE_SESSION_DIR": self.directory,
            "HOME": os.path.join(self.directory, "home"),
            "WINEPREFIX": os.path.join(self.directory, "prefix"),
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
            "TZ": "JST-9",
            "LANG": "C.UTF-8",
            "TRELVO_WINE": WINE,
            "TRELVO_WINESERVER": WINESERVER,
            "TRELVO_SESSION_KEEPER": os.path.join(self.build, "tests", "win32", "wine_session_keeper.exe"),
            "TRELVO_WINE_DPI": str(self.dpi),
        })
        try:
            subprocess.run(["sh", SESSION_SCRIPT, "start"], env=self.env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        except subprocess.CalledProcessError as failure:
            self.__exit__()
            raise RuntimeError("the Wine session did not start: " + failure.stderr)
        with open(os.path.join(self.directory, "display")) as display:
            self.env["DISPLAY"] = ":" + display.read().strip()
        return self

    def __exit__(self, *exc):
        subprocess.run(["sh", SESSION_SCRIPT, "stop"], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.rmtree(self.directory, ignore_errors=True)

    def pid_of(self, name):
        """The session's own instance of a Wine process such as the
        wineserver (found by its prefix in the environment), or None."""
        prefix = ("WINEPREFIX=" + self.env["WINEPREFIX"]).encode()
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/comm") as comm:
                    if comm.read().strip() != name:
                        continue
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    if prefix in environ.read().split(b"\0"):
                        return int(entry)
            except OSError:
                continue
        return None

    def xvfb_pid(self):
        with open(os.path.join(self.directory, "xvfb.pid")) as pid:
            return int(pid.read())
