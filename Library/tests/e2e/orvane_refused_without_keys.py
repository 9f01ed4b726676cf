#!/usr/bin/env python3
"""A command without its keys, seen by an independent client (Python's own
socket and json, PyCryptodome's Keccak-256 for the elevation): the built
field tester or charger tester off screen on its simulated unit is sent
"setAdcConfigurationManually" without keys, with a key of another JSON type
and with a power mode the converters do not have. Each is refused with the
protocol's own answer, and the unit goes on measuring as before: the field
tester takes a whole site scan of the site's 120 V, the charger tester's
reading follows its line coming live, and neither raises "Critical internal
ADC error!" (a manual setting, once taken, holds until the program restarts,
so one taken from missing keys would have stopped the sampling for good).

    orvane_refused_without_keys.py <Kevaru|Dromil> <binary>

Runs in a network namespace of its own; exits 77 (skipped) without unshare,
ip or PyCryptodome."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from orvane_unit import (DROMIL, KEVARU, Failure, Program, Unit, check, clear_notices, isolate,  # noqa: E402
                         wait_for, write_scenario)

ADC_ERROR = "Critical internal ADC error!"
NOT_RESPONDING = "ADCs are not responding!"
# The scan's question for a station without its CTs' ratio.
UNKNOWN_PRIMARY = "Measuring an unknown primary"
# The codes the unit itself starts its converters with (60 Hz).
SETTINGS = {"fclkDiv": 3, "powMode": 2, "mclkDiv": 0, "decRate": 3}


def adc_command(**keys):
    return dict({"command": "elevatedCommand", "type": "setAdcConfigurationManually"}, **keys)


def refusals(unit):
    wrong_type = dict(SETTINGS, fclkDiv="3")
    no_such_mode = dict(SETTINGS, powMode=1)
    # Without keys last: what the unit does next shows what that one did.
    for keys, answer, what in (
            (wrong_type, [306, 'Wrong field type: "fclkDiv" must be an integer'], "with \"fclkDiv\" as text"),
            (no_such_mode, [4, "Invalid powMode"], "with power mode 1, which the converters do not have"),
            ({k: v for k, v in SETTINGS.items() if k != "decRate"}, [305, 'Missing field: "decRate"'],
             "without \"decRate\""),
            ({}, [305, 'Missing field: "fclkDiv"'], "without keys")):
        reply = unit.ask(adc_command(**keys))
        check([reply.get("errorCode"), reply.get("errorString")] == answer,
              "\"setAdcConfigurationManually\" %s is refused %s" % (what, answer))


def voltage(unit):
    met = unit.ask({"command": "get", "type": "metrology"})["metrology"]
    return met["chanInst"][0]["acRms"] if met.get("chanInst") else 0


def measuring(unit, ticks=6):
    """Returns once the unit has published `ticks` statuses in a row (each
    its own moment) with the site's 120 V on Va: a scan wants five."""
    seen = set()

    def enough():
        s = unit.status()
        results = s.get("avgChanResults") or [{}]
        if abs(results[0].get("acRms", 0) - 120) >= 1:
            seen.clear()
        else:
            seen.add(s["currentDateTime"])
        return len(seen) >= ticks
    wait_for(enough, "%d statuses with Va at 120 V" % ticks, 60, 0.05)
    check(True, "the unit measures the site's 120 V on Va")


def no_converter_error(program):
    for text in (ADC_ERROR, NOT_RESPONDING):
        check(text not in program.output(), "the log has no \"%s\"" % text)


def site_scan(unit):
    """A site scan started over JSON, its question about the unknown
    primary answered; the status is read (a device error of the simulated
    unit fails the check there) until the unit is idle again."""
    before = len(unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"].get("ssResults", []))
    started = unit.ask({"command": "run", "mode": "sequence",
                        "sequence": {"sequenceName": "After the refusals",
                                     "setups": [{"testType": "SiteScanSimple", "testIterations": 1}]}})
    check(started.get("errorCode") == 0, "a site scan starts over JSON")
    wait_for(lambda: unit.status()["operatingMode"] == "sequence", "the site scan to start", 20)

    def ended():
        s = unit.status()
        if s["userInputState"] == "errorMsg":
            raise Failure("the site scan failed: " + s.get("userInputStateMsg", ""))
        if s["userInputState"] == "waitForBool":
            if not s.get("userInputStateMsg", "").startswith(UNKNOWN_PRIMARY):
                raise Failure("the site scan asked: " + s.get("userInputStateMsg", ""))
            unit.ask({"command": "waitState", "type": "bool", "response": False})
        elif s["userInputState"] in ("delay", "paused"):
            unit.ask({"command": "waitState", "type": "continue"})
        return s["operatingMode"] == "idle"
    wait_for(ended, "the end of the site scan", 120, 0.2)
    scans = unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"].get("ssResults", [])
    check(len(scans) == before + 1, "the site scan was taken: %d scan(s)" % len(scans))
    scan = scans[-1]
    volts = scan.get("metrologyResult", {}).get("rmsVa", 0)
    check(not scan.get("testError") and abs(volts - 120) < 1,
          "it measured Va at %.2f V, without error %r" % (volts, scan.get("testError")))


def field_tester(unit, scenario):
    measuring(unit)
    refusals(unit)
    site_scan(unit)


def charger_tester(unit, scenario):
    check(voltage(unit) < 1, "the charger's line is dead: VA reads %.1f V" % voltage(unit))
    refusals(unit)
    # Results of a line that no longer changes could be an old one's: the
    # reading must follow the line.
    write_scenario(scenario, {"faults": ["lineLive"]})
    wait_for(lambda: abs(voltage(unit) - 230) < 1, "VA to read the live line's 230 V", 30, 0.2)
    check(True, "VA follows the line coming live: %.1f V" % voltage(unit))
    clear_notices(unit)


PROGRAMS = {"Kevaru": (KEVARU, field_tester), "Dromil": (DROMIL, charger_tester)}


def run(descriptor, steps, binary, work):
    scenario = os.path.join(work, "scenario.json")
    write_scenario(scenario, {})
    program = Program.start(descriptor, binary, work, scenario=scenario)
    try:
        unit = Unit()
        clear_notices(unit)
        steps(unit, scenario)
        no_converter_error(program)
    except Failure:
        program.report()
        raise
    finally:
        program.stop()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in PROGRAMS:
        print(__doc__)
        return 2
    isolate()
    with tempfile.TemporaryDirectory() as work:
        try:
            run(*PROGRAMS[sys.argv[1]], os.path.abspath(sys.argv[2]), work)
        except Failure as failure:
            print("FAILED:", failure, flush=True)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
