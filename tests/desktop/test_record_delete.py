"""Deleting a workout in the record window of the real program, as a person
does it on a private desktop: a held click on the row, the list's menu by a
held right click or the Delete key, the question answered by a held click
or a held key; the row put back by Ctrl+Z or Alt+U held, a held click on
元に戻す or on the list menu's 元に戻す(U). A workout cut short by a crash
(（途中）) goes as any other. The window, its list, its
menu and the question are read through AT-SPI as a screen reader reads
them; the log and workouts-deleted.csv are read byte for byte from a data
folder of the test's own, prepared with a mark, the header, rows of 10
fields and of 8, a torn line in the middle and a torn last line.
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from desktop import AccessibleDesktopTest, DesktopTest, person_click, person_key, wait_for  # noqa: E402

TITLE = "トレルヴォ 記録"
LIST = "運動の一覧"
DELETE_ITEM = "この運動を削除…(D)"
PUT_BACK_ITEM = "元に戻す(U)"
PUT_BACK_BUTTON = "元に戻す"
MARK = b"\xef\xbb\xbf"
HEADER_LINE = ("日付,開始時刻,最後のカウント時刻,回数,かかった時間(秒),平均時間(秒/回),UTC差,停止,"
               "メッツ,消費カロリー(kcal)\r\n").encode()

# The log's lines, each with its own line end, as this program and a crash
# leave them: a row of the time before the effort (8 fields), a line torn by
# a crash that the next workout's row followed, a workout cut short, and a
# last line torn in the middle of its write.
EIGHT_FIELDS = b"2026-12-12,06:30:00,06:33:20,20,200,10.0,+09:00,1\r\n"
BEFORE_TORN = b"2026-12-13,07:00:00,07:04:10,25,250,10.0,+09:00,1,5.5,\r\n"
TORN = b"2026-12-13,07:3\r\n"
AFTER_TORN = b"2026-12-14,07:00:00,07:04:00,25,240,9.6,+09:00,1,5.5,118\r\n"
CUT_SHORT = b"2026-12-14,08:10:00,08:12:00,12,120,10.0,+09:00,0,5.5,\r\n"
TORN_LAST = b"2026-12-15,06:0"
LOG_LINES = [MARK + HEADER_LINE, EIGHT_FIELDS, BEFORE_TORN, TORN, AFTER_TORN, CUT_SHORT, TORN_LAST]

# Each row of the log as the list's first cells show it.
SHOWN = {
    EIGHT_FIELDS: ("2026/12/12", "6時 30分 00秒", "20"),
    BEFORE_TORN: ("2026/12/13", "7時 00分 00秒", "25"),
    AFTER_TORN: ("2026/12/14", "7時 00分 00秒", "25"),
    CUT_SHORT: ("2026/12/14（途中）", "8時 10分 00秒", "12"),
}
QUESTIONS = {
    EIGHT_FIELDS: "2026/12/12 6時30分の運動（20回）を記録から削除しますか？",
    BEFORE_TORN: "2026/12/13 7時00分の運動（25回）を記録から削除しますか？",
    AFTER_TORN: "2026/12/14 7時00分の運動（25回）を記録から削除しますか？",
    CUT_SHORT: "2026/12/14 8時10分の運動（12回）を記録から削除しますか？",
}


def log_without(*lines):
    return b"".join(line for line in LOG_LINES if line not in lines)


def file_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


class Shown:
    """What the program shows above its window, as a screen reader hears
    of it: the popup menus (no child of the program's windows, only the
    source of the event that tells they are showing) and the questions'
    texts, every one asked, in order."""

    def __init__(self, test):
        self.test = test
        self.menus = []
        self.questions = []

    def __enter__(self):
        self.test.atspi.Registry.registerEventListener(self._heard, "object:state-changed:showing")
        return self

    def __exit__(self, *exc):
        self.test.atspi.Registry.deregisterEventListener(self._heard, "object:state-changed:showing")

    def _heard(self, event):
        try:
            if event.detail1 != 1:
                return
            role, name = event.source.getRoleName(), event.source.name
            if role == "popup menu":
                self.menus.append(event.source)
            elif role == "label" and name.endswith("削除しますか？"):
                self.questions.append(name)
        except Exception:  # it went away meanwhile
            pass

    def pump(self):
        context = self.test.glib.MainContext.default()
        while context.iteration(False):
            pass

    def items_of_the_next_menu(self, since):
        """The menu items of the first menu shown after `since` menus."""
        def items():
            self.pump()
            if len(self.menus) <= since:
                return None
            menu = self.menus[since]
            found = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
            return found if found and all(item.getRoleName() == "menu item" for item in found) else None
        return wait_for(items, what="the list's menu")

    def wait_questions(self, expected):
        """Every question asked so far is `expected`: the bus keeps the
        program's events in order, so none asked before the last is still
        to come."""
        def heard():
            self.pump()
            return self.questions == expected
        try:
            wait_for(heard, what="the questions asked")
        except AssertionError:
            self.test.assertEqual(self.questions, expected, "the questions asked")


class RecordDeleteTest(AccessibleDesktopTest):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        from gi.repository import GLib  # for the menus' events
        cls.glib = GLib

    def setUp(self):
        super().setUp()
        self.data_home = tempfile.mkdtemp(prefix="data-", dir=self.desktop.home)
        folder = os.path.join(self.data_home, "trelvo-counter")
        self.log = os.path.join(folder, "workouts.csv")
        self.deleted = os.path.join(folder, "workouts-deleted.csv")
        os.makedirs(folder, mode=0o700)
        self.shown = Shown(self).__enter__()
        self.addCleanup(self.shown.__exit__, None, None, None)

    def prepare_log(self):
        """The prepared log, and no workouts-deleted.csv."""
        with open(self.log, "wb") as f:
            f.write(b"".join(LOG_LINES))
        if os.path.exists(self.deleted):
            os.remove(self.deleted)

    def open_record_window(self):
        """The prepared log, and `--history` over it once its list shows the
        log's four workouts and the window has the keyboard. Returns the
        rows the list shows."""
        self.prepare_log()
        self.process = DesktopTest.start_counter(self, ["--history"], extra_env={"XDG_DATA_HOME": self.data_home})
        rows = wait_for(lambda: (rows := self.shown_rows()) and len(rows) == len(SHOWN) and rows, timeout=30,
                        what="the record window's list with the log's workouts")
        self.assertEqual([row[:3] for row in rows], [SHOWN[CUT_SHORT], SHOWN[AFTER_TORN], SHOWN[BEFORE_TORN],
                                                    SHOWN[EIGHT_FIELDS]], "newest first")
        self.wait_record_window_active()
        return rows

    # ---- the window as a screen reader reads it ---------------------------------

    def record_frame(self):
        return self.find(lambda n: n.getRoleName() == "frame" and n.name == TITLE)

    def wait_record_window_active(self):
        wait_for(lambda: (frame := self.record_frame()) and frame.getState().contains(self.atspi.STATE_ACTIVE),
                 timeout=20, what="the record window to be active")

    def list_cells(self):
        """The list's cells row by row, or None while it is being made anew."""
        try:
            tree = self.find(lambda n: n.getRoleName() == "tree" and n.name == LIST)
            if tree is None:
                return None
            children = [tree.getChildAtIndex(i) for i in range(tree.childCount)]
            columns = sum(1 for c in children if c.getRoleName() == "table column header")
            cells = [c for c in children if c.getRoleName() == "table cell"]
            return [cells[i:i + columns] for i in range(0, len(cells), columns)]
        except Exception:  # a row that went away meanwhile
            return None

    def shown_rows(self):
        rows = self.list_cells()
        try:
            return rows and [tuple(cell.name for cell in row) for row in rows]
        except Exception:
            return None

    def row_cells(self, line):
        return wait_for(lambda: next((row for row in self.list_cells() or []
                                      if tuple(c.name for c in row[:3]) == SHOWN[line]), None),
                        what=f"the row {SHOWN[line]} in the list")

    def question(self):
        """The question's box and its text, or None while none is shown."""
        box = self.find(lambda n: n.getRoleName() in ("alert", "dialog") and n.name == TITLE)
        text = box and self.find(lambda n: n.getRoleName() == "label" and n.name.endswith("削除しますか？"), box)
        return (box, text.name) if text else None

    def showing(self, node):
        try:
            return node.getState().contains(self.atspi.STATE_SHOWING)
        except Exception:  # gone
            return False

    def centre(self, node):
        extents = node.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    # ---- a person's hands ---------------------------------------------------------

    def select_row(self, line, hold, rest):
        """A held click on the row's count; the row is then the selected one."""
        x, y = self.centre(self.row_cells(line)[2])
        person_click(self.desktop, x, y, hold=hold, rest=rest)

        def selected():
            return [tuple(c.name for c in row[:3]) for row in self.list_cells() or []
                    if row[0].getState().contains(self.atspi.STATE_SELECTED)]
        try:
            wait_for(lambda: selected() == [SHOWN[line]], what=f"{SHOWN[line]} alone selected")
        except AssertionError:
            self.assertEqual(selected(), [SHOWN[line]], "the rows selected after the click")

    def open_row_menu(self, line):
        """A held right click on the row; returns the menu's items."""
        since = len(self.shown.menus)
        x, y = self.centre(self.row_cells(line)[2])
        person_click(self.desktop, x, y, hold=0.12, button=3)
        return self.shown.items_of_the_next_menu(since)

    def ask_to_delete(self, line, way):
        """Asks to delete the row `way`s: "menu" (held right click, held click
        on the item) or "Delete" (held click on the row, Delete held).
        Returns the question's text."""
        if way == "menu":
            items = self.open_row_menu(line)
            self.assertEqual([item.name for item in items], [DELETE_ITEM, PUT_BACK_ITEM])
            self.assertTrue(items[0].getState().contains(self.atspi.STATE_ENABLED))
            x, y = self.centre(items[0])
            person_click(self.desktop, x, y, hold=0.1, rest=0.05)
        else:
            self.select_row(line, hold=0.15, rest=0.6)
            person_key(self.desktop, "Delete", hold=0.1)
        return wait_for(self.question, what="the question")[1]

    def answer(self, how):
        """はい or いいえ by a held click on the button, or a held key, once
        the question has the keyboard."""
        box = wait_for(self.question, what="the question")[0]
        wait_for(lambda: box.getState().contains(self.atspi.STATE_ACTIVE), what="the question to be active")
        if how in ("はい", "いいえ"):
            button = wait_for(lambda: self.find(lambda n: n.getRoleName() == "push button" and n.name == how, box),
                              what=f"the question's {how} button")
            x, y = self.centre(button)
            person_click(self.desktop, x, y, hold=0.1)
        else:
            person_key(self.desktop, how, hold=0.1)
        wait_for(lambda: self.question() is None, what="the question to close")
        self.wait_record_window_active()

    def put_back_button(self):
        frame = self.record_frame()
        return frame and self.find(lambda n: n.getRoleName() == "push button" and n.name == PUT_BACK_BUTTON, frame)

    def enabled(self, node):
        state = node.getState()
        return state.contains(self.atspi.STATE_ENABLED) and state.contains(self.atspi.STATE_SENSITIVE)

    def put_back(self, way="ctrl+z"):
        """Puts the deleted row back `way`: "ctrl+z" or "alt+u" held, a held
        click on the 元に戻す "button", or on the list "menu"'s item."""
        self.wait_record_window_active()
        if way == "button":
            button = wait_for(lambda: (b := self.put_back_button()) and self.enabled(b) and b,
                              what="the 元に戻す button, pressable")
            x, y = self.centre(button)
            person_click(self.desktop, x, y, hold=0.12)
        elif way == "menu":
            line = next(line for line in SHOWN if line in (file_bytes(self.log) or b""))
            items = self.open_row_menu(line)
            self.assertEqual([item.name for item in items], [DELETE_ITEM, PUT_BACK_ITEM])
            self.assertTrue(self.enabled(items[1]), "元に戻す(U) can be chosen")
            x, y = self.centre(items[1])
            person_click(self.desktop, x, y, hold=0.1, rest=0.05)
        else:
            person_key(self.desktop, way, hold=0.12)

    # ---- the files ------------------------------------------------------------------

    def wait_bytes(self, path, expected, what):
        try:
            wait_for(lambda: file_bytes(path) == expected, what=what)
        except AssertionError:
            self.assertEqual(file_bytes(path), expected, what)

    def wait_rows(self, expected, what):
        try:
            wait_for(lambda: self.shown_rows() == expected, what=what)
        except AssertionError:
            self.assertEqual(self.shown_rows(), expected, what)

    def delete_and_check(self, line, way, answer, shown_before):
        """Deletes the row and checks the log lost it alone, byte for byte,
        workouts-deleted.csv kept it, and the list no longer shows it."""
        self.assertEqual(self.ask_to_delete(line, way), QUESTIONS[line])
        self.answer(answer)
        self.wait_bytes(self.log, log_without(line), "the log without the row, every other byte kept")
        self.assertEqual(file_bytes(self.deleted), MARK + HEADER_LINE + line, "workouts-deleted.csv keeps the row")
        self.wait_rows([row for row in shown_before if row[:3] != SHOWN[line]], "the list without the row")

    # ---- the tests ----------------------------------------------------------------

    # The row, the way it is deleted, how the question is answered and how
    # the row is put back.
    DELETES = [
        (AFTER_TORN, "menu", "はい", "ctrl+z"),
        (EIGHT_FIELDS, "Delete", "Return", "button"),
        (BEFORE_TORN, "Delete", "はい", "menu"),
        (CUT_SHORT, "Delete", "はい", "alt+u"),
        (CUT_SHORT, "menu", "Return", "button"),
    ]

    def test_a_deleted_workout_leaves_the_log_and_is_put_back(self):
        for line, way, answer, put_back in self.DELETES:
            with self.row(row=SHOWN[line], way=way, answer=answer, put_back=put_back):
                shown = self.open_record_window()
                button = wait_for(self.put_back_button, what="the 元に戻す button")
                self.assertFalse(self.enabled(button), "元に戻す is greyed before a delete")
                self.delete_and_check(line, way, answer, shown)
                self.put_back(put_back)
                self.wait_bytes(self.log, b"".join(LOG_LINES), "the log back as it was, byte for byte")
                self.wait_rows(shown, "the list with the row again")
                self.assertEqual(file_bytes(self.deleted), MARK + HEADER_LINE,
                                 "the row back in the log has left workouts-deleted.csv")
                wait_for(lambda: not self.enabled(self.put_back_button()), what="元に戻す greyed again")

    def test_a_question_answered_no_changes_nothing(self):
        """いいえ and Esc leave the log and workouts-deleted.csv alone; the
        delete answered はい afterwards takes its own row only (had a
        refused one been carried out, the log would lack two), and Ctrl+Z
        puts that one back, the log whole again."""
        shown = self.open_record_window()
        for way, answer in (("menu", "いいえ"), ("Delete", "Escape")):
            self.assertEqual(self.ask_to_delete(AFTER_TORN, way), QUESTIONS[AFTER_TORN])
            self.answer(answer)
            self.assertEqual(file_bytes(self.log), b"".join(LOG_LINES))
            self.assertIsNone(file_bytes(self.deleted))
        self.delete_and_check(BEFORE_TORN, "Delete", "はい", shown)
        self.put_back()
        self.wait_bytes(self.log, b"".join(LOG_LINES), "the log back as it was, byte for byte")
        self.wait_rows(shown, "the list with the row again")
        self.shown.wait_questions([QUESTIONS[AFTER_TORN]] * 2 + [QUESTIONS[BEFORE_TORN]])


if __name__ == "__main__":
    unittest.main(verbosity=2)
