"""The mapped window as the window manager sees it."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import TITLE, DesktopTest, end_process, wait_for  # noqa: E402


class WindowManagerTest(DesktopTest):
    """One counter for the class, looked at once the window manager has
    framed its window; it is ended with the class whatever happened."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.process = cls.desktop.start_counter()
        cls.kept_for_the_class.append(cls.process)
        cls.addClassCleanup(end_process, cls.process)
        cls.window = cls.desktop.wait_for_window()
        cls.frame = wait_for(lambda: cls.desktop.frame_extents(cls.window), what="the window manager's frame")

    def test_title(self):
        props = self.desktop.xprop(self.window, "_NET_WM_NAME", "WM_NAME")
        self.assertIn(f'_NET_WM_NAME(UTF8_STRING) = "{TITLE}"', props)

    def test_fixed_size(self):
        hints = self.desktop.xprop(self.window, "WM_NORMAL_HINTS")
        self.assertRegex(hints, r"program specified minimum size: 789 by 393")
        self.assertRegex(hints, r"program specified maximum size: 789 by 393")
        self.assertEqual(self.desktop.window_geometry(self.window)[2:], (789, 393))

    def test_always_on_top(self):
        state = self.desktop.xprop(self.window, "_NET_WM_STATE")
        self.assertIn("_NET_WM_STATE_ABOVE", state)

    def test_centred(self):
        x, y, width, height = self.desktop.window_geometry(self.window)
        left, right, top, bottom = self.frame
        screen_width, screen_height = self.desktop.size
        frame_centre = (x - left + (left + width + right) / 2, y - top + (top + height + bottom) / 2)
        # The frame, title bar included, in the middle, but for rounding.
        self.assertLessEqual(abs(frame_centre[0] - screen_width / 2), 2)
        self.assertLessEqual(abs(frame_centre[1] - screen_height / 2), 2)

    def test_title_bar_offers_no_maximise(self):
        motif = self.desktop.xprop(self.window, "_MOTIF_WM_HINTS").split("=")[1].split(",")
        functions, decorations = int(motif[1], 16), int(motif[2], 16)
        self.assertFalse(functions & 0x10)  # MWM_FUNC_MAXIMIZE
        self.assertFalse(decorations & 0x40)  # MWM_DECOR_MAXIMIZE
        self.assertTrue(functions & 0x20)  # MWM_FUNC_CLOSE
        allowed = self.desktop.xprop(self.window, "_NET_WM_ALLOWED_ACTIONS")
        self.assertNotIn("MAXIMIZE", allowed)
        self.assertIn("_NET_WM_ACTION_CLOSE", allowed)
        self.assertIn("_NET_WM_ACTION_MINIMIZE", allowed)

    def test_icon_is_set(self):
        icon = self.desktop.xprop(self.window, "_NET_WM_ICON")
        self.assertIn("Icon (128 x 128)", icon)


if __name__ == "__main__":
    unittest.main(verbosity=2)
