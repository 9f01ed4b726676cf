#!/usr/bin/env python3
"""The charger tester's JSON commands seen by an independent client (sockets,
NUL-terminated frames, PyCryptodome's Keccak for the digests): the built
program off screen on its simulated unit with the charger's line live, its
records read back by their keys, the argument checks and refusals of its own
types, a raw packet to the simulated GFCI board, the load box's part and
serial number written and then reported by the simulated board, and the
counting of its open connections (ten closed ones uncounted as they close); then a whole load test run remotely and graded from the
simulated charger's display, and a man-in-the-middle test's vehicle popup
answered remotely.

    dromil_json_commands.py <Dromil binary>

Runs in a network namespace of its own; exits 77 (skipped) without unshare,
ip or PyCryptodome."""
import base64
import functools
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

TEXT, NUMBER, BOOL, ARRAY = "string", "number", "boolean", "array"


def fields(kind, names):
    return {name: kind for name in names.split()}


# The keys of the sequence records and their JSON types, as the library's
# records write them; a setup and a test result add the keys of their type.
RECORD = dict(fields(TEXT, "recordKey insertedBy insertedDateTime"), dirty=BOOL)
SEQUENCE = dict(RECORD, setups=ARRAY, **fields(TEXT, "sequenceName deviceType service sequenceReason testReason "
                                                     "preTestNotes"), **fields(NUMBER, "tolerance iterations"))
SETUP = dict(RECORD, **fields(TEXT, "sequenceKey testType"), **fields(NUMBER, "testIndex testIterations"))
SETUP_OF_TYPE = {
    "EvseSimulation": dict(evseSimTestName=TEXT, evseSimIs800Vdc=BOOL,
                           **fields(NUMBER, "evseTolerance evseSimTargetCurrent evseSimTargetSeconds "
                                            "evseSimTargetEnergy")),
    "EvseManInTheMiddle": fields(NUMBER, "evseTolerance evseSimTargetSeconds evseSimTargetEnergy"),
}
SEQUENCE_RESULT = dict(RECORD, results=ARRAY,
                       **fields(TEXT, "sequenceResultId evseChargerKey evseChargerSerial evsePortName sequenceName "
                                      "deviceSerial deviceModel deviceSoftwareRev deviceCalDate userName startTime "
                                      "endTime sequenceReason testReason preTestNotes postTestNotes testLocation"),
                       **fields(NUMBER, "evseChargerModificationNum gpsLatitude gpsLongitude"))
TEST_RESULT = dict(RECORD, passed=BOOL, **fields(TEXT, "testType testError evseSequenceResultKey testStatus"),
                   **fields(NUMBER, "testIndex testIteration"))
ENERGY_RESULT = "seconds measuredEnergy evseEnergyReading pricePerKWh computedSalesAmount evseSalesAmount " \
                "avgVoltage avgCurrent avgPower maxRatedVoltage maxRatedCurrent tolerance energyErr salesAmountErr " \
                "powerFactor "
RESULT_OF_TYPE = {
    "EvseSimulation": dict(simTestName=TEXT, simIs800Vdc=BOOL, protocolUsed=TEXT,
                           **fields(NUMBER, ENERGY_RESULT + "simTargetCurrent simTargetVoltage simTargetSeconds "
                                    "simTargetEnergy evseMaxCurrent evseMaxVoltage liveMaxCurrent liveMaxVoltage")),
    "EvseManInTheMiddle": dict(vehicleYear=NUMBER, **fields(NUMBER, ENERGY_RESULT),
                               **fields(TEXT, "voltageMeasurements currentMeasurements powerMeasurements timeStamps "
                                              "vehicleVin vehicleMake vehicleModel vehicleModelTrim")),
    "EvseGfci": fields(NUMBER, "seconds avgVoltage avgCurrent tolerance"),
    "EvseDiode": fields(NUMBER, "tolerance"),
}
GFCI_ADDRESS = 16
SILENT_ADDRESS = 99
MC_CMN_ECHO = 0
MC_CMN_GET_DEVICE_DATA = 3
DORNEL5_ADDRESS = 19
# A board's 1024-byte device record: its revision (4 bytes) and two
# application records (76 each), then the part number (groups of 4, 5, 5 and
# 5 bytes, each zero-terminated) and the serial number (6, 3 and 5 bytes).
PART_AT = 4 + 2 * 76
SERIAL_AT = PART_AT + 40


