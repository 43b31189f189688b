"""The Windows counter in the tests' Wine session, seen and driven from outside.

The session (tests/win32/wine_session.sh) is already up: this module finds it
through the environment CTest gives every Wine test (DISPLAY, WINEPREFIX,
TRELVO_WINE, ...), starts the counter in it, reads its window with the probe
(tests/win32/probe), reads colours from screenshots of the X display, and
moves the pointer and presses keys the way a person does.
"""
import contextlib
import json
import os
import re
import subprocess
import sys
import time

# The Linux desktop tests' helpers serve here too.
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "desktop"))
from desktop import contrast, wait_for  # noqa: E402,F401  (the tests import them from here)

WINE = os.environ.get("TRELVO_WINE", "/usr/lib/wine/wine64")
PROGRAM = os.environ.get("TRELVO_PROGRAM", "")
PROBE = os.environ.get("TRELVO_PROBE", "")
TITLE = "Trelvo_counter_f"

# IDOK: the message box's OK button.
OK_BUTTON_ID = 1


def run(args, check=True, **kwargs):
    return subprocess.run(args, check=check, capture_output=True, text=True, **kwargs)


# ---- the programs ---------------------------------------------------------------

def start_counter():
    """Starts the counter under Wine. Its output goes nowhere: a pipe of ours
    held by a Windows program would outlive the test."""
    return subprocess.Popen([WINE, PROGRAM], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def end_process(process):
    """Ends a program we started, by its PID. The Wine loader's process is the
    Windows process itself, so this ends the program, and the wineserver
    frees its mutex."""
    if process.poll() is None:
        with contextlib.suppress(ProcessLookupError):
            process.kill()
    process.wait()


# ---- reading the window ---------------------------------------------------------

class Control:
    def __init__(self, line):
        self.name = line.get("name", "")
        self.id = line["id"]
        self.text = line["text"]
        self.rect = tuple(line["rect"])
        self.visible = line["visible"]
        self.enabled = line.get("enabled")
        self.checked = line.get("checked")

    def centre(self):
        return centre(self.rect)


def centre(rect):
    left, top, right, bottom = rect
    return (left + right) // 2, (top + bottom) // 2


class Window:
    """One reading of the counter's window: its own state and every control's,
    each found by the name the program gave it (a window property the probe
    reads). The names come a moment after the first frame: until then `focus`
    is "" and no control is found."""

    def __init__(self, lines):
        head = lines[0]
        self.title = head["title"]
        self.rect = tuple(head["rect"])
        self.client = tuple(head["client"])
        self.foreground = head["foreground"]
        self.focus = head["focus_name"]
        self.topmost = head["topmost"]
        self.iconic = head["iconic"]
        self.owner = head.get("owner", "")
        self.above_counter = head.get("above_counter", False)
        self.alike = head.get("alike", 1)
        self.controls = {line["name"]: Control(line) for line in lines[1:] if line["name"]}

    def __getitem__(self, name):
        return self.controls[name]

    def text(self, name):
        return self[name].text


class Dialog:
    def __init__(self, lines):
        head = lines[0]
        self.title = head["title"]
        self.text = head["text"]
        self.foreground = head["foreground"]
        self.buttons = {line["id"]: Control(line) for line in lines[1:]}


# The probe's exit code when there is no such window (tests/win32/probe).
PROBE_NOTHING_TO_READ = 3


def _probe(what, attempts=3):
    """The probe's JSON lines, or None when it found nothing to read. A probe
    that Wine could not run (a loaded machine can keep the wineserver from
    answering in time) is run again, and said so on stderr; one that never
    runs fails the test with what Wine said, rather than pass for a window
    that is not there."""
    for attempt in range(1, attempts + 1):
        result = run([WINE, PROBE, what], check=False)
        if result.returncode == 0:
            return [json.loads(line) for line in result.stdout.splitlines() if line.strip()] or None
        if result.returncode == PROBE_NOTHING_TO_READ:
            return None
        sys.stderr.write(f"probe {what}, attempt {attempt}: exit code {result.returncode}, "
                         f"stderr {result.stderr.strip()[-500:]!r}\n")
    raise RuntimeError(f"the probe could not run {attempts} times; see stderr")


def read_window():
    """The counter's window now, or None when there is none."""
    lines = _probe("window")
    return Window(lines) if lines else None


class ListRow:
    """A row of the record window's list: its texts, where it is on the
    screen, and whether it is selected and has the list's focus."""

    def __init__(self, line):
        self.cells = line["cells"]
        self.rect = tuple(line["rect"])
        self.selected = line["selected"]
        self.focused = line["focused"]


class RecordWindow:
    """One reading of the record window: its controls by ID (the figures have
    no names: a value is the control made after its caption), the named ones
    by name too, and its list's rows (their texts in `rows`)."""

    def __init__(self, lines):
        self.title = lines[0]["title"]
        self.foreground = lines[0]["foreground"]
        self.controls = {line["id"]: Control(line) for line in lines[1:] if line["kind"] == "control"}
        self.named = {control.name: control for control in self.controls.values() if control.name}
        self.list_rows = [ListRow(line) for line in lines[1:] if line["kind"] == "row"]
        self.rows = [row.cells for row in self.list_rows]

    def value(self, caption):
        """The value field after the caption that reads `caption`."""
        for number, control in self.controls.items():
            if control.text == caption and number + 1 in self.controls:
                return self.controls[number + 1].text
        return None


def read_record():
    """The record window now, or None when there is none."""
    lines = _probe("record")
    return RecordWindow(lines) if lines else None


def read_settings_window():
    """The settings window now, or None when there is none."""
    lines = _probe("settings")
    return Window(lines) if lines else None


def roaming_folder():
    """The program's folder in the prefix's roaming AppData, where it keeps
    its workout log and its settings (SHGetKnownFolderPath)."""
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    user = next(u for u in sorted(os.listdir(users)) if u != "Public")
    return os.path.join(users, user, "AppData", "Roaming", "Trelvo Counter")


def start_record_window():
    return subprocess.Popen([WINE, PROGRAM, "--history"], stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def read_dialog():
    """The counter's open message box, or None."""
    lines = _probe("dialog")
    return Dialog(lines) if lines else None


def read_record_dialog():
    """The record window's open message box or question, or None."""
    lines = _probe("record-dialog")
    return Dialog(lines) if lines else None


def read_menu():
    """Where the open pop-up menu is on the screen, or None."""
    lines = _probe("menu")
    return tuple(lines[0]["rect"]) if lines else None


def counter_x_windows():
    """The counter's top-level windows on the X display."""
    result = run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"], check=False)
    return [int(w) for w in result.stdout.split()]


def x_windows_titled(title):
    """The program's visible top-level windows of that title on the X display."""
    result = run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], check=False)
    return [int(w) for w in result.stdout.split()]


