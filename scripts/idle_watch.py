#!/usr/bin/env python3
"""One program of the family idle on its simulated instrument, on an Xvfb
screen and in a network namespace of its own, watched for MINUTES: every
message box it raises (a status whose input state is an error message) and
every log line of a device fault is counted and shown. Exits 1 when there
was any. Run it beside a load (scripts/idle-under-load.sh does) to show a
busy PC is not a device fault.
    scripts/idle_watch.py PROGRAM MINUTES [BUILD_DIR]"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402

DESCRIPTORS = {d.name: d for d in (unit.KEVARU, unit.DROMIL, unit.PAZZIK, unit.YARLO)}
# What a device fault logs in any program of the family.
FAULT_TEXTS = ("Critical internal", "deviceError", "Internal Communication error", "Wait for STX timeout",
               "was disconnected", "Failed to detect", "Missing WFG Feedback", "open circuit", "short on",
               "CAN communications error", "wrong state", "ME_ENGINE - CNT error", "ME_ENGINE - Chan error")


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in DESCRIPTORS:
        print(__doc__, file=sys.stderr)
        return 2
    descriptor, minutes = DESCRIPTORS[sys.argv[1]], float(sys.argv[2])
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    build = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else os.path.join(top, "build"))
    unit.isolate(script=os.path.abspath(__file__))
    binary = os.path.join(build, descriptor.name, descriptor.name)
    with tempfile.TemporaryDirectory(prefix="idle-" + descriptor.name + "-") as work:
        display = unit.Display(work, size=descriptor.screen)
        program = None
        try:
            program = unit.Program.start(descriptor, binary, work, display=display)
            client = unit.Unit()
            boxes, last, polls = [], None, 0
            end = time.monotonic() + 60 * minutes
            while time.monotonic() < end and program.running():
                status = client.ask({"command": "get", "type": "systemStatus"})["systemStatus"]
                polls += 1
                state = (status.get("userInputState"), status.get("userInputStateMsg", ""))
                if state[0] == "errorMsg" and state != last:
                    boxes.append(state[1])
                    print("%s: box after %.0f s: %s" % (descriptor.name, time.monotonic() - end + 60 * minutes,
                                                        state[1]), flush=True)
                last = state
                time.sleep(0.5)
            running = program.running()
        finally:
            if program:
                program.stop()
            display.stop()
        faults = [line for line in program.output().splitlines() if any(t in line for t in FAULT_TEXTS)]
        print("%s: %g min idle, %d polls, %s, %d box(es), %d device-fault log line(s)"
              % (descriptor.name, minutes, polls, "ran throughout" if running else "ENDED EARLY", len(boxes),
                 len(faults)), flush=True)
        for line in faults[:20]:
            print("  " + line.strip())
        return 0 if running and not boxes and not faults else 1


if __name__ == "__main__":
    sys.exit(main())
