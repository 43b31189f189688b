"""Start-up as real processes: one instance per user, exit codes 0 and 1."""
import os
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, wait_for  # noqa: E402

MARK = "MyUniqueMutexName"


class StartupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop().__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.__exit__(None, None, None)

    def setUp(self):
        self.runtime = self.desktop.new_runtime_dir()
        self.started = []

    def tearDown(self):
        for process in self.started:
            if process.poll() is None:
                process.kill()
                process.wait()
        wait_for(lambda: not self.desktop.counter_windows(), what="no counter window left")

    def start(self, args=()):
        process = self.desktop.start_counter(args, runtime_dir=self.runtime)
        self.started.append(process)
        return process

    def start_and_show(self, args=()):
        process = self.start(args)
        window = self.desktop.wait_for_window()
        self.assertIsNone(process.poll())
        return process, window

    def assert_refused(self, process):
        self.assertEqual(process.wait(timeout=10), 1)

    def test_first_start_runs_and_exits_0_when_its_window_closes(self):
        process, window = self.start_and_show()
        self.assertTrue(os.path.isfile(os.path.join(self.runtime, MARK)))
        self.assertEqual(os.stat(os.path.join(self.runtime, MARK)).st_mode & 0o777, 0o600)
        self.desktop.close_window(window)
        self.assertEqual(process.wait(timeout=10), 0)

    def test_second_start_is_refused_without_a_window(self):
        first, window = self.start_and_show()
        second = self.start()
        self.assert_refused(second)
        self.assertEqual(second.stdout.read(), "")
        self.assertEqual(self.desktop.counter_windows(), [window])
        self.assertIsNone(first.poll())
        # After the first has closed, a new start succeeds.
        self.desktop.close_window(window)
        self.assertEqual(first.wait(timeout=10), 0)
        self.start_and_show()

    def test_start_after_kill_9_succeeds(self):
        first, _ = self.start_and_show()
        first.send_signal(signal.SIGKILL)
        first.wait(timeout=10)
        wait_for(lambda: not self.desktop.counter_windows(), what="the killed window to go")
        self.start_and_show()

    def test_arguments_change_nothing(self):
        process, window = self.start_and_show(["--help", "-platform", "offscreen", "-style", "windows"])
        self.assert_refused(self.start(["--force"]))
        self.desktop.close_window(window)
        self.assertEqual(process.wait(timeout=10), 0)

    def test_planted_objects_cannot_take_the_mark(self):
        mark = os.path.join(self.runtime, MARK)
        outside = os.path.join(self.desktop.home, "target")

        os.mkdir(mark)
        self.assert_refused(self.start())
        self.assertEqual(os.listdir(mark), [])
        os.rmdir(mark)

        os.symlink(outside, mark)  # a dangling link: the target must not appear
        self.assert_refused(self.start())
        self.assertFalse(os.path.exists(outside))

        with open(outside, "w") as target:
            target.write("keep")
        self.assert_refused(self.start())
        with open(outside) as target:
            self.assertEqual(target.read(), "keep")
        os.unlink(mark)

        os.mkfifo(mark, 0o600)
        self.assert_refused(self.start())
        os.unlink(mark)

    @unittest.skipUnless(os.geteuid() == 0, "needs root to plant another user's file")
    def test_another_users_file_cannot_take_the_mark(self):
        mark = os.path.join(self.runtime, MARK)
        with open(mark, "w"):
            pass
        os.chown(mark, 65534, 65534)
        self.assert_refused(self.start())

    def test_twenty_simultaneous_starts_leave_exactly_one(self):
        processes = [self.start() for _ in range(20)]
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and sum(p.poll() is not None for p in processes) < 19:
            time.sleep(0.05)
        codes = [p.poll() for p in processes]
        self.assertEqual(codes.count(1), 19, codes)
        self.assertEqual(codes.count(None), 1, codes)
        window = self.desktop.wait_for_window()
        self.assertEqual(self.desktop.counter_windows(), [window])
        running = next(p for p in processes if p.poll() is None)
        self.desktop.close_window(window)
        self.assertEqual(running.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
