#!/usr/bin/env python3
"""A station and its generator unit as two programs: a Pazzik started as a
"Ludran3" under a root of its own (its JSON server, where the tunnel goes, on
a port of its own) offers its station's line at sim/stationLine under that
root.

First a client of our own speaks the line as a station does, with its own
framing (Python's struct, the CRC from crcmod, the digest from
PyCryptodome's Keccak-256): name, revision and the older revision command,
an unknown command, the silent feedback address, a frame broken by a long
gap and one with short gaps, an upload (its file compared with cmp, a wrong
CRC leaving it open) and the waveform digest. Then a "Ludran4" station is
started on that line: its bus finds the unit, whose revision its fixed
configuration reports, without a communication error, and its sockets take
what the unit's amplifiers play from the unit's sim/amplifierOutput. It
drives the full load of a three-phase form on its unit's six amplifiers,
which play 3 % low and 2 degrees late, and measures each within 1 % and
1 degree of the setup.

    pazzik_station_unit.py <Pazzik binary> <out folder (nothing is kept)>

Exits 77 (skipped) without unshare, crcmod or PyCryptodome."""
import json
import os
import select
import struct
import subprocess
import sys
import termios
import time
import tty
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from orvane_unit import PAZZIK, Failure, check, wait_for, write_scenario  # noqa: E402

UNIT_PORT = 1236
UNIT_ADDRESS, SILENT_ADDRESS = 170, 254
STX, ETX = 0x02, 0x03
COMMUNICATION_ERROR = "Internal Communication error with Ludran3 board"


def crc16(data):
    import crcmod.predefined
    return crcmod.predefined.mkCrcFun("crc-ccitt-false")(data)


def frame(address, cmd0, body=b"", cmd1=0):
    return (struct.pack(">BBBBH", STX, address, cmd0, cmd1, len(body)) + body
            + struct.pack(">HB", crc16(body), ETX))


class Line:
    """The station's end of the unit's line: frames out, frames back."""

    def __init__(self, path):
        self.fd = os.open(path, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self.fd)
        termios.tcflush(self.fd, termios.TCIOFLUSH)
        self.pending = b""

    def close(self):
        os.close(self.fd)

    def send(self, data):
        os.write(self.fd, data)

    def receive(self, timeout):
        """One frame (address, cmd0, cmd1, body) or None within timeout."""
        deadline = time.monotonic() + timeout
        while True:
            parsed = self.parse()
            if parsed:
                return parsed
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.fd], [], [], left)[0]:
                return None
            self.pending += os.read(self.fd, 65536)

    def parse(self):
        start = self.pending.find(bytes([STX]))
        if start < 0:
            self.pending = b""
            return None
        self.pending = self.pending[start:]
        if len(self.pending) < 6:
            return None
        _, address, cmd0, cmd1, length = struct.unpack(">BBBBH", self.pending[:6])
        if len(self.pending) < 9 + length:
            return None
        body = self.pending[6:6 + length]
        crc, end = struct.unpack(">HB", self.pending[6 + length:9 + length])
        self.pending = self.pending[9 + length:]
        if end != ETX or crc != crc16(body):
            raise Failure("a garbled frame from the unit")
        return address, cmd0, cmd1, body

    def ask(self, cmd0, body=b"", cmd1=0, data=False):
        """The acknowledgement's (code, message) and, for a command that
        returns data and succeeded, its data."""
        self.send(frame(UNIT_ADDRESS, cmd0, body, cmd1))
        return self.answer(cmd0, data)

    def answer(self, cmd0, data=False, timeout=5):
        ack = self.receive(timeout)
        if ack is None:
            raise Failure("no answer to command %d" % cmd0)
        if ack[0] != UNIT_ADDRESS or ack[1] != cmd0:
            raise Failure("command %d answered as %d by %d" % (cmd0, ack[1], ack[0]))
        code = struct.unpack("<i", ack[3][:4])[0]
        message = ack[3][4:].decode(errors="replace")
        if not data or code != 0:
            return code, message
        reply = self.receive(timeout)
        if reply is None or reply[1] != cmd0:
            raise Failure("no data after the acknowledgement of command %d" % cmd0)
        return code, message, reply[3]

    def silent(self, timeout=0.5):
        return self.receive(timeout) is None


