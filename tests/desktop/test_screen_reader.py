"""A whole workout by keyboard alone with a real screen reader: Orca, speaking
through speech-dispatcher and espeak-ng, on the counter's own desktop. What
Orca said is read from its debug log ("SPEECH OUTPUT" lines), step by step.

Only one Orca may run per user: the test waits for no other to be running
(and holds a lock against other runs of itself), and ends its own by PID.
"""
import contextlib
import datetime
import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import (AccessibleDesktopTest, end_process, person_key,  # noqa: E402
                     wait_for)

TICK = 0.3
LOCKOUT_SECONDS = 22 * TICK
LOCK_PATH = os.path.join(tempfile.gettempdir(), f"trelvo-orca-{os.getuid()}.lock")
WARNING_TEXT = "フォーカスを戻してください !!"
# Flat review's lines are logged with a list of voices after them: '...'[{...}].
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\[?\{")
# The clock writes the month and the day without a leading zero: 2027/1/4  1:39 :36.
CLOCK_SPOKEN = re.compile(r"\d{4}/\d{1,2}/\d{1,2} +\d+:\d\d")
CLOCK_OR_BLINK = re.compile(r"\d+:\d\d|Fight|date")

# Orca, with its debug log written line by line: Orca leaves the file's
# buffering to Python, so a test reading the log while Orca runs would see
# what Orca said only kilobytes later.
ORCA_LINE_BY_LINE = """
import builtins, runpy, sys
_open = builtins.open
def _open_line_by_line(file, mode="r", buffering=-1, *args, **kwargs):
    if buffering == -1 and "w" in mode and "b" not in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = _open_line_by_line
sys.argv = ["orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def other_orcas():
    """Orca processes of this user that are not ours."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.stat(f"/proc/{entry}").st_uid != os.getuid():
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                args = cmdline.read().split(b"\0")
        except OSError:
            continue
        if any(os.path.basename(a) == b"orca" for a in args[:2]):
            found.append(int(entry))
    return found


class OrcaLog:
    """What Orca said, from its debug log."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def spoken(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                lines = log.read().splitlines()
        except FileNotFoundError:
            return []
        return [m.group(1) for m in map(SPOKEN.search, lines) if m]

    def since_mark(self):
        return self.spoken()[self.mark:]

    def set_mark(self):
        self.mark = len(self.spoken())

    def wait_for_speech(self, wanted, timeout=15):
        """Waits until Orca has said something containing `wanted` since the mark."""
        return wait_for(lambda: next((s for s in self.since_mark() if wanted in s), None), timeout=timeout,
                        what=f"Orca to say {wanted!r} (said {self.since_mark()!r})")


@unittest.skipUnless(shutil.which("orca") and shutil.which("speech-dispatcher"),
                     "needs orca and speech-dispatcher")
class ScreenReaderWorkoutTest(AccessibleDesktopTest):

    @classmethod
    def setUpClass(cls):
        cls.lock = open(LOCK_PATH, "w")
        fcntl.flock(cls.lock, fcntl.LOCK_EX)
        cls.addClassCleanup(cls.lock.close)
        wait_for(lambda: not other_orcas(), timeout=120, what="no other Orca of this user to run")
        super().setUpClass()

    def start_speech(self):
        env = dict(self.desktop.env)
        config = tempfile.mkdtemp(prefix="speechd-", dir=self.desktop.home)  # one per test: the desktop is shared
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write('AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'DefaultModule espeak-ng\n'
                       'DefaultLanguage "ja"\n'
                       'AudioOutputMethod "libao"\n'
                       'LogLevel 1\n')
        # The desktop has no sound card: the voice goes to a sink that drops it.
        env["AUDIODEV"] = "null"
        env["ALSA_CONFIG_PATH"] = os.path.join(config, "alsa.conf")
        with open(env["ALSA_CONFIG_PATH"], "w") as alsa:
            alsa.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        runtime = self.desktop.env["XDG_RUNTIME_DIR"]
        os.makedirs(os.path.join(runtime, "speech-dispatcher"), exist_ok=True)
        socket = os.path.join(runtime, "speech-dispatcher", "speechd.sock")
        with contextlib.suppress(FileNotFoundError):
            os.remove(socket)  # left by the last test's speech-dispatcher, ended by now
        speech = self.start_program(["speech-dispatcher", "-s", "-t", "0", "-C", config,
                                     "-L", config],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(socket) or speech.poll() is not None, timeout=20,
                 what="speech-dispatcher's socket")
        self.assertIsNone(speech.poll(), "speech-dispatcher ended at once")
        return speech

    def start_orca(self):
        prefs = tempfile.mkdtemp(prefix="orca-", dir=self.desktop.home)  # one per test: the desktop is shared
        log_path = os.path.join(prefs, "orca-debug.out")
        orca = self.start_program(["/usr/bin/python3", "-c", ORCA_LINE_BY_LINE, "-u", prefs, "--debug-file", log_path],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.end_orca, orca, log_path)
        return orca, OrcaLog(log_path)

    def end_orca(self, orca, log_path):
        end_process(orca)  # SIGTERM, then SIGKILL after the grace time
        keep = os.environ.get("TRELVO_KEEP_ORCA_LOG")
        if keep:
            shutil.copy(log_path, keep)
        self.assertFalse(orca.poll() is None, "Orca outlived the test")

    def flat_review(self, log, first=None):
        """What Orca's flat review reads down the active window (its desktop
        keys: Insert+KP_Home to the top, KP_Page_Up for each next line), to
        the line with 閉じる, the window's last."""
        log.set_mark()
        self.desktop.run(["xdotool", "keydown", "KP_Insert", "key", "KP_Home", "keyup", "KP_Insert"])
        if first:
            log.wait_for_speech(first)
        else:
            wait_for(lambda: log.since_mark(), what="flat review to start")
        for _ in range(20):
            if [s for s in log.since_mark() if "閉じる" in s]:
                break
            count = len(log.since_mark())
            person_key(self.desktop, "KP_Page_Up")
            wait_for(lambda: len(log.since_mark()) > count, what="flat review to read the next line")
        return log.since_mark()

    def test_a_whole_workout_by_keyboard(self):
        self.start_speech()
        counter = self.start_counter()
        orca, log = self.start_orca()
        said_at_open = log.wait_for_speech("スペースキー入力", timeout=40)
        log.wait_for_speech("Alt+S")
        steps = {"open": said_at_open}

        def step(name, key, wanted, hold=0.1):
            log.set_mark()
            person_key(self.desktop, key, hold)
            steps[name] = log.wait_for_speech(wanted)
            return log.since_mark()

        step("start", "alt+s", "開始しました")
        # A press during the lock-out counts nothing and says nothing of a count.
        log.set_mark()
        person_key(self.desktop, "space", 0.12)
        self.wait_for_a_tick()
        self.wait_for_a_tick()
        self.assertFalse([s for s in log.since_mark() if "回" in s], log.since_mark())
        def count_up_to(n, name):
            # Spaces held as a person holds them, until one counts: those in
            # the lock-out are thrown away and say nothing.
            log.set_mark()
            deadline = time.monotonic() + LOCKOUT_SECONDS + 30
            while not [s for s in log.since_mark() if f"{n}回" in s]:
                self.assertLess(time.monotonic(), deadline, f"count {n} never spoken: {log.since_mark()}")
                person_key(self.desktop, "space", 0.12)
                with contextlib.suppress(AssertionError):
                    log.wait_for_speech(f"{n}回", timeout=1.5)
            said = log.since_mark()
            steps[name] = next(s for s in said if f"{n}回" in s)
            self.assertFalse([s for s in said if CLOCK_OR_BLINK.search(s)], said)
            self.assertFalse([s for s in said if "回" in s and s != steps[name]], said)

        for n in (1, 2, 3):
            count_up_to(n, f"count {n}")
        # A slip taken back with Ctrl+Z, held a while: one count, in words.
        step("take back", "ctrl+z", "取り消しました。2回", hold=1.0)  # past the keyboard's repeat delay
        self.wait_for_a_tick()
        self.assertEqual(self.value("回数"), "2")
        self.assertFalse([s for s in log.since_mark() if "取り消しました。1回" in s], log.since_mark())
        count_up_to(3, "count 3 again")

        # Flat review down the window reads every value.
        values = {name: self.value(name) for name in
                  ("スタート時刻", "最後のカウント時刻", "かかった時間の合計", "1回あたりの平均時間")}
        review = steps["flat review"] = self.flat_review(log, first="トレルヴォ階段昇降カウンター")
        self.assertTrue([s for s in review if CLOCK_SPOKEN.search(s)], f"the clock is not read: {review}")
        self.assertIn("3", review, "the count is not read")
        for name, value in values.items():
            self.assertTrue(value, name)
            self.assertTrue([s for s in review if value in s], f"{name}'s value {value!r} is not read: {review}")

        # Another window takes the focus, and the window gets it back.
        log.set_mark()
        other = self.start_program(["xmessage", "-geometry", "+0+0", "another program"])
        other_window = int(wait_for(lambda: self.desktop.run(
            ["xdotool", "search", "--onlyvisible", "--class", "Xmessage"], check=False).stdout.split(),
            what="the other program")[0])
        self.desktop.run(["xdotool", "windowactivate", "--sync", str(other_window)], check=False)
        steps["warning"] = log.wait_for_speech(WARNING_TEXT)
        for _ in range(4):  # the warning blinks on: it is not said again
            self.wait_for_a_tick()
        self.assertEqual(len([s for s in log.since_mark() if WARNING_TEXT in s]), 1, log.since_mark())
        end_process(other)
        self.desktop.run(["xdotool", "windowactivate", "--sync", str(self.window)], check=False)
        wait_for(lambda: self.desktop.active_window() == self.window, what="the window to be active again")

        # A refused close: the box says to press stop, which Alt+T does.
        log.set_mark()
        person_key(self.desktop, "alt+c")
        steps["refused"] = log.wait_for_speech("停止ボタン")
        person_key(self.desktop, "Return")
        wait_for(lambda: self.desktop.active_window() == self.window, what="the window back after the box")

        step("stop", "alt+t", "停止しました")
        self.assertIn("3回", steps["stop"])
        step("sound off", "alt+f", "カウント音off")
        step("sound on", "alt+o", "カウント音on")
        log.set_mark()
        person_key(self.desktop, "alt+c")
        wait_for(lambda: counter.poll() is not None, what="the counter to close")
        self.assertEqual(counter.returncode, 0, counter.stdout.read() if counter.stdout else "")
        print("\nWhat Orca said:", file=sys.stderr)
        for name, said in steps.items():
            print(f"  {name}: {said}", file=sys.stderr)

    def spaces_until_counted(self, log, n):
        """Spaces held as a person holds them until Orca says count `n`;
        what was said since the first of them."""
        log.set_mark()
        deadline = time.monotonic() + LOCKOUT_SECONDS + 30
        while not [s for s in log.since_mark() if f"{n}回" in s]:
            self.assertLess(time.monotonic(), deadline, f"count {n} never spoken: {log.since_mark()}")
            person_key(self.desktop, "space", 0.12)
            with contextlib.suppress(AssertionError):
                log.wait_for_speech(f"{n}回", timeout=1.5)
        return log.since_mark()

    def test_the_daily_goal_is_spoken_when_reached(self):
        """With daily_goal=3 in settings.ini and nothing done today, Orca
        says the goal reached at the third count, and not before."""
        config_home = tempfile.mkdtemp(prefix="config-", dir=self.desktop.home)
        os.makedirs(os.path.join(config_home, "trelvo-counter"))
        with open(os.path.join(config_home, "trelvo-counter", "settings.ini"), "w") as settings:
            settings.write("daily_goal=3\n")
        data_home = tempfile.mkdtemp(prefix="data-", dir=self.desktop.home)
        self.start_speech()
        self.start_counter(extra_env={"XDG_CONFIG_HOME": config_home, "XDG_DATA_HOME": data_home})
        orca, log = self.start_orca()
        log.wait_for_speech("スペースキー入力", timeout=40)
        log.set_mark()
        person_key(self.desktop, "alt+s")
        log.wait_for_speech("開始しました")
        reached = "今日の目標 3回を達成しました"
        said = {}
        for n in (1, 2):
            said[n] = self.spaces_until_counted(log, n)
            self.assertFalse([s for s in said[n] if "目標" in s], said[n])
        said[3] = self.spaces_until_counted(log, 3)
        said["goal"] = log.wait_for_speech(reached)
        self.assertEqual(self.value("今日の目標"), reached)  # and seen, in the notice line
        print("\nWhat Orca said as the goal was reached:", file=sys.stderr)
        for name, text in said.items():
            print(f"  {name}: {text}", file=sys.stderr)

    def test_the_record_window_by_keyboard(self):
        """Alt+R from the counter: Orca says the record window's title; flat
        review reads the figures; Tab brings the range choice, the chart's
        summary, a row of the list and the buttons; Esc goes back."""
        data_home = tempfile.mkdtemp(prefix="data-", dir=self.desktop.home)
        os.makedirs(os.path.join(data_home, "trelvo-counter"))
        today = datetime.date.today()
        yesterday = today - datetime.timedelta(days=1)
        offset = time.strftime("%z")
        with open(os.path.join(data_home, "trelvo-counter", "workouts.csv"), "wb") as f:
            f.write(("\ufeff日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止\r\n"
                     f"{yesterday.isoformat()},07:00:00,07:05:00,30,300,10.0,{offset[:3]}:{offset[3:]},1\r\n"
                     f"{today.isoformat()},08:00:00,08:03:00,25,175,7.0,{offset[:3]}:{offset[3:]},1\r\n")
                    .encode("utf-8"))
        self.start_speech()
        self.start_counter(extra_env={"XDG_DATA_HOME": data_home})
        orca, log = self.start_orca()
        log.wait_for_speech("スペースキー入力", timeout=40)
        said = {}
        log.set_mark()
        person_key(self.desktop, "alt+r")
        said["opened"] = log.wait_for_speech("記録", timeout=20)
        log.wait_for_speech("8週間")

        review = said["flat review"] = self.flat_review(log)
        for value in ("25回", "55回（運動2回）", "2日", f"30回（{yesterday.year}/{yesterday.month}/{yesterday.day}）"):
            self.assertTrue([s for s in review if value in s], f"{value} is not read: {review}")

        def tab_to(wanted, key="Tab"):
            log.set_mark()
            deadline = time.monotonic() + 30
            while True:
                person_key(self.desktop, key)
                with contextlib.suppress(AssertionError):
                    return log.wait_for_speech(wanted, timeout=2)
                self.assertLess(time.monotonic(), deadline, f"Tab never reached {wanted!r}: {log.since_mark()}")

        said["chart"] = tab_to("過去8週間：合計 55回")
        def row_read(cells):
            """Every cell of a row said, each on its own."""
            wait_for(lambda: all(cell in [s.rstrip(".") for s in log.since_mark()] for cell in cells),
                     what=f"Orca to read the row {cells} (said {log.since_mark()!r})")
            return log.since_mark()

        # A row is read whole when the list takes the keyboard and when the
        # next row is reached.
        tab_to(f"{today.year}/{today.month}/{today.day}")
        said["list"] = row_read([f"{today.year}/{today.month}/{today.day}", "8時 00分 00秒", "25", "2分 55秒", "7秒"])
        log.set_mark()
        person_key(self.desktop, "Down")
        said["next row"] = row_read([f"{yesterday.year}/{yesterday.month}/{yesterday.day}", "7時 00分 00秒", "30",
                                     "5分 0秒", "10秒"])
        said["export"] = tab_to("CSVに保存")
        said["folder"] = tab_to("フォルダーを開く")
        said["close"] = tab_to("閉じる")
        log.set_mark()
        person_key(self.desktop, "Escape")
        said["back"] = log.wait_for_speech("スペースキー入力")
        print("\nWhat Orca said in the record window:", file=sys.stderr)
        for name, text in said.items():
            print(f"  {name}: {text}", file=sys.stderr)

    def test_a_delete_and_its_put_back_are_spoken(self):
        """In the record window, Delete on a row and はい: Orca says it is
        deleted and how to take it back; Ctrl+Z, and Tab to 元に戻す and a
        space after another delete, put it back, and Orca says so."""
        data_home = tempfile.mkdtemp(prefix="data-", dir=self.desktop.home)
        os.makedirs(os.path.join(data_home, "trelvo-counter"))
        today = datetime.date.today()
        offset = time.strftime("%z")
        with open(os.path.join(data_home, "trelvo-counter", "workouts.csv"), "wb") as f:
            f.write(("\ufeff日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止\r\n"
                     f"{today.isoformat()},07:00:00,07:05:00,30,300,10.0,{offset[:3]}:{offset[3:]},0\r\n"
                     f"{today.isoformat()},08:00:00,08:03:00,25,175,7.0,{offset[:3]}:{offset[3:]},1\r\n")
                    .encode("utf-8"))
        self.start_speech()
        self.start_counter(extra_env={"XDG_DATA_HOME": data_home})
        orca, log = self.start_orca()
        log.wait_for_speech("スペースキー入力", timeout=40)
        said = {}
        log.set_mark()
        person_key(self.desktop, "alt+r")
        log.wait_for_speech("8週間", timeout=20)

        def tab_to(wanted, key="Tab"):
            log.set_mark()
            deadline = time.monotonic() + 30
            while True:
                person_key(self.desktop, key)
                with contextlib.suppress(AssertionError):
                    return log.wait_for_speech(wanted, timeout=2)
                self.assertLess(time.monotonic(), deadline, f"Tab never reached {wanted!r}: {log.since_mark()}")

        def delete_row():
            log.set_mark()
            person_key(self.desktop, "Delete")
            said.setdefault("question", log.wait_for_speech("削除しますか"))
            log.set_mark()
            person_key(self.desktop, "Return")  # はい
            return log.wait_for_speech("元に戻すには Ctrl+Z")

        tab_to(f"{today.year}/{today.month}/{today.day}")
        said["deleted"] = delete_row()
        self.assertIn("削除しました", said["deleted"])
        log.set_mark()
        person_key(self.desktop, "ctrl+z", hold=0.12)
        said["put back"] = log.wait_for_speech("元に戻しました")
        # The workout cut short goes too, and 元に戻す is reached by Tab.
        person_key(self.desktop, "Down")
        said["deleted, cut short"] = delete_row()
        said["button"] = tab_to("元に戻す")
        log.set_mark()
        person_key(self.desktop, "space")
        said["put back by the button"] = log.wait_for_speech("元に戻しました")
        print("\nWhat Orca said of the delete and the put-back:", file=sys.stderr)
        for name, text in said.items():
            print(f"  {name}: {text}", file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
