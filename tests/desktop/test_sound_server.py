"""The count beep against a sound system that hangs or is missing, with the
real program and the real libcanberra: counting, the clock and closing go
on as if the sound were fine, and the terminal hears of it once at most.
"""
import os
import socket
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import AccessibleDesktopTest, person_click, person_key, wait_for  # noqa: E402

TICK = 0.3
LOCKOUT_SECONDS = 22 * TICK


class HungSoundServer:
    """A socket that accepts every connection and never answers, as a sound
    server does when it has hung."""

    def __init__(self, directory):
        self.path = os.path.join(directory, "hung-sound.sock")
        self.server = socket.socket(socket.AF_UNIX)
        self.server.bind(self.path)
        self.server.listen(16)
        self.connections = []
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                connection, _ = self.server.accept()
            except OSError:
                return
            self.connections.append(connection)

    def close(self):
        self.server.close()
        for connection in self.connections:
            connection.close()
        os.unlink(self.path)


class SoundServerTest(AccessibleDesktopTest):
    def node(self, name):
        frame = wait_for(lambda: self.find(lambda n: n.getRoleName() == "frame"),
                         what="the counter's window on the accessibility bus")
        for i in range(frame.childCount):
            child = frame.getChildAtIndex(i)
            if child.name == name:
                return child
        raise AssertionError(f"no control named {name}")

    def read(self, name):
        """Reads a value as a screen reader does, noting how long the window took to answer."""
        asked = time.monotonic()
        text = self.node(name).queryText()
        value = text.getText(0, text.characterCount)
        self.longest_answer = max(self.longest_answer, time.monotonic() - asked)
        return value

    def click(self, name):
        extents = self.node(name).queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        person_click(self.desktop, extents.x + extents.width // 2, extents.y + extents.height // 2, hold=0.1)

    def start(self, extra_env):
        self.longest_answer = 0.0
        self.start_counter(extra_env=extra_env)

    def count(self, expected):
        """Types spaces until the count reads `expected` (one typed in the
        lock-out is thrown away, and once one counts the next lock-out keeps
        any further from counting). The elapsed time shown is that of the
        counting tick: it lies between the start and the count as this test
        saw them, give or take the second that the clock's readings are
        truncated to; however loaded the machine, no tighter bound is safe."""
        first_pressed = time.monotonic()
        deadline = first_pressed + LOCKOUT_SECONDS + 30
        while True:
            person_key(self.desktop, "space", hold=0.1)
            try:
                wait_for(lambda: self.read("回数") == expected, timeout=1.5, what=f"count {expected}")
                break
            except AssertionError:
                if time.monotonic() > deadline:
                    raise
        counted = time.monotonic()
        elapsed = int(self.read("かかった時間の合計").rstrip("秒"))
        earliest = first_pressed - self.start_seen - 1
        latest = counted - self.start_clicked + 1
        self.assertTrue(earliest < elapsed < latest,
                        f"elapsed {elapsed} s, not between {earliest:.1f} s and {latest:.1f} s")

    def workout_with_two_counts(self):
        self.start_clicked = time.monotonic()
        self.click("開始")
        wait_for(lambda: self.read("回数") == "0", what="the workout to start")
        self.start_seen = time.monotonic()
        self.count("1")
        # The clock runs on while the first beep is (or is not) being played.
        clock = self.read("現在の日時")
        wait_for(lambda: self.read("現在の日時") != clock, timeout=3, what="the clock to run after a count")
        self.count("2")

    def stop_and_close(self):
        self.click("停止")
        self.click("閉じる")
        code = self.process.wait(timeout=10)
        output = self.process.stdout.read()
        # A sanitizer's report ends the program with 1 too: show what it said.
        self.assertEqual(code, 0, f"exit code {code}; the program's output:\n{output}")
        return output

    def test_a_hung_sound_server_holds_nothing_up(self):
        longest = {}
        with self.row(sound="hung server"):
            server = HungSoundServer(self.desktop.home)
            self.addCleanup(server.close)
            self.start({"PULSE_SERVER": "unix:" + server.path})
            self.workout_with_two_counts()
            wait_for(lambda: server.connections, what="the beep to reach the hung server")
            longest["a hung sound server"] = self.longest_answer
            output = self.stop_and_close()  # promptly, although a beep still hangs
            self.assertNotIn("ALSA", output)
        with self.row(sound="off"):
            # The same workout without the sound, for comparison.
            self.start({})
            self.click("カウント音off")
            wait_for(lambda: self.node("カウント音off").getState().contains(self.atspi.STATE_CHECKED),
                     what="the sound to be off")
            self.workout_with_two_counts()
            longest["the sound off"] = self.longest_answer
            self.stop_and_close()
        sys.stderr.write("\nlongest wait for the window's answer: " + ", ".join(
            f"{seconds * 1000:.0f} ms with {case}" for case, seconds in longest.items()) + "\n")

    def test_no_sound_device_is_said_once(self):
        # libcanberra straight to ALSA, as on a desktop without a sound
        # server; the test machines have no sound card.
        self.start({"CANBERRA_DRIVER": "alsa"})
        self.workout_with_two_counts()
        output = self.stop_and_close()
        self.assertNotIn("ALSA", output)
        self.assertLessEqual(len(output.splitlines()), 1, output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
