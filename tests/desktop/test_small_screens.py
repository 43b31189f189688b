"""Where the window goes on screens too small for it, and what window
managers that read only the motif hints (fluxbox) let a user do with it."""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, DesktopTest, end_process, wait_for  # noqa: E402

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
