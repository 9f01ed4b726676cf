#!/usr/bin/env python3
"""A bench's scenario changed under a running Pazzik, seen by a JSON client.

While it drives its meters' full load, the scenario's faults name
"frozenFifo": the companion core stops reading the generator's FIFO. The
engine reports the standing index once ("Critical internal DAC error!"),
switches the generator off by force, and the core leaves its error prompt,
which this client reads in "systemStatus" as "errorMsg". The fault is gone
as soon as the report is logged (a longer stand also starves the feedback
watchdog); the engine then logs "M4 is sending DAC data!!!", once.

Then, driving again, the scenario presses the second socket's release
button ("releasePresses"): the bus worker reports it and the core goes idle
with "Socket release pressed".

    pazzik_bench_scenario.py <Pazzik binary> <out folder (nothing is kept)>

Exits 77 (skipped) without unshare or PyCryptodome."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from orvane_unit import Descriptor, check, wait_for, write_scenario  # noqa: E402

PAZZIK = Descriptor("Pazzik", ("--simulate",), ("--seed",), "800x480", unit.PORT, "Core initialized", "pazzik.log",
                    (195, 5, 660, 45))
METER_INSERTED = 1
DAC_ERROR = "Critical internal DAC error!"
FORCED_OFF = "I_WfgEngine::powerOff(bool, const eLambda&) true"
STANDING = "M4 is not sending DAC data"
MOVING = "M4 is sending DAC data!!!"
RELEASED = "Socket release pressed"


def status_of(client):
    # Read plainly: the device error is what this check waits for.
    return client.ask({"command": "get", "type": "systemStatus"})["systemStatus"]


def drive(client):
    wait_for(lambda: [int(m) for m in status_of(client).get("socketMeterStatus", [])] == [METER_INSERTED] * 3,
             "the modules to sense their three meters", 30)
    # The bench's meters take a series-parallel service once the core has set them up.
    wait_for(lambda: status_of(client).get("activeService", "").startswith("SP "), "the meters' service", 30)
    reply = client.ask({"command": "run", "mode": "drive", "wfgSetupName": "FL", "waveformSetup": {},
                        "service": "Universal"})
    check(reply.get("errorCode") == 0, "the bench drives: %r" % reply)
    wait_for(lambda: status_of(client).get("activeWfgSetupName") == "FL", "the generator to play FL", 30)


def run(binary, out, work):
    del out
    scenario = os.path.join(work, "bench.json")
    write_scenario(scenario, {"model": "Ludran2"})
    program = unit.Program.start(PAZZIK, binary, work, "bench", scenario)
    client = unit.Unit(elevate=False)
    drive(client)
    check(STANDING not in program.output(), "the FIFO is read while the generator plays")
    frozen_fifo(program, client, scenario)
    release_button(client, scenario)
    client.close()


def wait_for_prompt(client, state, message):
    """Until "systemStatus" shows the prompt; the last one seen is printed either way."""
    last = {}

    def shown():
        last.update(status_of(client))
        return last.get("userInputState") == state and last.get("userInputStateMsg") == message
    try:
        wait_for(shown, "systemStatus to show %s %r" % (state, message), 30)
    finally:
        print("last prompt:", last.get("userInputState"), repr(last.get("userInputStateMsg")), flush=True)


def frozen_fifo(program, client, scenario):
    write_scenario(scenario, {"model": "Ludran2", "faults": ["frozenFifo"]})
    wait_for(lambda: STANDING in program.output(), "the engine to report the standing index", 60)
    # Read again at once: a stand that outlasts the feedback watchdog of the
    # waveform left waiting on it is a device error of its own.
    write_scenario(scenario, {"model": "Ludran2"})
    wait_for_prompt(client, "errorMsg", DAC_ERROR)
    wait_for(lambda: status_of(client).get("operatingMode") == "idle", "the bench to go idle", 30)
    log = program.output()
    standing = log.find(STANDING)
    check(log.count(STANDING) == 1, "the standing index is reported once")
    check(log.find(FORCED_OFF, standing) > standing, "the generator is switched off by force after the report")

    wait_for(lambda: MOVING in program.output(), "the engine to see the index move again", 60)
    log = program.output()
    check(log.count(MOVING) == 1 and log.find(MOVING) > standing, "%r is logged once, after the report" % MOVING)
    check(log.count(STANDING) == 1, "the fault was reported once in all")
    reply = client.ask({"command": "waitState", "type": "error"})
    check(reply.get("errorCode") == 0, "the error prompt is answered: %r" % reply)


def release_button(client, scenario):
    wait_for(lambda: status_of(client).get("userInputState") == "none", "no prompt left", 30)
    drive(client)
    sockets = [{"serial": "SIM-M1"}, {"serial": "SIM-M2", "releasePresses": 1}, {"serial": "SIM-M3"}]
    write_scenario(scenario, {"model": "Ludran2", "sockets": sockets})
    wait_for_prompt(client, "infoMsg", RELEASED)
    wait_for(lambda: status_of(client).get("operatingMode") == "idle", "the bench to go idle on the release", 30)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    unit.isolate()
    import tempfile
    with tempfile.TemporaryDirectory() as work:
        return unit.verdict(run, os.path.abspath(sys.argv[1]), sys.argv[2], work)


if __name__ == "__main__":
    sys.exit(main())
