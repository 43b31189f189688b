"""A second start of the Windows counter under Wine, from outside as a person
makes it: it ends with 1 and shows no window, and the running counter comes
to the front, restored if it was minimised; a second start beside a counter
that does not answer still ends at once.

Each row starts its own counter and ends whatever is left of it."""
import contextlib
import os
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from wine_desktop import (WINE, counter_x_windows, end_process, read_window, run, start_counter,  # noqa: E402
                          wait_for)

# Wine starts slowly on a busy machine; these are deadlines, not waits.
START_SECONDS = 90
EFFECT_SECONDS = 15
# What marks a WM_COPYDATA as a second start's message, and the message.
TAG = "54726C76"
MESSAGE = r"trelvo-counter front\n"


class WindowsSecondStartTest(unittest.TestCase):
    def setUp(self):
        self.processes = []
        self.addCleanup(self.end_own_programs)

    def end_own_programs(self):
        for process in self.processes:
            with contextlib.suppress(ProcessLookupError):
                process.send_signal(signal.SIGCONT)
            end_process(process)
        wait_for(lambda: read_window() is None, timeout=30, interval=0.2, what="the counter's window to go")

    @contextlib.contextmanager
    def row(self, **params):
        with self.subTest(**params):
            try:
                yield
            finally:
                self.end_own_programs()
                self.processes = []

    def own(self, process):
        self.processes.append(process)
        return process

    def start(self):
        """One counter, shown and in the foreground."""
        process = self.own(start_counter())

        def ready():
            window = read_window()
            if window and window.foreground and window.focus:
                return window
            self.assertIsNone(process.poll(), "the counter ended on its own")
            return None
        wait_for(ready, timeout=START_SECONDS, interval=0.2, what="the counter's window")
        x_window = wait_for(counter_x_windows, what="the counter's X window")[0]
        return process, x_window

    def wait_window(self, condition, what, timeout=EFFECT_SECONDS):
        def met():
            window = read_window()
            return window if window is not None and condition(window) else None
        return wait_for(met, timeout=timeout, interval=0.1, what=what)

    def minimise(self, x_window):
        run(["xdotool", "windowminimize", str(x_window)])
        self.wait_window(lambda w: w.iconic and not w.foreground, "the counter minimised")

    def another_program_in_front(self):
        other = self.own(subprocess.Popen(["xmessage", "-name", "other-program", "another program"],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        window = wait_for(lambda: run(["xdotool", "search", "--onlyvisible", "--classname", "other-program"],
                                      check=False).stdout.split(), what="the other program's window")[0]
        run(["xdotool", "windowactivate", "--sync", window], check=False)
        self.wait_window(lambda w: not w.foreground, "the other program in front")
        return other

    def assert_second_start_refused(self):
        second = self.own(start_counter())
        try:
            self.assertEqual(second.wait(timeout=START_SECONDS), 1)
        except subprocess.TimeoutExpired:
            self.fail("the second start did not end")

    # ---- the rows ------------------------------------------------------------

    def test_second_start_brings_the_running_counter_to_the_front(self):
        for before in ("minimised", "behind another program", "minimised behind another program"):
            with self.row(before=before):
                first, x_window = self.start()
                if "another program" in before:
                    self.another_program_in_front()
                if before.startswith("minimised"):
                    self.minimise(x_window)
                self.assert_second_start_refused()
                self.wait_window(lambda w: not w.iconic and w.foreground, "the running counter in front")
                # No window of the second start's: the first's is the only one.
                self.assertEqual(len(counter_x_windows()), 1)
                self.assertIsNone(first.poll())

    def test_a_second_start_beside_a_stopped_counter_ends_at_once(self):
        first, x_window = self.start()
        self.minimise(x_window)
        first.send_signal(signal.SIGSTOP)
        try:
            self.assert_second_start_refused()
        finally:
            first.send_signal(signal.SIGCONT)
        # Running again, it answers the next second start.
        self.assert_second_start_refused()
        self.wait_window(lambda w: not w.iconic and w.foreground, "the counter in front once it runs again")

    def send(self, tag, text):
        """The counter's answer to a WM_COPYDATA from another program."""
        result = run([WINE, os.environ["TRELVO_SECOND_START_SENDER"], tag, text], check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.strip()

    def test_anything_else_handed_to_the_counter_changes_nothing(self):
        first, x_window = self.start()
        self.minimise(x_window)
        cases = {
            # name: (tag, bytes, the counter's answer)
            "another tag": ("1", MESSAGE, "refused"),
            "too long": (TAG, "x" * 4096, "refused"),
            "nothing": (TAG, "", "kept"),
            "another program's words": (TAG, r"hello\n", "kept"),
            "the message without its line end": (TAG, MESSAGE[:-2], "kept"),
            "the message and more": (TAG, MESSAGE + "x", "refused"),
            "the message in capitals": (TAG, MESSAGE.upper().replace("\\N", "\\n"), "kept"),
        }
        for name, (tag, text, answer) in cases.items():
            with self.subTest(case=name):
                self.assertEqual(self.send(tag, text), answer)
                window = read_window()
                self.assertTrue(window.iconic)
                self.assertIsNone(first.poll())
        # The message itself is heard.
        self.assertEqual(self.send(TAG, MESSAGE), "kept")
        self.wait_window(lambda w: not w.iconic and w.foreground, "the counter in front")


if __name__ == "__main__":
    unittest.main(verbosity=2)
