#!/usr/bin/env python3
"""A remote client runs a stored sequence on the meter test board's simulated
meter and finds its results in the database, on the built program off screen
(one two-wire meter, 0.30 % fast, its serial entered over JSON):

- the seed's "DEFAULT SEQ FL, LL, PF ACCURACY - SP" fetched by the
  "database" commands and started with "run" "sequence";
- every prompt of the run read in "systemStatus" by its names and answered
  with "waitState" as the screen answers it; the run ends in drive mode
  asking "Enter the Post test notes.", whose answer saves the results;
- the rows read with Python's sqlite3: one sequence result under the
  meter's serial with the notes, and one test result a setup, each without
  error and near the meter's error.

    pazzik_remote_sequence.py <Pazzik binary> <out folder (nothing is kept)>

Runs in a network namespace of its own; exits 77 (skipped) without unshare,
ip or PyCryptodome, but fails instead under CI (CI=true)."""
import os
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from orvane_unit import PAZZIK, Failure, check, wait_for, write_scenario  # noqa: E402

SEQUENCE = "DEFAULT SEQ FL, LL, PF ACCURACY - SP"
SERIES_PARALLEL = "PazzikSeriesParallel"
METER_ERROR = 0.3
SERIAL = "REMOTE-SEQ-1"
NOTES = "Checked from afar"
POST_NOTES = "Enter the Post test notes."
DATABASE = os.path.join("home", "root", "Pazzik", "Pazzik.db")
# A small Kt keeps the light-load pulses a few seconds apart.
SITE = {"sockets": [{"form": 1, "kt": 0.3, "serial": SERIAL, "errorPercent": METER_ERROR, "registerKWh": 1000}]}


def prompt_of(shown):
    return shown["userInputState"], shown.get("userInputStateMsg")


def answer_of(shown):
    """The "waitState" request the screen sends for the prompt shown."""
    state = shown["userInputState"]
    if state == "infoMsg":
        return {"type": "info"}
    if state == "errorMsg":
        return {"type": "error"}
    if state == "waitForString":
        return {"type": "string", "response": NOTES}
    raise Failure("a prompt the run should not ask on the simulated bench: %s %r %s"
                  % (state, shown.get("userInputStateMsg"), shown.get("boolReplyButtons")))


def stored_sequence(client):
    """The seed's sequence as a remote client finds it: the table's keys,
    then its records."""
    keys = client.ask({"command": "database", "type": "getKeys", "table": "Sequence"})
    check(keys.get("errorCode") == 0, "the stored sequences' keys %s" % keys.get("errorString"))
    records = client.ask({"command": "database", "type": "getRecords", "table": "Sequence", "keys": keys["keys"]})
    check(records.get("errorCode") == 0, "the stored sequences read %s" % records.get("errorString"))
    found = [r for r in records["records"] if r["sequenceName"] == SEQUENCE and r["deviceType"] == SERIES_PARALLEL]
    check(len(found) == 1 and len(found[0]["setups"]) == 3, "%r is stored with its three setups" % SEQUENCE)
    return found[0]


def enter_meter(client):
    """The meter in the socket with its nameplate and serial, as the meter
    page sends them."""
    idle = wait_for(lambda: (lambda s: s if s["socketMeterStatus"].count(1) == 1 else None)(
        unit.clear_notices(client)), "the meter seen in its socket", 30)
    meters = idle["meterInfos"]
    meters[0].update(meterSerial=SERIAL, meterForm=1, meterVoltage=120, meterKt=0.3, meterKh=1.8, meterTA=30)
    reply = client.ask({"command": "set", "type": "meterInfo", "meterInfo": meters, "service": "Universal"})
    check(reply.get("errorCode") == 0, "the meter's nameplate entered %s" % reply.get("errorString"))


def follow_run(client):
    """Answers each prompt of the run until it ends; the prompts asked, in
    order."""
    asked = []

    def ended():
        shown = client.status()
        state = shown["userInputState"]
        if state == "none":
            return None
        asked.append(prompt_of(shown))
        print("prompt:", asked[-1], flush=True)
        reply = client.ask(dict(answer_of(shown), command="waitState"))
        check(reply.get("errorCode") == 0, "answered %s %s" % (state, reply.get("errorString")))
        if shown.get("userInputStateMsg") == POST_NOTES:
            return shown
        # The status copy shows the answer from the core's next broadcast on.
        wait_for(lambda: prompt_of(client.status()) != asked[-1], "the prompt closed", 10, 0.05)
        return None
    last = wait_for(ended, "the sequence's end", 240, 0.1)
    return last, asked


def saved_rows(root, sequence_key):
    db = sqlite3.connect("file:%s?mode=ro" % os.path.join(root, DATABASE), uri=True)
    try:
        head = db.execute("SELECT meterSerial, sequenceName, postTestNotes, sequenceResultId FROM MeterSequenceResult "
                          "WHERE recordKey = ?", (sequence_key,)).fetchall()
        tests = db.execute("SELECT testIndex, testIteration, tag, testError, percentError FROM MeterTestResult "
                           "WHERE meterSequenceResultKey = ? ORDER BY testIndex, testIteration",
                           (sequence_key,)).fetchall()
    finally:
        db.close()
    return head, tests


def run(binary, out, work):
    del out
    scenario = os.path.join(work, "bench.json")
    write_scenario(scenario, SITE)
    program = unit.Program.start(PAZZIK, binary, work, "bench", scenario)
    client = unit.Unit(elevate=False)
    enter_meter(client)
    sequence = stored_sequence(client)
    reply = client.ask({"command": "run", "mode": "sequence", "sequence": sequence})
    check(reply.get("errorCode") == 0, "the stored sequence started %s" % reply.get("errorString"))
    wait_for(lambda: client.status()["operatingMode"] == "sequence", "sequence mode", 10)

    last, asked = follow_run(client)
    check(last["operatingMode"] == "drive", "the run ends in drive mode (%s)" % last["operatingMode"])
    check(asked == [("waitForString", POST_NOTES)], "its one prompt is %r as \"waitForString\"" % POST_NOTES)
    wait_for(lambda: client.status()["resultsSaved"], "the results saved", 20)
    results = client.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"][0]
    key = int(results["recordKey"])
    check(key > 0 and len(results["results"]) == 3, "the sequence result has its key %d and three runs" % key)
    program.no_device_error()

    head, tests = saved_rows(program.root, key)
    check(head == [(SERIAL, SEQUENCE, NOTES, str(key))],
          "sqlite3: the sequence result under the meter's serial, with the notes: %s" % head)
    check([(t[0], t[1], t[2]) for t in tests] == [(0, 0, "FL ACC"), (1, 0, "LL ACC"), (2, 0, "PF ACC")],
          "sqlite3: one test result a setup: %s" % tests)
    # A loose bound: the bench's own accuracy is judged by tests that run
    # alone; here the figures only show each run measured this meter.
    for _, _, tag, error, percent in tests:
        check(error == "" and abs(percent - METER_ERROR) < 0.2,
              "sqlite3: %s found %.4f %% against the meter's %.2f %% (%r)" % (tag, percent, METER_ERROR, error))
    client.close()


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    unit.required_in_ci()
    unit.isolate()
    with tempfile.TemporaryDirectory() as work:
        return unit.verdict(run, os.path.abspath(sys.argv[1]), sys.argv[2], work)


if __name__ == "__main__":
    sys.exit(main())
