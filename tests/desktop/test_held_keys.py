"""Held keys at the shortest repeat delay and fastest rate people set: the
whole-workout test's desktop and helpers, on a desktop of its own. Its own
process, since the accessibility bus a process first reads is the one it keeps.
"""
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import test_end_to_end as end_to_end  # noqa: E402
from desktop import person_key, wait_for  # noqa: E402

RECORD_TITLE = "トレルヴォ 記録"


class HeldKeysAtTheFastestRepeatTest(end_to_end.EndToEndTest):
    """A held key at the shortest repeat delay and fastest rate people set
    (`xset r rate 100 50`, as accessibility settings offer): still one press.
    Only the held keys run here; at this rate the other rows' own short key
    holds would repeat too."""
    key_repeat = (100, 20)
    test_a_persons_clicks_and_keys = None
    test_warning_colours_and_what_a_screen_reader_hears = None

    def test_a_held_key_is_one_press(self):
        with end_to_end.Heard(self, ("object:text-changed",)) as heard:
            for key in ("space", "U3000"):
                with self.row(key=key):
                    self.start_counter()
                    self.click_row("開始", end_to_end.HOLDS[1])
                    # Held from the start through the end of the lock-out.
                    held = end_to_end.LOCKOUT_SECONDS + 1.5
                    mark = self.press(key, held, heard)
                    self.wait_until_the_box_is_emptied()
                    self.assertEqual(self.value("回数"), "0", f"{key} held {held:.1f} s counted")
                    heard.drain()
                    typed = heard.typed_since(mark)
                    if typed != [end_to_end.TYPED[key]]:
                        self.fail(f"{key} held {held:.1f} s typed {len(typed)} characters, not one")
                    self.count_with_space("1", heard, key=key, hold=1.0)
                    self.click(self.centre(self.control("停止", "push button")), end_to_end.HOLDS[1])
                    self.click_row("閉じる", end_to_end.HOLDS[1])


    def test_a_key_held_in_the_record_window_is_one_press(self):
        """During a workout, Alt+R opens the record window over the counter
        and gives it the keyboard: a space or an ideographic space held there
        is one press for the counter, as in its input box. Held through the
        lock-out it counts nothing; pressed after it, once; and 今日 in the
        record counts the running workout."""
        for key in ("space", "U3000"):
            with self.row(key=key):
                # A log of its own: today holds nothing but this workout.
                self.start_counter(extra_env={"XDG_DATA_HOME": tempfile.mkdtemp(dir=self.desktop.home)})
                self.click_row("開始", end_to_end.HOLDS[1])
                person_key(self.desktop, "alt+r", hold=0.1)
                record = wait_for(self.record_frame, what="the record window")
                wait_for(lambda: record.getState().contains(self.atspi.STATE_ACTIVE), timeout=20,
                         what="the record window to have the keyboard")
                person_key(self.desktop, key, hold=end_to_end.LOCKOUT_SECONDS + 1.5)
                self.wait_for_a_tick()
                self.wait_for_a_tick()
                self.assertEqual(self.count(), "0", f"{key} held through the lock-out counted")
                deadline = time.monotonic() + end_to_end.LOCKOUT_SECONDS + 30
                while self.count() != "1":
                    self.assertLess(time.monotonic(), deadline, f"{key} in the record window never counted")
                    person_key(self.desktop, key, hold=1.0)
                    try:
                        wait_for(lambda: self.count() == "1", timeout=1.5, what="")
                    except AssertionError:
                        pass
                wait_for(lambda: self.record_today() == "1回（運動中を含む）", timeout=10,
                         what=f"今日 to count the running workout (reads {self.record_today()!r})")
                self.assertTrue(record.getState().contains(self.atspi.STATE_ACTIVE), "the record window stays")
                person_key(self.desktop, "Escape", hold=0.1)
                wait_for(lambda: not self.record_frame(), what="the record window to close")
                self.activate(self.window)
                self.click(self.centre(self.control("停止", "push button")), end_to_end.HOLDS[1])
                self.assertEqual(self.count(), "1")
                # The counter's own 閉じる: the hidden record window has one too.
                counter = self.find(lambda n: n.getRoleName() == "frame" and n.name == "Trelvo_counter_f")
                close = self.find(lambda n: n.getRoleName() == "push button" and n.name == "閉じる", counter)
                self.click(self.centre(close), end_to_end.HOLDS[1])
                wait_for(lambda: self.process.poll() == 0, what="the counter to end")

    def record_frame(self):
        """The record window while it shows (closed, it is hidden until made anew)."""
        return self.find(lambda n: n.getRoleName() == "frame" and n.name == RECORD_TITLE
                         and n.getState().contains(self.atspi.STATE_SHOWING))

    def count(self):
        """The counter's count: its text box, not the record list's heading of the same name."""
        text = self.control("回数", "text").queryText()
        return text.getText(0, text.characterCount)

    def record_today(self):
        """The record window's 今日 field (its caption reads 今日 too)."""
        frame = self.record_frame()
        found = []
        self.find(lambda n: n.name == "今日" and found.append(n) and False, frame)
        for node in found:
            try:
                text = node.queryText()
                value = text.getText(0, text.characterCount)
            except Exception:
                continue
            if value != "今日":
                return value
        return None


if __name__ == "__main__":
    unittest.main(verbosity=2)
