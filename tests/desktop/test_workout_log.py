"""The workout log of the real program, used as a person uses it: held clicks
and held keys on a private desktop, the window read through AT-SPI as a
screen reader reads it, the log read from the user's data folder. A workout
lands as one row with what the window showed; `kill -9` right after the stop
is heard loses nothing; one in the middle of a workout leaves a row marked as
not stopped at the next start, once; a read-only folder, a full disk and a
pipe in the log's place are shown and heard while the window ticks and
counts on, and nothing is lost once the fault is gone; a log written before
rows had their effort is given the current header, its rows as they were;
two counters on one data folder each keep their own workout.
"""
import contextlib
import csv
import datetime
import io
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(__file__))
from desktop import AccessibleDesktopTest, counter_application, person_click, person_key, wait_for  # noqa: E402

TICK = 0.3
LOCKOUT_SECONDS = 22 * TICK
INPUT_BOX = "スペースキー入力"
NOTICE = "記録の保存"
HEADER = ["日付", "開始時刻", "最後のカウント時刻", "回数", "かかった時間(秒)", "平均時間(秒/回)", "UTC差", "停止",
          "メッツ", "消費カロリー(kcal)"]
EIGHT_FIELD_HEADER = HEADER[:8]
IS_ROOT = os.geteuid() == 0


def seconds_of(duration):
    """'1分 05秒' and the like, as the window shows a duration, in seconds."""
    total = 0
    for number, unit in re.findall(r"(\d+)(時|分|秒)", duration):
        total += int(number) * {"時": 3600, "分": 60, "秒": 1}[unit]
    return total


def clock_of(time_of_day):
    """'9時 03分 07秒' as the log writes it: '09:03:07'."""
    hour, minute, second = re.findall(r"\d+", time_of_day)
    return f"{int(hour):02}:{minute}:{second}"