def code(reply):
    return reply.get("errorCode"), reply.get("errorString")


def json_kind(value):
    if isinstance(value, bool):
        return BOOL
    if isinstance(value, (int, float)):
        return NUMBER
    return {str: TEXT, list: ARRAY, dict: "object"}.get(type(value), "null")


def key_faults(record, keys, name):
    """What in `record` differs from `keys` (key to JSON type): keys missing,
    keys the record does not define, values of another type."""
    if not isinstance(record, dict):
        return ["%s is a %s" % (name, json_kind(record))]
    return (["%s lacks \"%s\"" % (name, key) for key in keys if key not in record]
            + ["%s has \"%s\"" % (name, key) for key in record if key not in keys]
            + ["%s \"%s\" is a %s" % (name, key, json_kind(record[key])) for key in keys
               if key in record and json_kind(record[key]) != keys[key]])


def sequence_faults(sequence):
    faults = key_faults(sequence, SEQUENCE, "the sequence")
    for setup in sequence.get("setups", []) if not faults else []:
        faults += key_faults(setup, dict(SETUP, **SETUP_OF_TYPE.get(setup.get("testType"), {})),
                             "setup %s" % setup.get("testIndex"))
    return faults


def sequence_result_faults(result):
    faults = key_faults(result, SEQUENCE_RESULT, "the sequence result")
    for test in result.get("results", []) if not faults else []:
        faults += key_faults(test, dict(TEST_RESULT, **RESULT_OF_TYPE.get(test.get("testType"), {})),
                             "result %s-%s" % (test.get("testIndex"), test.get("testIteration")))
    return faults


def sequence_records(unit):
    return (unit.ask({"command": "get", "type": "activeSequence"}).get("activeSequence"),
            unit.ask({"command": "get", "type": "sequenceResults"}).get("sequenceResults"))


def running_records(unit, sequence):
    """While the sequence runs: its records hold their keys, the sequence as
    the client sent it (a start tried again appends its setups, numbered on)
    and the result naming the stored charger, its port and this unit."""
    active, results = sequence_records(unit)
    faults = sequence_faults(active) + sequence_result_faults(results)
    check(not faults, "the running sequence's records hold their keys: %s" % faults)
    sent = sequence["setups"][0]
    setup_keys = dict(SETUP, **SETUP_OF_TYPE[sent["testType"]])
    sent = {key: value for key, value in sent.items() if key in setup_keys and key != "testIndex"}
    setups = active["setups"]
    check({key: active[key] for key in ("sequenceName", "deviceType", "service", "tolerance")}
          == {key: sequence[key] for key in ("sequenceName", "deviceType", "service", "tolerance")},
          "\"activeSequence\" is the sequence sent (%s)" % active["sequenceName"])
    differ = [{key: setup[key] for key in sent if setup[key] != sent[key]} for setup in setups]
    check([setup["testIndex"] for setup in setups] == list(range(len(setups))) and not any(differ),
          "its %d setups are the one sent, numbered on from 0 (differing: %s)" % (len(setups), differ))
    charger = stored_charger(unit)
    prefs = unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
    expected = {"evseChargerKey": charger["recordKey"], "evseChargerSerial": charger["chargerSerial"],
                "evseChargerModificationNum": charger["modificationNum"],
                "evsePortName": charger["ports"][0]["portName"], "sequenceName": sequence["sequenceName"],
                "deviceSoftwareRev": "1.4.10r", "userName": prefs["userName"]}
    seen = {key: results[key] for key in expected}
    check(seen == expected, "\"sequenceResults\" names the charger, port, sequence and unit: %s" % seen)
    return setups[-1]["testIndex"]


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
    active, results = sequence_records(unit)
    faults = sequence_faults(active) + sequence_result_faults(results)
    check(not faults, "\"activeSequence\" and \"sequenceResults\" hold their records' keys: %s" % faults)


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


