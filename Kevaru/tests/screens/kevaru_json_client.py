#!/usr/bin/env python3
"""The field tester's JSON commands asked by an independent client: Python's
own socket and json, PyCryptodome's Keccak-256 for the elevation, struct
and crcmod for the probe memory's image, sqlite3 for the database files. The built program runs off screen
on the simulated instrument under a scratch root.

    kevaru_json_client.py <Kevaru binary>

Exits 77 (skipped) without unshare, PyCryptodome, crcmod or the sqlite3
shell."""
import base64
import json
import math
import os
import shutil
import socket
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
from contextlib import closing

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kevaru_unit import (Failure, Program, Unit, check, isolate, page_created, try_connect, wait_for)  # noqa: E402

RECORDS = ("systemStatus", "configuration", "fixedConfig", "userPreferences")
# The probe memory's record: revision, reserved bytes, model, serial, the
# calibration date, three ranges of four figures and an 11-point table of
# three, the measured quantity, the calibrated flag, the checksum.
PROBE = struct.Struct("<4B20x16s16sq" + "f" * (3 * (4 + 11 * 3)) + "B?H")


def text(field):
    return field.split(b"\0")[0].decode()


def first_records(program, root):
    """The four records asked for the moment the port opens, before the
    core has broadcast anything since: configuration and preferences are
    broadcast only when they change."""
    sock = wait_for(lambda: try_connect(5) if program.running() else Failure("the program ended"),
                    "the JSON port", 90, 0.005)
    if isinstance(sock, Failure):
        raise sock
    unit = Unit(sock, elevate=False)
    asked = [unit.send({"command": "get", "type": word}) for word in RECORDS]
    replies = dict(zip(RECORDS, (unit.receive(uuid) for uuid in asked)))
    for word, reply in replies.items():
        check(reply.get("errorCode") == 0 and isinstance(reply.get(word), dict),
              "the first \"get\" \"%s\" answers its record" % word)
    with open(os.path.join(root, "home/root/Kevaru/config.json")) as f:
        stored = json.load(f)
    answered = replies["configuration"]["configuration"]
    check(all(answered[k] == stored[k] for k in ("mainBoardSN", "ctBoardSN", "mainBoardPN", "hwRev")),
          "the configuration is the unit's own (%s), not an empty record" % answered["mainBoardSN"])
    fixed = replies["fixedConfig"]["fixedConfig"]
    check(fixed["mbFpgaRev"] == "1.2.2r" and fixed["ctFpgaRev"] == "1.1.0r" and fixed["deviceSerial"],
          "the fixed configuration carries the FPGAs' revisions and the serial " + fixed["deviceSerial"])
    check(replies["userPreferences"]["userPreferences"].get("rev") == "1.0.1r", "the preferences are the unit's")
    status = replies["systemStatus"]["systemStatus"]
    check(status["operatingMode"] == "idle" and status["currentDateTime"], "the status is the core's")
    # A broadcast since the connection would count it.
    print("first status before a broadcast counted the connection:", status["numOfJClients"] == 0, flush=True)
    return unit


def waveform_files(unit, root):
    folder = os.path.join(root, "home/root/Kevaru/special_waves")
    # One cycle of 512 points, digits and commas only (a minus sign is refused).
    wave = ",".join(str(1000 + round(999 * math.sin(2 * math.pi * i / 512))) for i in range(512))
    reply = unit.ask({"command": "waveforms", "type": "write", "waveformName": "py.wave", "waveform": wave})
    check(reply.get("errorCode") == 0, "\"write\" of py.wave succeeds")
    with open(os.path.join(folder, "py.wave")) as f:
        check(f.read() == wave, "py.wave holds what was sent")
    names = unit.ask({"command": "waveforms", "type": "getNames"})
    check(names.get("errorCode") == 0 and "py.wave" in names.get("fileNames", []),
          "\"getNames\" lists py.wave: %s" % names.get("fileNames"))
    read = unit.ask({"command": "waveforms", "type": "read", "waveformName": "py.wave"})
    check(read.get("errorCode") == 0 and read.get("waveform") == wave, "\"read\" gives py.wave back")

    before = sorted(os.path.join(d, n) for d, _, files in os.walk(root) for n in files)
    for request in ({"type": "read", "waveformName": "../x.wave"},
                    {"type": "write", "waveformName": "../x.wave", "waveform": wave},
                    {"type": "read", "waveformName": "absent.wave"}):
        reply = unit.ask(dict(request, command="waveforms"))
        name = request["waveformName"]
        check([reply.get("errorCode"), reply.get("errorString")] == [4, name + " does not exist"],
              "\"%s\" of %s gives 4 \"%s does not exist\"" % (request["type"], name, name))
    # The waveforms commands are carried out before they are answered.
    after = sorted(os.path.join(d, n) for d, _, files in os.walk(root) for n in files)
    written = [p for p in after if p not in before and not p.endswith(".log")]
    check(not written and not os.path.exists(os.path.join(root, "home/root/Kevaru/x.wave")),
          "nothing was written for ../x.wave %s" % written)


