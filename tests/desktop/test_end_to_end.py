"""Whole workouts, driven only from outside as a person would: the pointer
arrives, the button is held and released (xdotool), keys go down, are held
and come up, the window manager's close box is clicked in the frame, and
another program takes the activation. The window is read the way a screen
reader reads it, through AT-SPI, with its events; colours come from
screenshots.
"""
import os
import random
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import AccessibleDesktopTest, end_process, person_click, person_key, wait_for  # noqa: E402

TICK = 0.3
LOCKOUT_SECONDS = 22 * TICK
# The earliest the lock-out after a start or a count can end: 21 ticks, each
# of which a coarse Qt timer may fire up to 5 % early.
LOCKOUT_EARLIEST = 21 * TICK * 0.95
# A short auto-repeat delay, as some people set it (`xset r rate 200 30`): a
# key held a little longer than a tap repeats within the tick it went down in.
KEY_REPEAT = (200, 33)
# What one press of each key the tests use types into the input box.
TYPED = {"space": " ", "U3000": "\u3000"}
INPUT_BOX = "スペースキー入力"
INSERTED = "object:text-changed:insert"
GUARD_TITLE = "注意"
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
    ("radio button", "カウント音off"), ("notification", WARNING_TEXT),
    # The workout log's notice, hidden until the log cannot save.
    ("label", "記録の保存"),
]



class Heard:
    """Accessibility events of some kinds, as a screen reader hears them from
    the counter: (type, role, name, data), oldest first."""

    def __init__(self, test, kinds):
        self.test, self.kinds = test, kinds
        self.events = []

    def __enter__(self):
        for kind in self.kinds:
            self.test.atspi.Registry.registerEventListener(self._heard, kind)
        return self

    def __exit__(self, *exc):
        for kind in self.kinds:
            self.test.atspi.Registry.deregisterEventListener(self._heard, kind)

    def _heard(self, event):
        try:
            self.events.append((event.type, event.source.getRoleName(), event.source.name, event.any_data))
        except Exception:  # the source went away
            pass

    def pump(self):
        context = self.test.glib.MainContext.default()
        while context.iteration(False):
            pass

    def drain(self):
        """Takes in every event the window sent before it answered a question
        of ours: the bus keeps one sender's messages in order."""
        self.test.value("現在の日時")
        self.pump()

    def mark(self):
        """Where the events from now on begin, all earlier ones taken in."""
        self.drain()
        return len(self.events)

    def wait_for(self, predicate, what, timeout=5):
        def done():
            self.pump()
            return predicate()
        return wait_for(done, timeout=timeout, what=what)

    def since(self, mark, kind, name=None):
        return [e for e in self.events[mark:] if e[0] == kind and (name is None or e[2] == name)]

    def typed_since(self, mark):
        """The characters typed into the input box since the mark."""
        return [e[3] for e in self.since(mark, INSERTED, INPUT_BOX)]