def number_groups(image, sizes):
    groups, at = [], 0
    for size in sizes:
        groups.append(image[at:at + size].split(b"\0")[0].decode(errors="replace"))
        at += size
    return "-".join(groups)


def part_and_serial(unit, scenario):
    """A Dornel5 load box in place of the Dornel7: its numbers written at its
    address; the simulated board, asked for its device record after the
    reset that follows, reports them."""
    part, serial = "846-0543-0100-0C01", "54321-21-4321"
    write_scenario(scenario, {"faults": ["lineLive"], "peripheral": "Dornel5"})
    write = {"command": "elevated", "type": "setMcDeviceSerialPartNum", "addr": DORNEL5_ADDRESS,
             "partNum": part, "serialNum": serial}
    # The box answers once the unit has taken the scenario and powered it.
    written = wait_for(lambda: (lambda reply: reply if reply["errorCode"] == 0 else None)(unit.ask(dict(write))),
                       "the Dornel5 box to take its part and serial number", 30, 0.5)
    check(written["errorCode"] == 0, "the Dornel5 box takes its part and serial number")
    ask = {"command": "elevated", "type": "customSerialBpp", "addr": DORNEL5_ADDRESS, "cmd0": MC_CMN_GET_DEVICE_DATA,
           "cmd1": 0, "payload": "", "expectedLenReturnBody": 1024, "timeout": 500}
    record = wait_for(lambda: (lambda reply: reply if reply["errorCode"] == 0 else None)(unit.ask(dict(ask))),
                      "the Dornel5 box to answer after its reset", 20)
    image = base64.b64decode(record["response"])
    reported = (number_groups(image[PART_AT:], (4, 5, 5, 5)), number_groups(image[SERIAL_AT:], (6, 3, 5)))
    check(reported == (part, serial), "the simulated Dornel5 box reports the numbers written (%s, %s)" % reported)


def counting(unit):
    second = Unit(elevate=False)
    wait_for(lambda: unit.status()["numOfJClients"] == 2, "two clients counted", 10)
    first_stamp = second.status()["currentDateTime"]
    wait_for(lambda: second.status()["currentDateTime"] != first_stamp, "a later status reaches the client", 10)
    second.close()
    # Ten requests, each on a connection of its own closed after its answer.
    for _ in range(10):
        closing = Unit(elevate=False)
        closing.status()
        closing.close()
    gone = time.monotonic()
    wait_for(lambda: unit.status()["numOfJClients"] == 1, "only the open connection counted", 15)
    took = time.monotonic() - gone
    # A closed connection's object stays 5 s; the count is of open ones.
    check(took < 4, "the closed connections are uncounted as they close (%.1f s)" % took)


def stored_charger(unit):
    """The simulated bench's charger as the seed stored it, read through the database family."""
    keys = unit.ask({"command": "database", "type": "getKeys", "table": "EvseCharger"})["keys"]
    check(len(keys) == 1, "one charger is stored")
    return unit.ask({"command": "database", "type": "getRecords", "table": "EvseCharger", "keys": keys})["records"][0]


def one_test_sequence(test_type, energy_wh=0):
    setup = {"testIndex": 0, "testIterations": 1, "testType": test_type, "evseSimTestName": "FL",
             "evseSimTargetCurrent": -100, "evseSimTargetSeconds": 0, "evseSimTargetEnergy": energy_wh,
             "evseTolerance": 1.0}
    return {"sequenceName": "Remote", "deviceType": "Fexo1", "service": "AC", "tolerance": -1, "setups": [setup]}