def upload_database(unit, data, chunk=32768):
    """"set" "database" in numbered Base64 chunks from 1; the last reply
    carries the unit's verdict on the whole file."""
    total = max(1, -(-len(data) // chunk))
    for n in range(1, total + 1):
        reply = unit.ask({"command": "set", "type": "database", "chunkNumber": n, "totalChunks": total,
                          "data": base64.b64encode(data[(n - 1) * chunk:n * chunk]).decode()})
        if reply.get("errorCode") != 0:
            break
    return reply


def received_database(unit, root):
    """Copies of the unit's own file changed by Python's sqlite3: a catalogue
    table or index defined otherwise is refused and the live file keeps its
    definitions; the unchanged copy is taken."""
    live = os.path.join(root, "home/root/Kevaru/Kevaru.db")

    def definitions():
        with closing(sqlite3.connect("file:%s?mode=ro" % live, uri=True)) as db:
            return db.execute("SELECT type, name, sql FROM sqlite_master ORDER BY name").fetchall()

    changes = {
        "Meter.meterSerial declared INTEGER":
            "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, "
            "'meterSerial TEXT NOT NULL', 'meterSerial INTEGER NOT NULL') WHERE name = 'Meter'",
        "idx_Meter_meterSerial made UNIQUE":
            "DROP INDEX idx_Meter_meterSerial; "
            "CREATE UNIQUE INDEX idx_Meter_meterSerial ON Meter (meterSerial, insertedDateTime)",
    }
    with tempfile.TemporaryDirectory() as work:
        own = os.path.join(work, "own.db")
        with closing(sqlite3.connect("file:%s?mode=ro" % live, uri=True)) as source, \
                closing(sqlite3.connect(own)) as copy:
            source.backup(copy)
        before = definitions()
        for what, sql in changes.items():
            changed = os.path.join(work, "changed.db")
            shutil.copy(own, changed)
            with closing(sqlite3.connect(changed)) as db:
                db.executescript(sql)
            with open(changed, "rb") as f:
                reply = upload_database(unit, f.read())
            check(reply.get("errorCode") == 1113 and "not part of the schema" in reply.get("errorString", ""),
                  "a file with %s is refused: %s" % (what, json.dumps(reply)))
            check(definitions() == before, "the live file keeps its definitions after " + what)
        with open(own, "rb") as f:
            reply = upload_database(unit, f.read())
        check(reply.get("errorCode") == 0, "the unit's own file is taken back: %s" % json.dumps(reply))


def before_elevation(unit):
    for family in ("elevated", "elevatedCommand"):
        reply = unit.ask({"command": family, "type": "setRelayState"})
        check([reply.get("errorCode"), reply.get("errorString")] == [303, "Unsupported JSON command"],
              "\"%s\" before elevation gives 303 \"Unsupported JSON command\"" % family)
    reply = unit.ask({"command": "elevatedCommand", "type": "remoteKeyPress", "key": 0x01000030,
                      "modifiers": 0, "text": ""})
    check(reply.get("errorCode") == 303, "a remote key before elevation gives 303")


SAVE = {"command": "set", "type": "saveTestResults"}


def answered(unit, request):
    """The reply to a request; a request left unanswered for the socket's
    5 s is a failure, not a hang."""
    try:
        return unit.ask(request)
    except socket.timeout:
        raise Failure("no reply to %s within 5 s" % json.dumps(request))


def session_has_results(unit):
    r = unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]
    return bool(r["meterSequenceResult"]["results"] or r.get("ssResults")
                or any(c.get("results") for c in r.get("ctSequenceResult", []))
                or any(v.get("results") for v in r.get("vtSequenceResult", [])))


def empty_save(unit):
    reply = answered(unit, SAVE)
    check([reply.get("errorCode"), reply.get("errorString")] == [4, "Can't save an empty sequence result!"],
          "\"saveTestResults\" of an empty session gives 4 \"Can't save an empty sequence result!\"")


def requests_without_receiver(unit):
    """Requests the field tester carries out nothing for are answered, not
    left waiting."""
    for request in ({"command": "elevated", "type": "getVectorData", "powPair": 0, "vOrI": 0},
                    {"command": "elevated", "type": "setManualPulse", "enabled": True}):
        reply = answered(unit, request)
        check([reply.get("errorCode"), reply.get("errorString")] == [304, "Unknown type"],
              "\"%s\" gives 304 \"Unknown type\"" % request["type"])


def sql(root, query):
    db = os.path.join(root, "home/root/Kevaru/Kevaru.db")
    out = subprocess.run(["sqlite3", "-readonly", db, query], capture_output=True, text=True, timeout=20)
    if out.returncode != 0:
        raise Failure("the sqlite3 shell could not read the database: " + out.stderr.strip())
    return out.stdout.strip()


def remote_save(unit, root):
    """The cancelled quick test's session, on a blank site, saved by the
    client: the station is stored under generated names first, and the
    tree under the keys the status then shows."""
    check(unit.status()["operatingMode"] == "idle" and session_has_results(unit),
          "the cancelled quick test left results in the session")
    # 64-bit keys travel as decimal text.
    check(int(unit.status()["stationInfo"]["recordKey"]) == 0, "the blank site has no record key")
    reply = answered(unit, SAVE)
    check(reply.get("errorCode") == 0, "\"saveTestResults\" succeeds: " + json.dumps(reply))
    # The status copy the client reads follows with the core's next broadcast.
    status = wait_for(lambda: (lambda s: s if s.get("resultsSaved") and int(s["stationInfo"]["recordKey"]) else None)
                      (unit.status()), "the status to report the results saved", 10)
    station = status["stationInfo"]
    key = int(station["recordKey"])
    check(key != 0 and station["meterStationId"] == "TMPSTATION-%d" % key,
          "the station under test is stored as %s" % station["meterStationId"])
    user = unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]["userName"]
    tree = unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]
    runs = len(tree["meterSequenceResult"]["results"])
    tree_key = int(tree["recordKey"])
    check(sql(root, "SELECT meterStationId FROM MeterStation WHERE recordKey = %d" % key) == "TMPSTATION-%d" % key,
          "sqlite3: MeterStation %d is TMPSTATION-%d" % (key, key))
    check(sql(root, "SELECT count(*) FROM Site WHERE siteName = 'TMPSITE-' || recordKey") == "1",
          "sqlite3: one site TMPSITE-<its key>")
    row = sql(root, "SELECT meterStationKey, meterStationId, insertedBy FROM MeterStationSequenceResult"
                    " WHERE recordKey = %d" % tree_key)
    check(row == "%d|TMPSTATION-%d|%s" % (key, key, user),
          "sqlite3: the station sequence result %d names its station and user: %s" % (tree_key, row))
    check(sql(root, "SELECT count(*) FROM MeterTestResult WHERE meterSequenceResultKey = %d" % tree_key)
          == str(runs), "sqlite3: the %d meter test runs of the session are stored" % runs)
    # Saved again: the same keys, no second station.
    check(answered(unit, SAVE).get("errorCode") == 0, "a second \"saveTestResults\" succeeds")
    check(sql(root, "SELECT count(*) FROM MeterStation WHERE meterStationId LIKE 'TMPSTATION-%'") == "1",
          "sqlite3: the second save stored no second station")


