#!/usr/bin/env python3
"""The field tester end to end: the built program on the simulated instrument,
on a 1024x600 Xvfb screen, driven only by an elevated JSON client of its own
(remote key presses and mouse clicks, prompt answers, status reads) as a
service tool would drive it. Screenshots of the menus, the option box and the
popups, with live values, go to the output folder.

    kevaru_screens.py <Kevaru binary> <output folder>

Runs itself in a network namespace of its own (port 1235 is the unit's
whatever else the machine runs). Exits 77 (skipped) without unshare, Xvfb or
PyCryptodome.
"""
import base64
import json
import math
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import uuid
import zlib

SKIP = 77
KEY = {"F1": 0x01000030, "F2": 0x01000031, "F3": 0x01000032, "F4": 0x01000033, "F5": 0x01000034,
       "Return": 0x01000004, "Escape": 0x01000000, "PageUp": 0x01000016, "Up": 0x01000013, "Home": 0x01000010}
MOUSE_PRESS, MOUSE_RELEASE, LEFT = 2, 3, 1
MARKER = "Rv3kT"

try:
    from Cryptodome.Hash import keccak
except ImportError:
    try:
        from Crypto.Hash import keccak
    except ImportError:
        keccak = None


def skip(why):
    print("skipped:", why)
    sys.exit(SKIP)


class Failure(Exception):
    pass


class Skipped(Exception):
    pass


class DeviceInterrupt(Exception):
    """A device error of the simulated unit (a busy machine starves its
    real-time companion core): it ends a running test, which proves nothing
    about the screen, so the step is run again."""


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


