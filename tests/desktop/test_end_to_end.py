"""Whole workouts, driven only from outside as a person would: the pointer
arrives, the button is held and released (xdotool), keys go down, are held
and come up, the window manager's close box is clicked in the frame, and
another program takes the activation. The window is read the way a screen
reader reads it, through AT-SPI, with its events; colours come from
screenshots.
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import (AccessibleDesktopTest, counter_application, person_click, person_key,  # noqa: E402
                     wait_for)

TICK = 0.3
LOCKOUT_SECONDS = 22 * TICK
GUARD_TEXT = "まだ停止ボタンが押されていないため、フォームを閉じることができません！"
WARNING_TEXT = "フォーカスを戻してください !!"

# How long a person holds the mouse button: a quick tap and a deliberate press.
HOLDS = (0.02, 0.15)

PINK, YELLOW, WHITE = (255, 192, 203), (255, 255, 0), (255, 255, 255)
LIGHT_YELLOW = (255, 255, 224)
WINDOW_COLOUR = (0xB9, 0xD1, 0xEA)
FIELD_COLOUR = (0xD7, 0xE4, 0xF2)

# What a screen reader finds in the window: role and name of every control.
EXPECTED_TREE = [
    ("push button", "開始"), ("text", "回数"), ("push button", "停止"), ("push button", "閉じる"),
    ("text", "スペースキー入力"), ("label", "現在の日時"), ("label", "スタート時刻"),
    ("label", "最後のカウント時刻"), ("label", "かかった時間の合計"), ("label", "スタート"),
    ("label", "カウント"), ("label", "かかった時間"), ("label", "回"),
    ("label", "トレルヴォ階段昇降カウンター"), ("image", "イラスト：階段を上る二人と応援するねこ"),
    ("label", "1回あたりの平均時間"), ("label", "平均時間／回"),
    ("label", "← Ｋ／Ｂ  スペース  キー で COUNT UP！"), ("radio button", "カウント音on"),
    ("radio button", "カウント音off"), ("alert", WARNING_TEXT),
]


class EndToEndTest(AccessibleDesktopTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        from gi.repository import GLib  # for the accessibility events
        cls.glib = GLib
        cls.shots = tempfile.mkdtemp(prefix="trelvo-shots-", dir=cls.desktop.home)

    # ---- reading the window as assistive technology does -----------------

    def application(self):
        return counter_application(self.atspi)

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

    def has_state(self, name, state):
        return self.control(name).getState().contains(state)

    def wait_value(self, name, expected, timeout=5):
        wait_for(lambda: self.value(name) == expected, timeout=timeout,
                 what=f"{name} to read {expected!r} (reads {self.value(name)!r})")

    def guard_box(self):
        return self.find(lambda n: n.getRoleName() in ("dialog", "alert") and n.name == "注意")

    # ---- where a person points ---------------------------------------------

    def centre(self, node):
        extents = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    def close_box(self):
        """The close box in the title bar, from the frame the window manager reports."""
        x, y, width, _ = self.desktop.window_geometry(self.window)
        left, right, top, _ = self.desktop.frame_extents(self.window)
        return x + width + right - 11, y - top // 2

    def ok_button(self):
        box = wait_for(self.guard_box, what="the closing guard's box")
        return self.centre(self.find(lambda n: n.getRoleName() == "push button" and n.name == "OK", box))

    # ---- acting as a person ----------------------------------------------

    def click(self, point, hold):
        person_click(self.desktop, *point, hold=hold)

    def screenshot(self, name):
        path = os.path.join(self.shots, name + ".png")
        self.desktop.screenshot(path)
        return path

    def colour_at(self, shot, name, dx=None, dy=3):
        extents = self.control(name).queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        x = extents.x + (extents.width - 4 if dx is None else dx)
        return self.desktop.pixel(shot, x, extents.y + dy)

    def assert_focus_in_input_and_no_warning(self):
        wait_for(lambda: self.has_state("スペースキー入力", self.atspi.STATE_FOCUSED),
                 what="the keyboard focus in the input box")
        self.assertFalse(self.has_state(WARNING_TEXT, self.atspi.STATE_SHOWING))
        self.assertEqual(self.colour_at(self.screenshot("focus"), "スペースキー入力"), WHITE)

    def start_counter(self):
        self.process = self.desktop.start_counter()
        self.window = self.desktop.wait_for_window()
        wait_for(self.application, what="the counter on the accessibility bus")
        wait_for(lambda: self.value("現在の日時") != "date", what="the clock to run")
        wait_for(lambda: self.desktop.run(["xdotool", "getactivewindow"], check=False).stdout.strip()
                 == str(self.window), what="the window to be active")

    def count_with_space(self, expected, key="space", tries=4):
        """A space typed once the lock-out is over counts within a tick or two.
        On a loaded machine the ticks may run late, so a space that met the
        end of the lock-out is typed again; the lock-out itself is checked
        separately, and a second space can never count twice."""
        for _ in range(tries):
            person_key(self.desktop, key, hold=0.1)
            try:
                self.wait_value("回数", expected, timeout=1.5)
                return
            except AssertionError:
                continue
        self.fail(f"the count did not reach {expected}")

    # ---- the clickable controls --------------------------------------------

    # One row per clickable control: how a person reaches it, and the effect
    # to wait for. The rows run in this order in every workout below, with
    # the state each one needs made by the rows before it.
    def rows(self):
        checked = self.atspi.STATE_CHECKED
        return {
            "開始": (lambda: self.centre(self.control("開始", "push button")),
                   lambda: self.value("回数") == "0"),
            "停止": (lambda: self.centre(self.control("停止", "push button")),
                   lambda: self.value("回数") == "" and self.value("スタート時刻") == ""),
            "カウント音off": (lambda: self.centre(self.control("カウント音off")),
                          lambda: self.has_state("カウント音off", checked)
                          and not self.has_state("カウント音on", checked)),
            "カウント音on": (lambda: self.centre(self.control("カウント音on")),
                         lambda: self.has_state("カウント音on", checked)
                         and not self.has_state("カウント音off", checked)),
            "閉じる, refused": (lambda: self.centre(self.control("閉じる", "push button")),
                             lambda: self.guard_box() is not None),
            "close box, refused": (self.close_box, lambda: self.guard_box() is not None),
            "OK": (self.ok_button, lambda: self.guard_box() is None),
            "閉じる": (lambda: self.centre(self.control("閉じる", "push button")),
                    lambda: self.process.poll() == 0),
            "close box": (self.close_box, lambda: self.process.poll() == 0),
        }

    def click_row(self, name, hold):
        reach, effect = self.rows()[name]
        self.click(reach(), hold)
        wait_for(effect, timeout=10, what=f"the effect of clicking {name} (held {hold * 1000:.0f} ms)")
        if self.process.poll() is None and self.guard_box() is None:
            self.assert_focus_in_input_and_no_warning()

    def test_a_persons_clicks_and_keys(self):
        for run, hold in enumerate(HOLDS):
            with self.subTest(hold=hold):
                self.workout(hold, closed_by="閉じる" if run == 0 else "close box",
                             hold_space_down=run == 0, ideographic=run == 1)

    def workout(self, hold, closed_by, hold_space_down, ideographic):
        self.start_counter()
        self.click_row("開始", hold)
        self.click_row("停止", hold)  # a workout without counts leaves nothing
        self.click_row("開始", hold)
        started = time.monotonic()

        # A space typed in the lock-out is thrown away: it is still uncounted
        # once the lock-out is over.
        person_key(self.desktop, "space", hold=0.1)
        time.sleep(max(0.0, started + LOCKOUT_SECONDS + 3 * TICK - time.monotonic()))
        self.assertEqual(self.value("回数"), "0")
        if ideographic:
            self.count_with_space("1", key="U3000")  # the ideographic space
        else:
            self.count_with_space("1")
        self.assertRegex(self.value("最後のカウント時刻"), r"^\d{1,2}時 \d\d分 \d\d秒$")
        self.assertRegex(self.value("かかった時間の合計"), r"^\d+秒$")
        self.assertEqual(self.value("1回あたりの平均時間"), self.value("かかった時間の合計"))

        if hold_space_down:
            # A space held down past the keyboard's auto-repeat, through the
            # end of the lock-out: at most one count, and nothing left behind.
            person_key(self.desktop, "space", hold=LOCKOUT_SECONDS + 1.5)
            after_release = self.value("回数")
            self.assertIn(after_release, ("1", "2"))
            time.sleep(4 * TICK)
            self.assertEqual(self.value("回数"), after_release)

        self.click_row("カウント音off", hold)
        self.click_row("カウント音on", hold)
        self.click_row("閉じる, refused", hold)
        self.click_row("OK", hold)
        self.click_row("close box, refused", hold)
        self.click_row("OK", hold)
        self.assertIsNone(self.process.poll())
        self.assertNotEqual(self.value("回数"), "0")

        # 停止 keeps the results of a workout with counts; now the window may
        # close, which only happens if the stop went through.
        self.click(self.rows()["停止"][0](), hold)
        self.click_row(closed_by, hold)
        self.assertEqual(self.process.wait(timeout=10), 0)

    # ---- alt+F4, the focus warning, colours, screen reader ------------------

    def test_warning_colours_and_what_a_screen_reader_hears(self):
        events = []

        def heard(event):
            try:
                events.append((event.type, event.source.getRoleName(), event.source.name, event.any_data))
            except Exception:  # the source went away
                pass

        kinds = ("object:text-changed", "object:property-change:accessible-name", "object:state-changed:showing")
        for kind in kinds:
            self.atspi.Registry.registerEventListener(heard, kind)
        try:
            self.screen_reader_and_colours(events)
        finally:
            for kind in kinds:
                self.atspi.Registry.deregisterEventListener(heard, kind)

    def listen(self, seconds):
        context = self.glib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def listen_until(self, predicate, what, timeout=5):
        def done():
            self.listen(0.05)
            return predicate()
        wait_for(done, timeout=timeout, what=what)

    def screen_reader_and_colours(self, events):
        self.start_counter()
        frame = self.find(lambda n: n.getRoleName() == "frame")
        self.assertEqual(frame.name, "Trelvo_counter_f")
        tree = [(frame.getChildAtIndex(i).getRoleName(), frame.getChildAtIndex(i).name)
                for i in range(frame.childCount)]
        self.assertEqual(tree, EXPECTED_TREE)
        self.assertFalse(self.has_state(WARNING_TEXT, self.atspi.STATE_SHOWING))

        # The start button blinks, with no word to a screen reader; the
        # faces show the colours they are set to.
        self.click(self.centre(self.control("開始", "push button")), 0.1)
        self.wait_value("回数", "0")
        started = time.monotonic()
        wait_for(lambda: self.colour_at(self.screenshot("blink"), "開始", dx=6, dy=32) == LIGHT_YELLOW,
                 what="the start button to blink")
        faces = set()
        for i in range(6):
            faces.add(self.colour_at(self.screenshot(f"blink-{i}"), "開始", dx=6, dy=32))
            time.sleep(TICK / 2)
        self.assertEqual(faces, {LIGHT_YELLOW, WHITE}, faces)
        shot = self.screenshot("fields")
        for name in ("回数", "スタート時刻", "最後のカウント時刻", "かかった時間の合計", "1回あたりの平均時間"):
            self.assertEqual(self.colour_at(shot, name), FIELD_COLOUR, name)

        # A count: one insertion of the new count into the count box.
        self.listen(0.5)
        events.clear()
        time.sleep(max(0.0, started + LOCKOUT_SECONDS + TICK - time.monotonic()))
        self.count_with_space("1")
        self.listen(1.0)
        inserted = [e for e in events if e[0] == "object:text-changed:insert" and e[2] == "回数"]
        self.assertEqual([e[3] for e in inserted], ["1"], events)
        self.assertEqual([e for e in events if e[0].startswith("object:property-change")], [])

        # Another program takes the activation: the warning starts with one
        # event, and blinks while the input box turns pink and yellow.
        other = subprocess.Popen(["xmessage", "-geometry", "+0+0", "another program"], env=self.desktop.env)
        try:
            other_window = int(wait_for(lambda: self.desktop.run(
                ["xdotool", "search", "--onlyvisible", "--class", "Xmessage"], check=False).stdout.split(),
                what="the other program")[0])
            events.clear()
            self.desktop.run(["xdotool", "windowactivate", "--sync", str(other_window)], check=False)
            self.listen_until(lambda: any(e[0] == "object:state-changed:showing" for e in events),
                              what="the warning to be announced")
            boxes, warnings, showing = set(), set(), set()

            def both_phases_seen():
                shot = self.screenshot("warning")
                boxes.add(self.colour_at(shot, "スペースキー入力"))
                warnings.add(self.colour_at(shot, WARNING_TEXT, dx=3))
                showing.add(self.has_state(WARNING_TEXT, self.atspi.STATE_SHOWING))
                return len(boxes) >= 2 and len(warnings) >= 2 and len(showing) == 2
            wait_for(both_phases_seen, timeout=8, interval=0.07, what="both phases of the warning")
            self.assertEqual(boxes, {PINK, YELLOW}, boxes)
            self.assertEqual(warnings, {YELLOW, WINDOW_COLOUR}, warnings)
            self.assertEqual(showing, {True, False})
            self.listen(0.3)
            announced = [e for e in events if e[0] == "object:state-changed:showing"]
            self.assertEqual([(e[1], e[2]) for e in announced], [("alert", WARNING_TEXT)], announced)

            # Giving it back ends the warning.
            self.desktop.run(["xdotool", "windowactivate", "--sync", str(self.window)], check=False)
            self.assert_focus_in_input_and_no_warning()
            self.assertEqual(self.colour_at(self.screenshot("reactivated"), WARNING_TEXT, dx=3), WINDOW_COLOUR)
        finally:
            other.terminate()
            other.wait()

        # Alt+F4 is refused while counts exist, and the clock runs under the box.
        person_key(self.desktop, "alt+F4", hold=0.1)
        wait_for(self.guard_box, what="the closing guard's box")
        clock = self.value("現在の日時")
        wait_for(lambda: self.value("現在の日時") != clock, what="the clock to run while the box is open")
        self.click(self.ok_button(), 0.1)
        wait_for(lambda: self.guard_box() is None, what="the box to close")
        self.assert_focus_in_input_and_no_warning()
        self.assertEqual(self.value("回数"), "1")

        self.click(self.centre(self.control("停止", "push button")), 0.1)
        self.desktop.close_window(self.window)
        self.assertEqual(self.process.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
