"""A private X desktop for tests: Xvfb, the openbox window manager and, on
request, a session bus with the accessibility bus, all stopped afterwards.

Also small helpers to start the counter and look at its window the way the
window manager sees it.
"""
import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

PROGRAM = os.environ.get("TRELVO_PROGRAM", "")
TITLE = "Trelvo_counter_f"


def wait_for(predicate, timeout=10.0, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


class Desktop:
    def __init__(self, accessibility=False, width=1280, height=800):
        self.accessibility = accessibility
        self.size = (width, height)
        self.processes = []
        self.env = dict(os.environ)
        self.home = tempfile.mkdtemp(prefix="trelvo-desktop-")

    def __enter__(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-dpi", "96"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + display
        self.env.update({
            "DISPLAY": self.display,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_RUNTIME_DIR": self.new_runtime_dir(),
            "QT_QPA_PLATFORM": "xcb",
        })
        self.env.pop("WAYLAND_DISPLAY", None)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if self.accessibility:
            self._start_session_bus()
        self._start_window_manager()
        return self

    def _start_window_manager(self):
        # openbox now and then exits at once when its display has only just
        # come up; start it again rather than wait for a manager that is gone.
        log_path = os.path.join(self.home, "openbox.log")
        for _ in range(3):
            with open(log_path, "a") as log:
                wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                      stdout=log, stderr=subprocess.STDOUT)
            self.processes.append(wm)
            try:
                wait_for(lambda: self._wm_running() or wm.poll() is not None, timeout=20, what="openbox")
            except AssertionError:
                pass
            if self._wm_running():
                return
        with open(log_path) as log:
            raise RuntimeError("openbox did not start: " + log.read()[-2000:])

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            with contextlib.suppress(ProcessLookupError):
                process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        if getattr(self, "bus_pid", None):
            with contextlib.suppress(ProcessLookupError):
                os.kill(self.bus_pid, signal.SIGTERM)
        shutil.rmtree(self.home, ignore_errors=True)

    def new_runtime_dir(self):
        path = tempfile.mkdtemp(prefix="rt-", dir=self.home)
        os.chmod(path, 0o700)
        return path

    def _start_session_bus(self):
        out = subprocess.run(["dbus-launch", "--sh-syntax"], env=self.env, check=True,
                             capture_output=True, text=True).stdout
        for line in out.splitlines():
            if line.startswith("DBUS_SESSION_BUS_ADDRESS="):
                self.env["DBUS_SESSION_BUS_ADDRESS"] = line.split("=", 1)[1].strip().rstrip(";").strip("'")
            if line.startswith("DBUS_SESSION_BUS_PID="):
                self.bus_pid = int(line.split("=", 1)[1].strip().rstrip(";"))
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(launcher)
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        self.env["NO_AT_BRIDGE"] = "0"
        wait_for(lambda: self.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                   "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=False).returncode == 0,
                 what="the accessibility bus")

    def _wm_running(self):
        result = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id" in result.stdout

    # ---- commands on this desktop ---------------------------------------

    def run(self, args, check=True, **kwargs):
        return subprocess.run(args, env=self.env, check=check, capture_output=True, text=True, **kwargs)

    def start_counter(self, args=(), runtime_dir=None, extra_env=None):
        env = dict(self.env)
        if runtime_dir:
            env["XDG_RUNTIME_DIR"] = runtime_dir
        if extra_env:
            env.update(extra_env)
        process = subprocess.Popen([PROGRAM, *args], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True)
        self.processes.append(process)
        return process

    def counter_windows(self):
        result = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"], check=False)
        return [int(w) for w in result.stdout.split()]

    def wait_for_window(self, timeout=20):
        return wait_for(lambda: self.counter_windows(), timeout=timeout, what="the counter's window")[0]

    def close_window(self, window):
        """Asks the window manager to close the window, as its close box does."""
        self.run(["wmctrl", "-i", "-c", hex(window)])

    def xprop(self, window, *names):
        return self.run(["xprop", "-id", str(window), *names]).stdout

    def window_geometry(self, window):
        """The client area's position on the screen and its size."""
        out = self.run(["xwininfo", "-id", str(window)]).stdout
        values = {}
        for line in out.splitlines():
            line = line.strip()
            for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                if line.startswith(key + ":"):
                    values[key] = int(line.split(":")[1])
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"],
                values["Width"], values["Height"])

    def frame_extents(self, window):
        out = self.xprop(window, "_NET_FRAME_EXTENTS")
        if "=" not in out:
            return (0, 0, 0, 0)
        left, right, top, bottom = (int(v) for v in out.split("=")[1].split(","))
        return left, right, top, bottom

    def screenshot(self, path):
        self.run(["import", "-window", "root", path])

    def pixel(self, path, x, y):
        out = self.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                        f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"]).stdout
        return tuple(int(v) for v in out.split(","))


# ---- a person's hands -------------------------------------------------------

def person_click(desktop, x, y, hold, rest=0.0, arrive_from=(3, 3)):
    """A click as a person makes it: the pointer arrives from elsewhere (and
    rests `rest` seconds), the button goes down, is held `hold` seconds and
    comes up. One xdotool run, so the timing is xdotool's, not ours."""
    desktop.run(["xdotool", "mousemove", str(arrive_from[0]), str(arrive_from[1]),
                 "mousemove", str(x), str(y), "sleep", f"{rest:.3f}",
                 "mousedown", "1", "sleep", f"{hold:.3f}", "mouseup", "1"])


def person_key(desktop, key, hold=0.1):
    """A key pressed, held `hold` seconds and released."""
    desktop.run(["xdotool", "keydown", key, "sleep", f"{hold:.3f}", "keyup", key])


# ---- the counter as a screen reader sees it ----------------------------------

def counter_application(atspi):
    """The running counter on the accessibility bus, or None."""
    root = atspi.Registry.getDesktop(0)
    for i in range(root.childCount):
        app = root.getChildAtIndex(i)
        if app is not None and app.name == "trelvo-counter":
            return app
    return None


def counter_frame(atspi):
    """The counter's window on the accessibility bus, or None."""
    app = counter_application(atspi)
    return app.getChildAtIndex(0) if app is not None and app.childCount else None


class AccessibleDesktopTest(unittest.TestCase):
    """Tests on one private desktop with the accessibility bus, read through
    pyatspi; the started counter is killed after each test if still running."""

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(accessibility=True).__enter__()
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[key] = cls.desktop.env[key]
        import pyatspi  # after the session bus exists
        cls.atspi = pyatspi

    @classmethod
    def tearDownClass(cls):
        cls.desktop.__exit__(None, None, None)

    def tearDown(self):
        process = getattr(self, "process", None)
        if process is not None and process.poll() is None:
            process.kill()
            process.wait()