def relays_during_sequence(program, unit):
    # Main menu, MANUAL, QUICK TEST; YES to the blank site, the meter's Kt.
    def box(text):
        return lambda: program.output().count(text)

    unit.key("F1")
    wait_for(lambda: page_created(program, "u_ManualMenu"), "the manual menu")
    unit.key("F4")
    wait_for(box("Blank site detected."), "the blank-site question")
    unit.key("Return")
    wait_for(box("Please enter the Kh / Kt of the meter"), "the meter's Kt")
    unit.type_text("1.8")
    unit.key("Return")
    wait_for(lambda: unit.status()["operatingMode"] == "sequence", "the quick test", 30)
    reply = unit.ask({"command": "elevated", "type": "setRelayState"})
    check([reply.get("errorCode"), reply.get("errorString")] == [7, "Device is busy"],
          "\"setRelayState\" without arguments during a sequence gives 7 \"Device is busy\"")
    reply = answered(unit, SAVE)
    check([reply.get("errorCode"), reply.get("errorString")]
          == [7, "Device is busy! Cannot save sequence data while test is in progress."],
          "\"saveTestResults\" during a sequence gives 7 \"Device is busy! ...\"")
    unit.ask({"command": "run", "mode": "cancelSequence"})
    unit.ask({"command": "run", "mode": "idleMode"})
    wait_for(lambda: unit.status()["operatingMode"] == "idle", "idle after the cancelled sequence", 30)


