"""The window on a Japanese desktop: under ja_JP.UTF-8, with Noto Sans CJK
installed beside IPA P Gothic as a Japanese Ubuntu desktop has them, the
program draws with IPA P Gothic, and its layout is the C locale's to the
pixel.

Which fonts the program draws with is read from the font files it has mapped
(/proc/PID/maps); the layout from screenshots of the window's fixed texts.
"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, wait_for  # noqa: E402

IPA_P_GOTHIC = "ipagp.ttf"
NOTO_CJK = "NotoSansCJK"
NOTO_CJK_FILE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"

# Client-area boxes of texts that never change: the title, the captions
# column and the option buttons (x, y, width, height).
FIXED_TEXTS = {
    "title": (64, 13, 445, 37),
    "captions": (478, 62, 144, 160),
    "options": (648, 243, 134, 50),
}


def mapped_font_files(pid):
    with open(f"/proc/{pid}/maps") as maps:
        return {line.split()[-1] for line in maps
                if line.rstrip().endswith((".ttf", ".ttc", ".otf"))}


def make_japanese_locale(directory):
    """ja_JP.UTF-8 compiled into a directory of our own (for LOCPATH), so
    the test needs no change to the machine's locales. None if it cannot be made."""
    target = os.path.join(directory, "ja_JP.UTF-8")
    result = subprocess.run(["localedef", "-i", "ja_JP", "-f", "UTF-8", target],
                            capture_output=True, text=True)
    # localedef warns (exit code 1) about characters some charsets lack; the locale is made all the same.
    if not os.path.isfile(os.path.join(target, "LC_CTYPE")):
        return None
    return directory


class JapaneseDesktopTest(DesktopTest):

    def region(self, shot, x, y, box):
        left, top, width, height = box
        return subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x + left}+{y + top}", "+repage",
                               "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout

    def test_ipa_p_gothic_and_the_same_layout_under_japanese_locale(self):
        if not os.path.exists(NOTO_CJK_FILE):
            self.skipTest(f"fonts-noto-cjk is not installed ({NOTO_CJK_FILE}): run tools/install-deps")
        locales = tempfile.TemporaryDirectory(prefix="trelvo-locale-")
        self.addCleanup(locales.cleanup)
        if make_japanese_locale(locales.name) is None:
            self.skipTest("the locale ja_JP.UTF-8 could not be compiled with localedef "
                          "(the locales package is missing?)")
        layouts = {}
        for language, env in (("C", {"LANG": "C", "LC_ALL": ""}),
                              ("ja_JP.UTF-8", {"LANG": "ja_JP.UTF-8", "LC_ALL": "", "LOCPATH": locales.name})):
            with self.row(locale=language):
                process = self.start_counter(extra_env=env)
                window = self.desktop.wait_for_window()
                wait_for(lambda: self.desktop.frame_extents(window), what="the window manager's frame")
                # The fonts are mapped by the first paint at the latest.
                files = wait_for(lambda: mapped_font_files(process.pid), what="a font file mapped")
                names = sorted(os.path.basename(f) for f in files)
                print(f"{language}: mapped fonts {names}", file=sys.stderr)
                self.assertTrue(any(IPA_P_GOTHIC in f for f in files), f"IPA P Gothic not used: {names}")
                self.assertFalse(any(NOTO_CJK in f for f in files), f"Noto CJK drawn with: {names}")
                x, y, _, _ = self.desktop.window_geometry(window)
                shot = os.path.join(self.desktop.home, "japanese.png")
                seen = []

                def drawn_and_settled():
                    self.desktop.screenshot(shot)
                    seen.append({name: self.region(shot, x, y, box) for name, box in FIXED_TEXTS.items()})
                    title = seen[-1]["title"]
                    inked = len({title[i:i + 3] for i in range(0, len(title), 3)}) > 2
                    return inked and len(seen) > 1 and seen[-1] == seen[-2]

                wait_for(drawn_and_settled, what="the window's texts drawn")
                layouts[language] = seen[-1]
        if len(layouts) < 2:
            return  # a row has failed already, and says why
        for name in FIXED_TEXTS:
            self.assertEqual(layouts["C"][name], layouts["ja_JP.UTF-8"][name],
                             f"the {name} is drawn differently under ja_JP.UTF-8")


if __name__ == "__main__":
    unittest.main()
