#!/usr/bin/env python3
"""The simulated bench's charger, one type at a time, seen by an independent
client on the built program off screen.

- Each charger type the seeded unit offers (CCS1 AC, CCS1 DC, Tesla AC,
  CHAdeMO), its scenario naming only the type: the seed stores one charger
  with a port of that type, and a full-load test runs to PASS, graded at the
  charger meter's default +0.50 %.
- A CHAdeMO charger of the scenario's own voltage, offer and meter error:
  its output over the CAN dialogue carries the test at that voltage and
  current, and the grade is that meter error.
- A charger whose breaker trips at 25 mA: the seeded record keeps the
  charger's own 20 mA rating (read by the sqlite3 shell), so its
  ground-fault test fails.

    dromil_charger_types.py <Dromil binary> [step ...]

Runs in a network namespace of its own; exits 77 (skipped) without unshare,
ip, sqlite3 or PyCryptodome."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dromil_json_commands import (DROMIL, SequenceEnded, charger_display, run_steps,  # noqa: E402
                                  start_until_popup, stored_charger, wait_for_popup)
from dromil_sequence_prompts import sqlite  # noqa: E402
from orvane_unit import Failure, Program, Unit, check, isolate, write_scenario  # noqa: E402

DEFAULT_METER_ERROR = 0.5
CHADEMO = {"canCharger": "chademo", "chademoPlugged": True, "chademoStarted": True}
# The port type of each charger, the scenario that makes it, the service of its test.
TYPES = (("CCS1_AC", {}, "AC"), ("CCS1_DC", {"dcCharger": True}, "DC"), ("Tesla_AC", {"canCharger": "tesla"}, "AC"),
         ("CHAdeMO", CHADEMO, "DC"))


def full_load(service, energy_wh=50):
    setup = {"testIndex": 0, "testIterations": 1, "testType": "EvseSimulation", "evseSimTestName": "FL",
             "evseSimTargetCurrent": -100, "evseSimTargetSeconds": 0, "evseSimTargetEnergy": energy_wh,
             "evseTolerance": 1.0}
    return {"sequenceName": "Remote", "deviceType": "Fexo1", "service": service, "tolerance": -1, "setups": [setup]}


def ground_fault():
    setup = {"testIndex": 0, "testIterations": 1, "testType": "EvseGfci", "evseSimTestName": "",
             "evseSimTargetCurrent": 0, "evseSimTargetSeconds": 0, "evseSimTargetEnergy": 0, "evseTolerance": 1.0}
    return {"sequenceName": "Remote", "deviceType": "Fexo1", "service": "AC", "tolerance": -1, "setups": [setup]}


def select_stored(unit, port_type):
    charger = stored_charger(unit)
    ports = [port["portType"] for port in charger["ports"]]
    check(ports == [port_type], "the seed stored one %s port (%s)" % (port_type, ports))
    reply = unit.ask({"command": "set", "type": "evseCharger", "charger": charger,
                      "portName": charger["ports"][0]["portName"]})
    check(reply["errorCode"] == 0, "the stored charger selected")
    return charger


def last_result(unit):
    return unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]["results"][-1]


def run_graded(unit, program, sequence, seconds=240):
    """The sequence to its end, the charger's reading answered from its
    display when it is asked; the last result."""
    try:
        start_until_popup(unit, program, sequence, "waitForTestResult", seconds)
    except SequenceEnded:
        return last_result(unit)
    kwh, price, sale = charger_display(program.root)
    reply = unit.ask({"command": "waitState", "type": "testResult", "unitPrice": price, "kwhDel": kwh,
                      "totalSale": sale})
    check(reply["errorCode"] == 0, "the charger's reading answered (%.5f kWh)" % kwh)
    try:
        wait_for_popup(unit, "end", 60)
    except SequenceEnded:
        return last_result(unit)
    raise Failure("the sequence did not end")


def check_graded(result, meter_error, service, what):
    check(result["testError"] == "" and result["passed"],
          "%s passed (%s)" % (what, result["testError"] or "no error"))
    # A DC test's 50 Wh go by in under ten seconds: a tenth of a second
    # between the charger's meter and the unit starting or stopping is a few
    # tenths of a per cent. The Tesla billing comes in tenths of Wh.
    allowed = 0.3 if service == "DC" else 0.1 + 0.1 / result["measuredEnergy"] * 100
    check(abs(result["energyErr"] - meter_error) <= allowed,
          "%s graded %.3f %% against the meter's %.2f %%" % (what, result["energyErr"], meter_error))


def five_kwh_digits(unit):
    prefs = unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
    prefs["digitsForKWh"] = 5
    check(unit.ask({"command": "set", "type": "userPreferences", "userPreferences": prefs})["errorCode"] == 0,
          "five kWh digits set")


def default_charger(port_type, selection, service):
    def run(binary, work):
        scenario = os.path.join(work, port_type + ".json")
        write_scenario(scenario, selection)
        program = Program.start(DROMIL, binary, work, port_type, scenario=scenario)
        try:
            unit = Unit()
            # The types the seeded unit offers are those this check runs.
            offered = unit.ask({"command": "get", "type": "configuration"})["configuration"]["availableChargerTypes"]
            check(sorted(offered) == sorted(t[0] for t in TYPES), "the seed offers %s" % offered)
            five_kwh_digits(unit)
            select_stored(unit, port_type)
            result = run_graded(unit, program, full_load(service))
            check_graded(result, DEFAULT_METER_ERROR, service, port_type + " full load")
        finally:
            program.stop()
    run.__name__ = "default_" + port_type
    return run


def chademo_as_set(binary, work):
    meter_error, volts, amps = -0.8, 390, 40
    scenario = os.path.join(work, "chademo.json")
    write_scenario(scenario, dict(CHADEMO, meterErrorPercent=meter_error, dcVoltage=volts, dcOfferAmps=amps))
    program = Program.start(DROMIL, binary, work, "chademo", scenario=scenario)
    try:
        unit = Unit()
        five_kwh_digits(unit)
        select_stored(unit, "CHAdeMO")
        result = run_graded(unit, program, full_load("DC"))
        check(abs(result["avgVoltage"] - volts) < 2, "charged at the charger's %d V (%.1f V)" % (volts, result["avgVoltage"]))
        check(abs(result["avgCurrent"] - amps) < 1, "at its %d A offer (%.2f A)" % (amps, result["avgCurrent"]))
        check_graded(result, meter_error, "DC", "the CHAdeMO full load")
    finally:
        program.stop()


def breaker_above_rating(binary, work):
    trips = 0.025
    scenario = os.path.join(work, "breaker.json")
    write_scenario(scenario, {"gfRatingAmps": trips})
    program = Program.start(DROMIL, binary, work, "breaker", scenario=scenario)
    try:
        rating = sqlite(program.root, "SELECT chargerGfciRating FROM EvseCharger")
        check(rating == ["0.02"], "the seeded charger is rated 20 mA, not its breaker's 25 mA (%s)" % rating)
        unit = Unit()
        select_stored(unit, "CCS1_AC")
        result = run_graded(unit, program, ground_fault(), 120)
        check(result["testError"] == "" and not result["passed"],
              "the ground-fault test fails the charger (%s)" % (result["testError"] or "no error"))
        check(result["avgCurrent"] > 0.02, "it tripped above the rating (%.4f A)" % result["avgCurrent"])
    finally:
        program.stop()


def run(binary, work, only=()):
    steps = [default_charger(*t) for t in TYPES] + [chademo_as_set, breaker_above_rating]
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