class EndToEndTest(AccessibleDesktopTest):
    key_repeat = KEY_REPEAT
    extra_keys = ("U3000",)  # a key for the ideographic space, held like any other

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        from gi.repository import GLib  # for the accessibility events
        cls.glib = GLib
        cls.shots = tempfile.mkdtemp(prefix="trelvo-shots-", dir=cls.desktop.home)

    def has_state(self, name, state):
        return self.control(name).getState().contains(state)

    def guard_box(self):
        return self.find(lambda n: n.getRoleName() in ("dialog", "alert") and n.name == GUARD_TITLE)

    # ---- where a person points ---------------------------------------------

    def centre(self, node):
        extents = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    def close_box(self):
        """The close box in the title bar, from the frame the window manager reports."""
        x, y, width, _ = self.desktop.window_geometry(self.window)
        left, right, top, _ = wait_for(lambda: self.desktop.frame_extents(self.window), what="the window's frame")
        return x + width + right - 11, y - top // 2

    def ok_button(self):
        """Where a person clicks OK: on the box once it is in front and has
        stopped moving. The box is on the accessibility bus as soon as it is
        made, before the window manager has framed, placed and activated it;
        a click at its first place may land beside it on a loaded machine."""
        box = wait_for(self.guard_box, what="the closing guard's box")
        wait_for(lambda: self.desktop.run(["xdotool", "getactivewindow", "getwindowname"],
                                          check=False).stdout.strip() == GUARD_TITLE,
                 what="the closing guard's box to be in front")
        last = []

        def settled():
            point = self.centre(self.find(lambda n: n.getRoleName() == "push button" and n.name == "OK", box))
            still = bool(last) and last[-1] == point
            last.append(point)
            return point if still else None
        return wait_for(settled, interval=0.1, what="the closing guard's box to stay where it is")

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
        wait_for(lambda: self.has_state(INPUT_BOX, self.atspi.STATE_FOCUSED),
                 what="the keyboard focus in the input box")
        self.assertFalse(self.has_state(WARNING_TEXT, self.atspi.STATE_SHOWING))
        self.assertEqual(self.colour_at(self.screenshot("focus"), INPUT_BOX), WHITE)

    def sample_until(self, sample, done, what, timeout=30):
        """Samples something that changes at every tick until done(), at
        moments spread at random over the tick: a steady rhythm of samples
        on a loaded machine can fall in step with the ticks and see only one
        phase of a blink, however long it looks."""
        deadline = time.monotonic() + timeout
        while True:
            time.sleep(random.uniform(0, TICK))
            sample()
            if done():
                return
            if time.monotonic() > deadline:
                self.fail(f"timed out waiting for {what()}")

    def activate(self, window):
        """Activates a window as a pager or a task bar does."""
        self.desktop.run(["xdotool", "windowactivate", str(window)])
        wait_for(lambda: self.desktop.active_window() == window, what=f"window {window} to be active")

    def press(self, key, hold, heard):
        """A key held `hold` seconds; returns the mark before it, once the
        window has taken in what it typed."""
        mark = heard.mark()
        person_key(self.desktop, key, hold=hold)
        heard.wait_for(lambda: heard.typed_since(mark), what=f"{key} to reach the input box")
        return mark

    def wait_until_the_box_is_emptied(self):
        """Returns once a tick has emptied the input box after the keys typed
        so far, and one further tick has looked at the box: whatever the keys
        typed has been counted or thrown away by then."""
        self.wait_value(INPUT_BOX, "")
        self.wait_for_a_tick()

    def count_with_space(self, expected, heard, key="space", hold=0.1):
        """Presses the key, held `hold` seconds, until the count reads
        `expected`. Each press types one character, however long it is held.
        A press in the lock-out is thrown away, and one that counts starts a
        new lock-out, so pressing again can never count twice; the lock-out
        itself is checked separately."""
        deadline = time.monotonic() + LOCKOUT_SECONDS + 30
        while True:
            mark = self.press(key, hold, heard)
            try:
                self.wait_value("回数", expected, timeout=1.5)
                break
            except AssertionError:
                if time.monotonic() > deadline:
                    raise
        heard.drain()
        typed = heard.typed_since(mark)
        if typed != [TYPED[key]]:
            self.fail(f"one press of {key}, held {hold * 1000:.0f} ms, typed {''.join(typed)!r}")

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

    # One workout per row: how long the mouse button is held, the space the
    # row counts with, and how the window is closed at the end.
    WORKOUTS = {
        "tap, space, 閉じる": (HOLDS[0], "space", "閉じる"),
        "press, ideographic space, close box": (HOLDS[1], "U3000", "close box"),
    }

    def test_a_persons_clicks_and_keys(self):
        with Heard(self, ("object:text-changed",)) as heard:
            for name, (hold, key, closed_by) in self.WORKOUTS.items():
                with self.row(workout=name):
                    self.workout(heard, hold, key, closed_by)

    def workout(self, heard, hold, key, closed_by):
        self.start_counter()
        self.click_row("開始", hold)
        self.click_row("停止", hold)  # a workout without counts leaves nothing
        started = time.monotonic()
        self.click_row("開始", hold)

        # A space typed in the lock-out is thrown away at the next tick: the
        # box is emptied and nothing counts, then or later.
        mark = self.press("space", 0.1, heard)
        self.assertLess(time.monotonic() - started, LOCKOUT_EARLIEST,
                        "the space came too late to fall in the lock-out")
        self.wait_until_the_box_is_emptied()
        self.assertEqual(self.value("回数"), "0")
        heard.drain()
        self.assertEqual(heard.typed_since(mark), [" "])
        self.count_with_space("1", heard, key=key)
        self.assertRegex(self.value("最後のカウント時刻"), r"^\d{1,2}時 \d\d分 \d\d秒$")
        self.assertRegex(self.value("かかった時間の合計"), r"^\d+秒$")
        self.assertEqual(self.value("1回あたりの平均時間"), self.value("かかった時間の合計"))

        # The space held down from just after a count, past the keyboard's
        # auto-repeat delay and through the end of the lock-out, is one
        # press: its one character falls in the lock-out and is thrown away,
        # and nothing counts, neither while the key is down nor after.
        held = LOCKOUT_SECONDS + 1.5
        mark = self.press(key, held, heard)
        self.wait_until_the_box_is_emptied()
        self.assertEqual(self.value("回数"), "1", f"{key} held {held:.1f} s counted")
        heard.drain()
        typed = heard.typed_since(mark)
        if typed != [TYPED[key]]:
            self.fail(f"{key} held {held:.1f} s typed {len(typed)} characters, not one")
        # Once the lock-out is over, a press held through several ticks counts once.
        self.count_with_space("2", heard, key=key, hold=1.0)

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
        kinds = ("object:text-changed", "object:property-change:accessible-name", "object:state-changed:showing")
        with Heard(self, kinds) as heard:
            self.screen_reader_and_colours(heard)

    def screen_reader_and_colours(self, heard):
        self.start_counter()
        frame = self.find(lambda n: n.getRoleName() == "frame")
        self.assertEqual(frame.name, "Trelvo_counter_f")
        tree = [(frame.getChildAtIndex(i).getRoleName(), frame.getChildAtIndex(i).name)
                for i in range(frame.childCount)]
        self.assertEqual(tree, EXPECTED_TREE)
        self.assertFalse(self.has_state(WARNING_TEXT, self.atspi.STATE_SHOWING))
        self.assertFalse(self.has_state("記録の保存", self.atspi.STATE_SHOWING))

        # The start button blinks, with no word to a screen reader; the
        # faces show the colours they are set to.
        self.click(self.centre(self.control("開始", "push button")), 0.1)
        self.wait_value("回数", "0")
        def face():
            return self.colour_at(self.screenshot("blink"), "開始", dx=6, dy=32)
        wait_for(lambda: face() == LIGHT_YELLOW, what="the start button to blink")
        faces = [LIGHT_YELLOW]
        self.sample_until(lambda: faces.append(face()), lambda: {LIGHT_YELLOW, WHITE} <= set(faces),
                          lambda: f"both faces of the blinking button (seen {faces})")
        self.assertEqual(set(faces), {LIGHT_YELLOW, WHITE}, faces)
        shot = self.screenshot("fields")
        for name in ("回数", "スタート時刻", "最後のカウント時刻", "かかった時間の合計", "1回あたりの平均時間"):
            self.assertEqual(self.colour_at(shot, name), FIELD_COLOUR, name)

        # A count: one insertion of the new count into the count box, and
        # no name of any control changes meanwhile; the one new name is the
        # announcement of the count, for a screen reader to speak.
        mark = heard.mark()
        self.count_with_space("1", heard)
        self.wait_for_a_tick()
        heard.drain()
        inserted = [e[3] for e in heard.since(mark, INSERTED, "回数")]
        self.assertEqual(inserted, ["1"], heard.events[mark:])
        self.assertEqual([(e[1], e[2]) for e in heard.since(mark, "object:property-change:accessible-name")],
                         [("notification", "1回")])

        # Another program takes the activation (the window manager may give
        # it to the new window at once): the warning starts with one event,
        # and blinks while the input box turns pink and yellow.
        mark = heard.mark()
        other = self.start_program(["xmessage", "-geometry", "+0+0", "another program"])
        other_window = int(wait_for(lambda: self.desktop.run(
            ["xdotool", "search", "--onlyvisible", "--class", "Xmessage"], check=False).stdout.split(),
            what="the other program")[0])
        self.activate(other_window)
        heard.wait_for(lambda: heard.since(mark, "object:state-changed:showing"),
                       what=f"the warning to be announced (heard {heard.events[mark:]})")
        boxes, warnings, showing = set(), set(), set()

        def look():
            shot = self.screenshot("warning")
            boxes.add(self.colour_at(shot, INPUT_BOX))
            warnings.add(self.colour_at(shot, WARNING_TEXT, dx=3))
            showing.add(self.has_state(WARNING_TEXT, self.atspi.STATE_SHOWING))
        self.sample_until(look, lambda: len(boxes) >= 2 and len(warnings) >= 2 and len(showing) == 2,
                          lambda: f"both phases of the warning (input box {boxes}, warning {warnings}, "
                                  f"showing {showing})")
        self.assertEqual(boxes, {PINK, YELLOW}, boxes)
        self.assertEqual(warnings, {YELLOW, WINDOW_COLOUR}, warnings)
        self.assertEqual(showing, {True, False})
        heard.drain()
        announced = heard.since(mark, "object:state-changed:showing")
        self.assertEqual([(e[1], e[2]) for e in announced], [("notification", WARNING_TEXT)], announced)

        # Giving it back ends the warning.
        self.activate(self.window)
        self.assert_focus_in_input_and_no_warning()
        self.assertEqual(self.colour_at(self.screenshot("reactivated"), WARNING_TEXT, dx=3), WINDOW_COLOUR)
        end_process(other)

        # Alt+F4 is refused while counts exist, and the clock runs under the box.
        person_key(self.desktop, "alt+F4", hold=0.1)
        wait_for(self.guard_box, what="the closing guard's box")
        self.wait_for_a_tick()
        self.click(self.ok_button(), 0.1)
        wait_for(lambda: self.guard_box() is None, what="the box to close")
        self.assert_focus_in_input_and_no_warning()
        self.assertEqual(self.value("回数"), "1")

        self.click(self.centre(self.control("停止", "push button")), 0.1)
        self.desktop.close_window(self.window)
        self.assertEqual(self.process.wait(timeout=10), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