def speak_as_station(line, unit_root):
    code, _, name = line.ask(2, data=True)
    check(code == 0 and name == b"Pazzik", "2 names the program: %r" % name)
    _, _, revision = line.ask(3, data=True)
    check(revision == bytes([3, 1, 8, 0x72]), "3 gives 03 01 08 72: %s" % revision.hex(" "))
    _, _, old = line.ask(185, data=True)
    check(old == struct.pack("<iii", 3, 1, 8), "185 gives the 12 bytes of 3.1.8: %s" % old.hex(" "))
    code, message = line.ask(50)
    check((code, message) == (218, "Unknown BPP command"), "50 is refused: %d %r" % (code, message))
    line.send(frame(SILENT_ADDRESS, 1))
    check(line.silent(), "a frame for 254 is never answered")
    # The tunnel reaches the unit's own JSON server on its port.
    request = str(uuid.uuid4())
    code, _ = line.ask(4, json.dumps({"command": "get", "type": "systemStatus", "uuid": request}).encode() + b"\0")
    check(code == 0, "the tunnelled request is taken")
    relayed = line.receive(10)
    check(relayed is not None and relayed[1] == 4 and request.encode() in relayed[3],
          "the unit's JSON server answers through the line: %r" % (relayed[3][:80] if relayed else None))

    # A frame broken by a long gap is dropped; short gaps keep it whole. On a
    # busy host the simulated unit allows a gap its 2 s grace, so the long
    # gap is past it.
    whole = frame(UNIT_ADDRESS, 0, b"gap")
    line.send(whole[:5])
    time.sleep(2.2)
    line.send(whole[5:])
    check(line.silent(), "a frame with a 2.2 s gap is dropped")
    for at in range(1, len(whole)):
        line.send(whole[at - 1:at])
        time.sleep(0.005)
    line.send(whole[-1:])
    _, _, echoed = line.answer(0, data=True)
    check(echoed == b"gap", "a frame whose bytes come 5 ms apart is taken")

    # An upload: a wrong CRC refuses the end and leaves the upload open.
    content = os.urandom(3000) + b"\x02\x03" * 100
    target = "/home/root/Pazzik/special_waves/uploaded.wav"
    check(line.ask(11, target.encode())[0] == 0, "the upload starts")
    for at in range(0, len(content), 1024):
        check(line.ask(12, content[at:at + 1024])[0] == 0, "a piece of the upload is taken")
    wrong = struct.pack("<H", crc16(content) ^ 0xFFFF)
    code, message = line.ask(13, wrong)
    check(code != 0, "a wrong CRC is refused: %d %r" % (code, message))
    written = os.path.join(unit_root, target.lstrip("/"))
    check(not os.path.exists(written), "nothing is written on a wrong CRC")
    check(line.ask(13, struct.pack("<H", crc16(content)))[0] == 0, "the right CRC ends the same upload")
    check(subprocess.run(["cmp", written, "-"], input=content).returncode == 0,
          "cmp: the file under the unit's root is what was sent")
    code, _, digest = line.ask(106, b"uploaded.wav", data=True)
    keccak = unit.keccak.new(digest_bits=256, data=content).digest()
    check(code == 0 and digest == keccak, "106 gives the file's Keccak-256 (PyCryptodome)")
    import hashlib
    check(digest != hashlib.sha3_256(content).digest(), "not its SHA3-256")
    code, message = line.ask(13, struct.pack("<H", crc16(content)))
    check(code != 0, "an ended upload takes no second end: %d %r" % (code, message))


def run(binary, out, work):
    del out
    unit_root = os.path.join(work, "unit")
    scenario = os.path.join(work, "unit.json")
    # Amplifiers that play 3 % low and 2 degrees late: the station's
    # measurements, sent back to the unit, bring them onto the setup.
    write_scenario(scenario, {"model": "Ludran3", "amplifierGainErrorPercent": [-3.0] * 6,
                              "amplifierPhaseErrorDegrees": [2.0] * 6})
    generator = unit.Program.start(PAZZIK, binary, work, "unit", scenario, extra=("--json-port", str(UNIT_PORT)))
    line_path = os.path.join(unit_root, "sim", "stationLine")
    wait_for(lambda: os.path.exists(line_path), "the unit's station line", 30)
    line = Line(line_path)
    try:
        speak_as_station(line, unit_root)
    finally:
        line.close()

    output_path = os.path.join(unit_root, "sim", "amplifierOutput")
    station = station_finds_unit(binary, work, "station", {"model": "Ludran4", "generatorUnitLine": line_path,
                                                           "generatorUnitOutput": output_path})
    station_drives_unit()
    generator.no_device_error()
    check(generator.running(), "the unit still runs")
    station.stop()
    # The unit modelled inside the station's own process answers alike.
    station_finds_unit(binary, work, "modelled", {"model": "Ludran4"})


