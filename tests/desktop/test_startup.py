"""Start-up as real processes: one instance per user wherever XDG_RUNTIME_DIR
points, and the exit codes: 0 closed, 1 already running, 2 cannot start (no
display), 3 window destroyed from outside."""
import contextlib
import fcntl
import os
import pwd
import stat
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import PROGRAM, DesktopTest, person_click, person_key, wait_for  # noqa: E402

MARK = "MyUniqueMutexName"
START_BUTTON = (207 + 55, 210 + 32)  # the centre of 開始 in the client area
COUNT_BOX = (206, 62, 228, 116)  # 回数: left, top, width, height in the client area
GUARD_CAPTION = "注意"
QT_FALLBACK_WARNING = "QStandardPaths: XDG_RUNTIME_DIR not set"


def free_display_name():
    """A display name no X server listens on."""
    return next(f":{n}" for n in range(917, 1000)
                if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"))


def users_own_runtime_dir():
    """/run/user/UID when it is the user's private directory, else None."""
    path = f"/run/user/{os.geteuid()}"
    try:
        status = os.stat(path)
    except OSError:
        return None
    private = stat.S_ISDIR(status.st_mode) and status.st_uid == os.geteuid() and status.st_mode & 0o777 == 0o700
    return path if private else None


def mark_is_free(directory):
    try:
        fd = os.open(os.path.join(directory, MARK), os.O_RDWR | os.O_NOFOLLOW)
    except FileNotFoundError:
        return True
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return True
    except BlockingIOError:
        return False
    finally:
        os.close(fd)


class StartupTest(DesktopTest):
    """Each test, and each row of a table, has a runtime directory of its own,
    self.runtime, where every start of it looks for the mark."""

    def setUp(self):
        super().setUp()
        self.runtime = self.desktop.new_runtime_dir()

    @contextlib.contextmanager
    def row(self, **params):
        with super().row(**params):
            self.runtime = self.desktop.new_runtime_dir()
            yield

    def start(self, args=()):
        return self.start_counter(args, runtime_dir=self.runtime)

    def start_in(self, env, **kwargs):
        """A start with an environment of the test's own, output and errors together."""
        options = dict(stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        options.update(kwargs)
        return self.start_program([PROGRAM], env=env, **options)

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
        def directory(mark, outside):
            os.mkdir(mark)
            return lambda: self.assertEqual(os.listdir(mark), [])

        def dangling_link(mark, outside):
            os.symlink(outside, mark)
            return lambda: self.assertFalse(os.path.exists(outside))  # the target must not appear

        def link_to_a_file(mark, outside):
            with open(outside, "w") as target:
                target.write("keep")
            os.symlink(outside, mark)

            def unchanged():
                with open(outside) as target:
                    self.assertEqual(target.read(), "keep")
            return unchanged

        def fifo(mark, outside):
            os.mkfifo(mark, 0o600)
            return lambda: None

        for plant in (directory, dangling_link, link_to_a_file, fifo):
            with self.row(planted=plant.__name__):
                mark = os.path.join(self.runtime, MARK)
                outside = os.path.join(self.runtime, "target")
                left_alone = plant(mark, outside)
                self.assert_refused(self.start())
                left_alone()

    @unittest.skipUnless(os.geteuid() == 0, "needs root to plant another user's file")
    def test_another_users_file_cannot_take_the_mark(self):
        mark = os.path.join(self.runtime, MARK)
        with open(mark, "w"):
            pass
        os.chown(mark, 65534, 65534)
        self.assert_refused(self.start())

    def test_twenty_simultaneous_starts_leave_exactly_one(self):
        processes = [self.start() for _ in range(20)]
        try:
            wait_for(lambda: sum(p.poll() is not None for p in processes) >= 19, timeout=60,
                     what="all starts but one to end")
        except AssertionError:
            pass  # the codes say which
        codes = [p.poll() for p in processes]
        self.assertEqual(codes.count(1), 19, codes)
        self.assertEqual(codes.count(None), 1, codes)
        window = self.desktop.wait_for_window()
        self.assertEqual(self.desktop.counter_windows(), [window])
        running = next(p for p in processes if p.poll() is None)
        self.desktop.close_window(window)
        self.assertEqual(running.wait(timeout=10), 0)


    # ---- a window destroyed from outside ----------------------------------

    def test_window_destroyed_from_outside_ends_the_process_and_frees_the_mark(self):
        for workout in (False, True):
            with self.row(workout_running=workout):
                process, window = self.start_and_show()
                if workout:
                    self.start_workout(window)
                self.desktop.run(["xdotool", "windowclose", str(window)])
                code = process.wait(timeout=10)
                output = process.stdout.read()
                # Shown whole when the code is wrong: a sanitizer reports with 1 too.
                self.assertEqual(code, 3, output)
                self.assertEqual(output.count("window was destroyed from outside"), 1, output)
                # The mark went with the process: the next start runs and closes normally.
                process, window = self.start_and_show()
                self.desktop.close_window(window)
                self.assertEqual(process.wait(timeout=10), 0)

    def test_display_connection_cut_ends_with_the_lost_window_code(self):
        process, window = self.start_and_show()
        self.desktop.run(["xdotool", "windowkill", str(window)])  # what xkill does
        self.assertEqual(process.wait(timeout=10), 3)
        self.assertIn("connection to the display was cut", process.stdout.read())
        process, window = self.start_and_show()
        self.desktop.close_window(window)
        self.assertEqual(process.wait(timeout=10), 0)

    def test_message_box_destroyed_from_outside_counts_as_dismissed(self):
        process, window = self.start_and_show()
        self.start_workout(window)
        self.count_once(window)
        self.desktop.close_window(window)
        box = wait_for(self.guard_boxes, what="the closing guard")[0]
        self.desktop.run(["xdotool", "windowclose", box])
        wait_for(lambda: not self.guard_boxes(), what="the destroyed box to be dismissed")
        self.assertIsNone(process.poll())
        # The counter's window is no longer held by the box's modal loop: a
        # new close request is answered with a new box.
        self.desktop.close_window(window)
        wait_for(self.guard_boxes, what="the closing guard again")
        self.assertIsNone(process.poll())

    def guard_boxes(self):
        return self.desktop.run(["xdotool", "search", "--onlyvisible", "--name", f"^{GUARD_CAPTION}$"],
                                check=False).stdout.split()

    def count_box_signature(self, window):
        left, top, _, _ = self.desktop.window_geometry(window)
        shot = os.path.join(self.desktop.home, "count.png")
        self.desktop.screenshot(shot)
        x, y, width, height = COUNT_BOX
        return self.desktop.run(["convert", shot, "-crop", f"{width}x{height}+{left + x}+{top + y}",
                                 "+repage", "-format", "%#", "info:"]).stdout

    def until_count_box_changes(self, window, action, what):
        """Repeats the action until the count box shows something new."""
        before = self.count_box_signature(window)

        def changed():
            action()
            try:
                return wait_for(lambda: self.count_box_signature(window) != before, timeout=1.5)
            except AssertionError:
                return False
        wait_for(changed, timeout=60, interval=0, what=what)

    def start_workout(self, window):
        """開始 clicked until the count box shows 0. A click that arrives while
        the window is still being activated may be lost; a second one on a
        running workout only starts it afresh."""
        wait_for(lambda: self.desktop.run(["xdotool", "getactivewindow"], check=False).stdout.strip()
                 == str(window), what="the window to be active")
        left, top, _, _ = self.desktop.window_geometry(window)
        self.until_count_box_changes(
            window, lambda: person_click(self.desktop, left + START_BUTTON[0], top + START_BUTTON[1], hold=0.1),
            "the workout to start")

    def count_once(self, window):
        """Spaces until the count box shows a count: the first ones fall in the
        lock-out after 開始 and are thrown away; once one counts, the next
        lock-out keeps any further from counting."""
        self.until_count_box_changes(window, lambda: person_key(self.desktop, "space", hold=0.1), "a count")

    # ---- a start that cannot run --------------------------------------------

    def test_a_start_without_a_display_says_what_is_missing_and_exits_2(self):
        no_server = free_display_name()
        cases = {
            # name: (variables set, variables removed, words the line must hold)
            "no display at all": ({}, ("DISPLAY", "WAYLAND_DISPLAY"), ("DISPLAY is not set",)),
            "no X server there": ({"DISPLAY": no_server}, ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM"),
                                  (f"DISPLAY={no_server}", "WAYLAND_DISPLAY is not set")),
            "a display name that means nothing": ({"DISPLAY": "nowhere::"}, ("QT_QPA_PLATFORM",),
                                                  ("DISPLAY=nowhere::",)),
            "no Wayland compositor": ({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-none"}, (),
                                      ("wayland",)),
            "a platform plugin that does not exist": ({"QT_QPA_PLATFORM": "nonesuch"}, (), ('"nonesuch"',)),
        }
        for name, (set_, removed, words) in cases.items():
            with self.row(case=name):
                env = dict(self.desktop.env, XDG_RUNTIME_DIR=self.runtime, **set_)
                for variable in removed:
                    env.pop(variable, None)
                process = self.start_in(env)
                self.assertEqual(process.wait(timeout=20), 2)
                lines = process.stdout.read().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(lines[0].startswith("trelvo-counter: cannot start: "), lines)
                for word in words:
                    self.assertIn(word, lines[0])
                self.assertTrue(mark_is_free(self.runtime), "the mark is kept")
        with self.row(case="a log pipe nobody reads"):
            # A line written where nobody reads any more (a closed log pipe)
            # is dropped; it does not kill the program.
            read_end, write_end = os.pipe()
            os.close(read_end)
            env = dict(self.desktop.env, XDG_RUNTIME_DIR=self.runtime)
            env.pop("DISPLAY", None)
            env.pop("WAYLAND_DISPLAY", None)
            try:
                process = self.start_in(env, stdout=write_end, stderr=write_end, text=False)
            finally:
                os.close(write_end)
            self.assertEqual(process.wait(timeout=20), 2)
            self.assertTrue(mark_is_free(self.runtime), "the mark is kept")

    # ---- one mark per user, wherever XDG_RUNTIME_DIR points -------------------

    def test_unusable_runtime_variables_all_find_the_users_one_mark(self):
        # Qt's fallback, /tmp/runtime-$USER, is redirected into the test's own
        # temporary directory; /run/user/UID is the system's, when it has one.
        temp = self.desktop.new_runtime_dir()
        base_env = dict(self.desktop.env, TMPDIR=temp)
        proper = users_own_runtime_dir()
        if proper is None:
            proper = os.path.join(temp, "runtime-" + pwd.getpwuid(os.geteuid()).pw_name)
            os.mkdir(proper, 0o700)
        elif not mark_is_free(proper):
            self.skipTest(f"a counter of this user is running with its mark in {proper}")

        # Qt warns of its fallback, once, in each start that uses it.
        fallback_warnings = 0 if proper.startswith("/run/user/") else 1

        first = self.start_in(dict(base_env, XDG_RUNTIME_DIR=proper))
        window = self.desktop.wait_for_window()
        self.assertTrue(os.path.isfile(os.path.join(proper, MARK)))

        wide_open = os.path.join(temp, "mode-0755")
        os.mkdir(wide_open)
        os.chmod(wide_open, 0o755)
        a_file = os.path.join(temp, "a-file")
        open(a_file, "w").close()
        unusable = {
            "unset": None,
            "empty": "",
            "mode 0755": wide_open,
            "missing": os.path.join(temp, "missing"),
            "relative": "relative-runtime",
            "a file": a_file,
        }
        if os.geteuid() == 0:
            others = os.path.join(temp, "another-users")
            os.mkdir(others, 0o700)
            os.chown(others, 65534, 65534)
            unusable["another user's"] = others
        for name, value in unusable.items():
            with super().row(value=name):  # all rows share the one mark
                env = dict(base_env)
                env.pop("XDG_RUNTIME_DIR")
                if value is not None:
                    env["XDG_RUNTIME_DIR"] = value
                process = self.start_in(env)
                self.assert_refused(process)
                self.assertEqual(process.stdout.read().count(QT_FALLBACK_WARNING), fallback_warnings)
        # Nothing was made where the unusable values point.
        self.assertFalse(os.path.exists(os.path.join(temp, "missing")))
        self.assertFalse(os.path.exists(os.path.join(os.getcwd(), "relative-runtime")))
        self.assertEqual(os.listdir(wide_open), [])
        self.assertEqual(self.desktop.counter_windows(), [window])
        self.desktop.close_window(window)
        self.assertEqual(first.wait(timeout=10), 0)

        # Started with the variable unset it runs with the same mark, and Qt,
        # asked for the runtime directory again later, warns no more.
        env = dict(base_env)
        env.pop("XDG_RUNTIME_DIR")
        process = self.start_in(env)
        window = self.desktop.wait_for_window()
        self.assert_refused(self.start_in(dict(base_env, XDG_RUNTIME_DIR=proper)))
        self.desktop.close_window(window)
        self.assertEqual(process.wait(timeout=10), 0)
        self.assertEqual(process.stdout.read().count(QT_FALLBACK_WARNING), fallback_warnings)

if __name__ == "__main__":
    unittest.main(verbosity=2)
