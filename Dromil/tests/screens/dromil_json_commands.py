#!/usr/bin/env python3
"""The charger tester's JSON commands seen by an independent client (sockets,
NUL-terminated frames, PyCryptodome's Keccak for the digests): the built
program off screen on its simulated unit with the charger's line live, its
records read back by their keys, the argument checks and refusals of its own
types, a raw packet to the simulated GFCI board, and the counting of its
connections.

    dromil_json_commands.py <Dromil binary>

Runs in a network namespace of its own; exits 77 (skipped) without unshare,
ip or PyCryptodome."""
import base64
import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
from orvane_unit import (Descriptor, Failure, Program, Unit, check, isolate, wait_for,  # noqa: E402
                         write_scenario)

DROMIL = Descriptor("Dromil", ("--simulate",), ("--seed",), "1024x600", 1235, "Core initialized", "dromil.log",
                    (0, 0, 0, 0))

# The status object's keys, one per member that travels in it.
STATUS_KEYS = {
    "operatingMode", "userInputState", "userInputStateMsg", "boolReplyButtons", "lastLoginDateTime",
    "currentDateTime", "longitude", "latitude", "battery", "ethernet", "numOfJClients", "temperatures",
    "unitTooHot", "unitLowBat", "flashDriveAvailable", "gfciStatus", "evseState", "proxStatus", "dornel7Status",
    "dornel5Status", "mitmStatus", "chargerInfo", "portInfo", "activeTestSetup", "activeTestResult",
    "avgChanResults", "avgPowerResults", "lastUnitPriceUsed", "lastMitmCarInfo", "resultsSaved",
    "dornel7TempCalData"}
RECORD_KEYS = {
    "configuration": {"rev", "mainBoardSN", "gfciBoardSN", "gpsBoardSN", "pbBoardSN", "mainBoardPN", "gfciBoardPN",
                      "gpsBoardPN", "pbBoardPN", "model", "gfciMicroSwRev", "hwRev", "SOM", "availableChargerTypes",
                      "insertedBy", "insertedDateTime"},
    "fixedConfig": {"softwareRev", "linuxRev", "fpgaRev", "gfciDevInfo", "dornel7DevInfo", "dornel7CalData",
                    "dornel5DevInfo", "mitmDevInfo", "mitmProductInfo", "deviceModel", "deviceSerial",
                    "deviceCalDate", "thermalCutoff", "thermalRestore", "dbSchemaRev", "buildDate", "buildTime"},
    "userPreferences": {"rev", "beeperSound", "useFahrenheit", "brightnessAutoAdjust", "brightnessLevel", "userName",
                        "sysName", "calDueNotifyDays", "digitsForKWh", "use50HzFreq", "defaultCountry",
                        "defaultState", "rampRateValue", "rampRatePeriod", "includeDin70121", "includeIso15118_2",
                        "includeIso15118_20", "pwrDelToB2Interval", "showInstValues", "skipLoadboxSelfTest",
                        "dornel5HeaterBoardToUse", "allow800VTest", "acTolType", "dcTolType", "insertedBy",
                        "insertedDateTime"},
}
GFCI_ADDRESS = 16
SILENT_ADDRESS = 99
MC_CMN_ECHO = 0


def code(reply):
    return reply.get("errorCode"), reply.get("errorString")


def records(unit):
    status = unit.status()
    check(set(status) == STATUS_KEYS, "\"systemStatus\" has exactly its %d keys" % len(STATUS_KEYS))
    live = wait_for(lambda: abs(unit.status()["avgChanResults"][0]["acRms"] - 230) < 2.3,
                    "the live line in the averages", 30)
    check(live, "the live line's 230 V is in the status averages")
    # Both keys come from one status copy; a broadcast may fall between the two requests.
    same = any(unit.ask({"command": "get", "type": "metrology"})["metrology"]
               == unit.ask({"command": "get", "type": "metrologyFd"})["metrologyFd"] for _ in range(20))
    check(same, "\"metrology\" and \"metrologyFd\" carry equal objects")
    check(unit.ask({"command": "get", "type": "softwareName"}).get("softwareName") == "Dromil",
          "the software name is Dromil")
    check(unit.ask({"command": "get", "type": "softwareRev"}).get("softwareRev") == "1.4.10r",
          "the software revision is 1.4.10r")
    for kind, keys in RECORD_KEYS.items():
        record = unit.ask({"command": "get", "type": kind})[kind]
        check(isinstance(record, dict) and keys <= set(record), "\"%s\" has the record's keys" % kind)
    for kind in ("activeSequence", "sequenceResults"):
        check(isinstance(unit.ask({"command": "get", "type": kind}).get(kind), dict), "\"%s\" is a record" % kind)


