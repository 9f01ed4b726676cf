#!/usr/bin/env python3
"""The console on a bench with no current in the TUT ({"secondary": 0}),
seen from outside: an independent client reads a status whose ratio and
accuracy class are not numbers, and the measure page, grabbed over JSON,
shows a dash in those two boxes rather than the end of their range
(100.0000000 and 10000.0000), while the phase box beside them shows digits.

    yarlo_no_current.py <Yarlo> <out folder>

Runs in a network namespace of its own on an 800x480 Xvfb screen; exits 77
(skipped) with the reason where a tool is missing."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402

FIREBRICK = (178, 34, 34)


def figure(value):
    """A number of the status JSON: non-finite ones travel as text."""
    return float(value) if isinstance(value, str) else value


def header_boxes(rows):
    """(left, right, bottom) of each firebrick column header of the measure
    page, left to right: the longest runs of firebrick on one row."""
    best = []
    for y, row in enumerate(rows):
        runs, start = [], None
        for x, pixel in enumerate(row + [None]):
            if pixel == FIREBRICK and start is None:
                start = x
            elif pixel != FIREBRICK and start is not None:
                if x - start > 100:
                    runs.append((start, x - 1))
                start = None
        if len(runs) == 3:
            bottom = y
            while bottom + 1 < len(rows) and rows[bottom + 1][runs[0][0] + 5] == FIREBRICK:
                bottom += 1
            return [(left, right, bottom) for left, right in runs]
        best = best or runs
    raise unit.Failure("no row of three column headers on the measure page (found %s)" % best)


def ink(rows, left, right, top, height):
    """Bounding box (x0, y0, x1, y1) of the dark pixels in a value box under
    a header, inside its frame; None when there are none."""
    points = [(x, y) for y in range(top, min(top + height, len(rows)))
              for x in range(left + 8, right - 8) if sum(rows[y][x]) < 250]
    if not points:
        return None
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def run(binary, out, work):
    scenario = os.path.join(work, "scenario.json")
    unit.write_scenario(scenario, {"secondary": 0})
    display = unit.Display(work, size=unit.YARLO.screen)
    program = unit.Program.start(unit.YARLO, binary, work, scenario=scenario, display=display)
    try:
        client = unit.Unit()
        # Before the first result the record holds zeros, a finite ratio.
        b = unit.wait_for(lambda: (lambda b: b if not math.isfinite(figure(b["rcfComputed"])) else None)(
            client.status()["boraltAvg"]), "a status without a ratio")
        unit.check(not math.isfinite(figure(b["accClassComputed"])),
                   "with no current the status has no ratio and no accuracy class (%s, %s)"
                   % (b["rcfComputed"], b["accClassComputed"]))

        picture = os.path.join(out, "measure-no-current.png")

        def measure_page():
            client.screenshot(picture)
            rows = unit.read_png(picture)[2]
            try:
                return rows, header_boxes(rows)
            except unit.Failure:
                return None  # still the splash screen
        rows, headers = unit.wait_for(measure_page, "the measure page", 30, 0.5)
        # Compared once it shows the page (the pictures before are the splash).
        unit.references_of(unit.YARLO).compare_file(picture)
        boxes = [ink(rows, left, right, bottom + 6, 40) for left, right, bottom in headers]
        print("ink of the RCF, phase and class boxes:", boxes, flush=True)
        rcf, phase, acc = boxes
        unit.check(phase is not None and phase[2] - phase[0] > 40, "the phase box shows digits")
        for name, box in (("RCF", rcf), ("ACC. CLASS", acc)):
            unit.check(box is not None and box[2] - box[0] < 20 and box[3] - box[1] < 6,
                       "the %s box shows a dash (ink %s)" % (name, box))
    finally:
        program.stop()
        display.stop()


if __name__ == "__main__":
    sys.exit(unit.main_in_own_network(__file__, __doc__, run))
