"""A private X desktop for tests: Xvfb, the openbox window manager and, on
request, a session bus with the accessibility bus, all stopped afterwards.

Every process started on a desktop carries the desktop's own variable in its
environment, the buses' daemons and the services they start included. When a
test ends, the desktop ends what it started by PID (SIGTERM, then SIGKILL),
and finds by that variable anything that got away from it.

Also small helpers to start the counter and look at its window the way the
window manager and a screen reader see it.
"""
import contextlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import xkeyboard

PROGRAM = os.environ.get("TRELVO_PROGRAM", "")
PROGRAM_NAME = "trelvo-counter"
TITLE = "Trelvo_counter_f"
OWNER_VARIABLE = "TRELVO_TEST_DESKTOP"
# How long a process has to end after SIGTERM before it gets SIGKILL.
GRACE_SECONDS = 5.0


def relative_luminance(rgb):
    """WCAG 2's relative luminance of an (r, g, b) colour."""
    def channel(value):
        c = value / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """WCAG 2's contrast ratio of two colours, 1 to 21."""
    light, dark = sorted((relative_luminance(a), relative_luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def wait_for(predicate, timeout=10.0, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


# ---- ending processes ---------------------------------------------------------

def process_alive(pid):
    """True while the process exists and has not died; a zombie waiting to be
    reaped by a parent other than us counts as ended."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            state = stat.read().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return False
    return state not in ("Z", "X")


def end_process(process, grace=GRACE_SECONDS):
    """Ends a child by its PID, SIGKILL if SIGTERM was not enough, reaps it and
    closes its pipes. Returns its exit status."""
    if process.poll() is None:
        with contextlib.suppress(ProcessLookupError):
            process.terminate()
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            with contextlib.suppress(ProcessLookupError):
                process.kill()
            process.wait()
    for stream in (process.stdin, process.stdout, process.stderr):
        if stream is not None:
            with contextlib.suppress(OSError):
                stream.close()
    return process.returncode


def end_pid(pid, grace=GRACE_SECONDS):
    """Ends a process that is not our child (a daemon that forked away from
    its starter), SIGKILL if SIGTERM was not enough."""
    for sig, patience in ((signal.SIGTERM, grace), (signal.SIGKILL, grace)):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + patience
        while process_alive(pid) and time.monotonic() < deadline:
            time.sleep(0.02)
        if not process_alive(pid):
            return


def executable_name(pid):
    try:
        path = os.readlink(f"/proc/{pid}/exe")
    except OSError:
        return None
    return os.path.basename(path.removesuffix(" (deleted)"))


class Desktop:
    def __init__(self, accessibility=False, width=1280, height=800, key_repeat=None, extra_keys=()):
        """key_repeat: the keyboard's auto-repeat as (delay, interval) in
        milliseconds, as `xset r rate` sets it; None keeps the server's.
        extra_keys: keysyms (such as "U3000") the keyboard gets keys for."""
        self.accessibility = accessibility
        self.size = (width, height)
        self.key_repeat = key_repeat
        self.extra_keys = extra_keys
        self.added_keys = {}
        self.processes = []
        self.bus_pid = None
        self.home = tempfile.mkdtemp(prefix="trelvo-desktop-")
        self.env = dict(os.environ)
        self.env[OWNER_VARIABLE] = self.home
        self._owner_mark = f"{OWNER_VARIABLE}={self.home}".encode()

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        read_end, write_end = os.pipe()
        repeat = []
        if self.key_repeat:
            repeat = ["-ardelay", str(self.key_repeat[0]), "-arinterval", str(self.key_repeat[1])]
        try:
            # -noreset: by default the server resets whenever its last client
            # leaves, and a client connecting meanwhile is turned away; the
            # window manager, started beside our own short-lived xprop
            # checks, could then fail with "Couldn't connect to XServer".
            self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                        f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-dpi", "96", "-noreset",
                        *repeat],
                       pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.close(write_end)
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
        # While openbox holds a connection: the server resets the keyboard map
        # when its last client leaves.
        self.added_keys = {keysym: xkeyboard.add_key(self.display, keysym) for keysym in self.extra_keys}

    def _start_window_manager(self):
        # openbox now and then exits at once when its display has only just
        # come up; start it again rather than wait for a manager that is gone.
        log_path = os.path.join(self.home, "openbox.log")
        for _ in range(3):
            with open(log_path, "a") as log:
                wm = self.start(["openbox", "--sm-disable"], stdout=log, stderr=subprocess.STDOUT)
            try:
                wait_for(lambda: self._wm_running() or wm.poll() is not None, timeout=20, what="openbox")
            except AssertionError:
                pass
            if self._wm_running():
                return
            end_process(wm)
        with open(log_path) as log:
            raise RuntimeError("openbox did not start: " + log.read()[-2000:])

    def __exit__(self, *exc):
        # What we started, newest first (counters and helpers before the
        # buses, openbox and Xvfb); then whatever got away from us: the
        # session bus that dbus-launch left behind, the accessibility bus's
        # daemon and the services it started.
        for process in reversed(self.processes):
            end_process(process)
        for pid in self.own_pids():
            end_pid(pid)
        if self.bus_pid:
            end_pid(self.bus_pid)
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
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["QT_ACCESSIBILITY"] = "1"
        self.env["NO_AT_BRIDGE"] = "0"
        wait_for(lambda: self.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                   "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=False).returncode == 0,
                 what="the accessibility bus")

    def _wm_running(self):
        result = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id" in result.stdout

    # ---- processes on this desktop ----------------------------------------

    def start(self, args, env=None, **kwargs):
        """Starts a program on this desktop; it is ended with the desktop at
        the latest. An environment of the caller's own keeps the desktop's mark."""
        env = dict(self.env if env is None else env)
        env[OWNER_VARIABLE] = self.home
        process = subprocess.Popen(args, env=env, **kwargs)
        self.processes.append(process)
        return process

    def start_counter(self, args=(), runtime_dir=None, extra_env=None, program=None):
        """Starts the counter, output and errors together in process.stdout.
        Each start has a runtime directory of its own (so a mark of its own)
        unless one is given."""
        env = dict(self.env)
        env["XDG_RUNTIME_DIR"] = runtime_dir or self.new_runtime_dir()
        if extra_env:
            env.update(extra_env)
        return self.start([program or PROGRAM, *args], env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True)

    def own_pids(self):
        """Every living process that carries this desktop's mark, wherever it came from."""
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open(f"/proc/{entry}/environ", "rb") as environ:
                    marked = self._owner_mark in environ.read().split(b"\0")
            except OSError:
                continue
            if marked and process_alive(int(entry)):
                found.append(int(entry))
        return found

    def running_counters(self):
        return [pid for pid in self.own_pids() if executable_name(pid) == PROGRAM_NAME]

    # ---- commands on this desktop ---------------------------------------

    def run(self, args, check=True, **kwargs):
        return subprocess.run(args, env=self.env, check=check, capture_output=True, text=True, **kwargs)

    def counter_windows(self, pid=None):
        """The counters' windows on the screen; only that process's, if given."""
        by_pid = ["--all", "--pid", str(pid)] if pid is not None else []
        result = self.run(["xdotool", "search", "--onlyvisible", *by_pid, "--name", f"^{TITLE}$"], check=False)
        return [int(w) for w in result.stdout.split()]

    def wait_for_window(self, timeout=20):
        return wait_for(lambda: self.counter_windows(), timeout=timeout, what="the counter's window")[0]

    def active_window(self):
        out = self.run(["xdotool", "getactivewindow"], check=False).stdout.strip()
        return int(out) if out.isdigit() else None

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
        """The frame's borders as the window manager reports them, or None
        while it has not framed the window yet."""
        out = self.xprop(window, "_NET_FRAME_EXTENTS")
        if "=" not in out:
            return None
        left, right, top, bottom = (int(v) for v in out.split("=")[1].split(","))
        return left, right, top, bottom

    def screenshot(self, path):
        self.run(["import", "-window", "root", path])

    def pixel(self, path, x, y):
        out = self.run(["convert", path, "-format", f"%[fx:int(255*p{{{x},{y}}}.r)],"
                        f"%[fx:int(255*p{{{x},{y}}}.g)],%[fx:int(255*p{{{x},{y}}}.b)]", "info:"]).stdout
        return tuple(int(v) for v in out.split(","))


# ---- a person's hands -------------------------------------------------------

def person_click(desktop, x, y, hold, rest=0.0, arrive_from=(3, 3), button=1):
    """A click as a person makes it: the pointer arrives from elsewhere (and
    rests `rest` seconds), the button (1 the left, 3 the right) goes down, is
    held `hold` seconds and comes up. One xdotool run, so the timing is
    xdotool's, not ours."""
    desktop.run(["xdotool", "mousemove", str(arrive_from[0]), str(arrive_from[1]),
                 "mousemove", str(x), str(y), "sleep", f"{rest:.3f}",
                 "mousedown", str(button), "sleep", f"{hold:.3f}", "mouseup", str(button)])


def person_key(desktop, key, hold=0.1):
    """A key pressed, held `hold` seconds and released. A key the desktop's
    keyboard was given is pressed on its own keycode."""
    if key in desktop.added_keys:
        xkeyboard.hold_key(desktop.display, desktop.added_keys[key], hold)
    else:
        desktop.run(["xdotool", "keydown", key, "sleep", f"{hold:.3f}", "keyup", key])


# ---- the counter as a screen reader sees it ----------------------------------

def counter_application(atspi, pid=None):
    """The running counter on the accessibility bus (the one with that
    process id, if given), or None. A counter that has just ended may still
    be listed for a moment."""
    root = atspi.Registry.getDesktop(0)
    for i in range(root.childCount):
        try:
            app = root.getChildAtIndex(i)
            if app is not None and app.name == PROGRAM_NAME and (pid is None or app.get_process_id() == pid):
                return app
        except Exception:  # an application that went away meanwhile
            continue
    return None


def counter_frame(atspi, pid=None):
    """The counter's window on the accessibility bus, or None."""
    app = counter_application(atspi, pid)
    return app.getChildAtIndex(0) if app is not None and app.childCount else None


# ---- tests on a desktop -------------------------------------------------------

class DesktopTest(unittest.TestCase):
    """Tests on one private desktop per class. Whatever a test starts there
    is ended when the test ends, whatever happened, and the test fails if a
    counter of its own is still running after that. A row of a table
    (`with self.row(...)`) is reported on its own and ends what it started
    before the next row begins."""

    accessibility = False
    key_repeat = None
    extra_keys = ()

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(accessibility=cls.accessibility, key_repeat=cls.key_repeat,
                              extra_keys=cls.extra_keys).__enter__()
        cls.addClassCleanup(cls.desktop.__exit__, None, None, None)
        cls.kept_for_the_class = []

    def setUp(self):
        self.started = []
        self.addCleanup(self.end_started, 0)

    def start_program(self, args, env=None, **kwargs):
        """Another program on the desktop (an X client, an assistive tool)."""
        process = self.desktop.start(args, env=env, **kwargs)
        self.started.append(process)
        return process

    def start_counter(self, args=(), runtime_dir=None, extra_env=None):
        process = self.desktop.start_counter(args, runtime_dir=runtime_dir, extra_env=extra_env)
        self.started.append(process)
        return process

    def end_started(self, since):
        """Ends what this test started from `since` on, by PID, and checks
        that no counter of its own is left on the desktop."""
        ended = self.started[since:]
        del self.started[since:]
        for process in reversed(ended):
            end_process(process)
        kept = {p.pid for p in self.kept_for_the_class + self.started}
        left = [pid for pid in self.desktop.running_counters() if pid not in kept]
        for pid in left:
            end_pid(pid)
        for pid in [p.pid for p in ended] + left:
            wait_for(lambda: not self.desktop.counter_windows(pid), what=f"the window of ended process {pid} to go")
        if left:
            raise AssertionError(f"counters left running after the test ended its own: {left}")

    @contextlib.contextmanager
    def row(self, **params):
        with self.subTest(**params):
            since = len(self.started)
            try:
                yield
            finally:
                if sys.exc_info()[0] is None:
                    self.end_started(since)
                else:
                    # The row's own failure is the one to report.
                    with contextlib.suppress(AssertionError):
                        self.end_started(since)


class AccessibleDesktopTest(DesktopTest):
    """Tests on a desktop with the accessibility bus, read through pyatspi the
    way a screen reader reads the window."""

    accessibility = True

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[key] = cls.desktop.env[key]
        import pyatspi  # after the session bus exists
        cls.atspi = pyatspi

    def start_counter(self, args=(), runtime_dir=None, extra_env=None):
        """Starts a counter and waits until a person could use it: its window
        shown and active, the counter on the accessibility bus and its clock
        running. The newest counter is self.process, its window self.window."""
        self.process = super().start_counter(args, runtime_dir=runtime_dir, extra_env=extra_env)
        self.window = self.desktop.wait_for_window()
        wait_for(self.application, what="the counter on the accessibility bus")
        wait_for(lambda: self.value("現在の日時") != "date", what="the clock to run")
        wait_for(lambda: self.desktop.active_window() == self.window, what="the window to be active")
        return self.process

    def application(self):
        return counter_application(self.atspi, self.process.pid)

    def find(self, predicate, root=None):
        root = root or self.application()
        if root is None:
            return None
        stack = [root]
        while stack:
            node = stack.pop()
            try:
                if predicate(node):
                    return node
                stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
            except Exception:  # a node that went away meanwhile
                continue
        return None

    def control(self, name, role=None, timeout=10):
        return wait_for(lambda: self.find(lambda n: n.name == name and (role is None or n.getRoleName() == role)),
                        timeout=timeout, what=f"control {name}")

    def value(self, name):
        """What a screen reader reads for a value field or a text box: its text."""
        text = self.control(name).queryText()
        return text.getText(0, text.characterCount)

    def wait_value(self, name, expected, timeout=5):
        wait_for(lambda: self.value(name) == expected, timeout=timeout,
                 what=f"{name} to read {expected!r} (reads {self.value(name)!r})")

    def wait_for_a_tick(self):
        """Returns once the window's timer has ticked at least once since the
        call: the clock, written at every tick, shows a new second."""
        clock = self.value("現在の日時")
        wait_for(lambda: self.value("現在の日時") != clock, what="the clock to change")
