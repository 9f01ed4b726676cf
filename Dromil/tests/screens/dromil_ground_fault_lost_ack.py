#!/usr/bin/env python3
"""A ground-fault test that loses one acknowledgement of the GFCI board on
its ramp, on the running program (--simulate, the simulated breaker at
25 mA on a charger rated 20 mA), driven by an independent JSON client:
once the board injects 8 mA the scenario makes the board leave one frame
unanswered ({"device": "gfci", "kind": "noAck", "times": 1}). The run ends
in an error with its reason, never PASS or FAIL; saved, the database (read
by the sqlite3 shell) holds no verdict for it. The fault gone, the same
program runs the test again to its FAIL at the breaker's current, stored
as such. Three acknowledgements lost in a row end it "GFCI board was
disconnected". So does the board falling silent on the ramp ("gfciSilent",
switched on, then off): once it answers again it is reset, the line is idle
(VA low, the pilot back in state A, no fault current, as the log says) and
the next test is graded.

    dromil_ground_fault_lost_ack.py <Dromil binary>

Exits 77 (skipped) without unshare, sqlite3 or PyCryptodome."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
from dromil_charger_types import ground_fault, run_graded, select_stored  # noqa: E402
from dromil_json_commands import SequenceEnded, run_steps, start_until_popup, wait_for_popup  # noqa: E402
from dromil_sequence_prompts import sqlite  # noqa: E402
from orvane_unit import DROMIL, Failure, Program, Unit, check, isolate, wait_for, write_scenario  # noqa: E402

BREAKER = {"gfRatingAmps": 0.025}
LOST_ACK = {"device": "gfci", "kind": "noAck", "times": 1}
DISCONNECTED = "GFCI board was disconnected. Cannot continue with the test."
PILOT_STATE_A = "STATE A"


def injecting(amps):
    return lambda s: s["operatingMode"] == "sequence" and s["gfciStatus"]["targetGf"]["isEnabled"] \
        and s["gfciStatus"]["targetGf"]["current"] >= amps


def results(unit):
    return unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]


def run_to_end(unit, seconds):
    try:
        wait_for_popup(unit, "end", seconds)
    except SequenceEnded:
        return results(unit)["results"]
    raise Failure("the sequence did not end")


def saved_rows(unit, root):
    check(unit.ask({"command": "set", "type": "saveTestResults"})["errorCode"] == 0, "the results saved")
    key = int(wait_for(lambda: int(results(unit)["recordKey"]), "the sequence's key", 10))
    return sqlite(root, "SELECT passed || '|' || replace(testError, ' ', '_') FROM EvseTestResult "
                        "WHERE evseSequenceResultKey = %d ORDER BY testIteration" % key)


def fault_on_the_ramp(unit, program, scenario, site, faults, amps):
    """The stored charger's ground-fault test until the board injects
    `amps`, then the site with `faults`: the results once the sequence ends."""
    select_stored(unit, "CCS1_AC")
    start_until_popup(unit, program, ground_fault(), "", 90, reached=injecting(amps - 1e-6))
    write_scenario(scenario, dict(site, faults=faults))
    return run_to_end(unit, 90)


def lost_ack_on_the_ramp(binary, work):
    scenario = os.path.join(work, "breaker.json")
    write_scenario(scenario, BREAKER)
    program = Program.start(DROMIL, binary, work, "lostAck", scenario=scenario)
    try:
        unit = Unit()
        ended = fault_on_the_ramp(unit, program, scenario, BREAKER, {"lostAck": LOST_ACK}, 0.008)
        # Starts the board was not yet ready for are kept as errors of their own.
        result = ended[-1]
        check(result["testError"] != "", "the run ended in an error, not a verdict (passed %s at %.4f A)"
              % (result["passed"], result["avgCurrent"]))
        check(not result["passed"], "no pass")
        rows = saved_rows(unit, program.root)
        check(rows and all(row.startswith("0|") and row != "0|" for row in rows),
              "the stored rows are errors, no verdict: %s" % rows)

        # The fault gone, the unit tests again without a restart: the breaker
        # trips above the rating.
        write_scenario(scenario, BREAKER)
        start_until_popup(unit, program, ground_fault(), "", 30, reached=injecting(0.005 - 1e-6))
        again = run_to_end(unit, 120)[-1]
        check(again["testError"] == "" and not again["passed"] and again["avgCurrent"] > 0.02,
              "the test again fails the charger at %.4f A (%s)" % (again["avgCurrent"], again["testError"] or "no error"))
    finally:
        program.stop()


def board_gone_on_the_ramp(binary, work):
    """Three acknowledgements lost in a row: the board is gone (and found
    again), and the sequence ends with that reason."""
    scenario = os.path.join(work, "gone.json")
    write_scenario(scenario, BREAKER)
    program = Program.start(DROMIL, binary, work, "boardGone", scenario=scenario)
    try:
        unit = Unit()
        result = fault_on_the_ramp(unit, program, scenario, BREAKER, {"lostAcks": dict(LOST_ACK, times=3)}, 0.008)[-1]
        check(result["testError"].startswith("GFCI board was disconnected"),
              "the board gone ends the run (%s)" % (result["testError"] or "passed %s" % result["passed"]))
        check(not result["passed"], "no pass")
    finally:
        program.stop()


def line_idle(status):
    gfci = status["gfciStatus"]
    return status["avgChanResults"][0]["acRms"] < 5 and status["evseState"] == PILOT_STATE_A \
        and abs(gfci["cpHighVoltage"] - 12) < 0.5 and not gfci["targetGf"]["isEnabled"] \
        and gfci["measuredGfAmps"] < 0.001


def silent_board_found_again(binary, work):
    """The board answers nothing from the ramp on, as one whose link is cut
    would: it keeps the charger in state C, the line live, until it answers
    again and the worker resets it."""
    # A breaker at 12 mA keeps the graded ramp short.
    breaker = {"gfRatingAmps": 0.012}
    scenario = os.path.join(work, "silent.json")
    write_scenario(scenario, breaker)
    program = Program.start(DROMIL, binary, work, "silent", scenario=scenario)
    try:
        unit = Unit()
        result = fault_on_the_ramp(unit, program, scenario, breaker, ["gfciSilent"], 0.006)[-1]
        check(result["testError"] == DISCONNECTED and not result["passed"],
              "the silent board ends the run with its disconnection, no verdict (%s, passed %s)"
              % (result["testError"] or "no error", result["passed"]))

        write_scenario(scenario, breaker)
        last = {}

        def idle():
            last.update(unit.status())
            return line_idle(last)
        try:
            wait_for(idle, "the line idle once the board answers", 30)
        except Failure:
            raise Failure("the line is not idle once the board answers: VA %.1f V, pilot state %s at %.2f V, "
                          "injection %s" % (last["avgChanResults"][0]["acRms"], last["evseState"],
                                            last["gfciStatus"]["cpHighVoltage"], last["gfciStatus"]["targetGf"]))
        check("GFCI board lost" in program.output() and "GFCI board found again and reset to idle" in program.output(),
              "the log says the board was lost, found again and reset")

        again = run_graded(unit, program, ground_fault(), 120)
        check(again["testError"] == "" and again["passed"] and 0.0095 < again["avgCurrent"] < 0.0125,
              "the next test passes the charger rated 20 mA at its breaker's 12 mA (%.4f A, %s)"
              % (again["avgCurrent"], again["testError"] or "no error"))
    finally:
        program.stop()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    isolate(tools=("sqlite3",))
    with tempfile.TemporaryDirectory() as work:
        return run_steps([lost_ack_on_the_ramp, board_gone_on_the_ramp, silent_board_found_again],
                         os.path.abspath(sys.argv[1]), work)


if __name__ == "__main__":
    sys.exit(main())
