"""The Windows record window's figures under Wine, over the roaming log held
by another program as a spreadsheet holds the file it has open (no sharing:
tests/win32/file_holder.cpp). The window is read by the probe and its chart
from the screen's pixels.

While the log cannot be read, every figure reads 「—」 and the chart shows its
axes alone: at the first look, and again when a log that was read grows while
it is held. Once it is let go, the figures are the log's; the week's effort
counts only the workouts of 3 METs or more, as the note under it says.
"""
import datetime
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from wine_desktop import (WINE, Screenshot, end_process, read_record, roaming_folder,  # noqa: E402
                          start_record_window, wait_for)

START_SECONDS = 90
EFFECT_SECONDS = 15
FIGURES = ["今日", "今週", "今月", "合計", "1日の最多", "1回の運動での最多", "連続日数", "今月の目標達成", "今週の運動量"]
HELD = "記録を読めませんでした（workouts.csv を開いているプログラムを閉じてください）"
NOTE = "3メッツ以上の運動だけを数えます"
HEADER = ("日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止,メッツ,"
          "消費カロリー(kcal)")
BAR, TODAY_BAR = (0x41, 0x69, 0xE1), (0xFF, 0xA5, 0x00)
# What a bar, the pace and the goal are painted in: none shows while the log cannot be read.
FIGURE_COLOURS = {BAR: "a bar", (0xC0, 0x00, 0x00): "the pace", (0x00, 0x80, 0x00): "the goal"}


class WindowsRecordFiguresTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        session = os.environ.get("TRELVO_WINE_SESSION_DIR") or tempfile.mkdtemp(prefix="trelvo-wine-")
        cls.shots = os.path.join(session, "screenshots")
        os.makedirs(cls.shots, exist_ok=True)

    def setUp(self):
        self.processes = []
        self.addCleanup(self.end_own_programs)
        self.folder = roaming_folder()
        os.makedirs(self.folder, exist_ok=True)
        # The figures with the default settings: no goal, no weight.
        for name in ("workouts.csv", "settings.ini"):
            if os.path.exists(os.path.join(self.folder, name)):
                os.remove(os.path.join(self.folder, name))
        self.log = os.path.join(self.folder, "workouts.csv")
        self.addCleanup(lambda: os.path.exists(self.log) and os.remove(self.log))
        self.releases = tempfile.mkdtemp(prefix="trelvo-release-")

    def end_own_programs(self):
        for process in reversed(self.processes):
            end_process(process)
        wait_for(lambda: read_record() is None, timeout=30, interval=0.2, what="the record window to go")

    def own(self, process):
        self.processes.append(process)
        return process

    def write_log(self, extra_rows=()):
        """Today's two workouts, one of 6.0 METs for 175 s and one of 2.0
        METs for an hour, and yesterday's of 2.0 METs: the week's effort is
        6.0 × 175 / 3600 = 0.3 メッツ・時, the slow ones left out. Written
        from outside Wine, where a holder's no-sharing does not reach."""
        today = datetime.datetime.now(datetime.timezone(datetime.timedelta(hours=9))).date()  # the session is JST-9
        yesterday = today - datetime.timedelta(days=1)
        rows = [f"{yesterday.isoformat()},07:00:00,08:00:00,20,3600,180.0,+09:00,1,2.0,",
                f"{today.isoformat()},07:00:00,08:00:00,20,3600,180.0,+09:00,1,2.0,",
                f"{today.isoformat()},09:00:00,09:02:55,25,175,7.0,+09:00,1,6.0,",
                *(row.format(today=today.isoformat()) for row in extra_rows)]
        with open(self.log, "wb") as f:
            f.write(("\ufeff" + HEADER + "\r\n" + "".join(row + "\r\n" for row in rows)).encode("utf-8"))

    def hold_log(self, number):
        """The log held with no sharing until the returned function lets it go."""
        release = os.path.join(self.releases, f"release-{number}")
        holder = self.own(subprocess.Popen([WINE, os.environ["TRELVO_FILE_HOLDER"], self.log, release],
                                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                           stderr=subprocess.DEVNULL, text=True))
        self.assertEqual(holder.stdout.readline().strip(), "held")

        def let_go():
            open(release, "w").close()
            self.assertEqual(holder.wait(timeout=EFFECT_SECONDS), 0)
        return let_go

    # ---- what the window shows ------------------------------------------------

    def figures(self, record):
        return {caption: record.value(caption) for caption in FIGURES}

    def chart_colours(self, shot):
        record = read_record()
        left, top, right, bottom = record.named["chart1"].rect
        screen = Screenshot(save_as=os.path.join(self.shots, shot))  # for a person to look at
        return {screen.pixel(x, y) for y in range(top, bottom) for x in range(left, right)}

    def assert_no_figure(self, shot):
        """Every figure 「—」, the notice telling why, the chart its axes alone."""
        def told():
            record = read_record()
            return (record if record and record.named["label_notice"].visible
                    and all(v == "—" for v in self.figures(record).values()) else None)
        try:
            record = wait_for(told, timeout=EFFECT_SECONDS, interval=0.2, what="every figure to read —")
        except AssertionError:
            self.fail(f"the figures read {self.figures(read_record())} while the log is held")
        self.assertEqual(record.named["label_notice"].text, HELD)
        colours = self.chart_colours(shot)
        self.assertEqual([name for colour, name in FIGURE_COLOURS.items() if colour in colours], [],
                         "the chart shows what the log cannot tell")

    def assert_the_logs_figures(self, total):
        record = wait_for(lambda: (lambda r: r if r and r.value("合計") == total
                                   and not r.named["label_notice"].visible else None)(read_record()),
                          timeout=EFFECT_SECONDS, interval=0.2, what=f"合計 to read {total}")
        return record

    # ---- the test ----------------------------------------------------------------

    def test_the_figures_while_the_log_is_held(self):
        self.write_log()
        let_go = self.hold_log(1)
        self.own(start_record_window())
        wait_for(read_record, timeout=START_SECONDS, interval=0.2, what="the record window")
        self.assert_no_figure("figures-held-at-first.png")

        let_go()
        record = self.assert_the_logs_figures("65回（運動3回）")
        self.assertEqual(record.value("今週の運動量"), "0.3 メッツ・時（目安 週4）")
        self.assertEqual(record.value("連続日数"), "2日")
        note = record.named["label_weekEffortNote"]
        self.assertEqual((note.text, note.visible), (NOTE, True))
        value = next(c for number, c in record.controls.items()
                     if number - 1 in record.controls and record.controls[number - 1].text == "今週の運動量")
        self.assertTrue(value.rect[3] <= note.rect[1] < value.rect[3] + 10, (value.rect, note.rect))
        self.assertLessEqual(abs(note.rect[2] - value.rect[2]), 2, (value.rect, note.rect))
        # The bars are painted a moment after the figures are set: yesterday's and today's.
        wait_for(lambda: {BAR, TODAY_BAR} <= self.chart_colours("figures-read.png"), timeout=EFFECT_SECONDS,
                 interval=0.2, what="the chart's bars")

        # A spreadsheet holds the log again, and the log grows meanwhile.
        let_go = self.hold_log(2)
        self.write_log(["{today},10:00:00,10:01:10,10,70,7.0,+09:00,1,6.0,"])
        self.assert_no_figure("figures-held-again.png")
        let_go()
        record = self.assert_the_logs_figures("75回（運動4回）")
        self.assertEqual(record.value("今日"), "55回")


if __name__ == "__main__":
    unittest.main(verbosity=2)
