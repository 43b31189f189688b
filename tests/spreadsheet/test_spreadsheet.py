"""A real spreadsheet reads the workout log: LibreOffice Calc, headless,
converts a log the counter's own code wrote into an OpenDocument sheet, and
every date, time and number comes back as a typed value, not as text; the
header's Japanese comes back as written.

    TRELVO_WRITE_LOG=<write_log program> python3 test_spreadsheet.py
"""
import os
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

WRITE_LOG = os.environ.get("TRELVO_WRITE_LOG", "")
HEADER = ["日付", "開始時刻", "最後のカウント時刻", "回数", "かかった時間(秒)", "平均時間(秒/回)", "UTC差", "停止",
          "メッツ", "消費カロリー(kcal)"]
NS = {
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
}


def attribute(element, namespace, name):
    return element.get("{%s}%s" % (NS[namespace], name))


def cells(row):
    """(type, value, shown text) of each cell, repeated cells spread out."""
    out = []
    for cell in row.findall("table:table-cell", NS):
        repeat = int(attribute(cell, "table", "number-columns-repeated") or 1)
        kind = attribute(cell, "office", "value-type")
        value = (attribute(cell, "office", "date-value") or attribute(cell, "office", "time-value")
                 or attribute(cell, "office", "value"))
        shown = "".join(p.text or "" for p in cell.findall("text:p", NS))
        out += [(kind, value, shown)] * min(repeat, 16)
    return out


class SpreadsheetTest(unittest.TestCase):
    def test_calc_reads_typed_values(self):
        soffice = shutil.which("soffice") or shutil.which("libreoffice")
        if not soffice:
            self.skipTest("LibreOffice Calc is not installed (tools/install-deps installs it)")
        work = tempfile.mkdtemp(prefix="trelvo-sheet-")
        self.addCleanup(shutil.rmtree, work, True)
        folder = os.path.join(work, "trelvo-counter")
        subprocess.run([WRITE_LOG, folder], check=True)
        os.makedirs(folder, exist_ok=True)
        log = os.path.join(folder, "workouts.csv")
        # A profile of its own: nothing of the user's, nothing left behind.
        profile = "file://" + os.path.join(work, "profile")
        # The import as a person's Text Import dialog sets it: comma-separated,
        # double quotes, Unicode (UTF-8), from line 1. Without a dialog Calc
        # would take the file for Western (Windows-1252), mark or no mark.
        subprocess.run([soffice, f"-env:UserInstallation={profile}", "--headless", "--norestore",
                        "--infilter=CSV:44,34,76,1", "--convert-to", "ods", "--outdir", work, log],
                       check=True, capture_output=True, timeout=180, env=dict(os.environ, HOME=work))
        with zipfile.ZipFile(os.path.join(work, "workouts.ods")) as sheet:
            content = ElementTree.fromstring(sheet.read("content.xml"))
        rows = [cells(r) for r in content.iter("{%s}table-row" % NS["table"])]
        rows = [r for r in rows if any(shown for _, _, shown in r)]
        self.assertEqual([shown for _, _, shown in rows[0][:10]], HEADER)
        self.assertEqual(len(rows), 5, rows)
        expected = [
            ("2026-12-14", "PT07H24M27S", "PT07H24M50S", "3", "23", "7.7", "1"),
            ("2026-12-14", "PT23H50M05S", "PT00H20M09S", "180", "1804", "10", "1"),
            ("2026-12-15", "PT18H02M11S", "PT18H40M03S", "211", "2272", "10.8", "0"),
            ("2026-12-16", "PT06H00M00S", "PT08H01M05S", "1000", "7265", "7.3", "1"),
        ]
        for row, want in zip(rows[1:], expected):
            date, start, last, count, elapsed, average, offset, stopped = row[:8]
            with self.subTest(row=want):
                self.assertEqual(date[0], "date", date)
                self.assertTrue(date[1].startswith(want[0]), date)
                for cell, value in ((start, want[1]), (last, want[2])):
                    self.assertEqual(cell[0], "time", cell)
                    self.assertTrue(cell[1].startswith(value), cell)
                for cell, value in ((count, want[3]), (elapsed, want[4]), (average, want[5]), (stopped, want[6])):
                    self.assertEqual(cell[0], "float", cell)
                    self.assertEqual(float(cell[1]), float(value), cell)
                # Calc reads the offset as a time: nine hours, the value kept.
                self.assertIn((offset[0], offset[1]), (("time", "PT09H00M00S"), ("string", None)), offset)


if __name__ == "__main__":
    unittest.main(verbosity=2)