CHANNELS = ("Va", "Vb", "Vc", "Ia", "Ib", "Ic")
SERVICE = "4-Wire, Wye"
METER_INSERTED = 1


def number(value):
    return float(value) if value not in (None, "") else 0.0


def station_drives_unit():
    """The full load of three form 16S meters on a wye service: the unit's
    six amplifiers play it, the station's converters measure it, and the
    unit corrects its amplifiers from what the station sends it."""
    client = unit.Unit()
    wait_for(lambda: [int(m) for m in client.status().get("socketMeterStatus", [])] == [METER_INSERTED] * 3,
             "the station's modules to sense their three meters", 30)
    meters = client.status()["meterInfos"]
    for meter in meters:
        meter.update(meterForm=16, meterVoltage=120, meterClass=200, meterTA=30)
    reply = client.ask({"command": "set", "type": "meterInfo", "meterInfo": meters, "service": SERVICE})
    check(reply.get("errorCode") == 0, "form 16S meters in the sockets: %s" % json.dumps(reply)[:300])
    reply = client.ask({"command": "run", "mode": "drive", "wfgSetupName": "FL", "waveformSetup": {},
                        "service": SERVICE})
    check(reply.get("errorCode") == 0, "the station drives: %s" % json.dumps(reply)[:300])
    last = {}

    def on_setup():
        s = client.status()
        setup, results = s.get("activeWfgSetup", {}), s.get("avgChanResults") or []
        if s.get("operatingMode") != "drive" or len(results) < 6:
            return None
        wanted = [(number(setup.get("rms" + c)), number(setup.get("phase" + c))) for c in CHANNELS]
        reference = number(results[0].get("phase"))
        seen = [(number(r.get("rmsFund")), (number(r.get("phase")) - reference) % 360) for r in results[:6]]
        last.update(wanted=wanted, seen=seen)
        return all(w > 0 and abs(m - w) < 0.01 * w and abs((a - p + 180) % 360 - 180) < 1
                   for (w, p), (m, a) in zip(wanted, seen)) or None
    try:
        wait_for(on_setup, "the station to measure its unit's six amplifiers within 1 %", 60, step=0.5)
    finally:
        print("setup (RMS, degrees):", last.get("wanted"), "\nmeasured:", last.get("seen"), flush=True)
    check(last["wanted"][0][0] == 120 and last["wanted"][3][0] == 30,
          "the full load of the form: 120 V and the test amps, 30 A")
    client.close()


def station_finds_unit(binary, work, name, site):
    scenario = os.path.join(work, name + ".json")
    write_scenario(scenario, site)
    station = unit.Program.start(PAZZIK, binary, work, name, scenario)
    client = unit.Unit()

    def unit_found():
        fixed = client.ask({"command": "get", "type": "fixedConfig"}).get("fixedConfig", {})
        return fixed if fixed.get("ludran3BoardFpgaName") else None
    fixed = wait_for(unit_found, "the station (%s) to find its unit" % name, 60)
    check(fixed.get("ludran3BoardSoftwareRev") == "3.1.8r" and fixed.get("ludran3BoardFpgaName") == "Ludran3",
          "the station (%s) reports its unit, a Ludran3 at %s" % (name, fixed.get("ludran3BoardSoftwareRev")))
    # A second of the station's broadcasts: its unit polled several times
    # over, a failed poll would be a device error.
    first = unit.clear_notices(client)["currentDateTime"]
    wait_for(lambda: unit.clear_notices(client)["currentDateTime"] > first, "a later broadcast of the station", 10)
    time_now = client.status()["currentDateTime"]
    wait_for(lambda: client.status()["currentDateTime"] > time_now, "another broadcast of the station", 10)
    check(COMMUNICATION_ERROR not in station.output(), "the station has no communication error with its unit")
    station.no_device_error()
    client.close()
    return station


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    try:
        import crcmod  # noqa: F401
    except ImportError:
        unit.skip("the Python module crcmod is not installed (python3-crcmod)")
    unit.isolate(tools=("cmp",))
    import tempfile
    with tempfile.TemporaryDirectory() as work:
        return unit.verdict(run, os.path.abspath(sys.argv[1]), sys.argv[2], work)


if __name__ == "__main__":
    sys.exit(main())
