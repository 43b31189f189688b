#!/usr/bin/python3
"""How often a person's click does its job: each clickable control clicked
N times (default 20) with the pointer arriving, the button held for 20 ms
and for 150 ms, and released, under a private Xvfb with openbox. Prints one
line per control and hold: successes out of tries.

    bench/click_reliability.py [--build DIR] [--tries N]
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))
import desktop as desktop_module  # noqa: E402
from desktop import Desktop, counter_frame, end_process, person_click, wait_for  # noqa: E402

HOLDS = (0.02, 0.15)


class Counter:
    """One counter, with a runtime directory of its own, found on the
    accessibility bus by its process id: a counter ended just before may
    still be listed there for a moment."""

    def __init__(self, desktop, atspi):
        self.desktop, self.atspi = desktop, atspi
        self.process = desktop.start_counter()
        self.window = desktop.wait_for_window()
        wait_for(self.frame, what="the counter on the accessibility bus")
        wait_for(lambda: desktop.active_window() == self.window, what="the window to be active")

    def frame(self):
        return counter_frame(self.atspi, self.process.pid)

    def end(self):
        end_process(self.process)
        wait_for(lambda: not self.desktop.counter_windows(self.process.pid), what="the window to go")

    def node(self, name):
        frame = self.frame()
        for i in range(frame.childCount):
            if frame.getChildAtIndex(i).name == name:
                return frame.getChildAtIndex(i)
        raise LookupError(name)

    def centre(self, name):
        e = self.node(name).queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return e.x + e.width // 2, e.y + e.height // 2

    def count(self):
        text = self.node("回数").queryText()
        return text.getText(0, text.characterCount)

    def checked(self, name):
        return self.node(name).getState().contains(self.atspi.STATE_CHECKED)

    def close_box(self):
        x, y, width, _ = self.desktop.window_geometry(self.window)
        _, right, top, _ = wait_for(lambda: self.desktop.frame_extents(self.window), what="the window's frame")
        return x + width + right - 11, y - top // 2


def succeeded(effect, timeout=3):
    try:
        wait_for(effect, timeout=timeout, what="the click's effect")
        return True
    except AssertionError:
        return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--tries", type=int, default=20)
    args = parser.parse_args()
    desktop_module.PROGRAM = os.path.join(os.path.abspath(args.build), "trelvo-counter")

    with Desktop(accessibility=True) as desktop:
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[key] = desktop.env[key]
        import pyatspi
        for hold in HOLDS:
            results = {name: 0 for name in ("開始", "停止", "カウント音off", "カウント音on", "閉じる", "close box")}
            counter = Counter(desktop, pyatspi)
            for _ in range(args.tries):
                person_click(desktop, *counter.centre("開始"), hold=hold)
                results["開始"] += succeeded(lambda: counter.count() == "0")
                person_click(desktop, *counter.centre("停止"), hold=hold)
                results["停止"] += succeeded(lambda: counter.count() == "")
                person_click(desktop, *counter.centre("カウント音off"), hold=hold)
                results["カウント音off"] += succeeded(lambda: counter.checked("カウント音off"))
                person_click(desktop, *counter.centre("カウント音on"), hold=hold)
                results["カウント音on"] += succeeded(lambda: counter.checked("カウント音on"))
            counter.end()
            for closer in ("閉じる", "close box"):
                for _ in range(args.tries):
                    counter = Counter(desktop, pyatspi)
                    point = counter.centre("閉じる") if closer == "閉じる" else counter.close_box()
                    person_click(desktop, *point, hold=hold)
                    results[closer] += succeeded(lambda: counter.process.poll() == 0, timeout=5)
                    counter.end()
            for name, ok in results.items():
                print(f"{name}, held {hold * 1000:.0f} ms: {ok}/{args.tries}", flush=True)


if __name__ == "__main__":
    main()
