#!/usr/bin/env python3
"""The check of a page's JSON commands, without a program: how it reads the
page's table, which replies count as answered, and what it names when the
page and the program differ."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orvane_doc_commands as doc  # noqa: E402

PAGE = """# A program

## JSON commands

| command | type | what it does |
|---|---|---|
| `handshake` | — | The digest. |
| `get` | `systemStatus` | The status. |
| `elevated`, `elevatedCommand` | `takeScreenShot` | The screen. |
| `waitState` | `bool`, `boolReply` | A yes or no. |

## Benchmarks

| command | type |
|---|---|
| `get` | `notACommandRow` |
"""


class ScriptedUnit:
    """Answers each request at once with the reply its selector is scripted
    for (None: no reply), and the sentinel after it."""

    def __init__(self, replies):
        self.replies, self.frames, self.count = replies, [], 0

    def send(self, request):
        self.count += 1
        uuid = str(self.count)
        if request == doc.SENTINEL:
            self.frames.append({"uuid": uuid, "errorCode": 0})
        else:
            selector = request.get("type") if request.get("command") != "run" else request.get("mode")
            code = self.replies.get((request["command"], selector), doc.UNKNOWN_TYPE)
            if code is not None:
                self.frames.append({"uuid": uuid, "errorCode": code})
        return uuid

    def next_frame(self):
        return self.frames.pop(0)

    def receive(self, wanted):
        while True:
            frame = self.next_frame()
            if frame["uuid"] == wanted:
                return frame


class PageTable(unittest.TestCase):
    def test_rows_of_the_section_only(self):
        with tempfile.NamedTemporaryFile("w", suffix=".md", delete=False) as f:
            f.write(PAGE)
        try:
            rows = doc.page_table(f.name)
        finally:
            os.unlink(f.name)
        self.assertEqual(rows, [(["handshake"], []), (["get"], ["systemStatus"]),
                                (["elevated", "elevatedCommand"], ["takeScreenShot"]),
                                (["waitState"], ["bool", "boolReply"])])


class Names(unittest.TestCase):
    def test_names_in_the_sources(self):
        source = 'modes = {"normalMode", "1ARefMode", "12", "a-b", ""}; key = QStringLiteral("mode");\n'
        with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
            f.write(source)
        try:
            words = doc.literals([f.name])
        finally:
            os.unlink(f.name)
        self.assertEqual(words, {"normalMode", "1ARefMode", "mode"})

    def test_second_column_names_the_key(self):
        run = [(["run"], ["idle"]), (["get"], ["systemStatus"]), (["handshake"], [])]
        cases = [
            ("type and mode", ["command", "type, or mode for run", "what it does"], run, []),
            ("type alone", ["command", "type", "what it does"], run,
             ['page.md heads its second column "type", where "run" takes "mode"']),
            ("no run row", ["command", "type", "what it does"], run[1:], []),
            ("mode alone", ["command", "mode", "what it does"], run[:2],
             ['page.md heads its second column "mode", where "get" takes "type"']),
        ]
        for name, heading, rows, lines in cases:
            with self.subTest(name):
                self.assertEqual(doc.heading_differences(heading, rows, "page.md"), lines)


class Answered(unittest.TestCase):
    def test_replies(self):
        cases = [
            ("a reply", {("get", "systemStatus"): 0}, ("get", "systemStatus"), True),
            ("a field refused", {("set", "dateTime"): 305}, ("set", "dateTime"), True),
            ("a reply to come later", {("elevated", "getStatus"): None}, ("elevated", "getStatus"), True),
            ("unknown type", {}, ("get", "nothing"), False),
            ("unknown mode", {("run", "nothing"): doc.UNKNOWN_TYPE}, ("run", "nothing"), False),
        ]
        for name, replies, (command, selector), answered in cases:
            with self.subTest(name):
                prober = doc.Prober(ScriptedUnit(replies))
                key = doc.SELECTORS.get(command, "type")
                self.assertEqual(prober.answers({"command": command, key: selector}), answered)

    def test_types_of_a_family_and_of_a_command_without_them(self):
        replies = {("get", "systemStatus"): 0, ("get", "softwareName"): 0}
        prober = doc.Prober(ScriptedUnit(replies))
        self.assertEqual(prober.types("get", {"systemStatus", "beep", "softwareName"}), {"systemStatus", "softwareName"})
        # A command that answers any selector has none.
        prober = doc.Prober(ScriptedUnit({("waveforms", doc.NO_SUCH): 305}))
        self.assertEqual(prober.types("waveforms", {"read"}), set())


class Differences(unittest.TestCase):
    ROWS = [(["get"], ["systemStatus"]), (["elevated", "elevatedCommand"], ["takeScreenShot"]), (["handshake"], [])]

    def test_cases(self):
        both = {"takeScreenShot"}
        cases = [
            ("the page is right", {"get": {"systemStatus"}, "elevated": both, "elevatedCommand": both,
                                   "handshake": set()}, []),
            ("a type without its row", {"get": {"systemStatus", "metrology"}, "elevated": both,
                                        "elevatedCommand": both, "handshake": set()},
             ['"get" "metrology" has no row in page.md']),
            ("a row the program refuses", {"get": set(), "elevated": both, "elevatedCommand": both,
                                           "handshake": set()},
             ['page.md lists "get" "systemStatus", which the program does not answer']),
            ("a command without its row", {"get": {"systemStatus"}, "elevated": both, "elevatedCommand": both,
                                           "handshake": set(), "misc": {"beep"}},
             ['"misc" "beep" has no row in page.md']),
            ("an alias gone", {"get": {"systemStatus"}, "elevated": both, "handshake": set()},
             ['page.md lists command "elevatedCommand", which the program does not answer']),
        ]
        for name, answered, lines in cases:
            with self.subTest(name):
                self.assertEqual(doc.differences(answered, self.ROWS, "page.md"), lines)


if __name__ == "__main__":
    unittest.main()