def refusals(unit):
    before = unit.ask({"command": "elevated", "type": "setManualPulse", "enabled": True})
    check(before.get("errorCode") not in (0, None), "an elevated type before elevation is refused " + str(code(before)))
    result = {"command": "set", "type": "passFailEvsePortResult", "index": 1, "iteration": 0, "pricePerKWh": 0.3,
              "energyWh": 500.0, "sale": 0.15}
    check(unit.ask(dict(result, index=1.5))["errorCode"] == 306, "a fractional index answers 306")
    without_sale = dict(result)
    del without_sale["sale"]
    check(unit.ask(without_sale)["errorCode"] == 305, "a missing sale answers 305")
    vehicle = [unit.ask({"command": "waitState", "type": kind, "vehicle": {}}) for kind in ("testVehicle",
                                                                                              "testVehicleReply")]
    check(code(vehicle[0]) == code(vehicle[1]), "\"testVehicle\" and \"testVehicleReply\" answer alike")

    unit.elevate()
    # Not bound in this program: refused rather than left unanswered.
    vectors = unit.ask({"command": "elevated", "type": "getVectorData", "powPair": 0, "vOrI": 0})
    check(vectors.get("errorCode") not in (0, None), "a vector-data query is answered " + str(code(vectors)))
    pulse = unit.ask({"command": "elevated", "type": "setManualPulse", "enabled": "yes"})
    check(pulse["errorCode"] == 306, "\"enabled\" as a string answers 306")
    cal = unit.ask({"command": "elevated", "type": "gotoExternalCalMode", "portType": "CCS2_AC"})
    check(code(cal) == (4, "Device does not support this port type"), "CCS2_AC is refused for calibration")


def packets(unit):
    body = b"Dromil echo \x00\x01\xfe"
    ask = {"command": "elevated", "type": "customSerialBpp", "addr": GFCI_ADDRESS, "cmd0": MC_CMN_ECHO, "cmd1": 0,
           "payload": base64.b64encode(body).decode(), "expectedLenReturnBody": len(body), "timeout": 200}
    echo = unit.ask(dict(ask))
    check(echo["errorCode"] == 0 and base64.b64decode(echo["response"]) == body,
          "the GFCI board's echo comes back as its reply body")
    silent = unit.ask(dict(ask, addr=SILENT_ADDRESS))
    check(silent["errorCode"] != 0 and "response" in silent, "a silent address answers an error beside \"response\"")
    for key, value in (("addr", 256), ("cmd0", -1), ("cmd1", 300), ("expectedLenReturnBody", 4097),
                       ("timeout", 3600000), ("payload", base64.b64encode(bytes(4097)).decode()),
                       ("payload", "not base64!")):
        reply = unit.ask(dict(ask, **{key: value}))
        check(reply["errorCode"] == 4 and "response" in reply, "%s out of bounds is refused" % key)


def counting(unit):
    second = Unit(elevate=False)
    wait_for(lambda: unit.status()["numOfJClients"] == 2, "two clients counted", 10)
    first_stamp = second.status()["currentDateTime"]
    wait_for(lambda: second.status()["currentDateTime"] != first_stamp, "a later status reaches the client", 10)
    second.close()
    gone = time.monotonic()
    wait_for(lambda: unit.status()["numOfJClients"] == 1, "the closed client uncounted", 15)
    took = time.monotonic() - gone
    check(4 <= took <= 10, "the closed client is uncounted about 5 s later (%.1f s)" % took)


def run(binary, work):
    scenario = os.path.join(work, "scenario.json")
    write_scenario(scenario, {"faults": ["lineLive"]})
    program = Program.start(DROMIL, binary, work, "dromil", scenario=scenario)
    failed = []
    try:
        unit = Unit(elevate=False)
        for step in (records, refusals, packets, counting):
            try:
                step(unit)
            except (Failure, OSError) as failure:
                print("FAIL: %s: %s" % (step.__name__, failure), flush=True)
                failed.append(step.__name__)
        unit.close()
    finally:
        program.stop()
    if failed:
        program.report()
    print("%d passed, %d failed" % (4 - len(failed), len(failed)))
    return 1 if failed else 0


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    isolate()
    with tempfile.TemporaryDirectory() as work:
        return run(os.path.abspath(sys.argv[1]), work)


if __name__ == "__main__":
    sys.exit(main())
