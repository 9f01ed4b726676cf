#!/usr/bin/env python3
"""A frame of the companion core lost in the middle of a charger test, on the
running program (--simulate), driven by an independent JSON client: once the
test is under way the scenario file switches the fault "sequenceGap" on (the
engine logs "ME_ENGINE - CNT error:"). The run goes on to its end but
carries "Invalid: samples lost", as the running test's state at once and as
its result, never PASS or FAIL; saved, its rows (read by the sqlite3 shell)
hold that error and no verdict. The fault gone, the same program grades the
next run.

- On a CCS1 AC charger: the full-load test, then the next one graded PASS
  at the meter's default +0.50 %; the ground-fault test, the diode test and
  the man-in-the-middle test through the passive cable.
- On a CCS1 DC, a Tesla AC and a CHAdeMO charger: the full-load test.

    dromil_samples_gap.py <Dromil binary> [step ...]

Runs in a network namespace of its own; exits 77 (skipped) without unshare,
ip, sqlite3 or PyCryptodome."""
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
from dromil_charger_types import (DEFAULT_METER_ERROR, TYPES, check_graded, five_kwh_digits,  # noqa: E402
                                  full_load, ground_fault, select_stored)
from dromil_json_commands import charger_display, run_steps, start_until_popup  # noqa: E402
from dromil_mitm_types import VEHICLE, mitm_sequence  # noqa: E402
from dromil_sequence_prompts import sqlite  # noqa: E402
from orvane_unit import DROMIL, Failure, Program, Unit, check, isolate, wait_for, write_scenario  # noqa: E402

LOST = "Invalid: samples lost"
GAP = ["sequenceGap"]
# A reload keeps what the file leaves out: the fault is switched off by name.
NO_FAULTS = []
# Enough for the gap to fall amid a run, no more: the grade needs none.
SHORT_WH = 20
TEST_VEHICLE = {"vehicleVin": "1HGCM82633A004352", "vehicleYear": 2024, "vehicleMake": "Sim", "vehicleModel": "Cable"}


def diode():
    setup = {"testIndex": 0, "testIterations": 1, "testType": "EvseDiode", "evseSimTestName": "",
             "evseSimTargetCurrent": 0, "evseSimTargetSeconds": 0, "evseSimTargetEnergy": 0, "evseTolerance": 1.0}
    return {"sequenceName": "Remote", "deviceType": "Fexo1", "service": "AC", "tolerance": -1, "setups": [setup]}


def results(unit):
    return unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]


def charging_halfway(status):
    result = status["activeTestResult"]
    return result["measuredEnergy"] >= result["simTargetEnergy"] / 2 > 0


def ramp_at(amps):
    return lambda s: s["gfciStatus"]["targetGf"]["isEnabled"] and s["gfciStatus"]["targetGf"]["current"] >= amps


def test_status(*texts):
    return lambda s: s["activeTestResult"]["testStatus"] in texts


def vehicle_charging(status):
    return status["activeTestResult"]["measuredEnergy"] >= SHORT_WH / 2


def displayed(root):
    """The charger's display (kWh, price per kWh, sale); zeros before it shows anything."""
    try:
        return charger_display(root)
    except OSError:
        return 0.0, 0.0, 0.0