class SequenceEnded(Failure):
    def __init__(self, errors, status=None):
        Failure.__init__(self, "the sequence ended: %s" % errors)
        self.errors = errors
        self.status = status


def wait_for_popup(unit, state, seconds, reached=None):
    """The status once it shows the popup (or once `reached` holds for it); a
    sequence that ends without it raises SequenceEnded."""
    seen, last = [], {}
    reached = reached or (lambda status: status["userInputState"] == state)

    def shown():
        status = unit.status()
        last.update(status)
        seen.append(status["operatingMode"])
        if status["operatingMode"] == "idle" and "sequence" in seen:
            results = unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]["results"]
            raise SequenceEnded([r.get("testError") for r in results], status)
        return status if reached(status) else None
    try:
        return wait_for(shown, state, seconds)
    except SequenceEnded:
        raise
    except Failure as failure:
        raise Failure("%s; the status shows %s: %s" % (failure, last.get("userInputState"),
                                                       last.get("userInputStateMsg")))


def run_until_popup(unit, program, sequence, state, seconds):
    """The stored charger selected and the sequence run until it shows the
    popup."""
    charger = stored_charger(unit)
    check(unit.ask({"command": "set", "type": "evseCharger", "charger": charger,
                    "portName": charger["ports"][0]["portName"]})["errorCode"] == 0, "the stored charger selected")
    return start_until_popup(unit, program, sequence, state, seconds)


def start_until_popup(unit, program, sequence, state, seconds, reached=None):
    """The sequence run on the selected charger until it shows the popup.
    The GFCI board and the load box are checked and their firmware judged
    before they are monitored, which the status does not show (on a busy host
    this takes a while): a test that finds either not yet monitored is started
    again, as an operator would, a few times."""
    wait_for(lambda: 'Current App: "GFCI-MA' in program.output(), "the GFCI board checked", 60)
    not_ready = ("Failed to detect GFCI board. Cannot start a test.",
                 "GFCI board controller is in the wrong state. Please restart the unit.",
                 "Load box was disconnected. Please reconnect and test again.")
    for attempt in range(10):
        reply = unit.ask({"command": "run", "mode": "sequenceMode", "sequence": sequence})
        check(reply["errorCode"] == 0, "the sequence started " + str(code(reply)))
        try:
            return wait_for_popup(unit, state, seconds, reached)
        except SequenceEnded as ended:
            if not set(ended.errors) <= set(not_ready):
                raise
            time.sleep(1)
    raise Failure("the GFCI board was never monitored")


def run_steps(steps, binary, work):
    """Each step on its own program; the logs of the programs started when
    one fails. The exit status."""
    failed = []
    for step in steps:
        try:
            step(binary, work)
        except (Failure, OSError) as failure:
            print("FAIL: %s: %s" % (step.__name__, failure), flush=True)
            failed.append(step.__name__)
    if failed:
        for started in Program.started:
            started.report()
    print("%d passed, %d failed" % (len(steps) - len(failed), len(failed)))
    return 1 if failed else 0


def charger_display(root):
    """What the simulated charger's display shows: kWh, price per kWh and sale."""
    with open(os.path.join(root, "sim", "chargerDisplay.txt")) as f:
        shown = dict(line.split(" ", 1) for line in f.read().strip().split("\n"))
    return float(shown["kWh"]), float(shown["Price"].split("/")[0]), float(shown["Sale"])