def seeded_station(unit, root):
    """The station file that --seed leaves for clients, set as it is."""
    with open(os.path.join(root, "home/root/Kevaru/simStation.json")) as f:
        station = json.load(f)
    reply = answered(unit, {"command": "set", "type": "station", "station": station})
    check(reply.get("errorCode") == 0, "\"set\" \"station\" with simStation.json succeeds: " + json.dumps(reply))
    chosen = wait_for(lambda: (lambda c: c if c["meterStationId"] == "SIM-STATION" else None)
                      (unit.status()["stationInfo"]), "the status to show the seeded station", 10)
    check(chosen["meterStationId"] == "SIM-STATION" and int(chosen["recordKey"]) == int(station["recordKey"]),
          "the station under test is the seeded SIM-STATION")


def probe_memory(unit, root):
    # Probe B as the unit read it from its memory.
    wait_for(lambda: unit.status()["probes"][1]["model"], "probe B read", 20)
    record = unit.ask({"command": "elevated", "type": "getProbeCalibration", "phase": 1})["calibration"]
    record["serial"] = "PY-PROBE-B"
    record["ranges"][0]["conversionFactor"] = 1234.5
    record["checksum"] = 0  # the unit makes its own
    reply = unit.ask({"command": "elevated", "type": "setProbeCalibration", "phase": 1, "calibration": record})
    check(reply.get("errorCode") == 0, "\"setProbeCalibration\" of probe B succeeds: " + json.dumps(reply))

    import crcmod.predefined
    crc = crcmod.predefined.mkCrcFun("crc-ccitt-false")
    path = os.path.join(root, "sim/probe1.bin")

    def image():
        with open(path, "rb") as f:
            data = f.read()
        # Written a page at a time, the checksum last.
        complete = len(data) == 512 and PROBE.unpack(data)[-1] == crc(data[:510])
        return data if complete and text(PROBE.unpack(data)[5]) == "PY-PROBE-B" else None

    data = wait_for(image, "the whole new record in probe B's memory", 10)
    fields = PROBE.unpack(data)
    check(fields[:4] == (1, 1, 1, ord("r")), "the memory holds revision 1.1.1r")
    check(text(fields[4]) == record["model"] == "R57-1946" and text(fields[5]) == "PY-PROBE-B",
          "model and serial as written")
    check(fields[7] == 1234.5, "range 0's conversion factor 1234.5")
    check(fields[-1] == crc(data[:510]), "the checksum is CRC-16/CCITT-FALSE of bytes 0 to 509")
    with open(os.path.join(root, "sim/probe0.bin"), "rb") as f:
        check(text(PROBE.unpack(f.read())[5]) != "PY-PROBE-B", "probe A's memory untouched")
    shown = wait_for(lambda: (lambda p: p if p["serial"] == "PY-PROBE-B" else None)(unit.status()["probes"][1]),
                     "the status to show the new probe B", 10)
    check(shown["calibrated"], "the status reports probe B as written")

    reply = unit.ask({"command": "elevated", "type": "setProbeCalibration", "phase": 3, "calibration": record})
    check([reply.get("errorCode"), reply.get("errorString")] == [4, "Invalid phase"], "phase 3 gives 4 \"Invalid phase\"")


