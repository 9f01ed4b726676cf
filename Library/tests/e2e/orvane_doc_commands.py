#!/usr/bin/env python3
"""A program's documentation page against the JSON commands it answers: the
built program off screen on its simulated unit, asked every command and
type that its client's sources spell (and every one its page lists), each
followed by a request it always answers. A type refused as unknown (304
"Unknown type" or "Unknown mode", also when the program wires nothing to
it) is not answered; every other reply, or none before the next one's, is
(a type whose fields are checked before its receiver counts as answered).
A prompt's answer is also tried under its name plus "Reply"; a name may
begin with a digit ("1ARefMode"). The page's table under "JSON commands"
(command, type or mode, ...) must list exactly the answered ones: each one
missing or too many is named, and so is a second column whose heading does
not name the key a listed command takes ("mode" for "run", else "type").

    orvane_doc_commands.py <program> <binary> <page.md> <client source>...

Runs in a network namespace of its own; exits 77 (skipped) without unshare,
ip or PyCryptodome."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvane_unit import DROMIL, KEVARU, PAZZIK, YARLO, Failure, Program, Unit, isolate  # noqa: E402

DESCRIPTORS = {d.name: d for d in (KEVARU, DROMIL, PAZZIK, YARLO)}
UNKNOWN_COMMAND = 303
UNKNOWN_TYPE = 304
# The families and the key that picks an operation in each.
SELECTORS = {"run": "mode", "waitState": "type", "get": "type", "set": "type", "misc": "type",
             "database": "type", "elevated": "type"}
NO_SUCH = "zzNoSuchSelector"
SENTINEL = {"command": "get", "type": "softwareName"}


def table_lines(path, heading="JSON commands"):
    """The cells of each line of the first table under the heading, its
    heading and separator lines first."""
    rows, inside = [], False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#"):
                if rows:
                    break
                inside = line.lstrip("#").strip() == heading
            elif inside and line.startswith("|"):
                rows.append([c.strip() for c in line.strip().strip("|").split("|")])
            elif rows:
                break
    return rows


def page_table(path, heading="JSON commands"):
    """(commands, types) of each row of the first table under the heading:
    the `code` names of its first two cells."""
    return [tuple(re.findall(r"`([^`]+)`", cell) for cell in cells[:2]) for cells in table_lines(path, heading)[2:]]


def heading_differences(heading, rows, page):
    """The second column's heading must name the key each listed command
    picks its operation by."""
    named = set(re.findall(r"[A-Za-z]+", heading[1] if len(heading) > 1 else ""))
    lines = []
    for command in sorted({c for commands, types in rows if types for c in commands}):
        key = SELECTORS.get(command, "type")
        if key not in named:
            lines.append('%s heads its second column "%s", where "%s" takes "%s"'
                         % (page, heading[1] if len(heading) > 1 else "", command, key))
    return lines


def literals(sources):
    """The names the sources spell in quotes: letters and digits, with at
    least one letter (a mode such as "1ARefMode" begins with a digit)."""
    words = set()
    for source in sources:
        with open(source, encoding="utf-8") as f:
            words.update(re.findall(r'"([A-Za-z0-9]*[A-Za-z][A-Za-z0-9]*)"', f.read()))
    return words


class Prober:
    def __init__(self, unit):
        self.unit = unit

    def reply(self, request):
        """The probe's reply when it came before the sentinel's, else None."""
        probe = self.unit.send(request)
        sentinel = self.unit.send(SENTINEL)
        while True:
            frame = self.unit.next_frame()
            if frame.get("uuid") == probe:
                self.unit.receive(sentinel)
                return frame
            if frame.get("uuid") == sentinel:
                return None

    def answers(self, request):
        frame = self.reply(request)
        return frame is None or frame.get("errorCode") not in (UNKNOWN_COMMAND, UNKNOWN_TYPE)

    def is_command(self, word):
        frame = self.reply({"command": word, "type": NO_SUCH, "mode": NO_SUCH, "table": "none"})
        return frame is None or frame.get("errorCode") != UNKNOWN_COMMAND

    def types(self, command, words):
        selector = SELECTORS.get(command, "type")
        request = {"command": command, "table": "none"}
        if self.answers(dict(request, **{selector: NO_SUCH})):
            return set()  # a command without selector
        found = set()
        for word in sorted(words):
            if self.answers(dict(request, **{selector: word})):
                found.add(word)
        return found


def differences(answered, rows, page):
    lines = []
    documented = {}
    for commands, types in rows:
        if not commands:
            continue
        for command in commands:
            documented.setdefault(command, set()).update(types)
    for command in sorted(answered):
        if command not in documented:
            lines += ['"%s" "%s" has no row in %s' % (command, t, page) for t in sorted(answered[command])]
            if not answered[command]:
                lines.append('command "%s" has no row in %s' % (command, page))
            continue
        for t in sorted(answered[command] - documented[command]):
            lines.append('"%s" "%s" has no row in %s' % (command, t, page))
        for t in sorted(documented[command] - answered[command]):
            lines.append('%s lists "%s" "%s", which the program does not answer' % (page, command, t))
    for command in sorted(set(documented) - set(answered)):
        lines.append('%s lists command "%s", which the program does not answer' % (page, command))
    return lines


def run(descriptor, binary, page, sources, work):
    rows = page_table(page)
    if not rows:
        print("%s has no table under \"JSON commands\"" % page)
        return 1
    words = literals(sources)
    # A prompt's answer is also taken under its name plus "Reply".
    words |= {w + "Reply" for w in words}
    for commands, types in rows:
        words.update(commands)
        words.update(types)
    program = Program.start(descriptor, binary, work)
    try:
        unit = Unit(port=descriptor.port)
        prober = Prober(unit)
        commands = sorted(w for w in words if w not in ("handshake", "elevateAccess") and prober.is_command(w))
        answered = {c: prober.types(c, words) for c in commands}
        # Its types reset the elevation: asked last, and known from its own two.
        answered["handshake"] = set()
        answered["elevateAccess"] = {t for t in ("start", "response")
                                     if prober.answers({"command": "elevateAccess", "type": t})}
        name = os.path.relpath(page, os.path.dirname(os.path.dirname(page)))
        lines = heading_differences(table_lines(page)[0], rows, name) + differences(answered, rows, name)
    except Failure as failure:
        program.report()
        print("FAILED:", failure)
        return 1
    finally:
        program.stop()
    total = sum(max(1, len(t)) for t in answered.values())
    if lines:
        print("\n".join(lines))
        print("%d difference(s) between %s and the %d commands and types %s answers"
              % (len(lines), page, total, descriptor.name))
        return 1
    print("%s lists the %d commands and types %s answers" % (page, total, descriptor.name))
    return 0


def main():
    if len(sys.argv) < 5 or sys.argv[1] not in DESCRIPTORS:
        print(__doc__)
        return 2
    isolate()
    with tempfile.TemporaryDirectory() as work:
        return run(DESCRIPTORS[sys.argv[1]], os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]),
                   sys.argv[4:], work)


if __name__ == "__main__":
    sys.exit(main())