def whole_load_test(binary, work):
    meter_error = 0.7
    scenario = os.path.join(work, "meter.json")
    write_scenario(scenario, {"meterErrorPercent": meter_error})
    program = Program.start(DROMIL, binary, work, "load", scenario=scenario)
    try:
        unit = Unit()
        prefs = unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
        prefs["digitsForKWh"] = 5
        check(unit.ask({"command": "set", "type": "userPreferences", "userPreferences": prefs})["errorCode"] == 0,
              "five kWh digits set")
        sequence = one_test_sequence("EvseSimulation", energy_wh=50)
        run_until_popup(unit, program, sequence, "waitForTestResult", 150)
        index = running_records(unit, sequence)
        kwh, price, sale = charger_display(program.root)
        answer = {"command": "waitState", "type": "testResult", "unitPrice": price, "kwhDel": kwh, "totalSale": sale}
        check(unit.ask(dict(answer))["errorCode"] == 0, "the charger's reading answered (%.5f kWh)" % kwh)
        # A start that found the GFCI board not yet monitored left its own result before this one.
        def graded():
            results = unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]["results"]
            return results[-1] if results and results[-1]["evseEnergyReading"] != 0 else None
        result = wait_for(graded, "the graded result", 10)
        faults = sequence_result_faults(sequence_records(unit)[1])
        check(not faults, "the graded result holds its keys: %s" % faults)
        setup = sequence["setups"][0]
        check((result["testIndex"], result["testIteration"], result["testType"], result["simTestName"],
               result["simTargetEnergy"], result["tolerance"])
              == (index, 0, "EvseSimulation", setup["evseSimTestName"], setup["evseSimTargetEnergy"],
                  setup["evseTolerance"]), "the result is the setup's test, its name, target and tolerance")
        check(abs(result["evseEnergyReading"] - kwh * 1000) < 1e-6, "the reading is kept as typed, in Wh (%s)" % result["evseEnergyReading"])
        check(result["passed"] and result["testError"] == "", "the test passed")
        check(abs(result["energyErr"] - meter_error) <= 0.05,
              "the energy error %.4f %% is the meter's %.2f %% within 0.05 %%" % (result["energyErr"], meter_error))
        again = unit.ask(dict(answer))
        check(code(again) == (5, "No test result popup to close"), "a second answer finds no popup")
    finally:
        program.stop()


def vehicle_popup(binary, work):
    scenario = os.path.join(work, "mitm.json")
    write_scenario(scenario, {"peripheral": "none"})
    program = Program.start(DROMIL, binary, work, "mitm", scenario=scenario)
    try:
        unit = Unit()
        sequence = one_test_sequence("EvseManInTheMiddle")
        run_until_popup(unit, program, sequence, "waitForTestVehicle", 60)
        running_records(unit, sequence)
        vehicle = {"vehicleVin": "1HGCM82633A004352", "vehicleYear": 2024, "vehicleMake": "Remote",
                   "vehicleModel": "Client"}
        check(unit.ask({"command": "waitState", "type": "testVehicle", "vehicle": vehicle})["errorCode"] == 0,
              "the test vehicle answered")
        car = wait_for(lambda: unit.status()["lastMitmCarInfo"].get("vehicleVin") == vehicle["vehicleVin"],
                       "the vehicle kept", 10)
        check(car, "the unit keeps the vehicle answered")
        unit.ask({"command": "run", "mode": "cancelSequence"})
    finally:
        program.stop()


def run(binary, work):
    scenario = os.path.join(work, "scenario.json")
    write_scenario(scenario, {"faults": ["lineLive"]})
    program = Program.start(DROMIL, binary, work, "dromil", scenario=scenario)
    failed = []
    try:
        unit = Unit(elevate=False)
        for step in (records, refusals, packets, functools.partial(part_and_serial, scenario=scenario), counting):
            name = getattr(step, "__name__", None) or step.func.__name__
            try:
                step(unit)
            except (Failure, OSError) as failure:
                print("FAIL: %s: %s" % (name, failure), flush=True)
                failed.append(name)
        unit.close()
    finally:
        program.stop()
    for step in (whole_load_test, vehicle_popup):
        try:
            step(binary, work)
        except (Failure, OSError) as failure:
            print("FAIL: %s: %s" % (step.__name__, failure), flush=True)
            failed.append(step.__name__)
    if failed:
        for started in Program.started:
            started.report()
    print("%d passed, %d failed" % (7 - len(failed), len(failed)))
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