def sim_channel(unit):
    def channel(index):
        return unit.ask({"command": "get", "type": "metrology"})["metrology"]["chanInst"][index]

    def harmonics(count, values):
        harms = [[0, 0] for _ in range(count)]
        for k, v in values.items():
            harms[k] = v
        return harms

    check(abs(channel(2)["acRms"] - 120) < 1, "Vc reads the site's 120 V")
    # Each harmonic as RMS and degrees: 50 V at the fundamental, 10 V at the third, on Vc.
    reply = unit.ask({"command": "elevated", "type": "setM4SimChannel", "chan": 2, "phase": 0,
                      "harms": harmonics(51, {1: [50, 0], 3: [10, 30]}), "noiseLevel": 0})
    check(reply.get("errorCode") == 0, "\"setM4SimChannel\" with 51 harmonics succeeds")
    expected = math.hypot(50, 10)
    # Results of a window that straddles the change mix both signals: the next ones.
    settled = lambda c: abs(c["acRms"] - expected) < 0.3 and abs(c["rmsFund"] - 50) < 0.3 and abs(c["thd"] - 0.2) < 0.01
    c = wait_for(lambda: (lambda c: c if settled(c) else None)(channel(2)), "Vc to read %.2f V" % expected, 10)
    check(True,
          "\"metrology\" reports Vc at %.2f V, %.2f V fundamental, THD %.3f" % (c["acRms"], c["rmsFund"], c["thd"]))
    check(abs(channel(1)["acRms"] - 120) < 1, "Vb still reads 120 V")
    # Any other length plays nothing.
    reply = unit.ask({"command": "elevated", "type": "setM4SimChannel", "chan": 2, "phase": 0,
                      "harms": harmonics(50, {1: [50, 0]}), "noiseLevel": 0})
    check(reply.get("errorCode") == 0, "\"setM4SimChannel\" with 50 harmonics succeeds")
    c = wait_for(lambda: (lambda c: c if c["acRms"] < 0.5 else None)(channel(2)), "Vc to fall silent", 10)
    check(True, "with 50 harmonics Vc reads %.3f V" % c["acRms"])


def client_count(unit):
    others = [Unit(elevate=False) for _ in range(2)]
    for other in others:
        other.ask({"command": "get", "type": "systemStatus"})
    wait_for(lambda: unit.status()["numOfJClients"] == 3, "three clients counted", 5)
    check(True, "three clients: numOfJClients 3")
    others[1].close()
    left = time.monotonic()
    wait_for(lambda: unit.status()["numOfJClients"] == 2, "two clients counted", 12, 0.05)
    seconds = time.monotonic() - left
    # Open connections count: not the one whose object outlives it by 5 s.
    check(seconds < 4, "numOfJClients 2 %.1f s after one left" % seconds)
    others[0].close()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    binary = os.path.abspath(sys.argv[1])
    isolate(tools=("sqlite3",), modules=("crcmod",))
    with tempfile.TemporaryDirectory() as work:
        root = os.path.join(work, "root")
        program = Program(binary, root, os.path.join(work, "kevaru.log"))
        try:
            unit = first_records(program, root)
            waveform_files(unit, root)
            received_database(unit, root)
            before_elevation(unit)
            empty_save(unit)
            unit.elevate()
            check(True, "elevated with Keccak-256")
            program.wait_started()
            wait_for(lambda: abs(unit.status()["avgChanResults"][0].get("acRms", 0) - 120) < 1, "120 V", 60, 0.3)
            relays_during_sequence(program, unit)
            remote_save(unit, root)
            seeded_station(unit, root)
            probe_memory(unit, root)
            sim_channel(unit)
            client_count(unit)
            requests_without_receiver(unit)
        except Failure as failure:
            print(program.output()[-5000:])
            print("FAIL:", failure, flush=True)
            return 1
        finally:
            program.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