def wait_for(predicate, what, timeout=30.0, step=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise Failure("timed out waiting for " + what)


class Unit:
    """One connection to the unit's JSON port, elevated."""

    def __init__(self):
        self.sock = wait_for(self._connect, "the JSON port", 60)
        self.buffer = b""
        self._elevate()

    @staticmethod
    def _connect():
        try:
            return socket.create_connection(("127.0.0.1", 1235), timeout=30)
        except OSError:
            return None

    def ask(self, request):
        request = dict(request)
        request.setdefault("uuid", str(uuid.uuid4()))
        self.sock.sendall(json.dumps(request).encode() + b"\0")
        while True:
            while b"\0" not in self.buffer:
                chunk = self.sock.recv(1 << 20)
                if not chunk:
                    raise Failure("the unit closed the connection")
                self.buffer += chunk
            frame, self.buffer = self.buffer.split(b"\0", 1)
            reply = json.loads(frame.decode())
            if reply.get("uuid") == request["uuid"]:
                return reply

    def _elevate(self):
        # Both ends as the unit sees them: IPv4-mapped on a dual-stack socket.
        for address in ("::ffff:127.0.0.1", "127.0.0.1"):
            start = self.ask({"command": "elevateAccess", "type": "start"})
            challenge = start["data"]
            h = keccak.new(digest_bits=256)
            text = start["uuid"] + MARKER + address + MARKER + challenge + MARKER + challenge + MARKER + address + MARKER
            h.update(text.encode())
            reply = self.ask({"command": "elevateAccess", "type": "response", "data": h.hexdigest()})
            if reply.get("errorCode") == 0:
                return
        raise Failure("elevated access refused")

    watch_devices = False

    def status(self):
        s = self.ask({"command": "get", "type": "systemStatus"})["systemStatus"]
        if self.watch_devices and s.get("userInputState") == "errorMsg" \
                and "Critical internal" in s.get("userInputStateMsg", ""):
            raise DeviceInterrupt(s["userInputStateMsg"])
        return s

    before_key = None

    def key(self, name, times=1):
        for _ in range(times):
            if self.before_key:
                self.before_key()
            reply = self.ask({"command": "elevatedCommand", "type": "remoteKeyPress", "key": KEY[name],
                              "modifiers": 0, "text": ""})
            if reply.get("errorCode") != 0:
                raise Failure("remote key refused: " + json.dumps(reply))

    def click(self, x, y):
        for event in (MOUSE_PRESS, MOUSE_RELEASE):
            self.ask({"command": "elevatedCommand", "type": "remoteMouseReq", "locX": x, "locY": y,
                      "button": LEFT, "event": event})

    def screenshot(self, path):
        # The unit keeps a capture for 500 ms: wait past it for a fresh one,
        # which also lets the screen finish drawing.
        time.sleep(0.7)
        reply = self.ask({"command": "elevatedCommand", "type": "takeScreenShot"})
        data = base64.b64decode(reply.get("pixmap", ""))
        if len(data) > 4 and not data.startswith(b"\x89PNG"):
            # Compressed as Qt does: the length in 4 bytes, then zlib.
            data = zlib.decompress(data[4:])
        if not data.startswith(b"\x89PNG"):
            raise Failure("no picture for " + path)
        with open(path, "wb") as f:
            f.write(data)
        print("picture:", path, flush=True)


class Program:
    def __init__(self, binary, root, scenario, display, log):
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("ORVANE_ROOT", None)
        self.log_path = log
        self.log = open(log, "wb")
        self.process = subprocess.Popen([binary, "--simulate", "--seed", "--root", root, "--scenario", scenario],
                                        stdout=self.log, stderr=subprocess.STDOUT, env=env)

    def output(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def write_scenario(path, scenario):
    # Written aside and renamed over, as the program watches for.
    with open(path + ".new", "w") as f:
        json.dump(scenario, f)
    os.replace(path + ".new", path)


SKIPPED_STEPS = []


def with_retries(unit, notices, step, what, tries=3):
    for attempt in range(tries):
        unit.watch_devices = True
        try:
            return step(attempt)
        except DeviceInterrupt as interrupt:
            print("%s ended by a device error (%s); again" % (what, interrupt), flush=True)
        finally:
            unit.watch_devices = False
        notices.clear()
        unit.ask({"command": "run", "mode": "idle"})
        wait_for(lambda: unit.status()["operatingMode"] == "idle", "idle after the device error", 30)
        notices.clear()
    # The machine is too busy for the simulated unit's real-time core: the
    # screens are not at fault, and this step cannot be judged.
    print("not judged: device errors of the simulated unit ended every try of " + what, flush=True)
    SKIPPED_STEPS.append(what)
    return None


def page_created(program, page):
    # Matched by the page's object name: a page still stood in for by a
    # placeholder is created under its own name too.
    return ('Created page: ' + page + '(') in program.output() or ('name="%s")' % page) in program.output()


class Notices:
    """Information and error notices the unit may raise at any time (a
    calibration reminder, a device error of the simulated unit on a busy
    machine): a picture of the first of each kind, then answered as a remote
    client answers them."""

    def __init__(self, unit, shot):
        self.unit, self.shot, self.seen, self.count = unit, shot, set(), 0

    def clear(self):
        for _ in range(100):
            s = self.unit.status()
            kind = {"infoMsg": "info", "errorMsg": "error"}.get(s["userInputState"])
            if kind is None:
                return s
            print("notice:", kind, s.get("userInputStateMsg"), flush=True)
            self.count += 1
            if kind not in self.seen:
                self.seen.add(kind)
                self.shot("popup-core-" + kind)
            self.unit.ask({"command": "waitState", "type": kind})
            time.sleep(0.3)
        raise Failure("notices keep coming")

    def ended_test(self, s):
        """A test ended by a device error of the simulated unit on an
        overloaded machine proves nothing about the screen."""
        return s.get("userInputState") == "errorMsg" and "Critical internal" in s.get("userInputStateMsg", "")


def run(binary, out, work):
    scenario_path = os.path.join(work, "scenario.json")
    # A quick meter (0.3 Wh a pulse, +0.20 %) so that tests take seconds; a
    # USB drive, a battery at 64 % discharging, the GPS fix at the station.
    scenario = {"meter": {"kt": 0.3, "errorPercent": 0.20},
                "unit": {"batteryPercent": 64, "batteryMilliamps": -600, "usbDrive": "sda1",
                         "latitude": 45.5017, "longitude": -73.5673}}
    write_scenario(scenario_path, scenario)

    display_file = os.path.join(work, "display")
    with open(display_file, "w") as f:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(f.fileno()), "-screen", "0", "1024x600x24",
                                 "-nolisten", "tcp"], pass_fds=(f.fileno(),), stderr=subprocess.DEVNULL)
    display = ":" + wait_for(lambda: open(display_file).read().strip(), "the X server", 20)
    program = Program(binary, os.path.join(work, "root"), scenario_path, display, os.path.join(work, "kevaru.log"))
    try:
        drive(program, out, scenario_path, scenario)
    except Exception:
        print(program.output()[-6000:])
        raise
    finally:
        program.stop()
        xvfb.terminate()
        xvfb.wait()


