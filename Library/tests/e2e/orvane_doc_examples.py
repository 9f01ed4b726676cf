#!/usr/bin/env python3
"""The worked examples of a program's documentation pages, run as a reader
pastes them: each `sh` block of a page that drives the unit through the
end-to-end driver (it imports orvane_unit) and is followed, before any other
block, by a `text` block of what it prints. For each one the built program
starts as ./run.sh starts it (simulated, a fresh root seeded), off screen,
in a network namespace of its own; the block runs in sh from the top of the
tree, and what it prints must be the page's text block, line by line. A page
without an example fails: a check that finds none would check nothing.

    orvane_doc_examples.py <program> <binary> <page.md>...

Exits 77 (skipped) without unshare, ip or PyCryptodome."""
import collections
import difflib
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvane_unit import DROMIL, KEVARU, PAZZIK, YARLO, Failure, Program, isolate  # noqa: E402

DESCRIPTORS = {d.name: d for d in (KEVARU, DROMIL, PAZZIK, YARLO)}
TOP = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
# The longest example (a charger's ground-fault ramp) takes about 40 s.
EXAMPLE_SECONDS = 240

Block = collections.namedtuple("Block", "language line text")
Example = collections.namedtuple("Example", "line script printed")


def blocks(text):
    """The fenced blocks of a page: language, the line of the opening fence
    (from 1) and the text between the fences."""
    found, inside, language, line, body = [], False, "", 0, []
    for number, row in enumerate(text.splitlines(), 1):
        if row.startswith("```"):
            if inside:
                found.append(Block(language, line, "".join(kept + "\n" for kept in body)))
                inside = False
            else:
                inside, language, line, body = True, row[3:].strip(), number, []
        elif inside:
            body.append(row)
    return found


def examples(text):
    """The page's examples: an `sh` block that imports the driver, and the
    `text` block right after it."""
    found = []
    fenced = blocks(text)
    for block, after in zip(fenced, fenced[1:]):
        if block.language == "sh" and "orvane_unit" in block.text and after.language == "text":
            found.append(Example(block.line, block.text, after.text))
    return found


def differences(printed, wanted):
    """The lines of a diff of what the example printed against the page's
    text (trailing blanks aside), or none when they agree."""
    got = [line.rstrip() for line in printed.splitlines()]
    expected = [line.rstrip() for line in wanted.splitlines()]
    if got == expected:
        return []
    return list(difflib.unified_diff(expected, got, "the page", "the program", lineterm=""))


def run_example(descriptor, binary, work, page, example, index):
    """Whether the example printed what its page says, on a program of its own."""
    where = "%s:%d" % (os.path.relpath(page, TOP), example.line)
    program = Program.start(descriptor, binary, work, "example-%d" % index)
    try:
        done = subprocess.run(["sh", "-c", example.script], cwd=TOP, capture_output=True, text=True,
                              timeout=EXAMPLE_SECONDS)
    except subprocess.TimeoutExpired:
        program.report()
        print("FAIL: %s ran longer than %d s" % (where, EXAMPLE_SECONDS))
        return False
    finally:
        program.stop()
    lines = differences(done.stdout, example.printed)
    if done.returncode == 0 and not lines:
        print("ok: %s prints what its page says" % where, flush=True)
        return True
    print("FAIL: %s exited with %d%s" % (where, done.returncode, ", printing otherwise than its page:" if lines else ""))
    print("\n".join(lines))
    if done.stderr:
        print("--- its errors\n" + done.stderr.rstrip())
    program.report()
    return False


def run(descriptor, binary, pages, work):
    passed, failed = 0, 0
    for page in pages:
        with open(page, encoding="utf-8") as f:
            found = examples(f.read())
        if not found:
            print("FAIL: %s has no worked example (an sh block of the driver and a text block of what it prints)"
                  % os.path.relpath(page, TOP))
            failed += 1
        for example in found:
            try:
                ok = run_example(descriptor, binary, work, page, example, passed + failed)
            except Failure as failure:
                print("FAIL: %s:%d: %s" % (os.path.relpath(page, TOP), example.line, failure))
                ok = False
            passed, failed = passed + ok, failed + (not ok)
    print("%d example(s) as their pages say, %d not" % (passed, failed))
    return 1 if failed else 0


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in DESCRIPTORS:
        print(__doc__)
        return 2
    isolate()
    with tempfile.TemporaryDirectory() as work:
        return run(DESCRIPTORS[sys.argv[1]], os.path.abspath(sys.argv[2]), [os.path.abspath(p) for p in sys.argv[3:]],
                   work)


if __name__ == "__main__":
    sys.exit(main())
