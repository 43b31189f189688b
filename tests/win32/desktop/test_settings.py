"""The Windows counter's settings under Wine, used from outside as a person
uses them: settings.ini in the prefix's roaming AppData folder, as a person
or an older save left it, honoured by the .exe; and the 設定 window, opened
from the window menu with held keys, saving what is typed into that file.
The windows are read by the probe (tests/win32/probe).
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from wine_desktop import (Screenshot, counter_x_windows, end_process, icon_of, person_click,  # noqa: E402
                          person_key, read_record, read_settings_window, read_window, roaming_folder, run,
                          start_counter, start_record_window, wait_for, x_active_window, x_stacking,
                          x_windows_titled)

WHITE = (255, 255, 255)
WINDOW_COLOUR = (0xB9, 0xD1, 0xEA)

# Wine starts slowly on a busy machine; these are deadlines, not waits.
START_SECONDS = 90
EFFECT_SECONDS = 15

SETTINGS_TITLE = "トレルヴォ 設定"
RECORD_TITLE = "トレルヴォ 記録"


def read_settings(path):
    """The file's key=value lines as a dict (comments and blanks left out)."""
    values = {}
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            line = line.split(";")[0].split("#")[0].strip()
            if "=" in line:
                key, value = line.split("=", 1)
                values[key.strip()] = value.strip()
    return values