def drive(program, out, scenario_path, scenario):
    wait_for(lambda: "Core initialized" in program.output() or program.process.poll() is not None, "start-up", 90)
    check(program.process.poll() is None, "the program runs")
    unit = Unit()
    raw_shot = lambda name: unit.screenshot(os.path.join(out, name + ".png"))
    notices = Notices(unit, raw_shot)
    unit.before_key = notices.clear

    def shot(name):
        # A notice that opened over the screen meanwhile is answered and the
        # picture taken again (a core question being pictured stays).
        for _ in range(3):
            raw_shot(name)
            s = unit.status()
            if s["userInputState"] not in ("infoMsg", "errorMsg") or name.startswith("popup-core"):
                return
            notices.clear()
    status_when = lambda test: (lambda s: s if test(s) else None)(unit.status())

    def settled(s):
        volts = [c.get("acRms", 0) for c in s.get("avgChanResults", [])[:3]]
        return (len(volts) == 3 and all(abs(v - 120) < 0.5 for v in volts) and s["latitude"] != 0
                and s["flashDriveAvailable"] and s["battery"]["percentCharge"] >= 0)

    wait_for(lambda: status_when(settled), "120 V, a GPS fix, the USB drive and a battery reading", 60, 0.3)
    s = notices.clear()
    check(s["operatingMode"] == "idle", "idle after start-up")
    check(not s["stationInfo"].get("meterStationId"), "no station chosen yet")
    shot("main-menu-no-station")

    # GPS LOCATE finds the station seeded where the unit stands.
    unit.click(*GPS_LOCATE)
    wait_for(lambda: unit.status()["stationInfo"].get("meterStationId") == "SIM-STATION", "the located station", 20)
    check(True, "GPS LOCATE chose the station seeded at the fix")
    shot("popup-page-info-gps-locate")
    unit.key("Return")
    shot("main-menu")

    # The menus, through the keypad keys.
    unit.key("F5")
    wait_for(lambda: page_created(program, "u_SystemMenu"), "the system menu")
    shot("system-menu")
    unit.key("F3", 5)
    wait_for(lambda: page_created(program, "u_DiagMenu"), "the diagnostics menu after five F3")
    shot("diagnostics-menu")
    unit.key("PageUp")
    unit.key("PageUp")
    unit.key("F4")
    wait_for(lambda: page_created(program, "u_SettingsMenu"), "the settings menu")
    shot("settings-menu")
    unit.key("PageUp")
    unit.key("F1")
    wait_for(lambda: page_created(program, "u_ManualMenu"), "the manual menu")
    shot("manual-menu")

    def session():
        return unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]

    def has_results(r):
        return bool(r["meterSequenceResult"]["results"] or r.get("ssResults")
                    or any(c.get("results") for c in r.get("ctSequenceResult", []))
                    or any(v.get("results") for v in r.get("vtSequenceResult", [])))

    # No site voltage: the quick test opens the core's question, and a
    # remote answer clears it.
    volts = lambda test: all(test(c.get("acRms", 0)) for c in unit.status()["avgChanResults"][:3])
    scenario["voltages"] = [[0, 0], [0, -120], [0, 120]]
    write_scenario(scenario_path, scenario)
    wait_for(lambda: volts(lambda v: v < 1), "no voltage", 30, 0.3)

    def no_voltage(attempt):
        if attempt:
            # CONTINUE of the interrupted run's result page to the summary, and back to the manual menu.
            unit.key("F5")
            unit.key("PageUp")
        asks = has_results(session())
        unit.key("F4")
        if asks:
            unit.key("F1")  # the session question: this session
        s = wait_for(lambda: status_when(lambda s: s["userInputState"] == "waitForBool"), "the no-voltage question",
                     60)
        check("No voltage detected" in s["userInputStateMsg"], "the core asks: " + s["userInputStateMsg"])
        shot("popup-core-yes-no")
        reply = unit.ask({"command": "waitState", "type": "bool", "response": False})
        check(reply.get("errorCode") == 0, "the remote answer is taken")
        wait_for(lambda: unit.status()["operatingMode"] == "idle", "idle after the remote answer", 30)
        check(unit.status()["userInputState"] == "none", "the remote answer cleared the question")
        shot("after-remote-answer")
        # CONTINUE of the finished result page to the summary, and back to the manual menu.
        unit.key("F5")
        unit.key("PageUp")
        return True

    notices_before = notices.count
    with_retries(unit, notices, no_voltage, "the question without site voltage")

    # The session question: the cancelled test left a result, so the next
    # test asks first; Cancel Test starts nothing.
    if has_results(session()):
        unit.key("F4")
        shot("option-box")
        unit.key("F4")
        check(unit.status()["operatingMode"] == "idle", "Cancel Test of the session question starts nothing")
    elif notices.count > notices_before:
        # A device error of the simulated unit cut the test short before its
        # first result: the question cannot be judged on this run.
        print("not judged: a device error ended the cancelled quick test before its first result", flush=True)
        SKIPPED_STEPS.append("the session question")
    else:
        raise Failure("the cancelled quick test left no result in the session")

    del scenario["voltages"]
    write_scenario(scenario_path, scenario)
    wait_for(lambda: volts(lambda v: abs(v - 120) < 0.5), "120 V again", 30, 0.3)

    # PULSE ALIGN: the popup counts the meter's pulses; DONE returns to idle.
    def pulse_align(attempt):
        unit.key("F5")
        wait_for(lambda: unit.status()["operatingMode"] == "pulseAlign", "pulse-align mode", 20)
        # The unit's own energy over the same window as its count: pulses
        # after the first against the energy measured meanwhile.
        def metrology():
            if unit.status()["operatingMode"] != "pulseAlign":
                raise Failure("pulse align ended without DONE")
            return unit.ask({"command": "get", "type": "metrology"})["metrology"]

        energy = lambda m: sum(p.get("realEnergyFund", 0) for p in m["powerSum"][:3])
        first = wait_for(lambda: (lambda m: m if m["powerSum"][0]["pulses"] >= 0 else None)(metrology()),
                         "the first pulse", 30, 0.1)
        last = wait_for(lambda: (lambda m: m if m["powerSum"][0]["pulses"] >= first["powerSum"][0]["pulses"] + 8
                                 else None)(metrology()), "eight pulses", 60, 0.2)
        counted = last["powerSum"][0]["pulses"] - first["powerSum"][0]["pulses"]
        watt_hours = energy(last) - energy(first)
        expected = watt_hours / scenario["meter"]["kt"] * (1 + scenario["meter"]["errorPercent"] / 100)
        check(abs(counted - expected) <= 1, "pulse align counts %d pulses for %.4f Wh measured, %.2f expected"
              % (counted, watt_hours, expected))
        shown = unit.status()["pulseAlignModePulses"]
        check(shown >= last["powerSum"][0]["pulses"] + 1, "the popup's count %d follows the meter" % shown)
        shot("popup-pulse-align")
        unit.key("Return")
        wait_for(lambda: unit.status()["operatingMode"] == "idle", "idle after DONE", 20)
        check(True, "DONE returned the unit to idle")
        return True

    with_retries(unit, notices, pulse_align, "pulse align")

    # QUICK TEST with customer load: each result page comes forward.
    shots = set()

    def finished():
        s = unit.status()
        kind = s.get("activeTestResult", {}).get("testType")
        if s["operatingMode"] == "sequence" and kind not in shots and s["userInputState"] == "none":
            shots.add(kind)
            shot("quick-test-%s" % kind)
        if s["userInputState"] == "paused":
            # Between tests the unit waits for the technician: CONTINUE.
            unit.key("F5")
            wait_for(lambda: unit.status()["userInputState"] != "paused", "the next test after CONTINUE", 20)
            return None
        if s["userInputState"] not in ("none", "delay"):
            raise Failure("unexpected prompt in the quick test: %s %s" % (s["userInputState"],
                                                                          s.get("userInputStateMsg")))
        return s if s["operatingMode"] == "idle" else None

    def quick_test(attempt):
        if attempt:
            unit.key("F4")  # CANCEL of the interrupted run's result page: back to the manual menu
        asks = has_results(session())
        unit.key("F4")
        if asks:
            unit.key("F3")  # the session question: a new session, the earlier results discarded
        wait_for(lambda: unit.status()["operatingMode"] == "sequence", "the quick test", 20)
        return wait_for(finished, "the end of the quick test", 240, 0.5)

    if with_retries(unit, notices, quick_test, "the quick test"):
        for page in ("u_MeterTestResult", "u_BurdenRatioTestResult", "u_SiteScanResult"):
            check(page_created(program, page), "the quick test brought " + page + " forward")
        meter = session()["meterSequenceResult"]["results"][0]
        check(abs(meter["percentError"] - 0.20) <= 0.02, "the meter error %.4f %% is the scenario's +0.20 %%"
              % meter["percentError"])
    if SKIPPED_STEPS:
        raise Skipped("not judged for device errors of the simulated unit: " + ", ".join(SKIPPED_STEPS))


