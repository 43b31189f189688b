"""Held keys at the shortest repeat delay and fastest rate people set: the
whole-workout test's desktop and helpers, on a desktop of its own. Its own
process, since the accessibility bus a process first reads is the one it keeps.
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import test_end_to_end as end_to_end  # noqa: E402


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


if __name__ == "__main__":
    unittest.main(verbosity=2)