class WindowsSettingsTest(unittest.TestCase):

    def setUp(self):
        self.processes = []
        self.addCleanup(self.end_own_programs)
        self.file = os.path.join(roaming_folder(), "settings.ini")
        os.makedirs(os.path.dirname(self.file), exist_ok=True)
        self.remove_settings()
        self.addCleanup(self.remove_settings)

    def remove_settings(self):
        if os.path.exists(self.file):
            os.remove(self.file)

    def end_own_programs(self):
        for process in self.processes:
            end_process(process)
        wait_for(lambda: read_window() is None, timeout=30, interval=0.2, what="the counter's window to go")

    def start(self):
        """One counter, shown, active, its clock running, the focus in its input box."""
        self.process = start_counter()
        self.processes.append(self.process)

        def ready():
            window = read_window()
            if (window and window.foreground and window.focus == "textBox_kbinput"
                    and window.text("label_date") != "date"):
                return window
            self.assertIsNone(self.process.poll(), "the counter ended on its own")
            return None
        self.window = wait_for(ready, timeout=START_SECONDS, interval=0.2, what="the counter's window")
        self.x_window = wait_for(counter_x_windows, what="the counter's X window")[0]
        return self.window

    def wait_window(self, condition, what, read=read_window, timeout=EFFECT_SECONDS):
        def met():
            window = read()
            return window if window is not None and condition(window) else None
        return wait_for(met, timeout=timeout, interval=0.1, what=what)

    def press_space_at(self, moment):
        delay = moment - time.monotonic()
        self.assertGreater(delay, 0, "the machine fell behind the presses' rhythm")
        time.sleep(delay)
        person_key("space")

    def open_settings(self):
        """Alt+E, held, in the active counter: its settings window, active."""
        person_key("alt+e")
        return self.wait_window(lambda w: w.foreground, "the settings window active", read=read_settings_window)

    def activate_counter(self):
        run(["xdotool", "windowactivate", "--sync", str(self.x_window)], check=False)
        self.wait_window(lambda w: w.foreground, "the counter active again")

    def save_in_settings(self, box, keys):
        """Into the settings window's `box`, clicked, its text selected and
        typed over, then Enter; waits until the window has closed."""
        person_click(read_settings_window()[box].centre())
        self.wait_window(lambda w: w.focus == box, f"the keyboard in {box}", read=read_settings_window)
        person_key("ctrl+a")
        for key in keys:
            person_key(key, hold=0.08)
        self.wait_window(lambda w: w.text(box) == "".join(k if len(k) == 1 else "" for k in keys),
                         f"{box} typed", read=read_settings_window)
        person_key("Return")
        wait_for(lambda: read_settings_window() is None, timeout=EFFECT_SECONDS, interval=0.2,
                 what="the settings window to close")

    # ---- the tests ----------------------------------------------------------------

    def test_a_shorter_interval_in_roaming_app_data_is_honoured(self):
        """min_interval_seconds=2 in %APPDATA%\\Trelvo Counter\\settings.ini:
        presses 3.2 s apart all count, one 1 s after a count does not, and
        the file is as it was."""
        with open(self.file, "wb") as f:
            f.write(b"min_interval_seconds=2\r\n")
        self.start()
        person_click(self.window["btn_start"].centre())
        self.wait_window(lambda w: w.text("textBox_count") == "0", "the workout to start")
        # From the moment the start is seen, which is after the start: a
        # press meant to count is never early; and each is pressed on time,
        # the window read only afterwards, however slowly the probe runs.
        started = time.monotonic()
        for count in (1, 2, 3):
            self.press_space_at(started + 3.2 * count)
        self.press_space_at(started + 3.2 * 3 + 1.0)
        # Four presses and three counts: one counted at the 6 s rule's
        # pace would leave one at most, and the last counted would make four.
        self.wait_window(lambda w: w.text("textBox_count") == "3", "three counts")
        counted = read_window()
        later = self.wait_window(lambda w: w.text("label_date") != counted.text("label_date"),
                                 "the clock to tick past the last press")
        self.assertEqual(later.text("textBox_count"), "3")
        with open(self.file, "rb") as f:
            self.assertEqual(f.read(), b"min_interval_seconds=2\r\n")

    def test_the_settings_window_saves_into_roaming_app_data(self):
        """設定 from the window menu (Alt+Space, then E, held): a wrong value
        is named beside its field with the focus on it and nothing written;
        typed right, Enter saves every field into the file."""
        self.start()

        def opened():
            person_key("alt+space")
            person_key("e")
            return wait_for(lambda: read_settings_window(), timeout=2, interval=0.2, what="")
        deadline = time.monotonic() + EFFECT_SECONDS
        while True:
            try:
                opened()
                break
            except AssertionError:
                self.assertLess(time.monotonic(), deadline, "the window menu did not open the settings window")
                person_key("Escape")
                run(["xdotool", "windowactivate", "--sync", str(self.x_window)], check=False)
        shown = self.wait_window(lambda w: w.foreground and w.focus == "radioButton_stairs",
                                 "the settings window active, the keyboard on 階段", read=read_settings_window)
        self.assertTrue(shown.topmost)
        # The program's icon in the title bar and on the task bar, as the counter's, not Wine's own.
        settings_x_window = wait_for(lambda: x_windows_titled("トレルヴォ 設定"), what="設定's X window")[0]
        self.assertEqual(icon_of(settings_x_window), icon_of(self.x_window), "設定 shows another icon")
        self.assertEqual(shown.text("textBox_steps"), "13")
        self.assertEqual(shown.text("textBox_interval"), "6")
        # The exercise not chosen keeps its field in its place, disabled.
        self.assertEqual((shown["textBox_steps"].enabled, shown["textBox_stepHeight"].enabled), (True, False))
        # A field to type in is white inside its border, a disabled one
        # greyed; neither shows the window's colour. Read once the window
        # has drawn them: a loaded machine can show it before its first paint.
        def field_colours():
            shot = Screenshot()

            def colour(name):
                left, _, _, bottom = shown[name].rect
                return shot.pixel(left + 4, bottom - 5)
            return colour("textBox_steps"), colour("textBox_stepHeight")
        try:
            wait_for(lambda: (lambda c: c[0] == WHITE and c[1] not in (WHITE, WINDOW_COLOUR))(field_colours()),
                     timeout=EFFECT_SECONDS, interval=0.1, what="the fields drawn")
        except AssertionError:
            pass  # told below, with the colours read
        typed_in, disabled = field_colours()
        self.assertEqual(typed_in, WHITE)
        self.assertNotIn(disabled, (WHITE, WINDOW_COLOUR))

        # A held click on an option moves the keyboard to it, as in any dialog.
        for option in ("radioButton_step", "radioButton_stairs"):
            person_click(read_settings_window()[option].centre())
            self.wait_window(lambda w: w.focus == option and w[option].checked, f"the keyboard on {option}",
                             read=read_settings_window)
        person_key("Tab")
        self.wait_window(lambda w: w.focus == "textBox_steps", "the keyboard in 段数", read=read_settings_window)
        person_key("0")  # Tab selected the box's text: the key replaces it
        person_key("Return")
        wrong = self.wait_window(lambda w: w.text("label_stepsError") != "", "the wrong value named",
                                 read=read_settings_window)
        self.assertEqual(wrong.text("label_stepsError"), "1〜100の整数を入力してください")
        self.assertEqual(wrong.focus, "textBox_steps")
        self.assertFalse(os.path.exists(self.file))

        for key in ("BackSpace", "1", "5", "Tab", "Tab", "2", "Tab", "6", "2", "period", "5", "Tab", "5", "0"):
            person_key(key, hold=0.08)
        typed = self.wait_window(lambda w: w.focus == "textBox_goal" and w.text("textBox_goal") == "50",
                                 "the goal typed", read=read_settings_window)
        self.assertEqual((typed.text("textBox_steps"), typed.text("textBox_interval"), typed.text("textBox_weight")),
                         ("15", "2", "62.5"))
        person_key("Return")
        wait_for(lambda: read_settings_window() is None, timeout=EFFECT_SECONDS, interval=0.2,
                 what="the settings window to close")
        values = read_settings(self.file)
        self.assertEqual({key: values.get(key) for key in ("exercise", "stairs_steps", "stairs_step_height_cm",
                                                           "min_interval_seconds", "weight_kg", "daily_goal")},
                         {"exercise": "stairs", "stairs_steps": "15", "stairs_step_height_cm": "20",
                          "min_interval_seconds": "2", "weight_kg": "62.5", "daily_goal": "50"})
        with open(self.file, "rb") as f:
            self.assertIn(b"\r\n", f.read())  # a file made on Windows has its line ends
        self.assertIsNone(self.process.poll())


    def test_the_stale_notice_goes_after_a_save(self):
        """A wrong weight in the file is named in the notice line by its
        caption; a goal saved in 設定 takes the notice away."""
        with open(self.file, "wb") as f:
            f.write(b"weight_kg=heavy\r\ndaily_goal=30\r\n")
        self.start()
        self.wait_window(lambda w: w["label_log"].visible and w.text("label_log")
                         == "settings.ini の 体重 (kg) は使えない値のため、既定の値を使います", "the notice")
        self.open_settings()
        self.save_in_settings("textBox_goal", ["4", "0"])
        self.wait_window(lambda w: not w["label_log"].visible, "the notice to go")
        values = read_settings(self.file)
        self.assertEqual((values.get("daily_goal"), values.get("weight_kg")), ("40", ""))

    def test_a_second_programs_save_is_seen_and_kept(self):
        """The record window alone, a second program, saves the goal 50 while
        the counter runs with 30: the counter's 設定 shows 50, and a weight
        saved there keeps it."""
        with open(self.file, "wb") as f:
            f.write(b"daily_goal=30\r\n")
        self.start()
        record = start_record_window()
        self.processes.append(record)
        shown = wait_for(lambda: (lambda r: r if r and "btn_settings" in r.named else None)(read_record()),
                         timeout=START_SECONDS, interval=0.2, what="the record window alone")
        person_click(shown.named["btn_settings"].centre())
        self.wait_window(lambda w: w.foreground, "the record's settings window", read=read_settings_window)
        self.save_in_settings("textBox_goal", ["5", "0"])
        self.assertEqual(read_settings(self.file).get("daily_goal"), "50")

        self.activate_counter()
        opened = self.open_settings()
        if opened.text("textBox_goal") != "50":  # a look may still be due: the open window takes it in
            self.wait_window(lambda w: w.text("textBox_goal") == "50", "the second program's goal",
                             read=read_settings_window)
        self.save_in_settings("textBox_weight", ["6", "1"])
        values = read_settings(self.file)
        self.assertEqual((values.get("daily_goal"), values.get("weight_kg")), ("50", "61"))

    def test_one_settings_window_above_the_counter(self):
        """設定 is owned by the counter and stays above it when the counter is
        clicked; a second Alt+E, and 設定… in the counter's 記録, bring the
        same one to the front."""
        self.start()
        opened = self.open_settings()
        self.assertEqual(opened.owner, "Trelvo_counter_f")
        self.activate_counter()
        self.assertTrue(read_settings_window().above_counter)
        person_key("alt+e")
        again = self.wait_window(lambda w: w.foreground, "the same settings window active", read=read_settings_window)
        self.assertEqual(again.alike, 1)

        self.activate_counter()
        person_key("alt+r")
        record = wait_for(lambda: (lambda r: r if r and "btn_settings" in r.named else None)(read_record()),
                          timeout=EFFECT_SECONDS, interval=0.2, what="the record window")
        person_click(record.named["btn_settings"].centre())
        front = self.wait_window(lambda w: w.foreground, "the settings window from the record",
                                 read=read_settings_window)
        self.assertEqual((front.alike, front.owner), (1, "Trelvo_counter_f"))

    def test_the_settings_window_made_from_the_record_comes_in_front_of_it(self):
        """During a workout, Alt+E in the counter's 記録 makes the settings
        window: it opens in front of the record window, which is on top too,
        with the keyboard in it."""
        self.start()
        person_key("alt+s")
        self.wait_window(lambda w: w.text("textBox_count") == "0" and w.text("label_stime") != "", "the workout started")
        person_key("alt+r")
        wait_for(lambda: (lambda r: r if r and r.foreground else None)(read_record()),
                 timeout=EFFECT_SECONDS, interval=0.2, what="the record window active")
        person_key("alt+e")
        front = self.wait_window(lambda w: w.foreground, "the settings window active, in front of the record",
                                 read=read_settings_window)
        self.assertEqual(front.alike, 1)
        self.assertTrue(front.above_counter)

        # As the desktop shows it: the window manager stacks it above the
        # record window and gives it the keyboard.
        def in_front():
            settings = x_windows_titled(SETTINGS_TITLE)
            record = x_windows_titled(RECORD_TITLE)
            stacking = x_stacking()
            if len(settings) != 1 or len(record) != 1 or not set(settings + record) <= set(stacking):
                return None
            above = stacking.index(settings[0]) > stacking.index(record[0])
            return True if above and x_active_window() == settings[0] else None
        wait_for(in_front, timeout=EFFECT_SECONDS, interval=0.2,
                 what="the settings window above the record window and active on the desktop")

if __name__ == "__main__":
    unittest.main(verbosity=2)