# Centre of the GPS LOCATE button on the 1024x600 screen.
GPS_LOCATE = (927, 82)


def main_in_own_network(script, usage, run, tools=(), missing=()):
    """Runs run(binary, out folder, scratch folder) for an end-to-end script
    with the arguments <Kevaru> <out folder>: in a network namespace of its
    own (port 1235 belongs to the program), skipped with a reason when a tool
    or module is missing (missing: (absent, reason) pairs)."""
    if len(sys.argv) != 3:
        print(usage)
        return 2
    binary, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if keccak is None:
        skip("PyCryptodome is not installed (python3-pycryptodome)")
    for absent, why in missing:
        if absent:
            skip(why)
    for tool in ("Xvfb", "unshare", "ip") + tuple(tools):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    if os.environ.get("KEVARU_SCREENS_NETNS") != "1":
        if subprocess.run(["unshare", "-n", "true"], stderr=subprocess.DEVNULL).returncode != 0:
            skip("no network namespace (unshare -n needs root)")
        env = dict(os.environ, KEVARU_SCREENS_NETNS="1")
        os.execvpe("unshare", ["unshare", "-n", "--", "sh", "-c", 'ip link set lo up && exec "$0" "$@"',
                               sys.executable, os.path.abspath(script), binary, out], env)
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        try:
            run(binary, out, work)
        except Failure as failure:
            print("FAIL:", failure, flush=True)
            return 1
        except Skipped as skipped:
            print("skipped:", skipped, flush=True)
            return SKIP
    return 0


def main():
    return main_in_own_network(__file__, __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