def x_stacking():
    """The top-level X windows the window manager stacks, bottom first."""
    out = run(["xprop", "-root", "_NET_CLIENT_LIST_STACKING"], check=False).stdout
    return [int(w, 16) for w in out.split("#", 1)[-1].replace(",", " ").split()] if "#" in out else []


def x_active_window():
    """The X window the window manager has made active, or 0."""
    out = run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check=False).stdout
    return int(out.split("#", 1)[-1].split(",")[0].strip(), 16) if "#" in out else 0


def icon_of(x_window):
    """The icon the desktop shows for the window, in its title bar and on the
    task bar: what Wine hands the window manager (_NET_WM_ICON), from the
    window's own icon or its class's, and Wine's own where it has neither;
    as xprop draws it, to compare with another window's. (A window's icon
    cannot be asked for from another process under Wine: WM_GETICON is not
    answered across processes.)"""
    return run(["xprop", "-id", str(x_window), "_NET_WM_ICON"], check=False).stdout.split("=", 1)[-1]


def close_box(x_window):
    """Where the close box of the window manager's frame is: the last button
    on the right of the title bar (openbox's layout)."""
    out = run(["xwininfo", "-id", str(x_window)]).stdout
    values = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", out, re.M))
    x, y, width = (int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width"))
    extents = run(["xprop", "-id", str(x_window), "_NET_FRAME_EXTENTS"]).stdout
    _, right, top, _ = (int(v) for v in extents.split("=")[1].split(","))
    return x + width + right - 11, y - top // 2


# ---- colours from the screen -----------------------------------------------------

class Screenshot:
    """The whole X screen at one moment, as raw RGB."""

    def __init__(self, save_as=None):
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        magic, width, height, maximum, self.pixels = data.split(maxsplit=4)
        if magic != b"P6" or maximum != b"255":
            raise RuntimeError("unexpected screenshot format")
        self.width, self.height = int(width), int(height)
        if save_as:
            subprocess.run(["convert", "ppm:-", save_as], input=data, check=False)

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])


# ---- a person's hands --------------------------------------------------------------

def person_click(point, hold=0.12, arrive_from=(3, 3), button=1):
    """A click as a person makes it: the pointer arrives from elsewhere, the
    button (1 the left, 3 the right) goes down, is held and comes up. One
    xdotool run, so the timing is xdotool's, not ours."""
    x, y = point
    run(["xdotool", "mousemove", str(arrive_from[0]), str(arrive_from[1]), "mousemove", str(x), str(y),
         "sleep", "0.05", "mousedown", str(button), "sleep", f"{hold:.3f}", "mouseup", str(button)])


def person_key(key, hold=0.1):
    """A key (or a chord such as alt+F4) pressed, held and released."""
    run(["xdotool", "keydown", key, "sleep", f"{hold:.3f}", "keyup", key])


def give_keyboard_an_ideographic_space_key():
    """Puts U+3000 on a key of the display's keyboard that has nothing on it,
    as a layout with that key would. xdotool would otherwise bind it for the
    one key press only, and Wine, which translates the key to a character
    later, finds the binding gone and types nothing."""
    display = os.environ["DISPLAY"]
    keymap = run(["xkbcomp", "-xkb", display, "-"]).stdout
    if re.search(r"\[\s*U3000\s*\]", keymap):
        return
    names = [name for name, code in re.findall(r"^\s*<(\w+)>\s*=\s*(\d+);", keymap, re.M) if 8 < int(code) < 256]
    bound = set(re.findall(r"^\s*key\s+<(\w+)>", keymap, re.M))
    free = next(name for name in names if name not in bound)
    symbols_end = keymap.index("\n};", keymap.index("xkb_symbols"))
    keymap = keymap[:symbols_end] + f"\n    key <{free}> {{ [ U3000 ] }};" + keymap[symbols_end:]
    subprocess.run(["xkbcomp", "-", display], input=keymap, text=True, check=True, capture_output=True)
