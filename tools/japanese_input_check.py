"""A workout typed through a real Japanese input method: mozc in hiragana
mode, under ibus and under fcitx5, as most Japanese Linux desktops have it.

A lone space counts; a stray letter before a space costs at most that one
press (the next spaces count); nothing typed survives a tick (the box reads
empty and no candidate list is open); 開始, 停止 and 閉じる by their keys.

mozc does nothing for root, so this runs as an ordinary user; run it through
tools/try-japanese-input, which makes one when called as root. Not part of
`make test` for that reason.
"""
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from desktop import AccessibleDesktopTest, person_click, person_key, wait_for  # noqa: E402

TICK = 0.3
LOCKOUT_SECONDS = 22 * TICK
INPUT_BOX = "スペースキー入力"

IBUS_MOZC_CONFIG = """\
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
"""

FCITX5_PROFILE = """\
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
"""

FCITX5_CONFIG = """\
[Behavior]
ActiveByDefault=True
ShareInputState=All
"""


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as file:
        file.write(text)


class MozcWorkoutTest(AccessibleDesktopTest):
    """The workout, once under each framework, on one desktop (pyatspi keeps
    the first accessibility bus a process reads)."""

    def test_ibus(self):
        self.workout("ibus with mozc", self.start_ibus,
                     {"QT_IM_MODULE": "ibus", "GTK_IM_MODULE": "ibus", "XMODIFIERS": "@im=ibus"})

    def test_fcitx5(self):
        self.workout("fcitx5 with mozc", self.start_fcitx5,
                     {"QT_IM_MODULE": "fcitx", "GTK_IM_MODULE": "fcitx", "XMODIFIERS": "@im=fcitx"})

    def config_dir(self):
        return self.desktop.env["XDG_CONFIG_HOME"]

    def visible_windows(self):
        """Every mapped window on the screen, override-redirect ones (candidate lists) included."""
        tree = self.desktop.run(["xwininfo", "-root", "-children"]).stdout
        ids = [line.split()[0] for line in tree.splitlines() if line.strip().startswith("0x")]
        shown = set()
        for window in ids:
            info = self.desktop.run(["xwininfo", "-id", window], check=False).stdout
            if "IsViewable" in info:
                shown.add(window)
        return shown

    def count_with(self, expected, key="space"):
        """Presses the key until 回数 reads `expected`: a press in the lock-out
        after a start or a count is thrown away."""
        deadline = time.monotonic() + LOCKOUT_SECONDS + 30
        presses = 0
        while True:
            person_key(self.desktop, key, hold=0.1)
            presses += 1
            try:
                self.wait_value("回数", expected, timeout=1.5)
                return presses
            except AssertionError:
                if time.monotonic() > deadline:
                    raise AssertionError(f"{presses} presses of {key} in {LOCKOUT_SECONDS + 30:.0f} s: "
                                         f"回数 still reads {self.value('回数')!r}, not {expected!r}")

    def workout(self, framework, start_input_method, im_env):
        start_input_method()
        self.start_counter(extra_env=im_env)
        at_rest = self.visible_windows()
        log = []
        person_key(self.desktop, "alt+s")
        try:
            self.wait_value("回数", "0", timeout=3)
        except AssertionError:
            # A build from before the keys (to compare with): 開始 by a click.
            extents = self.control("開始", "push button").queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
            person_click(self.desktop, extents.x + extents.width // 2, extents.y + extents.height // 2, hold=0.1)
            self.wait_value("回数", "0")
            log.append("Alt+S did nothing: 開始 clicked")

        self.count_with("1")
        log.append("a lone space counted")

        # A stray letter: mozc in hiragana mode would make it the preedit あ
        # and take the next space to convert it.
        person_key(self.desktop, "a")
        presses = self.count_with("2")
        log.append(f"after a stray 'a', {presses} space presses to count (lock-out included)")
        self.wait_value(INPUT_BOX, "")
        self.wait_for_a_tick()
        self.assertEqual(self.visible_windows() - at_rest, set(), "a window opened (a candidate list?)")
        log.append("the box read empty after a tick and no candidate list was open")

        # A word's worth of stray letters, then Return and spaces.
        for key in ("k", "a", "n", "a", "Return"):
            person_key(self.desktop, key)
        self.count_with("3")
        self.wait_value(INPUT_BOX, "")
        self.wait_for_a_tick()
        self.assertEqual(self.visible_windows() - at_rest, set(), "a window opened (a candidate list?)")
        log.append("after 'kana' and Return, spaces counted")

        # The closing guard refuses a close while a workout with counts runs:
        # the exit shows that Alt+T stopped it as well as that Alt+C closed.
        person_key(self.desktop, "alt+t")
        person_key(self.desktop, "alt+c")
        self.assertEqual(self.process.wait(timeout=10), 0)
        log.append("Alt+S, Alt+T and Alt+C started, stopped and closed (exit 0)")
        sys.stderr.write(f"\n{framework}: " + "; ".join(log) + "\n")

    def start_ibus(self):
        write(os.path.join(self.config_dir(), "mozc", "ibus_config.textproto"), IBUS_MOZC_CONFIG)
        self.start_program(["ibus-daemon", "--xim", "--panel=disable", "--replace"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def mozc_taken():
            # `ibus engine NAME` exits 1 even when it has set the engine: ask which one is set.
            self.desktop.run(["ibus", "engine", "mozc-jp"], check=False)
            return self.desktop.run(["ibus", "engine"], check=False).stdout.strip() == "mozc-jp"
        wait_for(mozc_taken, timeout=30, interval=0.5, what="ibus to take the mozc engine")

    def start_fcitx5(self):
        write(os.path.join(self.config_dir(), "fcitx5", "profile"), FCITX5_PROFILE)
        write(os.path.join(self.config_dir(), "fcitx5", "config"), FCITX5_CONFIG)
        self.start_program(["fcitx5", "--replace"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: self.desktop.run(["fcitx5-remote"], check=False).returncode == 0,
                 timeout=30, what="fcitx5 to answer")

        def mozc_taken():
            # Refused (exit 1) while fcitx5 is still loading its add-ons.
            self.desktop.run(["fcitx5-remote", "-s", "mozc"], check=False)
            return self.desktop.run(["fcitx5-remote", "-n"], check=False).stdout.strip() == "mozc"
        wait_for(mozc_taken, timeout=30, interval=0.5, what="fcitx5 to take mozc")


if __name__ == "__main__":
    unittest.main(verbosity=2)
