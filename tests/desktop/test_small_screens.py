"""Where the window goes on screens too small for it, where 記録 and 設定
go when they open during a workout, and what window managers that read only
the motif hints (fluxbox) let a user do with it."""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, DesktopTest, end_process, person_key, wait_for  # noqa: E402

MWM_FUNC_RESIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x02, 0x10, 0x20


def frame_rectangle(desktop, window):
    x, y, width, height = desktop.window_geometry(window)
    left, right, top, bottom = desktop.frame_extents(window)
    return x - left, y - top, left + width + right, top + height + bottom


class SmallScreenTest(unittest.TestCase):
    """A desktop of its own for each screen size, ended with all it ran."""

    def test_frame_stays_on_a_small_screen(self):
        for width, height in ((640, 480), (800, 400)):
            with self.subTest(screen=f"{width}x{height}"), Desktop(width=width, height=height) as desktop:
                desktop.start_counter()
                window = desktop.wait_for_window()
                wait_for(lambda: desktop.frame_extents(window), what="the window manager's frame")
                x, y, outer_width, outer_height = frame_rectangle(desktop, window)
                print(f"{width}x{height}: frame at {x},{y}, {outer_width}x{outer_height}", file=sys.stderr)
                # The top-left corner and the whole title bar, its close box
                # at the right end included, on the screen.
                self.assertGreaterEqual(x, 0)
                self.assertGreaterEqual(y, 0)
                self.assertLessEqual(x + outer_width, width)
                self.assertLessEqual(y + outer_height, height)


def intersect(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


class BesideTheCounterTest(unittest.TestCase):
    """記録 (Alt+R) and 設定 (Alt+E) opened during a workout: on a screen with
    room beside the counter they leave all of it in sight; on one without,
    they go where they always went, in the middle."""

    WINDOWS = (("alt+r", "トレルヴォ 記録"), ("alt+e", "トレルヴォ 設定"))

    def test_opened_during_a_workout(self):
        for width, height, beside in ((2560, 1440, True), (1280, 800, False)):
            with self.subTest(screen=f"{width}x{height}"), Desktop(width=width, height=height) as desktop:
                desktop.start_counter()
                counter = desktop.wait_for_window()
                wait_for(lambda: desktop.active_window() == counter, what="the counter to be active")
                person_key(desktop, "alt+s", hold=0.1)  # 開始
                counter_frame = wait_for(lambda: desktop.frame_extents(counter) and frame_rectangle(desktop, counter),
                                         what="the counter's frame")
                for key, title in self.WINDOWS:
                    wait_for(lambda: desktop.active_window() == counter, what="the counter to be active")
                    person_key(desktop, key, hold=0.1)
                    other = wait_for(lambda: [int(w) for w in desktop.run(
                        ["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], check=False).stdout.split()],
                        what=f"{title} to show")[0]
                    wait_for(lambda: desktop.active_window() == other, what=f"{title} to be active")
                    frame = wait_for(lambda: desktop.frame_extents(other) and frame_rectangle(desktop, other),
                                     what=f"{title}'s frame")
                    print(f"{width}x{height}: {title} at {frame}, the counter at {counter_frame}", file=sys.stderr)
                    x, y, outer_width, outer_height = frame
                    self.assertTrue(0 <= x and x + outer_width <= width and 0 <= y and y + outer_height <= height,
                                    f"{title} on the screen")
                    if beside:
                        self.assertFalse(intersect(frame, counter_frame), f"{title} over the counter")
                    else:
                        # In the middle, as before: over the counter.
                        self.assertLessEqual(abs(x + outer_width // 2 - width // 2), 2)
                    person_key(desktop, "Escape", hold=0.1)
                    wait_for(lambda: not desktop.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                                                     check=False).stdout.split(), what=f"{title} to close")
                    desktop.run(["xdotool", "windowactivate", "--sync", str(counter)], check=False)


class FluxboxDesktop(Desktop):
    """A desktop with fluxbox, which reads a window's motif hints for what it
    allows, and honours a client's resize and maximise requests."""

    def _start_window_manager(self):
        log_path = os.path.join(self.home, "fluxbox.log")
        with open(log_path, "a") as log:
            wm = self.start(["fluxbox"], stdout=log, stderr=log)
        wait_for(lambda: self._wm_running() or wm.poll() is not None, timeout=20, what="fluxbox")
        if not self._wm_running():
            with open(log_path) as log:
                raise RuntimeError("fluxbox did not start: " + log.read()[-2000:])


@unittest.skipUnless(shutil.which("fluxbox"), "fluxbox is not installed: run tools/install-deps")
class FluxboxTest(DesktopTest):

    @classmethod
    def setUpClass(cls):
        cls.desktop = FluxboxDesktop().__enter__()
        cls.addClassCleanup(cls.desktop.__exit__, None, None, None)
        cls.kept_for_the_class = []
        cls.process = cls.desktop.start_counter()
        cls.kept_for_the_class.append(cls.process)
        cls.addClassCleanup(end_process, cls.process)
        cls.window = cls.desktop.wait_for_window()
        wait_for(lambda: cls.desktop.frame_extents(cls.window), what="fluxbox's frame")

    def test_motif_hints_offer_neither_resize_nor_maximise(self):
        motif = self.desktop.xprop(self.window, "_MOTIF_WM_HINTS").split("=")[1].split(",")
        flags, functions = int(motif[0], 16), int(motif[1], 16)
        self.assertTrue(flags & 0x1, "the functions are given")
        self.assertFalse(functions & MWM_FUNC_RESIZE)
        self.assertFalse(functions & MWM_FUNC_MAXIMIZE)
        self.assertTrue(functions & MWM_FUNC_CLOSE)

    def test_resize_and_maximise_requests_change_nothing(self):
        before = self.desktop.window_geometry(self.window)
        self.desktop.run(["xdotool", "windowsize", str(self.window), "1000", "700"], check=False)
        self.desktop.run(["wmctrl", "-i", "-r", hex(self.window), "-b", "add,maximized_vert,maximized_horz"],
                         check=False)
        # fluxbox carries both out regardless of the hints, and the counter
        # takes them back, so neither shows for long. A state change asked
        # for after both, which nothing takes back, tells when the manager
        # has dealt with them; from then on only the counter's answer is
        # left. Where the window ends up is fluxbox's to say: it takes the
        # two halves of a maximise one after the other, and may leave the
        # window at the edge the first took it to.
        self.desktop.run(["wmctrl", "-i", "-r", hex(self.window), "-b", "add,sticky"])
        self.addCleanup(self.desktop.run, ["wmctrl", "-i", "-r", hex(self.window), "-b", "remove,sticky"],
                        check=False)
        wait_for(lambda: "_NET_WM_STATE_STICKY" in self.desktop.xprop(self.window, "_NET_WM_STATE"),
                 what="fluxbox to take the requests in")

        def now():
            return self.desktop.window_geometry(self.window)[2:], self.desktop.xprop(self.window, "_NET_WM_STATE")

        def as_it_was():
            size, state = now()
            return size == before[2:] and "MAXIMIZED" not in state
        try:
            wait_for(as_it_was, what="the window as it was")
        except AssertionError:
            self.fail(f"the window is not back at its size {before[2:]}, not maximised: {now()}")


if __name__ == "__main__":
    unittest.main()
