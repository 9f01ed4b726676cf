#!/usr/bin/env python3
"""The simulated console seen from outside: the built program on its
simulated bench, off screen, an independent client on its JSON port, and
the log and files it leaves under its root; an identification asked over
JSON leaves no style-sheet warning in the log.

    yarlo_sim_bench.py <Yarlo binary>

Exits 77 (skipped) without unshare, ip or PyCryptodome."""
import datetime
import json
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
from orvane_unit import (SKIP, YARLO, Failure, Picture, Program, Unit, check, isolate, title_reads,  # noqa: E402
                         wait_for, write_scenario)

# Each frequency-domain result is one block of four cycles of the line.
CYCLES_PER_RESULT = 4
LIVE = "LIVE MEASUREMENTS"


def start(binary, work, name, scenario):
    path = os.path.join(work, name + ".json")
    write_scenario(path, scenario)
    return Program.start(YARLO, binary, work, name, scenario=path)


def results_per_second(unit, seconds):
    """Status broadcasts a second: the console stamps and broadcasts its
    status once for every result (nothing else asks for one while this
    client only reads). Timed by the unit's own stamps; a broadcast that
    this client's polling misses makes the figure a little low, never high,
    so a busy host is met by taking the best of a few windows."""
    stamps = set()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        stamps.add(unit.status()["currentDateTime"])
        time.sleep(0.005)
    check(len(stamps) > 10, "results keep coming (%d seen)" % len(stamps))
    times = sorted(datetime.datetime.fromisoformat(stamp).timestamp() for stamp in stamps)
    return (len(times) - 1) / (times[-1] - times[0])


class Checks:
    """Runs each named check on its own, so that one failure does not hide
    the others."""

    def __init__(self):
        self.passed, self.failed = [], []

    def run(self, name, function, *arguments):
        try:
            function(*arguments)
            self.passed.append(name)
        except Failure as failure:
            print("FAIL: %s: %s" % (name, failure), flush=True)
            self.failed.append(name)


def fifty_hertz_line(binary, work, checks):
    # The model with both boards, which leave the factory with 1.0.0r.
    program = start(binary, work, "line50", {"frequency": 50, "model": "Boralt-A1X"})
    try:
        unit = Unit()
        wait_for(lambda: unit.status()["boraltLive"]["rmsRef"] > 4, "the reference current", 30)
        rate = max(results_per_second(unit, 4) for _ in range(3))
        fd = unit.ask({"command": "elevated", "type": "getFdResults"})["fdResults"]["chanInst"][0]
        td = unit.ask({"command": "elevated", "type": "getTdResults"})["tdResults"]["chanInst"][0]
        wait_for(lambda: 'Current App: "ActiveBurden-MA"' in program.output(), "the burden board's update", 30)
        unit.close()
    finally:
        program.stop()
    log = program.output()

    def sample_rate():
        block = len(fd["dataPoints"])
        samples = rate * block
        check(block == 256 * CYCLES_PER_RESULT, "a result is one block of %d samples" % block)
        print("results: %.2f/s, samples: %.0f/s" % (rate, samples), flush=True)
        check(abs(rate - 12.5) < 1, "12.5 results a second on a 50 Hz line (%.2f)" % rate)
        check(abs(samples - 12800) < 12800 * 0.08, "12800 samples a second on a 50 Hz line (%.0f)" % samples)
        check(abs(1 / td["seconds"] - 50) < 0.1, "the console measures a 50 Hz cycle (%.4f s)" % td["seconds"])
        check("Converters clocked for" not in log, "the converters are clocked for the bench's line")

    def no_spurious_fault():
        # The first results of a start come before the converters carry the
        # bench: they are no measurement and raise no fault.
        check("High distortion" not in log, "no distortion fault on a bench without harmonics")

    def recorded_commands():
        calls_path = os.path.join(program.root, "sim", "commands.jsonl")
        check(os.path.exists(calls_path), "the recorded commands are in sim/commands.jsonl")
        with open(calls_path) as f:
            calls = [json.loads(line) for line in f if line.strip()]
        programs = {call["program"] for call in calls}
        check("xmodmap" in programs and "uname" in programs,
              "start-up commands recorded: " + ", ".join(sorted(programs)))

    def firmware():
        for board in ("ActiveComp", "ActiveBurden"):
            check("Updating %s from Bootloader: 1.0.0r Main App: 1.0.0r to 1.0.1r" % board in log,
                  board + " updated from 1.0.0r to 1.0.1r in the log")

    checks.run("50 Hz line", sample_rate)
    checks.run("start-up faults", no_spurious_fault)
    checks.run("recorded commands", recorded_commands)
    checks.run("board update", firmware)


def identified(unit):
    """Asks the console to show itself and returns once it has: its veil
    hides the page title, then the title reads again."""
    def title_shown():
        return title_reads(Picture(unit.capture("the measure page")), YARLO.title_band, LIVE)[0]
    wait_for(title_shown, "the measure page's title", 30)
    check(unit.ask({"command": "misc", "type": "identify"})["errorCode"] == 0, "\"misc\" \"identify\" answered")
    wait_for(lambda: not title_shown(), "the identification's veil", 10)
    wait_for(title_shown, "the end of the identification", 30)


def identify(binary, work, checks):
    program = start(binary, work, "identify", {})
    try:
        unit = Unit()
        identified(unit)
        unit.close()
    finally:
        program.stop()

    def no_sheet_warning():
        warnings = [line for line in program.output().splitlines() if "QCss" in line or "stylesheet" in line]
        check(not warnings, "no style-sheet warning in the log after an identification (%d: %s)"
              % (len(warnings), warnings[:1]))

    checks.run("identify", no_sheet_warning)


def reversed_tut(binary, work, checks):
    program = start(binary, work, "reversed", {"phaseMinutes": 10800})
    try:
        unit = Unit()
        status = wait_for(lambda: (lambda s: s if s["userInputState"] == "measureErrorMsg" else None)(unit.status()),
                          "a measurement fault", 30)
        unit.close()
    finally:
        program.stop()

    def fault():
        error = status["boraltLive"]["rmsErrChan"]
        print("fault: %s, error channel %.3f A" % (status["userInputStateMsg"], error), flush=True)
        # TUT minus reference: 9.995 A against the 2 A limit, read through a
        # saturated converter.
        check(error > 2, "the error channel reads above its 2 A limit (%.3f A)" % error)
        check(status["userInputStateMsg"] == "Error channel is too high!", "the fault of the first row that applies")

    checks.run("reversed TUT", fault)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    isolate()
    binary = os.path.abspath(sys.argv[1])
    checks = Checks()
    with tempfile.TemporaryDirectory() as work:
        for run in (fifty_hertz_line, reversed_tut, identify):
            try:
                run(binary, work, checks)
            except Failure as failure:
                print("FAIL: %s: %s" % (run.__name__, failure), flush=True)
                checks.failed.append(run.__name__)
        if checks.failed:
            for name in ("line50", "reversed", "identify"):
                log = os.path.join(work, name + ".log")
                if os.path.exists(log):
                    print("--- %s.log (last lines)" % name)
                    with open(log, errors="replace") as f:
                        print("".join(f.readlines()[-30:]))
    print("%d passed, %d failed" % (len(checks.passed), len(checks.failed)), flush=True)
    return 1 if checks.failed else 0


if __name__ == "__main__":
    code = main()
    sys.exit(code if code != SKIP else SKIP)
