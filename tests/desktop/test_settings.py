"""The settings of the real program, used as a person uses them: the 設定
window opened from the counter's menu and by its key, values typed and
saved with held keys, settings.ini read back from a configuration folder of
the test's own; and the file's shortest interval between counts honoured
by real presses of the space bar, a broken file leaving the 6 s rule and
itself as they were; one settings window above the on-top counter, a notice
that goes with a save, and a second program's save seen and kept.
"""
import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import (AccessibleDesktopTest, DesktopTest, counter_application, person_click,  # noqa: E402
                     person_key, wait_for)

TICK = 0.3
SETTINGS_TITLE = "トレルヴォ 設定"
INPUT_BOX = "スペースキー入力"
NOTICE = "記録の保存"
# The default lock-out: a press counts only after 22 ticks of 0.3 s.
LOCKOUT_SECONDS = 22 * TICK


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


class SettingsTest(AccessibleDesktopTest):

    def setUp(self):
        super().setUp()
        self.config_home = tempfile.mkdtemp(prefix="config-", dir=self.desktop.home)
        self.folder = os.path.join(self.config_home, "trelvo-counter")
        self.file = os.path.join(self.folder, "settings.ini")
        self.data_home = tempfile.mkdtemp(prefix="data-", dir=self.desktop.home)

    def start(self):
        return self.start_counter(extra_env={"XDG_CONFIG_HOME": self.config_home, "XDG_DATA_HOME": self.data_home})

    def write_settings(self, data):
        os.makedirs(self.folder, exist_ok=True)
        with open(self.file, "wb") as f:
            f.write(data)

    # ---- a person at the windows ---------------------------------------------

    def press_button(self, name):
        node = self.control(name, "push button")
        extents = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        person_click(self.desktop, extents.x + extents.width // 2, extents.y + extents.height // 2, hold=0.12)

    def box(self, name):
        """What a settings field holds, as a screen reader reads it."""
        text = self.control(name, "text").queryText()
        return text.getText(0, text.characterCount)

    def type_keys(self, keys):
        for key in keys:
            person_key(self.desktop, key, hold=0.08)

    def focused(self):
        node = self.find(lambda n: n.getState().contains(self.atspi.STATE_FOCUSED)
                         and n.getRoleName() in ("text", "radio button", "push button"))
        return node.name if node is not None else None

    def settings_window(self):
        return self.find(lambda n: n.getRoleName() == "frame" and n.name == SETTINGS_TITLE
                         and n.getState().contains(self.atspi.STATE_SHOWING))

    def settings_x_window(self):
        # xdotool's patterns are not matched character by character outside
        # ASCII: the names are compared here.
        for window in self.own_x_windows():
            name = self.desktop.run(["xdotool", "getwindowname", window], check=False).stdout.strip()
            if name == SETTINGS_TITLE:
                return int(window)
        return None

    def settings_x_windows(self):
        return [int(w) for w in self.own_x_windows()
                if self.desktop.run(["xdotool", "getwindowname", w], check=False).stdout.strip() == SETTINGS_TITLE]

    def stacked_above(self, upper, lower):
        """Whether the window manager stacks `upper` above `lower`."""
        out = self.desktop.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"]).stdout
        order = [int(w, 16) for w in out.split("#", 1)[-1].replace(",", " ").split()]
        return upper in order and lower in order and order.index(upper) > order.index(lower)

    def notice_shown(self):
        """The notice line's text while it shows, else None."""
        node = self.find(lambda n: n.name == NOTICE and n.getState().contains(self.atspi.STATE_SHOWING))
        if node is None:
            return None
        text = node.queryText()
        return text.getText(0, text.characterCount)

    def click_node(self, node):
        extents = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        person_click(self.desktop, extents.x + extents.width // 2, extents.y + extents.height // 2, hold=0.12)

    def own_x_windows(self):
        return self.desktop.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid), "."],
                                check=False).stdout.split()

    def wait_settings_open(self):
        """The settings window shown, active, above the counter, with the
        keyboard on its first tab stop (the exercise chosen)."""
        wait_for(self.settings_window, what="the settings window")
        window = wait_for(self.settings_x_window, what="the settings window on the screen")
        wait_for(lambda: self.desktop.active_window() == window, what="the settings window to be active")
        self.assertIn("_NET_WM_STATE_ABOVE", self.desktop.xprop(window, "_NET_WM_STATE"))
        wait_for(lambda: self.focused() == "階段", what=f"the keyboard on 階段 (on {self.focused()})")
        return window

    def tab_to(self, name):
        """Tab, held, until the keyboard is on the control named `name`."""
        for _ in range(12):
            if self.focused() == name:
                return
            person_key(self.desktop, "Tab", hold=0.08)
            wait_for(lambda: self.focused() is not None, what="the keyboard on a control")
        self.fail(f"Tab never reached {name}")

    def count_to(self, expected):
        deadline = time.monotonic() + LOCKOUT_SECONDS + 30
        while True:
            person_key(self.desktop, "space", hold=0.1)
            try:
                self.wait_value("回数", str(expected), timeout=1.5)
                return
            except AssertionError:
                if time.monotonic() > deadline:
                    raise

    def press_space_at(self, moment):
        """A held space at `moment` (time.monotonic()), once the window has
        taken in everything typed before."""
        delay = moment - time.monotonic()
        self.assertGreater(delay, 0, "the machine fell behind the presses' rhythm")
        time.sleep(delay)
        person_key(self.desktop, "space", hold=0.1)

    def assert_not_counted(self, count):
        """The space typed has been thrown away at a tick: the box is empty
        again, a further tick has passed, and the count is as it was."""
        self.wait_value(INPUT_BOX, "")
        self.wait_for_a_tick()
        self.assertEqual(self.value("回数"), count)

    # ---- the tests --------------------------------------------------------------

    def test_the_window_from_the_menu_saves_what_is_typed(self):
        """設定 from the counter's menu (the menu key, then E, held): a wrong
        value is named and nothing is written; typed right, Enter saves
        every field into settings.ini, and Esc in a second opening leaves
        the file as it was."""
        self.start()
        # The menu is a window of its own, shown beside the counter's.
        windows = set(self.own_x_windows())
        person_key(self.desktop, "Menu", hold=0.1)
        wait_for(lambda: set(self.own_x_windows()) - windows, what="the counter's menu")
        person_key(self.desktop, "e", hold=0.1)
        self.wait_settings_open()
        self.assertEqual(self.box("段数"), "13")
        self.assertEqual(self.box("次のカウントまでの最短間隔 (秒)"), "6")

        self.tab_to("段数")  # Tab selects the box's text: typing replaces it
        self.type_keys(["0"])
        person_key(self.desktop, "Return", hold=0.1)
        wait_for(lambda: self.find(lambda n: n.getRoleName() == "label"
                                   and n.name == "1〜100の整数を入力してください"),
                 what="the wrong value named beside its field")
        self.assertEqual(self.focused(), "段数")
        self.assertEqual(self.control("段数", "text").description, "1〜100の整数を入力してください")
        self.assertFalse(os.path.exists(self.file))

        person_key(self.desktop, "BackSpace", hold=0.08)
        self.type_keys(["1", "5"])
        self.tab_to("次のカウントまでの最短間隔 (秒)")
        self.type_keys(["2"])
        self.tab_to("体重 (kg)")
        self.type_keys(["6", "2", "period", "5"])
        self.tab_to("1日の目標 (回)")
        self.type_keys(["5", "0"])
        person_key(self.desktop, "Return", hold=0.1)
        wait_for(lambda: self.settings_window() is None, what="the settings window to close")
        values = wait_for(lambda: os.path.exists(self.file) and read_settings(self.file), what="settings.ini")
        self.assertEqual({key: values.get(key) for key in ("exercise", "stairs_steps", "stairs_step_height_cm",
                                                           "min_interval_seconds", "weight_kg", "daily_goal")},
                         {"exercise": "stairs", "stairs_steps": "15", "stairs_step_height_cm": "20",
                          "min_interval_seconds": "2", "weight_kg": "62.5", "daily_goal": "50"})
        with open(self.file, "rb") as f:
            saved = f.read()

        # Opened again by its key, a change left with Esc writes nothing.
        self.desktop.run(["xdotool", "windowactivate", "--sync", str(self.window)], check=False)
        wait_for(lambda: self.desktop.active_window() == self.window, what="the counter active again")
        person_key(self.desktop, "alt+e", hold=0.1)
        self.wait_settings_open()
        self.assertEqual(self.box("段数"), "15")
        self.tab_to("段数")
        self.type_keys(["9"])
        person_key(self.desktop, "Escape", hold=0.1)
        wait_for(lambda: self.settings_window() is None, what="the settings window to close")
        with open(self.file, "rb") as f:
            self.assertEqual(f.read(), saved)
        self.assertIsNone(self.process.poll())

    def test_a_shorter_interval_from_the_file_is_honoured(self):
        """min_interval_seconds=2: presses 3.2 s apart all count, and one
        1 s after a count does not."""
        self.write_settings(b"min_interval_seconds=2\n")
        self.start()
        self.press_button("開始")
        self.wait_value("回数", "0")
        # From the moment the start is seen, which is after the start: a
        # press meant to count is never early.
        started = time.monotonic()
        for count in (1, 2):
            self.press_space_at(started + 3.2 * count)
            self.wait_value("回数", str(count), timeout=2.5)
        # The third, and 1 s after it, before its count is looked at: the
        # count comes at the first tick after the press, so the second
        # press falls at most 1 s after it, however slowly the window is read.
        pressed = started + 3.2 * 3
        self.press_space_at(pressed)
        self.press_space_at(pressed + 1.0)
        self.wait_value("回数", "3", timeout=2.5)
        self.assert_not_counted("3")
        self.press_button("停止")
        with open(self.file, "rb") as f:
            self.assertEqual(f.read(), b"min_interval_seconds=2\n")

    def test_a_broken_file_keeps_the_six_second_rule_and_itself(self):
        """A file whose interval is no number: the counter says so once, the
        6 s rule holds (presses 3.2 s and 5 s after the start do not count,
        one after 6.6 s does), and the file is as it was once the program
        has closed."""
        broken = b"\xef\xbb\xbf; mine\r\nmin_interval_seconds=zwei\r\nstairs_steps=\xff\xfe\r\n"
        self.write_settings(broken)
        before = os.stat(self.file)
        self.start()
        wait_for(lambda: self.value(NOTICE) == "settings.ini の 次のカウントまでの最短間隔 (秒)、段数 は使えない値のため、"
                 "既定の値を使います", what=f"the notice (reads {self.value(NOTICE)!r})")
        # From before the click: a press meant not to count is never late.
        started = time.monotonic()
        self.press_button("開始")
        self.wait_value("回数", "0")
        self.press_space_at(started + 3.2)
        self.assert_not_counted("0")
        self.press_space_at(started + 5.0)
        self.assert_not_counted("0")
        self.count_to(1)
        self.assertGreaterEqual(time.monotonic() - started, LOCKOUT_SECONDS * 0.95)
        self.press_button("停止")
        self.press_button("閉じる")
        self.assertEqual(self.process.wait(timeout=10), 0)
        with open(self.file, "rb") as f:
            self.assertEqual(f.read(), broken)
        self.assertEqual(os.stat(self.file).st_mtime_ns, before.st_mtime_ns)


    def test_the_stale_notice_goes_after_a_save(self):
        """A wrong weight in the file is named in the notice line by its
        caption; a save of the goal in 設定 puts settings in force that the
        file keeps whole, and the notice goes."""
        self.write_settings(b"weight_kg=heavy\ndaily_goal=30\n")
        self.start()
        wait_for(lambda: self.notice_shown() == "settings.ini の 体重 (kg) は使えない値のため、既定の値を使います",
                 what=f"the notice (reads {self.notice_shown()!r})")
        person_key(self.desktop, "alt+e", hold=0.1)
        self.wait_settings_open()
        self.tab_to("1日の目標 (回)")
        self.type_keys(["4", "0"])
        person_key(self.desktop, "Return", hold=0.1)
        wait_for(lambda: self.settings_window() is None, what="the settings window to close")
        wait_for(lambda: self.notice_shown() is None, what=f"the notice to go (reads {self.notice_shown()!r})")
        values = read_settings(self.file)
        self.assertEqual((values.get("daily_goal"), values.get("weight_kg")), ("40", ""))
        self.wait_for_a_tick()
        self.assertIsNone(self.notice_shown())

    def test_a_second_programs_save_is_seen_and_kept(self):
        """The counter's 設定 open on the goal 30; the record window alone, a
        second program, saves the goal 50: the counter's window shows it, and
        the weight saved there keeps it in the file."""
        self.write_settings(b"daily_goal=30\n")
        self.start()
        person_key(self.desktop, "alt+e", hold=0.1)
        settings = self.wait_settings_open()
        self.assertEqual(self.box("1日の目標 (回)"), "30")

        record = DesktopTest.start_counter(self, ["--history"], extra_env={
            "XDG_CONFIG_HOME": self.config_home, "XDG_DATA_HOME": self.data_home})
        record_app = wait_for(lambda: counter_application(self.atspi, record.pid), what="the record window alone")

        def in_record(name, role):
            return self.find(lambda n: n.name == name and n.getRoleName() == role
                             and n.getState().contains(self.atspi.STATE_SHOWING), root=record_app)

        self.click_node(wait_for(lambda: in_record("設定…", "push button"), what="設定… in the record window"))
        goal = wait_for(lambda: in_record("1日の目標 (回)", "text"), what="the record's settings window")
        self.click_node(goal)
        wait_for(lambda: goal.getState().contains(self.atspi.STATE_FOCUSED), what="the keyboard on its goal")
        person_key(self.desktop, "ctrl+a", hold=0.08)
        self.type_keys(["5", "0"])
        person_key(self.desktop, "Return", hold=0.1)
        wait_for(lambda: read_settings(self.file).get("daily_goal") == "50", what="the second program's save")

        wait_for(lambda: self.box("1日の目標 (回)") == "50",
                 what=f"the counter's settings window to show it (reads {self.box('1日の目標 (回)')!r})")
        self.desktop.run(["xdotool", "windowactivate", "--sync", str(settings)], check=False)
        wait_for(lambda: self.desktop.active_window() == settings, what="the counter's settings window active")
        self.tab_to("体重 (kg)")
        self.type_keys(["6", "1"])
        person_key(self.desktop, "Return", hold=0.1)
        wait_for(lambda: self.settings_window() is None, what="the settings window to close")
        wait_for(lambda: read_settings(self.file).get("weight_kg") == "61", what="the weight saved")
        self.assertEqual(read_settings(self.file).get("daily_goal"), "50")

    def test_one_settings_window_above_the_counter(self):
        """設定 stays above the on-top counter when the counter is clicked; a
        second Alt+E, and 設定… in the counter's 記録, bring the same one to
        the front."""
        self.start()
        person_key(self.desktop, "alt+e", hold=0.1)
        settings = self.wait_settings_open()
        # Moved aside, as a person drags it, and the counter clicked where
        # it shows only the date: the counter takes the keyboard, the
        # settings window stays above it.
        self.desktop.run(["xdotool", "windowmove", "--sync", str(settings), "0", "0"], check=False)
        x, y, _, _ = self.desktop.window_geometry(self.window)
        person_click(self.desktop, x + 740, y + 30, hold=0.12)
        wait_for(lambda: self.desktop.active_window() == self.window, what="the counter active")
        wait_for(lambda: self.stacked_above(settings, self.window), what="the settings window above the counter")

        person_key(self.desktop, "alt+e", hold=0.1)
        wait_for(lambda: self.desktop.active_window() == settings, what="the same settings window at the front")
        self.assertEqual(self.settings_x_windows(), [settings])

        self.desktop.run(["xdotool", "windowactivate", "--sync", str(self.window)], check=False)
        wait_for(lambda: self.desktop.active_window() == self.window, what="the counter active again")
        person_key(self.desktop, "alt+r", hold=0.1)
        button = wait_for(lambda: self.find(lambda n: n.name == "設定…" and n.getRoleName() == "push button"
                                            and n.getState().contains(self.atspi.STATE_SHOWING)),
                          what="the record window's 設定…")
        wait_for(lambda: self.desktop.active_window() not in (self.window, settings, None), what="the record window")
        self.click_node(button)
        wait_for(lambda: self.desktop.active_window() == settings, what="the same settings window from the record")
        self.assertEqual(self.settings_x_windows(), [settings])

if __name__ == "__main__":
    unittest.main(verbosity=2)
