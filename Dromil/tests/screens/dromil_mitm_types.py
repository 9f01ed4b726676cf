#!/usr/bin/env python3
"""The man-in-the-middle test on the running program (--simulate), driven by
an independent JSON client, for each charger type the seeded unit offers
(CCS1 AC, Tesla AC, CCS1 DC, CHAdeMO): through the passive cable a vehicle charges from the charger until
it has taken its energy; the charger's reading is answered from its
display. With the charger's meter at its default +0.50 % the test passes;
with the meter 3 % off (the fault) it fails, graded at that error.

    dromil_mitm_types.py <Dromil binary>

Exits 77 (skipped) without unshare or PyCryptodome."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
from dromil_charger_types import select_stored  # noqa: E402
from dromil_json_commands import (SequenceEnded, charger_display, run_steps, start_until_popup,  # noqa: E402
                                  wait_for_popup)
from orvane_unit import DROMIL, Failure, Program, Unit, check, isolate, write_scenario  # noqa: E402

# Each type the seeded unit offers, the scenario that makes its charger, the service.
TYPES = (("CCS1_AC", {}, "AC"), ("Tesla_AC", {"canCharger": "tesla"}, "AC"), ("CCS1_DC", {"dcCharger": True}, "DC"),
         ("CHAdeMO", {"canCharger": "chademo", "chademoPlugged": True}, "DC"))
VEHICLE = {"vehicleAmps": 32, "vehicleKWhToFull": 0.05}


def mitm_sequence(service, tolerance=1.0):
    setup = {"testIndex": 0, "testIterations": 1, "testType": "EvseManInTheMiddle", "evseSimTestName": "",
             "evseSimTargetCurrent": 0, "evseSimTargetSeconds": 0, "evseSimTargetEnergy": 0,
             "evseTolerance": tolerance}
    return {"sequenceName": "Remote", "deviceType": "Fexo1", "service": service, "tolerance": -1, "setups": [setup]}


def graded_mitm(unit, program, service):
    start_until_popup(unit, program, mitm_sequence(service), "waitForTestVehicle", 60)
    vehicle = {"vehicleVin": "1HGCM82633A004352", "vehicleYear": 2024, "vehicleMake": "Sim", "vehicleModel": "Cable"}
    check(unit.ask({"command": "waitState", "type": "testVehicle", "vehicle": vehicle})["errorCode"] == 0,
          "the test vehicle answered")
    try:
        wait_for_popup(unit, "waitForTestResult", 180)
    except SequenceEnded as ended:
        raise Failure("the MITM test ended without a reading: %s" % ended.errors)
    kwh, price, sale = charger_display(program.root)
    reply = unit.ask({"command": "waitState", "type": "testResult", "unitPrice": price, "kwhDel": kwh,
                      "totalSale": sale})
    check(reply["errorCode"] == 0, "the charger's reading answered (%.5f kWh)" % kwh)
    try:
        wait_for_popup(unit, "end", 60)
    except SequenceEnded:
        return unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]["results"][-1]
    raise Failure("the sequence did not end")


def mitm_on(port_type, selection, service, meter_error, passes):
    def run(binary, work):
        scenario = os.path.join(work, port_type + ".json")
        write_scenario(scenario, dict(selection, meterErrorPercent=meter_error, **VEHICLE))
        program = Program.start(DROMIL, binary, work, "mitm-" + port_type, scenario=scenario)
        try:
            unit = Unit()
            prefs = unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
            prefs["digitsForKWh"] = 5
            check(unit.ask({"command": "set", "type": "userPreferences", "userPreferences": prefs})["errorCode"] == 0,
                  "five kWh digits set")
            select_stored(unit, port_type)
            result = graded_mitm(unit, program, service)
            check(result["testError"] == "", "%s MITM test ran (%s)" % (port_type, result["testError"]))
            check(result["avgCurrent"] > 30 and result["measuredEnergy"] > 45,
                  "the vehicle charged (%.2f A, %.2f Wh)" % (result["avgCurrent"], result["measuredEnergy"]))
            check(bool(result["passed"]) == passes, "%s MITM test %s (energy error %.3f %%)"
                  % (port_type, "passed" if result["passed"] else "failed", result["energyErr"]))
            # The vehicle's session with the charger takes seconds before it
            # draws, so the acquisition sees the whole charge, however late
            # a busy host delivers the board's answer: the error is the
            # meter's own, to the reading's five digits (0.01 Wh in 50 Wh).
            check(abs(result["energyErr"] - meter_error) < 0.05,
                  "graded at the meter's %.2f %% (%.3f %%)" % (meter_error, result["energyErr"]))
        finally:
            program.stop()
    run.__name__ = "mitm_%s_%s" % (port_type, "pass" if passes else "fail")
    return run


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    isolate()
    steps = [mitm_on(*t, 0.5, True) for t in TYPES] + [mitm_on(*t, 3.0, False) for t in TYPES]
    with tempfile.TemporaryDirectory() as work:
        return run_steps(steps, os.path.abspath(sys.argv[1]), work)


if __name__ == "__main__":
    sys.exit(main())
