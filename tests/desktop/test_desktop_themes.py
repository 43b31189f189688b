"""The window under the desktop themes people use, light and dark: every
text stays readable on the window's own light colours.

The contrast is read from a screenshot, as an eye would see it: in each
control's box the commonest colour is its background, and the text's colour
is the one furthest from it in luminance that is drawn in more than a few
pixels (the cores of the strokes, not their anti-aliased edges).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import DesktopTest, contrast, person_click, wait_for  # noqa: E402

# WCAG's minimum for text, or the design's own contrast where that is lower.
MINIMUM_CONTRAST = 4.5

# Boxes in the client area (x, y, width, height), each inset from the
# control's edges so that no frame is read as text.
# While a workout runs:
RUNNING_BOXES = {
    "caption スタート": (545, 66, 73, 19),
    "caption かかった時間": (501, 152, 117, 19),
    "clock": (577, 22, 196, 26),
    "value field of the start time": (628, 65, 146, 26),
    "count": (212, 68, 216, 104),
    "option カウント音on": (668, 245, 110, 21),
    "button 閉じる": (692, 336, 69, 34),
}
# Once it has stopped:
STOPPED_BOXES = {
    "button 開始 after 停止": (211, 214, 102, 56),
}
START_BUTTON = (207 + 55, 210 + 32)
STOP_BUTTON = (355 + 55, 210 + 32)

# A dark colour scheme for qt6ct, in the order of Qt's colour roles.
QT6CT_DARK_ROLES = ("#ffeeeeee, #ff303030, #ff505050, #ff404040, #ff202020, #ff282828, #ffeeeeee, "
                    "#ffffffff, #ffeeeeee, #ff1e1e1e, #ff2a2a2a, #ff000000, #ff3daee9, #ffffffff, "
                    "#ff5599ff, #ffaa77ff, #ff262626, #ff000000, #ff303030, #ffeeeeee, #80eeeeee")


def box_pixels(shot, box):
    x, y, width, height = box
    raw = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-depth", "8",
                          "rgb:-"], check=True, capture_output=True).stdout
    return [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]


def text_contrast(pixels):
    """The background's colour, the text's, and their contrast."""
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    background = max(counts, key=counts.get)
    inked = [p for p, n in counts.items() if n >= 3 and p != background]
    if not inked:
        return background, None, 1.0
    text = max(inked, key=lambda p: contrast(p, background))
    return background, text, contrast(text, background)


def qt6ct_dark_config(config_home):
    scheme = os.path.join(config_home, "qt6ct", "colors", "night.conf")
    os.makedirs(os.path.dirname(scheme))
    with open(scheme, "w") as f:
        f.write("[ColorScheme]\n")
        for group in ("active", "disabled", "inactive"):
            f.write(f"{group}_colors={QT6CT_DARK_ROLES}\n")
    with open(os.path.join(config_home, "qt6ct", "qt6ct.conf"), "w") as f:
        f.write(f"[Appearance]\ncolor_scheme_path={scheme}\ncustom_palette=true\nstyle=Fusion\n")


def theme_plugin_installed(name):
    for directory in ("/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes",
                      "/usr/lib/aarch64-linux-gnu/qt6/plugins/platformthemes",
                      "/usr/lib/qt6/plugins/platformthemes"):
        if os.path.exists(os.path.join(directory, f"lib{name}.so")):
            return True
    return False


class DesktopThemesTest(DesktopTest):
    """Each theme: one counter, a workout started and stopped by clicks, so
    the value fields, the count and the start button's after-stop face are
    all on screen, then one screenshot read box by box."""

    def themes(self, config_home):
        qt6ct_dark_config(config_home)
        return [
            ("default", {}),
            ("gtk3 Adwaita:dark", {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}),
            ("qt6ct dark scheme", {"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": config_home}),
        ]

    def test_texts_readable_under_every_theme(self):
        for plugin in ("qgtk3", "qt6ct"):
            if not theme_plugin_installed(plugin):
                self.fail(f"the Qt platform theme {plugin} is not installed: run tools/install-deps")
        config_home = tempfile.mkdtemp(prefix="trelvo-themes-")
        self.addCleanup(shutil.rmtree, config_home, True)
        for theme, env in self.themes(config_home):
            with self.row(theme=theme):
                self.start_counter(extra_env=env)
                window = self.desktop.wait_for_window()
                wait_for(lambda: self.desktop.frame_extents(window), what="the window manager's frame")
                x, y, _, _ = self.desktop.window_geometry(window)
                shot = os.path.join(self.desktop.home, "theme.png")

                def field_shows_text():
                    self.desktop.screenshot(shot)
                    box = self.on_screen(x, y, RUNNING_BOXES["value field of the start time"])
                    return text_contrast(box_pixels(shot, box))[1] is not None

                person_click(self.desktop, x + START_BUTTON[0], y + START_BUTTON[1], hold=0.12)
                wait_for(field_shows_text, what="the start time shown after 開始")
                unreadable = self.read_boxes(theme, "running", shot, x, y, RUNNING_BOXES)
                person_click(self.desktop, x + STOP_BUTTON[0], y + STOP_BUTTON[1], hold=0.12)
                # Stopping ends the blinking: the start button shows 開始 on white for good.
                wait_for(lambda: self.start_button_white(shot, x, y), what="開始 on white after 停止")
                unreadable += self.read_boxes(theme, "stopped", shot, x, y, STOPPED_BOXES)
                self.assertEqual(unreadable, [], f"texts below {MINIMUM_CONTRAST}:1 under {theme}")

    def read_boxes(self, theme, state, shot, x, y, boxes):
        """Takes a screenshot, and returns the boxes whose text is not readable."""
        self.desktop.screenshot(shot)
        shots = os.environ.get("TRELVO_THEME_SHOTS")  # a directory to keep the screenshots in
        if shots:
            name = f"{theme}-{state}".replace(" ", "_").replace(":", "-")
            shutil.copy(shot, os.path.join(shots, name + ".png"))
        unreadable = []
        for name, box in boxes.items():
            background, text, ratio = text_contrast(box_pixels(shot, self.on_screen(x, y, box)))
            print(f"{theme}: {name}: text {text} on {background}, contrast {ratio:.1f}:1", file=sys.stderr)
            if ratio < MINIMUM_CONTRAST:
                unreadable.append(f"{name} {ratio:.1f}:1")
        return unreadable

    @staticmethod
    def on_screen(x, y, box):
        return (x + box[0], y + box[1], box[2], box[3])

    def start_button_white(self, shot, x, y):
        self.desktop.screenshot(shot)
        box = self.on_screen(x, y, STOPPED_BOXES["button 開始 after 停止"])
        return text_contrast(box_pixels(shot, box))[0] == (255, 255, 255)


if __name__ == "__main__":
    unittest.main()