def read_log(path):
    """The log's rows, after checking what spreadsheets rely on: a mark,
    the header, CRLF line ends, ASCII rows."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"\xef\xbb\xbf"):
        raise AssertionError("the log does not start with a byte-order mark")
    text = data[3:].decode("utf-8")
    if text.replace("\r\n", "").count("\n") or text.replace("\r\n", "").count("\r"):
        raise AssertionError(f"a line end other than CRLF in {text!r}")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    if rows[0] != HEADER:
        raise AssertionError(f"header {rows[0]!r}")
    for row in rows[1:]:
        if not ",".join(row).isascii():
            raise AssertionError(f"a row that is not ASCII: {row!r}")
    return rows[1:]


class WorkoutLogTest(AccessibleDesktopTest):

    def setUp(self):
        super().setUp()
        self.data_home = tempfile.mkdtemp(prefix="data-", dir=self.desktop.home)
        self.folder = os.path.join(self.data_home, "trelvo-counter")
        self.log = os.path.join(self.folder, "workouts.csv")
        self.journal = os.path.join(self.folder, "workout-in-progress.csv")

    def start(self):
        return self.start_counter(extra_env={"XDG_DATA_HOME": self.data_home})

    # ---- a person at the window -------------------------------------------

    def press_button(self, name):
        node = self.control(name, "push button")
        extents = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        person_click(self.desktop, extents.x + extents.width // 2, extents.y + extents.height // 2, hold=0.12)

    def count_to(self, expected):
        """Taps the space, held like a person's, until the count reads
        `expected`; a tap in the lock-out is thrown away."""
        deadline = time.monotonic() + LOCKOUT_SECONDS + 30
        while True:
            person_key(self.desktop, "space", hold=0.1)
            try:
                self.wait_value("回数", str(expected), timeout=1.5)
                return
            except AssertionError:
                if time.monotonic() > deadline:
                    raise

    def heard(self):
        """What the input box last told a screen reader."""
        return self.control(INPUT_BOX).description

    def wait_heard(self, predicate, what, timeout=10):
        return wait_for(lambda: predicate(self.heard()), timeout=timeout,
                        what=f"{what} (heard {self.heard()!r})")

    def notice_showing(self):
        node = self.find(lambda n: n.name == NOTICE)
        return node is not None and node.getState().contains(self.atspi.STATE_SHOWING)

    def kill_9(self):
        os.kill(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=10)

    def a_workout(self, counts):
        self.press_button("開始")
        self.wait_value("回数", "0")
        for n in range(1, counts + 1):
            self.count_to(n)

    # ---- the tests ----------------------------------------------------------

    def test_a_stopped_workout_is_one_row_of_what_the_window_showed_and_survives_kill_9(self):
        self.start()
        self.a_workout(3)
        shown = {name: self.value(name) for name in
                 ("スタート時刻", "最後のカウント時刻", "回数", "かかった時間の合計", "1回あたりの平均時間")}
        self.press_button("停止")
        self.wait_heard(lambda h: h.startswith("停止しました。3回"), "the stop to be heard")
        self.kill_9()  # the moment the stop is heard

        rows = read_log(self.log)
        self.assertEqual(len(rows), 1, rows)
        date, start, last, count, elapsed, average, offset, stopped, mets, kcal = rows[0]
        self.assertEqual(start, clock_of(shown["スタート時刻"]))
        self.assertEqual(last, clock_of(shown["最後のカウント時刻"]))
        self.assertEqual(count, "3")
        self.assertEqual(int(elapsed), seconds_of(shown["かかった時間の合計"]))
        tenths = (2 * int(elapsed) * 10 + 3) // 6  # rounded half up, as the window rounds
        self.assertEqual(average, f"{tenths // 10}.{tenths % 10}")
        self.assertEqual(stopped, "1")
        # The default stairs, no weight: METs to a tenth, no kcal.
        self.assertRegex(mets, r"^\d+\.\d$")
        self.assertEqual(kcal, "")
        self.assertRegex(offset, r"^[+-]\d\d:\d\d$")
        self.assertRegex(date, r"^\d{4}-\d\d-\d\d$")
        self.assertRegex(mets, r"^\d+\.\d$")  # the effort, reckoned with the default settings
        self.assertEqual(kcal, "")  # no weight set: no kcal
        self.assertFalse(os.path.exists(self.journal))
        # A second workout is a second row, after the first.
        self.start()
        self.a_workout(1)
        self.press_button("停止")
        self.wait_heard(lambda h: h.startswith("停止しました。1回"), "the second stop to be heard")
        self.assertEqual([r[3] for r in read_log(self.log)], ["3", "1"])

    def test_kill_9_mid_workout_leaves_a_row_marked_not_stopped_once(self):
        self.start()
        self.a_workout(2)
        self.wait_for_a_tick()  # a person's moment after the count shows
        self.kill_9()
        self.assertFalse(os.path.exists(self.log))
        for start in range(2):
            with self.row(start=start):
                self.start()
                # Recovered after the first frame, without a stop.
                wait_for(lambda: os.path.exists(self.log) and not os.path.exists(self.journal),
                         what="the workout cut short to reach the log")
                rows = read_log(self.log)
                self.assertEqual(len(rows), 1, rows)
                self.assertEqual((rows[0][3], rows[0][7]), ("2", "0"))
                self.kill_9()

    def test_two_counters_on_one_data_folder_each_keep_their_own_workout(self):
        """One home on two sessions: a second counter started while the
        first counts neither puts the first's running workout in the log as
        cut short nor touches it; each stop is one row, as stopped."""
        first = self.start()
        first_window = self.window
        self.a_workout(2)
        self.wait_for_a_tick()  # the journal holds the second count
        with open(self.journal, "rb") as f:
            first_journal = f.read()

        # The second counter, of a session of its own (its own runtime
        # directory, so its own single-instance mark), on the same data.
        second = super(AccessibleDesktopTest, self).start_counter(extra_env={"XDG_DATA_HOME": self.data_home})
        second_window = wait_for(lambda: self.desktop.counter_windows(second.pid), timeout=20,
                                 what="the second counter's window")[0]
        # Side by side, as two sessions' windows would not overlap.
        self.move_apart(first_window, second_window)
        self.process = second
        wait_for(self.application, what="the second counter on the accessibility bus")
        wait_for(lambda: self.value("現在の日時") != "date", what="the second counter's clock to run")
        self.a_workout(1)
        self.press_button("停止")
        self.wait_heard(lambda h: h.startswith("停止しました。1回"), "the second counter's stop to be heard")
        rows = read_log(self.log)
        self.assertEqual([(r[3], r[7]) for r in rows], [("1", "1")], "the log holds the second counter's row alone")
        with open(self.journal, "rb") as f:
            self.assertEqual(f.read(), first_journal, "the first counter's journal is untouched")

        # The first counts on and stops: its row, whole, after the second's.
        self.process = first
        input_box = self.control(INPUT_BOX).queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        person_click(self.desktop, input_box.x + input_box.width // 2, input_box.y + input_box.height // 2, hold=0.12)
        wait_for(lambda: self.desktop.active_window() == first_window, what="the first counter to be active")
        self.count_to(3)
        self.press_button("停止")
        self.wait_heard(lambda h: h.startswith("停止しました。3回"), "the first counter's stop to be heard")
        self.assertEqual([(r[3], r[7]) for r in read_log(self.log)], [("1", "1"), ("3", "1")])
        journals = [name for name in os.listdir(self.folder) if name.startswith("workout-in-progress")
                    and name.endswith(".csv")]
        self.assertEqual(journals, [], "no journal is left once both stopped")

    def move_apart(self, left_window, right_window):
        """Puts two counters' windows side by side, each wholly on the screen."""
        width = self.desktop.size[0]
        for window, x in ((left_window, 10), (right_window, width // 2 + 10)):
            self.desktop.run(["xdotool", "windowmove", "--sync", str(window), str(x), "40"], check=False)
            wait_for(lambda: abs(self.desktop.window_geometry(window)[0] - x) < 40,
                     what=f"window {window} to move to x={x}")

    # ---- the record window ----------------------------------------------------

    def record_value(self, pid, caption):
        """A figure of the record window of process `pid`, read by its caption."""
        app = counter_application(self.atspi, pid)
        node = app and self.find(lambda n: n.name == caption and n.getRoleName() == "label"
                                 and n.queryText().characterCount > 0, app)
        return node.queryText().getText(0, -1) if node else None

    def test_the_record_window_beside_a_running_counter_shows_a_stop_within_2_s(self):
        self.start()
        counter = self.process
        record = self.desktop.start_counter(["--history"], extra_env={"XDG_DATA_HOME": self.data_home})
        self.started.append(record)
        wait_for(lambda: self.record_value(record.pid, "合計") == "0回（運動0回）", timeout=20,
                 what="the record window of an empty log")
        self.assertIsNone(counter.poll(), "the counter runs on beside it")
        # Both stay on top, so whichever the person last brought forward is
        # in front: the record window can come above the counter, and the
        # counter back above it.
        record_window = int(wait_for(lambda: self.desktop.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(record.pid), "--name", "記録"],
            check=False).stdout.split(), what="the record window")[0])
        for front, behind in ((record_window, self.window), (self.window, record_window),
                              (record_window, self.window), (self.window, record_window)):
            self.desktop.run(["xdotool", "windowactivate", "--sync", str(front)], check=False)
            wait_for(lambda: self.above(front, behind), what=f"window {front} in front of window {behind}")
        self.process = counter
        self.a_workout(1)
        self.press_button("停止")
        self.wait_heard(lambda h: h.startswith("停止しました。1回"), "the stop to be heard")
        stopped = time.monotonic()
        wait_for(lambda: self.record_value(record.pid, "合計") == "1回（運動1回）", timeout=10,
                 what="the stop in the record window")
        self.assertLess(time.monotonic() - stopped, 2.0 + TICK)
        self.assertEqual(self.record_value(record.pid, "今日"), "1回")
        chart = self.find(lambda n: n.name == "グラフ", counter_application(self.atspi, record.pid))
        self.assertEqual(chart.getRoleName(), "chart")
        self.assertTrue(chart.description.startswith("過去8週間：合計 1回、最多の日 1回"), chart.description)

    def above(self, upper, lower):
        """Whether the window manager stacks `upper` over `lower`."""
        stacking = self.desktop.run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], check=False).stdout
        order = [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", stacking)]
        return upper in order and lower in order and order.index(upper) > order.index(lower)

    def write_log_of_two_days(self, header=HEADER):
        """A log as this program writes it: yesterday's workout recovered
        after a crash, today's stopped, without their effort (a log of
        `header`'s time: 8 fields to a row with the header of 8). Returns
        its bytes."""
        today = datetime.date.today()
        yesterday = today - datetime.timedelta(days=1)
        offset = time.strftime("%z")
        offset = offset[:3] + ":" + offset[3:]
        no_effort = ",," if len(header) == len(HEADER) else ""
        data = ("\ufeff" + ",".join(header) + "\r\n"
                f"{yesterday.isoformat()},07:00:00,07:05:00,30,300,10.0,{offset},0{no_effort}\r\n"
                f"{today.isoformat()},08:00:00,08:03:00,25,175,7.0,{offset},1{no_effort}\r\n").encode("utf-8")
        os.makedirs(self.folder, mode=0o700, exist_ok=True)
        with open(self.log, "wb") as f:
            f.write(data)
        return data

    def test_a_log_of_the_old_header_gains_the_new_one_and_keeps_its_rows(self):
        """The log of 8 fields a row is given the current header once the
        counter has shown; its rows stay byte for byte, and the next
        workout's row, after them, has 10 fields."""
        old = self.write_log_of_two_days(EIGHT_FIELD_HEADER)
        old_header_end = old.index(b"\r\n") + 2
        self.start()
        new_header = ("\ufeff" + ",".join(HEADER) + "\r\n").encode("utf-8")

        def log_bytes():
            with open(self.log, "rb") as f:
                return f.read()
        wait_for(lambda: log_bytes().startswith(new_header), timeout=20, what="the log to gain the new header")
        self.assertEqual(log_bytes(), new_header + old[old_header_end:])
        self.a_workout(1)
        self.press_button("停止")
        self.wait_heard(lambda h: h.startswith("停止しました。1回"), "the stop to be heard")
        data = log_bytes()
        self.assertTrue(data.startswith(new_header + old[old_header_end:]), data)
        rows = read_log(self.log)
        self.assertEqual([len(row) for row in rows], [8, 8, 10])
        self.assertEqual(rows[2][3], "1")

    def start_record_window(self, extra_env=None):
        """`--history` over the log, once its figures are read."""
        record = self.desktop.start_counter(["--history"], extra_env={"XDG_DATA_HOME": self.data_home,
                                                                       **(extra_env or {})})
        self.started.append(record)
        wait_for(lambda: self.record_value(record.pid, "合計") == "55回（運動2回）", timeout=20,
                 what="the record window with the log's figures")
        return record

    def press_record_button(self, pid, caption):
        def button():
            app = counter_application(self.atspi, pid)
            return app and self.find(lambda n: n.getRoleName() == "push button" and n.name.startswith(caption), app)
        extents = wait_for(button, what=f"the button {caption}").queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        person_click(self.desktop, extents.x + extents.width // 2, extents.y + extents.height // 2, hold=0.12)

    def test_csv_export_through_the_save_dialog_is_the_log_as_it_is(self):
        """CSVに保存… opens the save dialog with today's name in the name
        field, which has the keyboard; Enter saves a file equal to the log."""
        log = self.write_log_of_two_days()
        record = self.start_record_window()
        names = {f"trelvo-workouts-{day:%Y%m%d}.csv"
                 for day in (datetime.date.today(), datetime.date.today() + datetime.timedelta(days=1))}
        self.press_record_button(record.pid, "CSVに保存")

        def proposed():
            app = counter_application(self.atspi, record.pid)
            field = app and self.find(lambda n: n.getRoleName() == "text"
                                      and n.getState().contains(self.atspi.STATE_FOCUSED), app)
            text = field and field.queryText().getText(0, -1)
            return text if text in names else None
        name = wait_for(proposed, timeout=10, what="the save dialog's name field, with the proposed name, focused")
        person_key(self.desktop, "Return")
        documents = os.path.join(self.desktop.home, "Documents")
        folder = documents if os.path.isdir(documents) else self.desktop.home
        exported = os.path.join(folder, name)
        wait_for(lambda: os.path.exists(exported), timeout=10, what=f"{exported} to be written")
        with open(exported, "rb") as f:
            self.assertEqual(f.read(), log)
        self.assertEqual(read_log(exported)[0][3], "30")
        self.assertIsNone(record.poll(), "the record window stays open")

    def test_open_folder_hands_the_log_folder_to_the_desktop_opener(self):
        """フォルダーを開く runs the desktop's opener (xdg-open) with the folder."""
        self.write_log_of_two_days()
        tools = tempfile.mkdtemp(prefix="opener-", dir=self.desktop.home)
        heard = os.path.join(tools, "arguments")
        opener = os.path.join(tools, "xdg-open")
        with open(opener, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$@" > "{heard}.part" && mv "{heard}.part" "{heard}"\n')
        os.chmod(opener, 0o755)
        record = self.start_record_window({"PATH": tools + os.pathsep + os.environ["PATH"]})
        self.press_record_button(record.pid, "フォルダーを開く")
        wait_for(lambda: os.path.exists(heard), timeout=10, what="the opener to run")
        with open(heard) as f:
            arguments = f.read().splitlines()
        self.assertEqual(len(arguments), 1, arguments)
        url = urllib.parse.urlparse(arguments[0])
        path = urllib.parse.unquote(url.path) if url.scheme == "file" else arguments[0]
        self.assertEqual(os.path.realpath(path), os.path.realpath(self.folder))

    # ---- faults -------------------------------------------------------------

    @contextlib.contextmanager
    def small_disk(self, size="64k"):
        """The data folder on a tmpfs of its own (root only)."""
        subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size},mode=0700", "tmpfs", self.data_home], check=True)
        try:
            yield
        finally:
            subprocess.run(["umount", "-l", self.data_home], check=False)

    def make_fault(self, fault):
        """Puts the fault in place; returns what ends it."""
        os.makedirs(self.folder, mode=0o700, exist_ok=True)
        if fault == "read-only folder":
            if IS_ROOT:  # root writes through any mode: the folder's file system is read-only instead
                subprocess.run(["mount", "-o", "remount,ro", self.data_home], check=True)
                return lambda: subprocess.run(["mount", "-o", "remount,rw", self.data_home], check=True)
            os.chmod(self.folder, 0o500)
            return lambda: os.chmod(self.folder, 0o700)
        if fault == "full disk":
            filler = os.path.join(self.data_home, "filler")
            with contextlib.suppress(OSError), open(filler, "wb", buffering=0) as f:
                while True:
                    f.write(b"\0" * 4096)
            return lambda: os.remove(filler)
        if fault == "pipe in the log's place":
            os.mkfifo(self.log)
            return lambda: os.remove(self.log)
        raise ValueError(fault)

    FAULTS = {
        "read-only folder": "記録を保存できませんでした（workouts.csv に書き込む権限がありません）",
        "full disk": "記録を保存できませんでした（ディスクがいっぱいで workouts.csv に書き込めません）",
        "pipe in the log's place": "記録を保存できませんでした（workouts.csv が通常のファイルではありません）",
    }

    def test_faults_are_told_while_the_window_counts_on_and_nothing_is_lost(self):
        for fault, message in self.FAULTS.items():
            with self.row(fault=fault):
                if not IS_ROOT and fault == "full disk":
                    self.skipTest("a small disk of its own needs root")
                with (self.small_disk() if IS_ROOT else contextlib.nullcontext()):
                    if IS_ROOT and fault == "read-only folder":
                        # Made read-only as a whole file system (make_fault): told as a read-only
                        # drive, with the folder, not as a want of rights.
                        message = ("記録を保存できませんでした（workouts.csv の保存先「"
                                   f"{self.folder}」が読み取り専用のドライブにあります）")
                    self.fault_row(fault, message)

    def fault_row(self, fault, message):
        shutil.rmtree(self.folder, ignore_errors=True)
        end_fault = self.make_fault(fault)
        self.start()
        self.a_workout(1)
        self.press_button("停止")
        # Heard with the stop, and shown.
        self.wait_heard(lambda h: h.startswith("停止しました。1回") and h.endswith("。" + message),
                        "the stop and the fault to be heard")
        wait_for(self.notice_showing, what="the notice to show")
        self.assertEqual(self.value(NOTICE), message)
        # The window ticks and counts on.
        self.wait_for_a_tick()
        self.a_workout(1)
        end_fault()
        self.press_button("停止")
        self.wait_heard(lambda h: h.endswith("記録を保存しました"), "the saved rows to be heard")
        wait_for(lambda: not self.notice_showing(), what="the notice to go")
        self.assertEqual([(r[3], r[7]) for r in read_log(self.log)], [("1", "1"), ("1", "1")])
        self.kill_9()


if __name__ == "__main__":
    unittest.main(verbosity=2)