class Technician:
    """Answers what a test asks on the way: the test vehicle, and the
    charger's reading as its register moved since the test began."""

    def __init__(self, unit, program):
        self.unit, self.program = unit, program
        self.before = displayed(program.root)

    def answer(self, status):
        state = status["userInputState"]
        if state == "waitForTestVehicle":
            reply = self.unit.ask({"command": "waitState", "type": "testVehicle", "vehicle": TEST_VEHICLE})
        elif state == "waitForTestResult":
            kwh, price, sale = displayed(self.program.root)
            reply = self.unit.ask({"command": "waitState", "type": "testResult", "unitPrice": price,
                                   "kwhDel": round(kwh - self.before[0], 5), "totalSale": round(sale - self.before[2], 2)})
        elif state in ("none", "paused"):
            return
        else:
            raise Failure("the test asked %s: %s" % (state, status.get("userInputStateMsg")))
        check(reply["errorCode"] == 0, "%s answered" % state)

    def drive(self, until, seconds):
        """Answers until `until` holds for the status (returned) or the
        sequence has ended (None)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            status = self.unit.status()
            if status["operatingMode"] != "sequence":
                return None
            if until(status):
                return status
            self.answer(status)
            time.sleep(0.1)
        raise Failure("the test went on for more than %d s" % seconds)


def run_test(unit, program, sequence, under_way, seconds, meanwhile=lambda technician: None):
    """The sequence run to its end, `meanwhile` done once `under_way` holds
    for the status; what it returned and the last result."""
    technician = Technician(unit, program)
    asks = ("waitForTestVehicle", "waitForTestResult")
    start_until_popup(unit, program, sequence, "", seconds,
                      reached=lambda s: s["operatingMode"] == "sequence" and (under_way(s) or s["userInputState"] in asks))
    check(technician.drive(under_way, seconds), "the test came under way")
    seen = meanwhile(technician)
    check(technician.drive(lambda s: False, seconds) is None, "the sequence ended")
    return seen, results(unit)["results"][-1]


def run_with_gap(unit, program, scenario, plain, sequence, under_way, seconds):
    """The test with one frame lost once it is under way; the error the
    running test showed and its result."""
    def lose_a_frame(technician):
        logged = program.output().count("ME_ENGINE - CNT error:")
        write_scenario(scenario, dict(plain, faults=GAP))
        wait_for(lambda: program.output().count("ME_ENGINE - CNT error:") > logged, "the engine's count error", 10)
        write_scenario(scenario, dict(plain, faults=NO_FAULTS))
        # The running test shows it at once, as its own state.
        shown = technician.drive(lambda s: s["activeTestResult"]["testError"], 10)
        return shown and shown["activeTestResult"]["testError"]
    return run_test(unit, program, sequence, under_way, seconds, lose_a_frame)


def check_invalid(shown, result, what):
    check(shown == LOST, "%s: the running test shows %r (%s)" % (what, LOST, shown))
    check(result["testError"] == LOST and not result["passed"],
          "%s: the result is %r, no verdict (%s, passed %s)" % (what, LOST, result["testError"], result["passed"]))


def saved_row(unit, root, index):
    """The run at `index` as saved: passed and the error, read by the sqlite3 shell."""
    check(unit.ask({"command": "set", "type": "saveTestResults"})["errorCode"] == 0, "the results saved")
    key = int(wait_for(lambda: int(results(unit)["recordKey"]), "the sequence's key", 10))
    return sqlite(root, "SELECT passed || '|' || replace(testError, ' ', '_') FROM EvseTestResult "
                        "WHERE evseSequenceResultKey = %d AND testIndex = %d" % (key, index))


def check_stored(unit, root, result, what):
    row = saved_row(unit, root, result["testIndex"])
    check(row == ["0|" + LOST.replace(" ", "_")], "%s: its stored row holds the error and no verdict: %s" % (what, row))


def started(binary, work, name, plain):
    scenario = os.path.join(work, name + ".json")
    write_scenario(scenario, plain)
    program = Program.start(DROMIL, binary, work, name, scenario=scenario)
    return scenario, program


def every_test_on_ccs1_ac(binary, work):
    plain = dict(VEHICLE, vehicleKWhToFull=SHORT_WH / 1000)
    scenario, program = started(binary, work, "gapAc", plain)
    try:
        unit = Unit()
        five_kwh_digits(unit)
        select_stored(unit, "CCS1_AC")
        shown, result = run_with_gap(unit, program, scenario, plain, full_load("AC", SHORT_WH), charging_halfway, 240)
        check_invalid(shown, result, "full load")
        check_stored(unit, program.root, result, "full load")
        # The fault gone, the next run is graded, and stored so.
        graded = run_test(unit, program, full_load("AC"), charging_halfway, 240)[1]
        check_graded(graded, DEFAULT_METER_ERROR, "AC", "the next full load")
        row = saved_row(unit, program.root, graded["testIndex"])
        check(row == ["1|"], "the next full load stored as a pass: %s" % row)

        tests = (("ground fault", ground_fault(), ramp_at(0.008 - 1e-6), 90),
                 ("diode", diode(), test_status("Setting control pilot to State C", "Verifying EVSE at diode fault"), 90),
                 ("MITM", mitm_sequence("AC"), vehicle_charging, 180))
        for what, sequence, under_way, seconds in tests:
            shown, result = run_with_gap(unit, program, scenario, plain, sequence, under_way, seconds)
            check_invalid(shown, result, what)
            check_stored(unit, program.root, result, what)
    finally:
        program.stop()


def load_on(port_type, selection, service):
    def run(binary, work):
        scenario, program = started(binary, work, "gap" + port_type, selection)
        try:
            unit = Unit()
            five_kwh_digits(unit)
            select_stored(unit, port_type)
            shown, result = run_with_gap(unit, program, scenario, selection, full_load(service, SHORT_WH),
                                         charging_halfway, 240)
            check_invalid(shown, result, port_type + " full load")
            check_stored(unit, program.root, result, port_type + " full load")
        finally:
            program.stop()
    run.__name__ = "load_on_" + port_type
    return run


def run(binary, work, only=()):
    steps = [every_test_on_ccs1_ac] + [load_on(*t) for t in TYPES if t[0] != "CCS1_AC"]
    return run_steps([step for step in steps if not only or step.__name__ in only], binary, work)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    isolate(tools=("sqlite3",))
    with tempfile.TemporaryDirectory() as work:
        return run(os.path.abspath(sys.argv[1]), work, sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
