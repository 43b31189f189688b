"""The record window's figures of the real program, read as a screen reader
reads them (AT-SPI) and its chart as a person sees it (the screen's pixels),
on a private desktop, over a data folder of the test's own.

A log that cannot be read (here a link in its place, which the program never
reads through: Linux has no lock that keeps a reader out, and root reads any
file) shows no figure made up: every figure reads 「—」 and the chart shows its
axes alone, at the first look and again when a log that was read cannot be
read any more; once it reads again, the figures are the log's. The week's
effort counts only the workouts of 3 METs or more.
"""
import datetime
import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import AccessibleDesktopTest, counter_application, wait_for  # noqa: E402

HEADER = ("日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止,メッツ,"
          "消費カロリー(kcal)")
FIGURES = ["今日", "今週", "今月", "合計", "1日の最多", "1回の運動での最多", "連続日数", "今月の目標達成", "今週の運動量"]
NOTICE = "記録の読み込み"
CHART = "グラフ"
NOT_READ = "記録を読めませんでした（workouts.csv が通常のファイルではありません）"
# What a bar, the pace and the goal are painted in: none shows while the log cannot be read.
FIGURE_COLOURS = {(0x41, 0x69, 0xE1): "a bar", (0xC0, 0x00, 0x00): "the pace", (0x00, 0x80, 0x00): "the goal"}


def screen_pixels(env, rect):
    """The screen's pixels inside `rect` (x, y, width, height), as a set of colours."""
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=env, check=True,
                          capture_output=True).stdout
    magic, width, height, maximum, pixels = data.split(maxsplit=4)
    if magic != b"P6" or maximum != b"255":
        raise RuntimeError("unexpected screenshot format")
    width = int(width)
    x0, y0, w, h = rect
    colours = set()
    for y in range(y0, y0 + h):
        row = pixels[3 * (y * width + x0):3 * (y * width + x0 + w)]
        colours.update(tuple(row[i:i + 3]) for i in range(0, len(row), 3))
    return colours


class RecordFiguresTest(AccessibleDesktopTest):

    def setUp(self):
        super().setUp()
        self.data_home = tempfile.mkdtemp(prefix="data-", dir=self.desktop.home)
        self.folder = os.path.join(self.data_home, "trelvo-counter")
        self.log = os.path.join(self.folder, "workouts.csv")
        os.makedirs(self.folder, mode=0o700)
        self.shots = os.path.join(tempfile.gettempdir(), "trelvo-record-figures")
        os.makedirs(self.shots, exist_ok=True)

    def log_bytes(self, extra_rows=()):
        """Today's two workouts, one of 6.0 METs for 175 s and one of 2.0
        METs for an hour, and yesterday's of 2.0 METs: the week's effort is
        6.0 × 175 / 3600 = 0.3 メッツ・時, the slow ones left out."""
        today = datetime.date.today()
        yesterday = today - datetime.timedelta(days=1)
        offset = time.strftime("%z")
        offset = offset[:3] + ":" + offset[3:]
        rows = [f"{yesterday.isoformat()},07:00:00,08:00:00,20,3600,180.0,{offset},1,2.0,",
                f"{today.isoformat()},07:00:00,08:00:00,20,3600,180.0,{offset},1,2.0,",
                f"{today.isoformat()},09:00:00,09:02:55,25,175,7.0,{offset},1,6.0,",
                *(row.format(today=today.isoformat(), offset=offset) for row in extra_rows)]
        return ("\ufeff" + HEADER + "\r\n" + "".join(row + "\r\n" for row in rows)).encode("utf-8")

    def put_link(self, data):
        """The log's place taken by a link to a file holding `data`."""
        target = os.path.join(self.data_home, f"elsewhere-{len(data)}.csv")
        with open(target, "wb") as f:
            f.write(data)
        link = self.log + ".link"
        os.symlink(target, link)
        os.replace(link, self.log)

    def put_file(self, data):
        written = self.log + ".new"
        with open(written, "wb") as f:
            f.write(data)
        os.replace(written, self.log)

    # ---- the window as a screen reader and a person see it ------------------

    def record_app(self):
        return counter_application(self.atspi, self.record.pid)

    def figure(self, caption):
        """The value field named `caption` (not its caption, which reads the same name)."""
        found = []
        self.find(lambda n: n.name == caption and n.getRoleName() == "label" and found.append(n) and False,
                  self.record_app())
        for node in found:
            text = node.queryText().getText(0, -1)
            if text != caption:
                return text
        return None

    def figures(self):
        return {caption: self.figure(caption) for caption in FIGURES}

    def notice_showing(self):
        node = self.find(lambda n: n.name == NOTICE, self.record_app())
        return node is not None and node.getState().contains(self.atspi.STATE_SHOWING)

    def chart_colours(self, shot):
        node = self.find(lambda n: n.name == CHART and n.getRoleName() == "chart", self.record_app())
        extents = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        self.desktop.screenshot(os.path.join(self.shots, shot))  # for a person to look at
        return screen_pixels(self.desktop.env, (extents.x, extents.y, extents.width, extents.height))

    def assert_no_figure(self, shot):
        """Every figure 「—」, the notice telling why, the chart its axes alone."""
        wait_for(self.notice_showing, what="the notice under the list")
        wait_for(lambda: all(value == "—" for value in self.figures().values()), timeout=10,
                 what=f"every figure to read — (they read {self.figures()})")
        colours = self.chart_colours(shot)
        self.assertEqual([name for colour, name in FIGURE_COLOURS.items() if colour in colours], [],
                         "the chart shows what the log cannot tell")

    def assert_the_logs_figures(self, total, shot):
        wait_for(lambda: self.figure("合計") == total, timeout=10,
                 what=f"合計 to read {total} (reads {self.figure('合計')!r})")
        wait_for(lambda: not self.notice_showing(), what="the notice to go")
        self.assertEqual(self.figure("今週の運動量"), "0.3 メッツ・時（目安 週4）")
        self.assertEqual(self.figure("連続日数"), "2日")
        # The bars are painted a moment after the figures are set.
        wait_for(lambda: {(0x41, 0x69, 0xE1), (0xFF, 0xA5, 0x00)} <= self.chart_colours(shot), timeout=10,
                 what="the chart's bars, yesterday's and today's")

    # ---- the test -----------------------------------------------------------

    def test_a_log_that_cannot_be_read_shows_no_figure_until_it_reads_again(self):
        """At the first look, and again once a log that was read cannot be
        read; each time back to the log's own figures once it reads."""
        self.put_link(self.log_bytes())
        self.record = self.desktop.start_counter(["--history"], extra_env={"XDG_DATA_HOME": self.data_home})
        self.started.append(self.record)
        wait_for(lambda: self.record_app() is not None and self.figure("今日") is not None, timeout=20,
                 what="the record window on the accessibility bus")
        self.assert_no_figure("unread-at-first.png")
        self.assertEqual(self.figure(NOTICE), NOT_READ)

        self.put_file(self.log_bytes())
        self.assert_the_logs_figures("65回（運動3回）", "read.png")

        # The log grows, and a link takes its place before the window reads it.
        grown = self.log_bytes([f"{{today}},10:00:00,10:01:10,10,70,7.0,{{offset}},1,6.0,"])
        self.put_link(grown)
        self.assert_no_figure("unread-again.png")

        self.put_file(grown)
        wait_for(lambda: self.figure("合計") == "75回（運動4回）", timeout=10, what="the grown log's total")
        self.assertEqual(self.figure("今日"), "55回")


if __name__ == "__main__":
    unittest.main(verbosity=2)
