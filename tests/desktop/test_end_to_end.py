"""A whole workout, driven only from outside as a person would: real mouse
clicks and key presses (xdotool), the window manager's close, and another
program taking the activation. The window is read the way a screen reader
reads it, through AT-SPI; colours come from screenshots only where AT-SPI
cannot tell, for the blinking warning.
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import Desktop, wait_for  # noqa: E402

LOCKOUT_SECONDS = 22 * 0.3
GUARD_TEXT = "まだ停止ボタンが押されていないため、フォームを閉じることができません！"

PINK, YELLOW, WHITE = (255, 192, 203), (255, 255, 0), (255, 255, 255)
WINDOW_COLOUR = (0xB9, 0xD1, 0xEA)


class EndToEndTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop(accessibility=True).__enter__()
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[key] = cls.desktop.env[key]
        import pyatspi  # after the session bus exists
        cls.atspi = pyatspi
        cls.shots = tempfile.mkdtemp(prefix="trelvo-shots-", dir=cls.desktop.home)

    @classmethod
    def tearDownClass(cls):
        cls.desktop.__exit__(None, None, None)

    # ---- reading the window as assistive technology does -----------------

    def application(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "trelvo-counter":
                return app
        return None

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

    def control(self, name=None, description=None, role=None):
        def matches(node):
            return ((name is None or node.name == name)
                    and (description is None or node.description == description)
                    and (role is None or node.getRoleName() == role))
        return wait_for(lambda: self.find(matches), what=f"control {name or description}")

    def value(self, description):
        """What a screen reader reads for a value field: a label's name, a box's text."""
        node = self.control(description=description)
        if node.getRoleName() == "text":
            text = node.queryText()
            return text.getText(0, text.characterCount)
        return node.name

    def centre(self, node):
        extents = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    # ---- acting as a person ----------------------------------------------

    def click(self, node):
        x, y = self.centre(node)
        self.desktop.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])

    def press_space(self):
        self.desktop.run(["xdotool", "key", "space"])

    def type_text(self, text):
        # The delay also keeps a character missing from the keymap mapped
        # long enough for the client to read it.
        self.desktop.run(["xdotool", "type", "--delay", "200", text])

    def type_ideographic_space_until(self, count):
        # xdotool types a character missing from the keymap by remapping a
        # spare key for a moment; a client that reads the key after the
        # mapping is restored sees no character. Try again then: a second
        # space could never count twice anyway, the lock-out forbids it.
        for attempt in range(3):
            self.type_text("\u3000")
            try:
                self.wait_value("回数", count, timeout=1.5)
                return attempt
            except AssertionError:
                continue
        self.fail("the ideographic space was not counted")

    def wait_value(self, description, expected, timeout=5):
        wait_for(lambda: self.value(description) == expected, timeout=timeout,
                 what=f"{description} to read {expected!r} (reads {self.value(description)!r})")

    def input_box_colour(self, shot):
        x, y = self.centre(self.control(description="スペースキー入力"))
        return self.desktop.pixel(shot, x + 25, y)

    def warning_colour(self, shot):
        node = self.control(name="フォーカスを戻してください !!")
        extents = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return self.desktop.pixel(shot, extents.x + 3, extents.y + 3)

    def screenshot(self, name):
        path = os.path.join(self.shots, name + ".png")
        self.desktop.screenshot(path)
        return path

    def dismiss_closing_guard(self, check_clock=False):
        self.control(name=GUARD_TEXT, role="label")
        dialog = self.find(lambda n: n.getRoleName() in ("dialog", "alert"))
        self.assertEqual(dialog.name, "注意")
        if check_clock:
            clock_before = self.value("時計")
            wait_for(lambda: self.value("時計") != clock_before, what="the clock to run while the box is open")
        self.click(self.find(lambda n: n.getRoleName() == "push button" and n.name == "OK", dialog))
        wait_for(lambda: self.find(lambda n: n.name == GUARD_TEXT) is None, what="the box to close")
        # The program's own box raised no warning, whatever order X11 told of
        # the activation changes in.
        time.sleep(0.7)
        shot = self.screenshot("after-guard")
        self.assertEqual(self.input_box_colour(shot), WHITE)
        self.assertEqual(self.warning_colour(shot), WINDOW_COLOUR)

    # ---- the workout -------------------------------------------------------

    def test_a_whole_workout(self):
        process = self.desktop.start_counter()
        window = self.desktop.wait_for_window()
        wait_for(self.application, what="the counter on the accessibility bus")
        wait_for(lambda: self.value("時計") != "date", what="the clock to run")
        wait_for(lambda: self.desktop.run(["xdotool", "getactivewindow"], check=False).stdout.strip()
                 == str(window), what="the window to be active")
        x, y, _, _ = self.desktop.window_geometry(window)
        start_button = self.control(name="開始", role="push button")
        extents = start_button.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        self.assertEqual((extents.x, extents.y), (x + 207, y + 210))

        # Start with a real mouse click; the focus stays in the input box.
        self.click(start_button)
        self.wait_value("回数", "0")
        self.assertRegex(self.value("スタート"), r"^\d{1,2}時 \d\d分 \d\d秒$")
        started = time.monotonic()

        # Spaces during the lock-out are thrown away.
        self.press_space()
        time.sleep(0.7)
        self.press_space()
        time.sleep(0.7)
        self.assertEqual(self.value("回数"), "0")

        # After it, a space counts within a tick.
        time.sleep(max(0.0, started + LOCKOUT_SECONDS + 0.4 - time.monotonic()))
        self.press_space()
        self.wait_value("回数", "1", timeout=2)
        counted = time.monotonic()
        self.assertRegex(self.value("カウント"), r"^\d{1,2}時 \d\d分 \d\d秒$")
        self.assertRegex(self.value("かかった時間"), r"^\d+秒$")
        self.assertEqual(self.value("平均時間／回"), self.value("かかった時間"))

        # An ideographic space counts like a half-width one.
        time.sleep(max(0.0, counted + LOCKOUT_SECONDS + 0.4 - time.monotonic()))
        self.type_ideographic_space_until("2")

        # The window manager's close, then Alt+F4, are refused while counts exist.
        self.desktop.close_window(window)
        self.dismiss_closing_guard(check_clock=True)
        self.desktop.run(["xdotool", "key", "alt+F4"])
        self.dismiss_closing_guard()
        self.assertIsNone(process.poll())
        self.assertEqual(self.value("回数"), "2")

        # Counting goes on with the focus back in the input box.
        time.sleep(LOCKOUT_SECONDS + 0.4)
        self.press_space()
        self.wait_value("回数", "3", timeout=2)

        # Another program takes the activation: the warning blinks.
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another program"], env=self.desktop.env)
        try:
            other_window = int(wait_for(lambda: self.desktop.run(
                ["xdotool", "search", "--onlyvisible", "--class", "Xmessage"], check=False).stdout.split(),
                what="the other program")[0])
            self.desktop.run(["xdotool", "windowactivate", "--sync", str(other_window)], check=False)
            boxes, warnings = set(), set()
            for i in range(8):
                shot = self.screenshot(f"warning-{i}")
                boxes.add(self.input_box_colour(shot))
                warnings.add(self.warning_colour(shot))
                time.sleep(0.17)
            self.assertLessEqual(boxes, {PINK, YELLOW})
            self.assertEqual(boxes, {PINK, YELLOW}, boxes)
            self.assertEqual(warnings, {YELLOW, WINDOW_COLOUR}, warnings)

            # Giving it back ends the warning.
            self.desktop.run(["xdotool", "windowactivate", "--sync", str(window)], check=False)
            time.sleep(0.7)
            shot = self.screenshot("reactivated")
            self.assertEqual(self.input_box_colour(shot), WHITE)
            self.assertEqual(self.warning_colour(shot), WINDOW_COLOUR)
        finally:
            other.terminate()
            other.wait()

        # Stop keeps the results; then the close goes through with exit code 0.
        self.click(self.control(name="停止", role="push button"))
        wait_for(lambda: self.control(name="開始", role="push button"), what="the start button's reset")
        self.assertEqual(self.value("回数"), "3")
        self.desktop.close_window(window)
        self.assertEqual(process.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
