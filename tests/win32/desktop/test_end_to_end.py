"""The Windows counter under Wine, driven only from outside as a person
would: the pointer arrives, the button is held and released, keys go down,
are held and come up; the window manager's close box is clicked in the frame,
another program takes the activation. The window is read by the probe, a
second Windows program in the same session (texts, option states, focus,
places), and colours come from screenshots.

Each test is one row: it starts its own counters and ends whatever is left
of them in its clean-up, whatever failed.
"""
import collections
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from wine_desktop import (OK_BUTTON_ID, WINE, Screenshot, centre, close_box, contrast, counter_x_windows,  # noqa: E402
                          end_process, give_keyboard_an_ideographic_space_key, person_click, person_key, read_dialog,
                          read_menu, read_record, read_record_dialog, read_window, run, icon_of, start_counter,
                          start_record_window, wait_for, x_windows_titled)

TICK = 0.3
LOCKOUT_SECONDS = 22 * TICK
GUARD_TITLE = "注意"
GUARD_TEXT = "まだ停止ボタンが押されていないため、フォームを閉じることができません！"

PINK, YELLOW, WHITE = (255, 192, 203), (255, 255, 0), (255, 255, 255)
WINDOW_COLOUR = (0xB9, 0xD1, 0xEA)

TIME_OF_DAY = re.compile(r"^(\d{1,2})時 (\d\d)分 (\d\d)秒$")
DURATION = re.compile(r"^(?:(\d+)時 )?(?:(\d+)分 )?(\d+)秒$")
CLOCK = re.compile(r"^(\d{4})/(\d{1,2})/(\d{1,2})  (\d{1,2}):(\d\d) :(\d\d)$")

# Wine starts slowly on a busy machine; these are deadlines, not waits.
START_SECONDS = 90
EFFECT_SECONDS = 15


def seconds_of_day(text):
    hours, minutes, seconds = (int(v) for v in TIME_OF_DAY.match(text).groups())
    return hours * 3600 + minutes * 60 + seconds


def duration_seconds(text):
    hours, minutes, seconds = DURATION.match(text).groups()
    return int(hours or 0) * 3600 + int(minutes or 0) * 60 + int(seconds)


def clock_time(text):
    match = CLOCK.match(text)
    return datetime.datetime(*(int(v) for v in match.groups())) if match else None


class WindowsEndToEndTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        give_keyboard_an_ideographic_space_key()
        session = os.environ.get("TRELVO_WINE_SESSION_DIR") or tempfile.mkdtemp(prefix="trelvo-wine-")
        cls.shots = os.path.join(session, "screenshots")
        os.makedirs(cls.shots, exist_ok=True)

    def setUp(self):
        self.processes = []
        self.addCleanup(self.end_own_programs)

    def end_own_programs(self):
        for process in self.processes:
            end_process(process)
        wait_for(lambda: read_window() is None, timeout=30, interval=0.2, what="the counter's window to go")

    def own(self, process):
        self.processes.append(process)
        return process

    # ---- the counter ------------------------------------------------------------

    def start(self):
        """One counter, shown, active, its clock running, the focus in its input box."""
        self.process = self.own(start_counter())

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

    def wait_window(self, condition, what, timeout=EFFECT_SECONDS):
        def met():
            window = read_window()
            return window if window is not None and condition(window) else None
        return wait_for(met, timeout=timeout, interval=0.1, what=what)

    def click(self, name, hold=0.12):
        person_click(self.window[name].centre(), hold=hold)

    def exit_code(self, process=None):
        try:
            return (process or self.process).wait(timeout=EFFECT_SECONDS)
        except subprocess.TimeoutExpired:
            self.fail("the counter did not end")

    def count_with(self, key, expected):
        """A key typed once the lock-out is over counts at the next tick. The
        ticks may run late on a busy machine, so a key that met the end of the
        lock-out is typed again; a second key can never count twice, since a
        count starts a new lock-out."""
        deadline = time.monotonic() + LOCKOUT_SECONDS + 45
        while time.monotonic() < deadline:
            person_key(key)
            try:
                return self.wait_window(lambda w: w.text("textBox_count") == expected,
                                        f"the count to reach {expected}", timeout=1.5)
            except AssertionError:
                continue
        self.fail(f"{key} did not bring the count to {expected}")

    # ---- what the screen shows --------------------------------------------------------

    def colours(self, name, shot=None):
        """The colour just inside the top left corner of the input box and of
        the warning: their back colours, away from their texts."""
        shot = shot or Screenshot()
        left, top, right, bottom = self.window[name].rect
        if name == "textBox_kbinput":
            return shot.pixel(right - 6, (top + bottom) // 2)
        return shot.pixel(left + 3, top + 3)

    def assert_focus_back_and_no_warning(self):
        self.wait_window(lambda w: w.foreground and w.focus == "textBox_kbinput", "the focus back in the input box")

        def calm():
            shot = Screenshot()
            return (self.colours("textBox_kbinput", shot) == WHITE
                    and self.colours("label8", shot) == WINDOW_COLOUR)
        wait_for(calm, timeout=EFFECT_SECONDS, interval=0.1, what="a white input box and no warning")

    # ---- the rows ------------------------------------------------------------------------

    def test_a_workout(self):
        """Start, a space lost in the lock-out, a count, a count by U+3000,
        the sound options, stop, and 閉じる ending the program with 0."""
        self.start()
        self.click("btn_start")
        started = self.wait_window(lambda w: w.text("textBox_count") == "0" and w.focus == "textBox_kbinput",
                                   "the workout to start and the focus back in the input box")
        start_of_day = seconds_of_day(started.text("label_stime"))
        clock_at_start = clock_time(started.text("label_date"))

        # A space typed in the lock-out is thrown away: the count is still 0
        # when the program's own clock shows the lock-out long over.
        person_key("space")
        self.wait_window(lambda w: (clock_time(w.text("label_date")) - clock_at_start).total_seconds()
                         >= LOCKOUT_SECONDS + 3, "the program's clock to pass the lock-out",
                         timeout=LOCKOUT_SECONDS + 30)
        self.assertEqual(read_window().text("textBox_count"), "0")

        counted = self.count_with("space", "1")
        self.assertGreaterEqual((seconds_of_day(counted.text("label_ctime")) - start_of_day) % 86400,
                                int(LOCKOUT_SECONDS))
        self.assertRegex(counted.text("label_diftime"), DURATION)
        self.assertGreaterEqual(duration_seconds(counted.text("label_diftime")), int(LOCKOUT_SECONDS))
        self.assertEqual(counted.text("label_avetime"), counted.text("label_diftime"))

        # Only the ideographic space is typed now: the count can reach 2 by it alone.
        counted = self.count_with("U3000", "2")
        self.assertRegex(counted.text("label_ctime"), TIME_OF_DAY)
        self.assertLessEqual(duration_seconds(counted.text("label_avetime")),
                             duration_seconds(counted.text("label_diftime")))

        self.click("radioButton_soundoff")
        self.wait_window(lambda w: w["radioButton_soundoff"].checked and not w["radioButton_soundon"].checked
                         and w.focus == "textBox_kbinput", "カウント音off chosen and the focus back in the input box")
        self.click("radioButton_soundon")
        self.wait_window(lambda w: w["radioButton_soundon"].checked and not w["radioButton_soundoff"].checked
                         and w.focus == "textBox_kbinput", "カウント音on chosen and the focus back in the input box")

        # 停止 keeps a workout's results and puts the start button back.
        self.click("btn_stop")
        stopped = self.wait_window(lambda w: w.text("btn_start") == "開始" and w.focus == "textBox_kbinput",
                                   "the start button to read 開始 and the focus back in the input box")
        self.assertEqual(stopped.text("textBox_count"), "2")
        self.assertEqual(stopped.text("label_ctime"), counted.text("label_ctime"))

        self.click("btn_close")
        self.assertEqual(self.exit_code(), 0)

    def test_every_close_request_is_refused_during_a_workout(self):
        """The close box, Alt+F4, a close asked by another program and 閉じる
        each show the closing guard's message; its OK, clicked, leaves the
        workout running with the focus in the input box. Once stopped, the
        close box ends the program with 0."""
        self.start()
        self.click("btn_start")
        self.wait_window(lambda w: w.text("textBox_count") == "0", "the workout to start")
        self.count_with("space", "1")

        ways = {
            "the close box": lambda: person_click(close_box(self.x_window)),
            "Alt+F4": lambda: person_key("alt+F4"),
            "wmctrl -c": lambda: run(["wmctrl", "-i", "-c", hex(self.x_window)]),
            "閉じる": lambda: self.click("btn_close"),
        }
        for number, (way, ask) in enumerate(ways.items()):
            with self.subTest(way=way):
                ask()
                dialog = wait_for(read_dialog, timeout=EFFECT_SECONDS, interval=0.1, what="the closing guard")
                self.assertEqual((dialog.title, dialog.text), (GUARD_TITLE, GUARD_TEXT))
                Screenshot(save_as=os.path.join(self.shots, f"closing-guard-{number}.png"))
                self.assertIsNone(self.process.poll())
                person_click(dialog.buttons[OK_BUTTON_ID].centre())
                wait_for(lambda: read_dialog() is None, timeout=EFFECT_SECONDS, interval=0.1,
                         what="the message box to close")
                self.assert_focus_back_and_no_warning()
                window = read_window()
                self.assertEqual(window.text("textBox_count"), "1")
                self.assertRegex(window.text("label_ctime"), TIME_OF_DAY)

        self.click("btn_stop")
        self.wait_window(lambda w: w.text("btn_start") == "開始", "the stop")
        person_click(close_box(self.x_window))
        self.assertEqual(self.exit_code(), 0)

    def test_focus_warning_while_another_program_is_active(self):
        """Another program takes the activation: the input box blinks pink
        and yellow, the warning shows yellow every other tick; a click back
        into the window ends it."""
        self.start()
        other = self.own(subprocess.Popen(["xmessage", "-geometry", "+0+0", "another program"],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        other_window = int(wait_for(lambda: run(["xdotool", "search", "--onlyvisible", "--class", "Xmessage"],
                                                check=False).stdout.split(), what="the other program")[0])
        run(["xdotool", "windowactivate", "--sync", str(other_window)], check=False)
        self.wait_window(lambda w: not w.foreground, "the counter to lose the activation")

        boxes, warnings = set(), set()

        def both_phases_seen():
            shot = Screenshot()
            boxes.add(self.colours("textBox_kbinput", shot))
            warnings.add(self.colours("label8", shot))
            return {PINK, YELLOW} <= boxes and {YELLOW, WINDOW_COLOUR} <= warnings
        try:
            wait_for(both_phases_seen, timeout=EFFECT_SECONDS, interval=0.07, what="both phases of the warning")
        finally:
            Screenshot(save_as=os.path.join(self.shots, "warning.png"))
        self.assertEqual(boxes, {PINK, YELLOW})
        self.assertEqual(warnings, {YELLOW, WINDOW_COLOUR})

        self.click("textBox_kbinput")
        self.assert_focus_back_and_no_warning()
        end_process(other)

        run(["wmctrl", "-i", "-c", hex(self.x_window)])
        self.assertEqual(self.exit_code(), 0)

    def test_twenty_simultaneous_starts_leave_one_running(self):
        """Twenty counters started at once: one window, the other nineteen
        end at once with 1, and the one left closes with 0."""
        starts = [self.own(start_counter()) for _ in range(20)]
        wait_for(lambda: sum(p.poll() is not None for p in starts) >= 19, timeout=START_SECONDS * 2,
                 interval=0.2, what="nineteen of the twenty to end")
        codes = [p.poll() for p in starts]
        self.assertEqual(codes.count(1), 19, codes)
        self.assertEqual(codes.count(None), 1, codes)
        self.process = starts[codes.index(None)]
        self.window = wait_for(read_window, timeout=START_SECONDS, interval=0.2, what="the one window")
        self.assertEqual(len(wait_for(counter_x_windows, what="its X window")), 1)
        self.assertIsNone(self.process.poll())

        run(["wmctrl", "-i", "-c", hex(counter_x_windows()[0])])
        self.assertEqual(self.exit_code(), 0)

    # ---- the user's colours -----------------------------------------------------------

    # The four contrast themes' colours, as Control Panel\Colors names them.
    CONTRAST_SCHEMES = {
        "high-contrast-black": {"Window": (0, 0, 0), "WindowText": (255, 255, 255), "ButtonFace": (0, 0, 0),
                                "ButtonText": (255, 255, 255), "Hilight": (26, 235, 255), "HilightText": (0, 0, 0),
                                "GradientActiveTitle": (0, 0, 0), "GradientInactiveTitle": (0, 0, 0),
                                "TitleText": (255, 255, 255)},
        "high-contrast-white": {"Window": (255, 255, 255), "WindowText": (0, 0, 0), "ButtonFace": (255, 255, 255),
                                "ButtonText": (0, 0, 0), "Hilight": (55, 0, 110), "HilightText": (255, 255, 255),
                                "GradientActiveTitle": (255, 255, 255), "GradientInactiveTitle": (255, 255, 255),
                                "TitleText": (0, 0, 0)},
        "high-contrast-1": {"Window": (0, 0, 0), "WindowText": (255, 255, 0), "ButtonFace": (0, 0, 0),
                            "ButtonText": (255, 255, 0), "Hilight": (0, 128, 0), "HilightText": (255, 255, 255),
                            "GradientActiveTitle": (0, 0, 0), "GradientInactiveTitle": (0, 0, 0),
                            "TitleText": (255, 255, 0)},
        "high-contrast-2": {"Window": (0, 0, 0), "WindowText": (0, 255, 0), "ButtonFace": (0, 0, 0),
                            "ButtonText": (0, 255, 0), "Hilight": (0, 0, 128), "HilightText": (255, 255, 255),
                            "GradientActiveTitle": (0, 0, 0), "GradientInactiveTitle": (0, 0, 0),
                            "TitleText": (0, 255, 0)},
    }

    def text_contrast(self, shot, name):
        """A control's text against its back, from the screen: the back the
        colour most of it shows, the text the pixel inside its border that
        differs from it most."""
        left, top, right, bottom = self.window[name].rect
        pixels = collections.Counter(shot.pixel(x, y) for x in range(left + 3, right - 3)
                                     for y in range(top + 3, bottom - 3))
        back = pixels.most_common(1)[0][0]
        text = max(pixels, key=lambda p: contrast(p, back))
        return contrast(text, back), text, back

    def set_colours(self, colours):
        """Sets the session's colours as the Control Panel does; returns
        whether a contrast theme is reported on, and what puts the colours
        back."""
        args = [f"{name}={r},{g},{b}" for name, (r, g, b) in colours.items()]
        result = run([WINE, os.environ["TRELVO_SET_COLORS"], *args], check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = dict(line.split(" ", 1) for line in result.stdout.splitlines() if " " in line)
        was = lines.get("was", "").split()
        return lines.get("contrast") == "on", lambda: run([WINE, os.environ["TRELVO_SET_COLORS"], *was], check=False)

    def test_contrast_schemes_hold_in_the_counter(self):
        """Under each contrast theme's colours: the window's back is the
        scheme's; captions, value fields and the count are at 7:1 or more
        against their backs; the start button's blink and the focus warning
        are seen in both phases. (Wine never reports a contrast theme as on:
        this is the system-colour branch; the contrast branch's choices are
        tested in tests/win32/colors.)"""
        for scheme, colours in self.CONTRAST_SCHEMES.items():
            contrast_on, put_back = self.set_colours(colours)
            try:
                self.start()
                person_key("alt+s")
                self.wait_window(lambda w: w.text("textBox_count") == "0" and w.text("label_stime") != "",
                                 "the workout to start")
                starts = set()

                def blinked():
                    shot = Screenshot()
                    starts.add(self.colours("btn_start", shot))
                    return len(starts) >= 2
                wait_for(blinked, timeout=EFFECT_SECONDS, interval=0.07, what="both phases of the start button")
                shot = Screenshot(save_as=os.path.join(self.shots, f"scheme-{scheme}.png"))
                left, top, _, _ = read_window().client
                self.assertEqual(shot.pixel(left + 5, top + 200), colours["GradientActiveTitle"], scheme)
                figures = {name: self.text_contrast(shot, name)
                           for name in ("label1", "label3", "label_stime", "label_date", "textBox_count")}
                sys.stderr.write(f"\n{scheme} (contrast theme reported {'on' if contrast_on else 'off'}): " + ", ".join(
                    f"{name} {ratio:.1f}:1 ({text} on {back})" for name, (ratio, text, back) in figures.items()))
                for name, (ratio, _, _) in figures.items():
                    self.assertGreaterEqual(ratio, 7.0, f"{scheme}: {name}")
                # The focus warning, with another program active.
                other = self.own(subprocess.Popen(["xmessage", "-geometry", "+0+0", "another program"],
                                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
                other_window = int(wait_for(lambda: run(["xdotool", "search", "--onlyvisible", "--class", "Xmessage"],
                                                        check=False).stdout.split(), what="the other program")[0])
                run(["xdotool", "windowactivate", "--sync", str(other_window)], check=False)
                warnings = set()

                def warned():
                    warnings.add(self.colours("label8"))
                    return len(warnings) >= 2
                wait_for(warned, timeout=EFFECT_SECONDS, interval=0.07, what="both phases of the warning")
                Screenshot(save_as=os.path.join(self.shots, f"scheme-{scheme}-warning.png"))
                self.assertIn(colours["GradientActiveTitle"], warnings, "the warning's hidden phase is the window")
                end_process(other)
            finally:
                self.end_own_programs()  # a counter is drawn in the colours it started with
                self.processes = []
                put_back()

    # ---- the workout log -----------------------------------------------------------

    def roaming_log(self):
        """workouts.csv in the prefix's roaming AppData folder, where the
        counter finds it with SHGetKnownFolderPath."""
        users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
        user = next(u for u in sorted(os.listdir(users)) if u != "Public")
        return os.path.join(users, user, "AppData", "Roaming", "Trelvo Counter", "workouts.csv")

    def log_rows(self, path):
        if not os.path.exists(path):
            return []
        with open(path, "rb") as f:
            data = f.read()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"), "the log starts with a byte-order mark")
        lines = data[3:].decode("utf-8").split("\r\n")
        self.assertEqual(lines[-1], "", "the log ends with CRLF")
        return [line.split(",") for line in lines[1:-1]]

    def activate_counter(self):
        run(["xdotool", "windowactivate", "--sync", str(self.x_window)], check=False)
        self.wait_window(lambda w: w.foreground and w.focus == "textBox_kbinput",
                         "the counter active with the focus in its input box")

    def one_counted_workout(self):
        self.click("btn_start")
        self.wait_window(lambda w: w.text("textBox_count") == "0", "the workout to start")
        counted = self.count_with("space", "1")
        self.click("btn_stop")
        self.wait_window(lambda w: w.text("btn_start") == "開始", "the stop")
        return counted

    def test_a_workout_is_kept_in_the_roaming_log(self):
        """A workout lands as one row with what the window showed; a file held
        open by another program with no sharing is told in the window, and
        the row lands once it is let go, at the latest when 閉じる ends the
        program."""
        log = self.roaming_log()
        if os.path.exists(os.path.dirname(log)):
            for name in os.listdir(os.path.dirname(log)):
                os.remove(os.path.join(os.path.dirname(log), name))
        self.start()
        counted = self.one_counted_workout()
        # Done once the in-progress file is gone too: the log's handle is
        # closed by then, and another program may take the file.
        journal = os.path.join(os.path.dirname(log), "workout-in-progress.csv")
        rows = wait_for(lambda: not os.path.exists(journal) and self.log_rows(log), timeout=EFFECT_SECONDS,
                        what="the row in the log")
        self.assertEqual(len(rows), 1, rows)
        date, start, last, count, elapsed, average, offset, stopped, mets, kcal = rows[0]
        self.assertEqual(seconds_of_day(counted.text("label_stime")),
                         sum(int(v) * f for v, f in zip(start.split(":"), (3600, 60, 1))))
        self.assertEqual(seconds_of_day(counted.text("label_ctime")),
                         sum(int(v) * f for v, f in zip(last.split(":"), (3600, 60, 1))))
        self.assertEqual((count, stopped, offset), ("1", "1", "+09:00"))  # the session's zone is JST-9
        self.assertEqual(int(elapsed), duration_seconds(counted.text("label_diftime")))
        self.assertEqual(average, f"{int(elapsed)}.0")
        self.assertEqual(date, clock_time(counted.text("label_date")).strftime("%Y-%m-%d"))
        self.assertRegex(mets, r"^\d+\.\d$")  # the effort, reckoned with the default settings
        self.assertEqual(kcal, "")  # no weight in the settings: no kcal

        # A spreadsheet holds the file: the window tells so, and counts on.
        release = log + ".release"
        holder = self.own(subprocess.Popen([os.environ["TRELVO_WINE"], os.environ["TRELVO_FILE_HOLDER"], log, release],
                                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                           text=True))
        self.addCleanup(lambda: os.path.exists(release) and os.remove(release))
        self.assertEqual(holder.stdout.readline().strip(), "held")
        self.one_counted_workout()
        told = self.wait_window(lambda w: w["label_log"].visible, "the notice to show")
        Screenshot(save_as=os.path.join(self.shots, "log-notice.png"))  # for a person to look at
        self.assertEqual(told.text("label_log"),
                         "記録を保存できませんでした（workouts.csv を開いているプログラムを閉じてください）")
        self.assertEqual(len(self.log_rows(log)), 1)
        open(release, "w").close()
        self.assertEqual(holder.wait(timeout=EFFECT_SECONDS), 0)
        self.click("btn_close")
        self.assertEqual(self.exit_code(), 0)
        self.assertEqual([row[3] for row in self.log_rows(log)], ["1", "1"])

    BAR_COLOURS = {(0x41, 0x69, 0xE1): "blue", (0xFF, 0xA5, 0x00): "orange"}

    def bars_on_screen(self, shot, rect):
        """The chart's bars, left to right, as (colour, height in pixels):
        runs of columns of one bar colour, each as high as its longest
        vertical run of that colour."""
        left, top, right, bottom = rect
        bars = []
        previous = None
        for x in range(left, right):
            best, colour, run_colour, run = 0, None, None, 0
            for y in range(top, bottom):
                name = self.BAR_COLOURS.get(shot.pixel(x, y))
                run = run + 1 if name is not None and name == run_colour else (1 if name else 0)
                run_colour = name
                if name and run > best:
                    best, colour = run, name
            if colour and best > 3:
                if previous == colour and bars:
                    bars[-1] = (colour, max(bars[-1][1], best))
                else:
                    bars.append((colour, best))
            previous = colour if best > 3 else None
        return bars

    def two_days_in_the_log(self):
        """The roaming log as this program writes it: yesterday's workout
        recovered after a crash, today's stopped. Returns the path, the
        bytes, today and yesterday."""
        log = self.roaming_log()
        os.makedirs(os.path.dirname(log), exist_ok=True)
        today = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=9))).date()  # the session is JST-9
        yesterday = today - datetime.timedelta(days=1)
        data = ("\ufeff日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止,メッツ,"
                "消費カロリー(kcal)\r\n"
                f"{yesterday.isoformat()},07:00:00,07:05:00,30,300,10.0,+09:00,0,,\r\n"
                f"{today.isoformat()},08:00:00,08:03:00,25,175,7.0,+09:00,1,,\r\n").encode("utf-8")
        with open(log, "wb") as f:
            f.write(data)
        self.addCleanup(lambda: os.path.exists(log) and os.remove(log))
        return log, data, today, yesterday

    def test_csv_export_through_the_save_dialog_is_the_log_as_it_is(self):
        """The record window alone, its chart read from the screen; then
        CSVに保存… opens the common save dialog with today's name, and Enter
        saves, in the documents folder, a file equal to the log."""
        _, data, today, _ = self.two_days_in_the_log()
        name = f"trelvo-workouts-{today:%Y%m%d}.csv"
        users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
        places = [os.path.join(users, user, "Documents", name) for user in os.listdir(users)]
        places.append(os.path.join(os.environ["HOME"], "Documents", name))  # where Wine links the documents
        for place in places:
            if os.path.exists(place):
                os.remove(place)
        record = self.own(start_record_window())
        shown = wait_for(lambda: (lambda r: r if r and r.value("合計") == "55回（運動2回）" else None)(read_record()),
                         timeout=START_SECONDS, interval=0.2, what="the record window with the log's figures")
        # The chart, read from the screen: today's bar (orange) is the last,
        # yesterday's (blue) right before it, the tallest, and the two in
        # proportion, 25 to 30.
        chart = wait_for(lambda: (lambda r: r and r.named.get("chart1"))(read_record()), timeout=EFFECT_SECONDS,
                         interval=0.2, what="the chart by its name")
        # The figures show before the chart is painted.
        bars = wait_for(lambda: (lambda b: b if len(b) >= 2 else None)(self.bars_on_screen(Screenshot(), chart.rect)),
                        timeout=EFFECT_SECONDS, interval=0.2, what="the chart's bars on the screen")
        self.assertEqual([colour for colour, _ in bars[-2:]], ["blue", "orange"], bars)
        self.assertEqual(max(height for _, height in bars), bars[-2][1], bars)
        self.assertAlmostEqual(bars[-1][1] / bars[-2][1], 25 / 30, delta=0.03, msg=bars)
        export = next(c for c in shown.controls.values() if c.text.startswith("CSVに保存"))
        person_click(export.centre(), hold=0.12)
        wait_for(lambda: run(["xdotool", "search", "--onlyvisible", "--name", "^CSVに保存$"], check=False).stdout.split(),
                 timeout=EFFECT_SECONDS, interval=0.2, what="the save dialog")
        Screenshot(save_as=os.path.join(self.shots, "save-dialog.png"))  # for a person to look at
        person_key("Return")
        saved = wait_for(lambda: next((p for p in places if os.path.exists(p)), None), timeout=EFFECT_SECONDS,
                         interval=0.2, what=f"{name} in the documents folder")
        with open(saved, "rb") as f:
            self.assertEqual(f.read(), data)
        self.assertIsNone(record.poll(), "the record window stays open")
        self.assertIsNotNone(read_record())

    def test_the_window_menu_opens_the_record(self):
        """The counter's window menu (Alt+Space) ends with 記録を見る(R) and
        設定(E). (R is also the menu's own 元に戻す/Restore, so a person goes
        up to it from the top, past the last item.)"""
        self.two_days_in_the_log()
        self.start()
        self.activate_counter()

        def opened():
            person_key("alt+space")
            person_key("Up")
            person_key("Up")
            person_key("Return")
            return wait_for(lambda: read_record() is not None, timeout=1.5, interval=0.2, what="")
        deadline = time.monotonic() + EFFECT_SECONDS
        while True:
            try:
                opened()
                break
            except AssertionError:
                self.assertLess(time.monotonic(), deadline, "the window menu did not open the record window")
                person_key("Escape")
                self.activate_counter()
        # The window reads the log on a thread of its own: its figures come
        # a moment after it opens.
        wait_for(lambda: (lambda r: r and r.value("今日") == "25回")(read_record()), timeout=EFFECT_SECONDS,
                 interval=0.2, what="今日 25回 in the record window")
        person_key("Escape")
        wait_for(lambda: read_record() is None, timeout=EFFECT_SECONDS, interval=0.2, what="the record window to close")
        self.assertIsNone(self.process.poll(), "the counter runs on")

    def test_the_record_window_opens_beside_a_running_counter(self):
        """trelvo-counter --history opens the record window while a counter
        runs: its figures read with WM_GETTEXT and its rows, newest first,
        with LVM_GETITEMTEXT; its 閉じる ends it with 0 and the counter runs on."""
        _, _, today, yesterday = self.two_days_in_the_log()
        self.start()
        record = self.own(start_record_window())
        wait_for(lambda: (lambda r: r if r and r.value("合計") == "55回（運動2回）" else None)(read_record()),
                 timeout=START_SECONDS, interval=0.2, what="the record window with the log's figures")
        # The probe reads the figures one by one, and the window may take
        # the log's rows between two of them (今日 read before, 合計 after):
        # read again, all of them after.
        shown = read_record()
        Screenshot(save_as=os.path.join(self.shots, "record-window.png"))  # for a person to look at
        self.assertEqual(shown.title, "トレルヴォ 記録")
        # Started alone, as the Start menu starts it, it shows the program's icon, as the counter does.
        record_x_windows = wait_for(lambda: x_windows_titled(shown.title), what="the record window's X window")
        self.assertEqual(icon_of(record_x_windows[0]), icon_of(counter_x_windows()[0]), "記録 shows another icon")
        self.assertEqual(shown.value("今日"), "25回")
        self.assertEqual(shown.value("連続日数"), "2日")
        self.assertEqual(shown.value("1日の最多"), f"30回（{yesterday.year}/{yesterday.month}/{yesterday.day}）")
        # A row of 8 fields: its effort reckoned with the default stairs, and
        # no kcal without a weight.
        self.assertEqual(shown.rows[0], [f"{today.year}/{today.month}/{today.day}", "8時 00分 00秒", "25",
                                         "2分 55秒", "7秒", "19.4", "—"])
        self.assertEqual(shown.rows[1][0], f"{yesterday.year}/{yesterday.month}/{yesterday.day}（途中）")
        close = next(c for c in shown.controls.values() if c.text == "閉じる")
        person_click(close.centre(), hold=0.12)
        self.assertEqual(self.exit_code(record), 0)
        self.assertIsNone(self.process.poll(), "the counter runs on")
        # Opened again, Esc closes it.
        record = self.own(start_record_window())
        wait_for(read_record, timeout=START_SECONDS, interval=0.2, what="the record window again")
        record_x = wait_for(lambda: run(["xdotool", "search", "--name", "記録"], check=False).stdout.split(),
                            what="the record window's X window")[0]
        run(["xdotool", "windowactivate", "--sync", record_x], check=False)
        person_key("Escape")
        self.assertEqual(self.exit_code(record), 0)
        self.assertIsNone(self.process.poll(), "the counter runs on")
        # Alt+R in the counter opens it in the counter's own process, above
        # the counter; Esc closes it and the counter runs on.
        self.activate_counter()
        person_key("alt+r")
        wait_for(lambda: (lambda r: r and r.value("今日") == "25回")(read_record()), timeout=EFFECT_SECONDS,
                 interval=0.2, what="the record window from Alt+R, with the log's figures")
        self.assertEqual(len(counter_x_windows()), 1)
        person_key("Escape")
        wait_for(lambda: read_record() is None, timeout=EFFECT_SECONDS, interval=0.2, what="the record window to close")
        self.assertIsNone(self.process.poll(), "the counter runs on")
        # A right-click on the counter's window shows 記録を見る(R); its key opens it.
        self.activate_counter()
        left, top, _, _ = read_window().client
        run(["xdotool", "mousemove", str(left + 200), str(top + 385), "sleep", "0.05",
             "mousedown", "3", "sleep", "0.12", "mouseup", "3"])
        # The menu is a window of Wine's own, nothing of ours to wait on: the
        # key is pressed until the menu has taken it (before, the input box
        # takes it and a tick throws it away).
        def opened():
            person_key("r")
            return wait_for(lambda: read_record() is not None, timeout=1.5, interval=0.2, what="")
        deadline = time.monotonic() + EFFECT_SECONDS
        while True:
            try:
                opened()
                break
            except AssertionError:
                if time.monotonic() > deadline:
                    self.fail("the right-click menu did not open the record window")
        person_key("Escape")
        wait_for(lambda: read_record() is None, timeout=EFFECT_SECONDS, interval=0.2, what="the record window to close")
        self.assertIsNotNone(read_window())

    def test_a_key_held_in_the_record_window_is_one_press(self):
        """During a workout, Alt+R opens the record window over the counter
        and gives it the keyboard: a space or an ideographic space held there
        is one press for the counter, as in its input box. Held through the
        lock-out it counts nothing; pressed after it, once; and 今日 in the
        record counts the running workout, marked as such."""
        log = self.roaming_log()  # today holds nothing but this workout
        if os.path.exists(log):
            os.remove(log)
        self.addCleanup(lambda: os.path.exists(log) and os.remove(log))
        self.start()
        self.click("btn_start")
        self.wait_window(lambda w: w.text("textBox_count") == "0", "the start")
        person_key("alt+r")
        wait_for(lambda: run(["xdotool", "getactivewindow", "getwindowname"], check=False).stdout.strip()
                 == "トレルヴォ 記録", timeout=START_SECONDS, interval=0.2, what="the record window to have the keyboard")
        person_key("space", hold=LOCKOUT_SECONDS + 1.5)
        # Two changes of the clock's second: a tick has looked at the release.
        for _ in range(2):
            clock = read_window().text("label_date")
            self.wait_window(lambda w: w.text("label_date") != clock, "the clock to change")
        self.assertEqual(read_window().text("textBox_count"), "0", "a space held through the lock-out counted")
        self.count_with("space", "1")
        self.count_with("U3000", "2")
        wait_for(lambda: (lambda r: r and r.value("今日") == "2回（運動中を含む）")(read_record()),
                 timeout=EFFECT_SECONDS, interval=0.2, what="今日 to count the running workout")
        self.assertEqual(run(["xdotool", "getactivewindow", "getwindowname"], check=False).stdout.strip(),
                         "トレルヴォ 記録", "the record window keeps the keyboard")
        person_key("Escape")
        wait_for(lambda: read_record() is None, timeout=EFFECT_SECONDS, interval=0.2, what="the record window to close")
        self.activate_counter()
        self.click("btn_stop")
        self.wait_window(lambda w: w.text("btn_start") == "開始", "the stop")
        self.assertEqual(read_window().text("textBox_count"), "2")
        person_click(close_box(self.x_window))
        self.assertEqual(self.exit_code(), 0)

    # ---- deleting a workout from the record -----------------------------------------

    MARK = b"\xef\xbb\xbf"
    HEADER = ("日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止,メッツ,"
              "消費カロリー(kcal)\r\n").encode("utf-8")
    # The log as years of use leave it: rows of 10 fields, one of 8 from
    # before the effort was kept, and a line a crash cut short, which the
    # next row was written after.
    LOG_LINES = [
        b"2026-12-13,07:00:00,07:10:00,20,600,30.0,+09:00,1,4.0,\r\n",
        b"2026-12-14,07:00:00,07:05:00,25,300,12.0,+09:00,1\r\n",
        b"2026-12-14,19:3\r\n",
        b"2026-12-15,07:00:00,07:10:00,40,600,15.0,+09:00,1,9.6,101\r\n",
        b"2026-12-16,07:00:00,07:08:00,30,480,16.0,+09:00,1,7.2,\r\n",
        b"2026-12-16,19:00:00,19:02:00,12,120,10.0,+09:00,0,5.5,\r\n",
    ]
    # Each workout as the list shows it (date, count) and as the question names it.
    WORKOUTS = {
        0: (("2026/12/13", "20"), "2026/12/13 7時00分の運動（20回）を記録から削除しますか？"),
        1: (("2026/12/14", "25"), "2026/12/14 7時00分の運動（25回）を記録から削除しますか？"),
        3: (("2026/12/15", "40"), "2026/12/15 7時00分の運動（40回）を記録から削除しますか？"),
        4: (("2026/12/16", "30"), "2026/12/16 7時00分の運動（30回）を記録から削除しますか？"),
        5: (("2026/12/16（途中）", "12"), "2026/12/16 19時00分の運動（12回）を記録から削除しますか？"),
    }

    # The workout whose delete is refused: the row of 8 fields.
    REFUSED_LINE = 1

    def log_without(self, line):
        return self.MARK + self.HEADER + b"".join(other for number, other in enumerate(self.LOG_LINES)
                                                  if number != line)

    def prepared_log(self, deleted=None):
        """The log above in roaming AppData, and workouts-deleted.csv beside
        it with `deleted` (None: no such file). Returns both paths."""
        log, deleted_file = self.roaming_log(), self.deleted_log()
        os.makedirs(os.path.dirname(log), exist_ok=True)
        with open(log, "wb") as f:
            f.write(self.log_without(None))
        if os.path.exists(deleted_file):
            os.remove(deleted_file)
        if deleted is not None:
            with open(deleted_file, "wb") as f:
                f.write(deleted)
        for path in (log, deleted_file):
            self.addCleanup(lambda path=path: os.path.exists(path) and os.remove(path))
        return log, deleted_file

    def deleted_log(self):
        """workouts-deleted.csv, beside the log."""
        return os.path.join(os.path.dirname(self.roaming_log()), "workouts-deleted.csv")

    def file_bytes(self, path):
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def assert_file(self, path, expected, what):
        """The file's bytes are `expected` (None: no such file), once the
        program has written them; a wrong byte fails with both contents."""
        try:
            wait_for(lambda: self.file_bytes(path) == expected, timeout=EFFECT_SECONDS, interval=0.1, what=what)
        except AssertionError:
            self.assertEqual(self.file_bytes(path), expected, what)

    def open_record(self):
        record = self.own(start_record_window())
        wait_for(lambda: (lambda r: r if r and len(r.list_rows) == len(self.WORKOUTS) else None)(read_record()),
                 timeout=START_SECONDS, interval=0.2, what="the record window with the log's workouts")
        return record

    def list_row(self, line):
        """The list's row of the log's line `line` now, or None."""
        key = self.WORKOUTS[line][0]
        return next((row for row in read_record().list_rows if (row.cells[0], row.cells[2]) == key), None)

    def select(self, line):
        """A held click on the workout's row: it is selected, with the list's focus."""
        person_click(centre(self.list_row(line).rect))
        wait_for(lambda: (lambda row: row and row.selected and row.focused)(self.list_row(line)),
                 timeout=EFFECT_SECONDS, interval=0.1, what="the row selected")

    def ask_by_delete(self):
        person_key("Delete")

    def choose_in_menu(self, item):
        """The list's right-click menu on the selected row, and its item
        `item` clicked: この運動を削除… (0) above 元に戻す (1)."""
        row = next(row for row in read_record().list_rows if row.selected)
        person_click(centre(row.rect), button=3)
        left, top, right, bottom = wait_for(read_menu, timeout=EFFECT_SECONDS, interval=0.1, what="the list's menu")
        person_click(((left + right) // 2, top + (bottom - top) * (2 * item + 1) // 4))

    def ask_by_menu(self):
        self.choose_in_menu(0)

    def put_back_by(self, way):
        """Ctrl+Z or Alt+U held, a held click on 元に戻す, or the menu's 元に戻す(U)."""
        if way == "button":
            button = wait_for(lambda: next((c for c in read_record().controls.values()
                                            if c.text == "元に戻す"), None),
                              timeout=EFFECT_SECONDS, interval=0.1, what="the 元に戻す button")
            person_click(button.centre())
        elif way == "menu":
            self.choose_in_menu(1)
        else:
            person_key(way)

    def question(self, line):
        dialog = wait_for(lambda: (lambda d: d if d and "削除しますか" in d.text else None)(
            read_record_dialog()), timeout=EFFECT_SECONDS, interval=0.1, what="the question")
        self.assertEqual((dialog.title, dialog.text), ("トレルヴォ 記録", self.WORKOUTS[line][1]))
        self.assertEqual(sorted(button.text for button in dialog.buttons.values()), ["いいえ", "はい"])
        return dialog

    def click_button(self, dialog, text):
        person_click(next(b for b in dialog.buttons.values() if b.text == text).centre())

    def answered(self):
        wait_for(lambda: read_record_dialog() is None, timeout=EFFECT_SECONDS, interval=0.1,
                 what="the question answered")

    def test_a_workout_deleted_through_the_list_comes_back_with_ctrl_z(self):
        """The record window alone: a row chosen with a held click, asked
        about by the list's menu or by Delete; いいえ or Esc changes nothing;
        はい (clicked, or Enter) rewrites the log without that line, every
        other byte as it was, and keeps the line in workouts-deleted.csv;
        Ctrl+Z, Alt+U, 元に戻す or the menu's 元に戻す(U) put it back, byte for
        byte. A workout a crash cut short (（途中）) goes as any other. The cases run in turn in one
        window, each from the log as prepared: a change a case should not
        have made shows in the bytes of the next."""
        log, deleted_file = self.prepared_log()
        self.open_record()
        cases = [
            # (case, the log's line, how it is asked, how it is answered, how it is put back)
            ("いいえ clicked", 0, self.ask_by_menu, lambda d: self.click_button(d, "いいえ"), None),
            ("Esc", 4, self.ask_by_delete, lambda d: person_key("Escape"), None),
            ("はい clicked, from the menu: the row of 8 fields", 1, self.ask_by_menu,
             lambda d: self.click_button(d, "はい"), "ctrl+z"),
            ("Enter, from Delete: the row after the torn line", 3, self.ask_by_delete, lambda d: person_key("Return"),
             "button"),
            ("はい clicked, from Delete: a workout cut short", 5, self.ask_by_delete,
             lambda d: self.click_button(d, "はい"), "alt+u"),
            ("Enter, from the menu: a workout cut short", 5, self.ask_by_menu, lambda d: person_key("Return"),
             "menu"),
        ]
        for number, (case, line, ask, answer, put_back) in enumerate(cases):
            deletes = put_back is not None
            with self.subTest(case=case):
                self.select(line)
                ask()
                dialog = self.question(line)
                Screenshot(save_as=os.path.join(self.shots, f"delete-question-{number}.png"))
                answer(dialog)
                self.answered()
                if not deletes:
                    self.assertIsNotNone(self.list_row(line), "the row stays in the list")
                    self.assert_file(log, self.log_without(None), "the log as it was")
                    self.assert_file(deleted_file, None, "no workouts-deleted.csv")
                    continue
                wait_for(lambda: self.list_row(line) is None, timeout=EFFECT_SECONDS, interval=0.1,
                         what="the row gone from the list")
                self.assert_file(log, self.log_without(line), "the log without the line")
                self.assert_file(deleted_file, self.MARK + self.HEADER + self.LOG_LINES[line],
                                 "the line kept in workouts-deleted.csv")
                if put_back == "menu":
                    self.select(0 if line != 0 else 4)  # the menu is a row's
                self.put_back_by(put_back)
                wait_for(lambda: self.list_row(line) is not None, timeout=EFFECT_SECONDS, interval=0.1,
                         what="the row back in the list")
                self.assert_file(log, self.log_without(None), "the log as it was, the line back in its place")
                self.assert_file(deleted_file, self.MARK + self.HEADER, "workouts-deleted.csv without the line")

    def test_a_delete_is_refused_while_another_program_holds_a_file(self):
        """A spreadsheet holds the log, or workouts-deleted.csv, with no
        sharing: はい to the question is answered with a message that names
        the file and says what to do, and both files are byte for byte as
        they were (workouts-deleted.csv still absent if it was). Once the
        file is let go, the same delete goes through."""
        earlier = self.MARK + self.HEADER + b"2026-11-30,07:00:00,07:10:00,15,600,40.0,+09:00,1,3.0,\r\n"
        cases = [
            # (case, the file held, workouts-deleted.csv before)
            ("workouts.csv, no workouts-deleted.csv yet", "workouts.csv", None),
            ("workouts.csv, workouts-deleted.csv with a workout", "workouts.csv", earlier),
            ("workouts-deleted.csv", "workouts-deleted.csv", earlier),
        ]
        releases = tempfile.mkdtemp(prefix="trelvo-release-")
        self.addCleanup(shutil.rmtree, releases, True)
        for number, (case, held, deleted_before) in enumerate(cases):
            with self.subTest(case=case):
                log, _ = self.prepared_log(deleted_before)
                release = os.path.join(releases, f"release-{number}")
                record = self.open_record()
                holder = self.own(subprocess.Popen(
                    [WINE, os.environ["TRELVO_FILE_HOLDER"], os.path.join(os.path.dirname(log), held), release],
                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True))
                try:
                    self.refused_then_done(held, deleted_before, holder, release, f"delete-refused-{number}.png")
                finally:
                    # The next case holds the file anew, in a record window of its own.
                    open(release, "a").close()
                    end_process(holder)
                    end_process(record)

    def refused_then_done(self, held, deleted_before, holder, release, shot):
        """はい refused while `holder` holds the file `held`, then done once
        `release` lets it go."""
        line = self.REFUSED_LINE
        log, deleted_file = self.roaming_log(), self.deleted_log()
        self.assertEqual(holder.stdout.readline().strip(), "held")
        self.select(line)
        self.ask_by_delete()
        self.click_button(self.question(line), "はい")
        told = wait_for(lambda: (lambda d: d if d and "削除しますか" not in d.text else None)(read_record_dialog()),
                        timeout=EFFECT_SECONDS, interval=0.1, what="the refusal")
        Screenshot(save_as=os.path.join(self.shots, shot))
        self.assertEqual((told.title, told.text),
                         ("トレルヴォ 記録", f"削除できませんでした（{held} を開いているプログラムを閉じてください）"))
        self.assertEqual(self.file_bytes(log), self.log_without(None))
        self.assertEqual(self.file_bytes(deleted_file), deleted_before)
        self.assertIsNotNone(self.list_row(line), "the row stays in the list")
        person_click(told.buttons[OK_BUTTON_ID].centre())
        self.answered()

        open(release, "w").close()
        self.assertEqual(holder.wait(timeout=EFFECT_SECONDS), 0)
        self.select(line)
        self.ask_by_delete()
        self.question(line)
        person_key("Return")
        wait_for(lambda: self.list_row(line) is None, timeout=EFFECT_SECONDS, interval=0.1,
                 what="the row gone from the list")
        self.assert_file(log, self.log_without(line), "the log without the line")
        self.assert_file(deleted_file, (deleted_before or self.MARK + self.HEADER) + self.LOG_LINES[line],
                         "the line kept in workouts-deleted.csv")


if __name__ == "__main__":
    unittest.main(verbosity=2)
