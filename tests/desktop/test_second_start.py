"""A second start of the program, as real processes: it ends at once with 1
and shows no window, and the running counter comes to the front, restored if
it was minimised. The running counter listens on a socket beside the mark in
the private runtime directory; whatever else reaches that socket changes
nothing, and a second start that finds nobody there still ends at once."""
import contextlib
import fcntl
import os
import signal
import socket
import stat
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, wait_for  # noqa: E402

MARK = "MyUniqueMutexName"
SOCKET = "trelvo-counter.socket"
MESSAGE = b"trelvo-counter front\n"
NOBODY = 65534


class SecondStartTest(DesktopTest):
    """Each test, and each row, has a runtime directory of its own."""

    def setUp(self):
        super().setUp()
        self.runtime = self.desktop.new_runtime_dir()

    @contextlib.contextmanager
    def row(self, **params):
        with super().row(**params):
            self.runtime = self.desktop.new_runtime_dir()
            yield

    @property
    def socket_path(self):
        return os.path.join(self.runtime, SOCKET)

    def start(self):
        return self.start_counter(runtime_dir=self.runtime)

    def start_and_show(self):
        process = self.start()
        # Shown only once it listens.
        window = self.desktop.wait_for_window()
        wait_for(lambda: self.desktop.active_window() == window, what="the new window to be active")
        return process, window

    # ---- what the window manager says of the window ------------------------

    def wm_state(self, window):
        """ICCCM's WM_STATE: "Normal" or "Iconic" (minimised)."""
        out = self.desktop.xprop(window, "WM_STATE")
        for line in out.splitlines():
            if "window state:" in line:
                return line.split(":", 1)[1].strip()
        return None

    def in_front(self, window):
        """Mapped, not minimised, and the active window."""
        return (self.wm_state(window) == "Normal"
                and "_NET_WM_STATE_HIDDEN" not in self.desktop.xprop(window, "_NET_WM_STATE")
                and self.desktop.active_window() == window)

    def minimise(self, window):
        self.desktop.run(["xdotool", "windowminimize", str(window)])
        wait_for(lambda: self.wm_state(window) == "Iconic", what="the window to be minimised")

    def another_program_in_front(self):
        """A window of another program, mapped and active."""
        other = self.start_program(["xmessage", "-name", "other-program", "another program"])
        window = wait_for(lambda: self.desktop.run(["xdotool", "search", "--onlyvisible", "--classname",
                                                    "other-program"], check=False).stdout.split(),
                          what="the other program's window")[0]
        self.desktop.run(["xdotool", "windowactivate", "--sync", window], check=False)
        wait_for(lambda: self.desktop.active_window() == int(window), what="the other program to be active")
        return other

    def assert_second_start_refused(self):
        second = self.start()
        self.assertEqual(second.wait(timeout=10), 1)
        self.assertEqual(second.stdout.read(), "")
        return second

    # ---- the rows ------------------------------------------------------------

    def test_second_start_brings_the_running_counter_to_the_front(self):
        for before in ("minimised", "behind another program", "minimised behind another program"):
            with self.row(before=before):
                first, window = self.start_and_show()
                if "another program" in before:
                    self.another_program_in_front()
                if before.startswith("minimised"):
                    self.minimise(window)
                self.assertFalse(self.in_front(window))
                self.assert_second_start_refused()
                wait_for(lambda: self.in_front(window), what="the running counter in front")
                # No window of the second start's: the first's is the only one.
                self.assertEqual(self.desktop.counter_windows(), [window])
                self.assertIsNone(first.poll())

    def test_a_second_start_finds_a_hung_counter_and_ends_at_once(self):
        # Stopped, the counter reads nothing; the second start still ends, and
        # the counter answers it once it runs again.
        first, window = self.start_and_show()
        self.minimise(window)
        first.send_signal(signal.SIGSTOP)
        try:
            self.assert_second_start_refused()
        finally:
            first.send_signal(signal.SIGCONT)
        wait_for(lambda: self.in_front(window), what="the counter in front once it runs again")

    def test_a_second_start_with_nobody_listening_ends_at_once(self):
        """The mark is held (by the test) but no counter listens: no socket, a
        dead counter's socket, a socket nobody accepts on, a plain file."""
        def nothing():
            pass

        def dead_socket():
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            listener.bind(self.socket_path)
            listener.close()  # the file stays: what a killed counter leaves

        def full_queue():
            listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            listener.bind(self.socket_path)
            listener.listen(0)
            self.addCleanup(listener.close)
            # Fill the queue so that a connect would wait.
            fillers = []
            for _ in range(8):
                filler = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                filler.setblocking(False)
                try:
                    filler.connect(self.socket_path)
                except (BlockingIOError, InterruptedError):
                    filler.close()
                    break
                fillers.append(filler)
            self.addCleanup(lambda: [f.close() for f in fillers])

        def plain_file():
            open(self.socket_path, "w").close()

        for place in (nothing, dead_socket, full_queue, plain_file):
            with self.row(socket=place.__name__):
                fd = os.open(os.path.join(self.runtime, MARK), os.O_RDWR | os.O_CREAT, 0o600)
                self.addCleanup(os.close, fd)
                fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
                place()
                self.assert_second_start_refused()
                self.assertEqual(self.desktop.counter_windows(), [])

    def test_a_dead_counters_socket_is_replaced(self):
        first, window = self.start_and_show()
        first.send_signal(signal.SIGKILL)
        first.wait(timeout=10)
        wait_for(lambda: not self.desktop.counter_windows(), what="the killed window to go")
        self.assertTrue(os.path.exists(self.socket_path), "the killed counter's socket is left")
        _, window = self.start_and_show()
        # The new counter's own socket, for its user alone.
        status = os.lstat(self.socket_path)
        self.assertTrue(stat.S_ISSOCK(status.st_mode))
        self.assertEqual(stat.S_IMODE(status.st_mode), 0o600)
        self.minimise(window)
        self.assert_second_start_refused()
        wait_for(lambda: self.in_front(window), what="the new counter in front")

    def test_anything_else_on_the_socket_changes_nothing(self):
        first, window = self.start_and_show()
        self.minimise(window)

        def send(data, close=True):
            """Sends the bytes and waits for the counter to end the connection."""
            client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            client.connect(self.socket_path)
            try:
                with contextlib.suppress(BrokenPipeError, ConnectionResetError):
                    client.sendall(data)
                if close:
                    client.shutdown(socket.SHUT_WR)
                client.settimeout(15)
                with contextlib.suppress(ConnectionResetError):
                    while client.recv(4096):
                        pass
            finally:
                client.close()

        cases = {
            "nothing": lambda: send(b""),
            "another program's words": lambda: send(b"hello\n"),
            "the message without its line end": lambda: send(MESSAGE.rstrip(b"\n")),
            "the message in capitals": lambda: send(MESSAGE.upper()),
            "the message twice": lambda: send(MESSAGE * 2),
            "the message and more": lambda: send(MESSAGE + b"x"),
            "the message with a zero byte": lambda: send(MESSAGE[:5] + b"\0" + MESSAGE[5:]),
            "a megabyte": lambda: send(b"x" * (1 << 20)),
            "the message, never finished": lambda: send(MESSAGE, close=False),
        }
        if os.geteuid() == 0:
            cases["the message from another user"] = lambda: self.send_as_nobody(window)
        for name, case in cases.items():
            with super().row(case=name):  # all rows share the one counter
                case()
                self.assertEqual(self.wm_state(window), "Iconic")
                self.assertIsNone(first.poll())
        # Still listening: a real second start is heard.
        self.assert_second_start_refused()
        wait_for(lambda: self.in_front(window), what="the counter in front")
        # Closed, it ends as ever and takes its socket with it.
        self.desktop.close_window(window)
        self.assertEqual(first.wait(timeout=10), 0, first.stdout.read())
        self.assertFalse(os.path.exists(self.socket_path))

    def send_as_nobody(self, window):
        """The right message, from a process of another user that was let
        reach the socket: the directories on its way and the socket opened
        to everyone."""
        way = (self.desktop.home, self.runtime)
        modes = [os.stat(directory).st_mode & 0o777 for directory in way]
        for directory in way:
            os.chmod(directory, 0o711)
        os.chmod(self.socket_path, 0o777)
        try:
            pid = os.fork()
            if pid == 0:
                code = 1
                try:
                    os.setgid(NOBODY)
                    os.setuid(NOBODY)
                    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                    client.connect(self.socket_path)
                    client.sendall(MESSAGE)
                    client.shutdown(socket.SHUT_WR)
                    client.settimeout(15)
                    with contextlib.suppress(ConnectionResetError):
                        while client.recv(4096):
                            pass
                    code = 0
                finally:
                    os._exit(code)
            _, status = os.waitpid(pid, 0)
            self.assertEqual(os.waitstatus_to_exitcode(status), 0)
        finally:
            for directory, mode in zip(way, modes):
                os.chmod(directory, mode)


if __name__ == "__main__":
    unittest.main(verbosity=2)
