#!/usr/bin/env python3
"""The charger tester's sequence prompts read and answered by an independent
client, on the built program off screen with its simulated charger (240 V,
32 A offered, its meter 0.50 % fast): every prompt is read in "systemStatus"
by its names and answered with "waitState" as the screen answers it.

- The line found live: "waitForBool" with the buttons "Cancel" and "Try
  again"; once the line is clear "Try again" starts the test.
- A 20 s load test counted from the moment the load draws 80 % of its
  current; the charger's reading with five kWh digits ("waitForTestResult")
  grades it at the meter's +0.50 %.
- "paused" with "Press continue to start the next test" between two runs,
  continued over JSON; a skip while charging stops the charge and lets the
  load box go.
- Saved without a charger serial: "TMPCHARGER-<key>" and its rows, read by
  the sqlite3 shell; a second save keeps the key.
- Results that stop coming in the middle of a charge: each run carries that
  reason, and the sequence ends on an error prompt naming it.
- A ground-fault test that asks nothing and finds the charger's trip at its
  rating within one 1 mA step; a Tesla AC charge graded from the billing the
  charger sends over CAN, no reading asked.
- A CCS1 DC charge at 400 V against the simulated charger's own SECC over
  the power line, stopped at its 100 Wh target and graded from the
  charger's reading.

    dromil_sequence_prompts.py <Dromil binary>

Runs in a network namespace of its own; exits 77 (skipped) without unshare,
ip, sqlite3 or PyCryptodome."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dromil_json_commands import (DROMIL, SequenceEnded, charger_display, code, run_steps,  # noqa: E402
                                  start_until_popup, stored_charger, wait_for_popup)
from orvane_unit import Failure, Program, Unit, check, isolate, wait_for, write_scenario  # noqa: E402

METER_ERROR = 0.5
LINE_LIVE = "Voltage and/or current is found in the line! Please check the connections."
NEXT_TEST = "Press continue to start the next test"
METROLOGY_STOPPED = "Metrology stopped delivering results. Canceling sequence test."
IA = 3


def load_tests(iterations, seconds):
    setup = {"testIndex": 0, "testIterations": iterations, "testType": "EvseSimulation", "evseSimTestName": "FL",
             "evseSimTargetCurrent": -100, "evseSimTargetSeconds": seconds, "evseSimTargetEnergy": 0,
             "evseTolerance": 1.0}
    return {"sequenceName": "Remote", "deviceType": "Fexo1", "service": "AC", "tolerance": -1, "setups": [setup]}


def results(unit):
    return unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]


def status_when(unit, holds, what, seconds):
    """The first status for which `holds` is true."""
    return wait_for(lambda: (lambda status: status if holds(status) else None)(unit.status()), what, seconds)


def charging(status):
    """The run counts its time: the load draws the current asked."""
    return status["userInputState"] == "none" and status["activeTestResult"].get("seconds", 0) > 0


def select_unserialised_charger(unit):
    """The stored charger's ports under a charger of no serial and no key, as
    a technician picks a charger not yet in the list."""
    charger = stored_charger(unit)
    charger.update(recordKey=0, chargerSerial="")
    for port in charger["ports"]:
        port.update(recordKey=0, evseChargerKey=0)
    reply = unit.ask({"command": "set", "type": "evseCharger", "charger": charger,
                      "portName": charger["ports"][0]["portName"]})
    check(reply["errorCode"] == 0, "a charger without serial selected " + str(code(reply)))


def answer_line_live(unit, scenario):
    shown = unit.status()
    check(shown["userInputState"] == "waitForBool" and shown.get("userInputStateMsg") == LINE_LIVE,
          "the live line asks \"%s\"" % shown.get("userInputStateMsg"))
    check(shown.get("boolReplyButtons") == ["Cancel", "Try again"],
          "its buttons are %s" % shown.get("boolReplyButtons"))
    write_scenario(scenario, {})
    wait_for(lambda: unit.status()["avgChanResults"][0]["acRms"] < 5, "the line cleared", 30)
    reply = unit.ask({"command": "waitState", "type": "boolReply", "response": True})
    check(reply["errorCode"] == 0, "\"Try again\" answered " + str(code(reply)))
    # The status copy shows the answer from the core's next broadcast on.
    status_when(unit, lambda s: s["userInputState"] != "waitForBool", "the prompt closed", 10)


def counted_load_test(unit, seen):
    """Follows the first run until the charger's reading is asked, keeping
    each status of the charge."""
    def asked():
        status = unit.status()
        if status["operatingMode"] != "sequence":
            raise Failure("the sequence ended: %s" % [r["testError"] for r in results(unit)["results"]])
        if status["userInputState"] == "waitForBool":
            raise Failure("the test asks again: %s" % status.get("userInputStateMsg"))
        seen.append(status["activeTestResult"])
        return status["userInputState"] == "waitForTestResult"
    wait_for(asked, "the charger's reading asked", 120, step=0.05)


def check_counting(seen, result):
    # Once the 20 s are reached the charge stops and the current falls.
    counting = [r for r in seen if 0 < r.get("seconds", 0) < 20]
    check(counting, "the run's time was seen counting")
    full = max(r.get("avgCurrent", 0) for r in seen)
    check(full > 25, "the load drew the charger's current (%.2f A)" % full)
    check(all(r["avgCurrent"] >= 0.8 * full for r in counting),
          "the time counts only while the load draws 80 %% of its current (least %.2f A)"
          % min(r["avgCurrent"] for r in counting))
    check(result["seconds"] == 20, "the run counted its 20 s (%s)" % result["seconds"])
    # The load's ramp draws energy before the count starts; the total holds
    # it beside the 20 s counted (the split itself travels in no record).
    first = counting[0]
    before = first["measuredEnergy"] - first["seconds"] * first["avgPower"] / 3600
    counted = 20 * first["avgPower"] / 3600
    check(before > 0 and result["measuredEnergy"] >= before + 0.98 * counted,
          "the total of %.2f Wh holds the %.2f Wh drawn before the count and the %.2f Wh of the 20 s"
          % (result["measuredEnergy"], before, counted))


def grade_from_display(unit, root):
    kwh, price, sale = charger_display(root)
    check(round(kwh, 5) == kwh, "the display shows five kWh digits (%s)" % kwh)
    reply = unit.ask({"command": "waitState", "type": "testResult", "unitPrice": price, "kwhDel": kwh,
                      "totalSale": sale})
    check(reply["errorCode"] == 0, "the charger's reading answered (%.5f kWh)" % kwh)
    paused = status_when(unit, lambda s: s["userInputState"] == "paused", "the pause between runs", 30)
    check(paused.get("userInputStateMsg") == NEXT_TEST, "paused with \"%s\"" % paused.get("userInputStateMsg"))
    graded = results(unit)["results"]
    check(len(graded) == 1, "the graded run is in \"sequenceResults\"")
    result = graded[0]
    check(abs(result["evseEnergyReading"] - kwh * 1000) < 1e-6, "the reading is kept in Wh")
    check(abs(result["energyErr"] - METER_ERROR) <= 0.05 and result["passed"] and result["testError"] == "",
          "graded %.4f %% against the meter's %.2f %%, passed" % (result["energyErr"], METER_ERROR))
    return result


def skip_while_charging(unit):
    reply = unit.ask({"command": "waitState", "type": "continue"})
    check(reply["errorCode"] == 0, "continued over JSON " + str(code(reply)))
    second = status_when(unit, lambda s: charging(s) and s["activeTestSetup"]["testIterations"] == 1,
                         "the second run charging", 90)
    check(second["avgChanResults"][IA]["acRms"] > 25, "the second run draws current")
    check(unit.ask({"command": "run", "mode": "skipTest"})["errorCode"] == 0, "the run skipped while charging")
    idle = status_when(unit, lambda s: s["operatingMode"] == "idle", "the sequence's end", 60)
    check(idle["userInputState"] == "none", "the sequence ends without a prompt")
    status_when(unit, lambda s: s["avgChanResults"][IA]["acRms"] < 0.5 and s["dornel7Status"]["dornel7Mode"] == 0,
                "the load box back in its idle mode, drawing nothing", 10)
    runs = results(unit)["results"]
    check([r["testError"] for r in runs] == ["", "Skipped"], "the second run is recorded as skipped")


def sqlite(root, query):
    database = os.path.join(root, "home", "root", "Dromil", "Dromil.db")
    done = subprocess.run(["sqlite3", "-batch", "-noheader", "-readonly", database, query], capture_output=True,
                          text=True, timeout=30)
    if done.returncode != 0:
        raise Failure("sqlite3: " + done.stderr)
    return done.stdout.split()


def save_twice(unit, root):
    check(unit.ask({"command": "set", "type": "saveTestResults"})["errorCode"] == 0, "the results saved")
    # The status copy shows the save from the core's next broadcast on.
    first = status_when(unit, lambda s: s["resultsSaved"] and s["chargerInfo"]["chargerSerial"], "the saved status", 10)
    # Keys travel as text: 64 bits do not fit a JSON number.
    key = int(first["chargerInfo"]["recordKey"])
    serial = first["chargerInfo"]["chargerSerial"]
    check(key > 0 and serial == "TMPCHARGER-%d" % key, "the charger stored as %s" % serial)
    sequence = int(wait_for(lambda: int(results(unit)["recordKey"]), "the sequence's key", 10))
    check(sqlite(root, "SELECT chargerSerial FROM EvseCharger WHERE recordKey = %d" % key) == [serial],
          "the charger's row holds its temporary serial")
    check(sqlite(root, "SELECT evseChargerSerial FROM EvseSequenceResult WHERE recordKey = %d" % sequence) == [serial],
          "the sequence's row names it")
    rows = sqlite(root, "SELECT testIteration || ':' || testError FROM EvseTestResult "
                        "WHERE evseSequenceResultKey = %d ORDER BY testIteration" % sequence)
    check(rows == ["0:", "1:Skipped"], "both runs are stored: %s" % rows)
    chargers = sqlite(root, "SELECT COUNT(*) FROM EvseCharger")
    check(unit.ask({"command": "set", "type": "saveTestResults"})["errorCode"] == 0, "saved again")
    second = unit.status()
    check(int(second["chargerInfo"]["recordKey"]) == key and second["chargerInfo"]["chargerSerial"] == serial,
          "the second save keeps the charger's key")
    check(sqlite(root, "SELECT COUNT(*) FROM EvseCharger") == chargers, "no charger row is added")


def prompts(binary, work):
    scenario = os.path.join(work, "prompts.json")
    write_scenario(scenario, {"faults": ["lineLive"]})
    program = Program.start(DROMIL, binary, work, "prompts", scenario=scenario)
    try:
        unit = Unit()
        prefs = unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
        prefs["digitsForKWh"] = 5
        check(unit.ask({"command": "set", "type": "userPreferences", "userPreferences": prefs})["errorCode"] == 0,
              "five kWh digits set")
        select_unserialised_charger(unit)
        start_until_popup(unit, program, load_tests(2, 20), "waitForBool", 90)
        answer_line_live(unit, scenario)
        seen = []
        counted_load_test(unit, seen)
        result = grade_from_display(unit, program.root)
        check_counting(seen, result)
        skip_while_charging(unit)
        save_twice(unit, program.root)
    finally:
        program.stop()


def metrology_stops(binary, work):
    scenario = os.path.join(work, "metrology.json")
    write_scenario(scenario, {})
    program = Program.start(DROMIL, binary, work, "metrology", scenario=scenario)
    try:
        unit = Unit()
        select_unserialised_charger(unit)
        start_until_popup(unit, program, load_tests(2, 600), "charging", 90, charging)
        write_scenario(scenario, {"faults": ["noFrames"]})
        # The engine reports the missing data itself first, as a device
        # error the technician closes; the status is read past the check
        # that fails on device errors.
        shown = []

        def ended():
            status = unit.ask({"command": "get", "type": "systemStatus"})["systemStatus"]
            message = status.get("userInputStateMsg")
            if status["userInputState"] == "errorMsg" and message not in shown[-1:]:
                shown.append(message)
            if status["userInputState"] == "errorMsg" and message != METROLOGY_STOPPED:
                unit.ask({"command": "waitState", "type": "error"})
            return status if status["operatingMode"] == "idle" and message == METROLOGY_STOPPED else None
        end = wait_for(ended, "the sequence's end on the reason", 60)
        print("prompts shown:", shown, flush=True)
        check(end["userInputState"] == "errorMsg", "the sequence ends on the error prompt \"%s\"" % METROLOGY_STOPPED)
        errors = [r["testError"] for r in results(unit)["results"]]
        check(errors == [METROLOGY_STOPPED] * 2, "each run carries the reason: %s" % errors)
        check(end["dornel7Status"]["dornel7Mode"] == 0, "the load box was let go")
        check(unit.ask({"command": "waitState", "type": "error"})["errorCode"] == 0, "the error prompt answered")
    finally:
        program.stop()


def run_to_end(unit, program, sequence, seconds):
    """The sequence started on the stored charger and followed to its end:
    the wait states seen and the last result."""
    charger = stored_charger(unit)
    check(unit.ask({"command": "set", "type": "evseCharger", "charger": charger,
                    "portName": charger["ports"][0]["portName"]})["errorCode"] == 0, "the stored charger selected")
    states = set()

    def watched(status):
        states.add(status["userInputState"])
        return False
    try:
        start_until_popup(unit, program, sequence, "end", seconds, watched)
    except SequenceEnded as ended:
        return states, results(unit)["results"][-1]
    raise Failure("the sequence did not end")


def one_test(test_type, energy_wh=0):
    sequence = load_tests(1, 0)
    sequence["setups"][0].update(testType=test_type, evseSimTargetEnergy=energy_wh)
    if test_type == "EvseGfci":
        sequence["setups"][0].update(evseSimTestName="", evseSimTargetCurrent=0)
    return sequence


def gfci_trip(binary, work):
    rating = 0.015
    scenario = os.path.join(work, "gfci.json")
    write_scenario(scenario, {"gfRatingAmps": rating})
    program = Program.start(DROMIL, binary, work, "gfci", scenario=scenario)
    try:
        unit = Unit()
        states, result = run_to_end(unit, program, one_test("EvseGfci"), 120)
        check(states <= {"none"}, "the ground-fault test asks nothing (%s)" % sorted(states))
        # The board reports the last current it measured before the line opened.
        check(result["testError"] == "" and abs(result["avgCurrent"] - rating) <= 0.001 + 1e-6,
              "the charger trips at %.4f A, its %.3f A rating within one 1 mA step" % (result["avgCurrent"], rating))
    finally:
        program.stop()


def tesla_ac(binary, work):
    scenario = os.path.join(work, "tesla.json")
    write_scenario(scenario, {"canCharger": "tesla"})
    program = Program.start(DROMIL, binary, work, "tesla", scenario=scenario)
    try:
        unit = Unit()
        states, result = run_to_end(unit, program, one_test("EvseSimulation", energy_wh=30), 150)
        check("waitForTestResult" not in states, "no reading is asked of the technician (%s)" % sorted(states))
        check(result["testError"] == "" and result["evseEnergyReading"] > 0,
              "the charger's billing read over CAN (%.1f Wh)" % result["evseEnergyReading"])
        # The billing comes in tenths of Wh.
        resolution = 0.1 / result["measuredEnergy"] * 100
        check(abs(result["energyErr"] - METER_ERROR) <= resolution + 0.05 and result["passed"],
              "graded %.3f %% against the meter's %.2f %%, passed" % (result["energyErr"], METER_ERROR))
    finally:
        program.stop()


def ccs1_dc(binary, work):
    scenario = os.path.join(work, "dc.json")
    write_scenario(scenario, {"dcCharger": True, "dcVoltage": 400, "dcOfferAmps": 45})
    program = Program.start(DROMIL, binary, work, "dc", scenario=scenario)
    try:
        unit = Unit()
        charger = stored_charger(unit)
        check(charger["ports"][0]["portType"] in ("CCS1_DC", 1), "the stored charger has a CCS1 DC port")
        check(unit.ask({"command": "set", "type": "evseCharger", "charger": charger,
                        "portName": charger["ports"][0]["portName"]})["errorCode"] == 0, "the stored charger selected")
        sequence = one_test("EvseSimulation", energy_wh=100)
        sequence["service"] = "DC"
        start_until_popup(unit, program, sequence, "waitForTestResult", 240)
        kwh, price, sale = charger_display(program.root)
        check(unit.ask({"command": "waitState", "type": "testResult", "unitPrice": price, "kwhDel": kwh,
                        "totalSale": sale})["errorCode"] == 0, "the DC charger's reading answered (%.5f kWh)" % kwh)

        def graded():
            runs = results(unit)["results"]
            return runs[-1] if runs and runs[-1]["evseEnergyReading"] != 0 else None
        result = wait_for(graded, "the graded DC run", 30)
        # The load box draws at most 45 A at 400 V: 5 Wh a second at most past the target.
        check(100 <= result["measuredEnergy"] < 110,
              "the DC charge stopped at its 100 Wh target (%.1f Wh)" % result["measuredEnergy"])
        check(abs(result["avgVoltage"] - 400) < 20, "charged at about 400 V (%.1f V)" % result["avgVoltage"])
        # 100 Wh go by in 20 s: a tenth of a second between the charger's meter
        # and the unit starting or stopping is 0.5 Wh, so the grade is looser
        # than the 20 s AC test's.
        check(abs(result["energyErr"] - METER_ERROR) <= 0.3 and result["passed"],
              "graded %.4f %% against the meter's %.2f %%, passed" % (result["energyErr"], METER_ERROR))
    finally:
        program.stop()


def run(binary, work):
    return run_steps((prompts, metrology_stops, gfci_trip, tesla_ac, ccs1_dc), binary, work)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    isolate(tools=("sqlite3",))
    with tempfile.TemporaryDirectory() as work:
        return run(os.path.abspath(sys.argv[1]), work)


if __name__ == "__main__":
    sys.exit(main())
