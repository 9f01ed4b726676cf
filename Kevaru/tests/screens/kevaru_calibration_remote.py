#!/usr/bin/env python3
"""The field tester's calibration and configuration pages driven from
outside: the built program on the simulated instrument on a 1024x600 Xvfb
screen, keys and touches sent by an elevated JSON client, what it stored
read with Python's own json and struct. Once west of UTC, once east of it
(Asia/Tokyo) on a unit too hot to calibrate. Pictures go to the output
folder.

    kevaru_calibration_remote.py <Kevaru binary> <output folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import datetime
import json
import os
import struct
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kevaru_page_screens import login_toast_gone  # noqa: E402
from kevaru_unit import (Display, Program, Unit, check, clear_notices, main_in_own_network,  # noqa: E402
                         message_closed, page_created, png_pixel, wait_for, write_scenario)

SAVE, YES = (758, 435), (277, 392)
PROBE = struct.Struct("<4B20x16s16sq" + "f" * (3 * (4 + 11 * 3)) + "B?H")
SUCCESS = "Success Reset Calibration Date!"
REFUSAL = "Calibration Date Reset Unsuccessful! Please fix: Calibration date can't be set to a future date"
TOO_HOT = "Error Code: 3. Error Message: Unit is too hot right now. Please let it cool off!."


def text(field):
    return field.split(b"\0")[0].decode()


class Session:
    """The program, its client and its pictures."""

    def __init__(self, program, out, prefix):
        self.program, self.out, self.prefix = program, out, prefix
        self.unit = Unit()
        self.answered = 0

    def log(self):
        return self.program.output()

    def count(self, words):
        return self.log().count(words)

    def clear(self):
        """Notices the core raises (a calibration reminder) are answered as
        a remote client answers them; a device error of the simulated unit
        fails the check (Unit.status)."""
        return clear_notices(self.unit)

    def key(self, name, times=1):
        self.clear()
        self.unit.key(name, times)

    def shot(self, name):
        self.unit.screenshot(os.path.join(self.out, self.prefix + name + ".png"))

    def calibration_page(self):
        self.key("F5")
        wait_for(lambda: page_created(self.program, "u_SystemMenu"), "the system menu")
        self.key("F5")
        wait_for(lambda: page_created(self.program, "u_Calibration"), "the calibration page")
        self.unit.settle()

    def reset(self, date):
        """F1 opens the popup; the date typed, SAVE, YES: the unit's answer."""
        answers = self.count(SUCCESS) + self.count("Calibration Date Reset Unsuccessful!")
        opened = self.count("u_ResetCalibrationDate::u_ResetCalibrationDate")
        self.key("F1")
        wait_for(lambda: self.count("u_ResetCalibrationDate::u_ResetCalibrationDate") > opened, "the reset popup")
        self.unit.settle()
        for ch in date.strftime("%m%d%Y"):
            self.unit.key(ord(ch), text=ch)
        self.unit.settle()
        self.unit.click(*SAVE)
        self.unit.settle()
        self.unit.click(*YES)
        wait_for(lambda: self.count(SUCCESS) + self.count("Calibration Date Reset Unsuccessful!") > answers,
                 "the answer to the reset of %s" % date, 10)

    def stored_calibration(self):
        with open(os.path.join(self.program.root, "home/root/Kevaru/MET_Calibration.json")) as f:
            stored = json.load(f)
        # The unit's date-times are UTC in its files.
        instant = datetime.datetime.strptime(stored["calDate"], "%Y-%m-%d %H:%M:%S.%f")
        return stored.get("technician"), instant.replace(tzinfo=datetime.timezone.utc)


def probes_as_held(session, scenario_path, scenario):
    unit, root = session.unit, session.program.root

    def image(port):
        with open(os.path.join(root, "sim/probe%d.bin" % port), "rb") as f:
            return PROBE.unpack(f.read())

    def matches(shown, held):
        stamp = datetime.datetime.fromtimestamp(held[6] / 1000, datetime.timezone.utc)
        return (shown["model"] == text(held[4]) and shown["serial"] == text(held[5])
                and shown["calibrated"] == held[-2] and shown["calDate"][:16] == stamp.strftime("%Y-%m-%d %H:%M"))

    probes = wait_for(lambda: (lambda p: p if all(matches(p[i], image(i)) for i in range(3)) else None)(
        unit.status()["probes"]), "the status to show the probes as their memories hold them", 20)
    check(True, "probes %s as their memories hold them" % [p["serial"] for p in probes])
    session.calibration_page()
    session.key("F5")
    session.shot("calibration-probe-three")
    scenario["probes"][1]["present"] = False
    write_scenario(scenario_path, scenario)
    wait_for(lambda: unit.status()["probes"][1]["model"] == "", "probe B cleared once unplugged", 20)
    p = unit.status()["probes"]
    check(p[1]["serial"] == "" and not p[1]["calibrated"] and matches(p[0], image(0)) and matches(p[2], image(2)),
          "the unplugged probe B is cleared, A and C kept")
    session.shot("calibration-probe-b-unplugged")
    session.key("F5")  # back to the metrology tab


def reset_date(session):
    unit = session.unit
    prefs = unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
    prefs["userName"] = "TECH 1"
    check(unit.ask({"command": "set", "type": "userPreferences", "userPreferences": prefs})["errorCode"] == 0,
          "the technician is TECH 1")
    wanted = datetime.datetime(2025, 3, 15)
    session.reset(wanted.date())
    check(session.count(SUCCESS) == 1, "the reset to 03/15/2025 is confirmed")
    technician, instant = wait_for(
        lambda: (lambda c: c if c[1].astimezone().replace(tzinfo=None) == wanted else None)(session.stored_calibration()),
        "local midnight of 2025-03-15 in MET_Calibration.json", 10)
    check(technician == "TECH 1", "MET_Calibration.json holds local midnight of 2025-03-15 (%s UTC) by TECH 1"
          % instant.strftime("%Y-%m-%d %H:%M"))
    wait_for(lambda: message_closed(session.program, SUCCESS), "the success box to close by itself", 20)
    session.clear()  # a hot unit's notice in front of the page
    session.shot("calibration-after-reset")

    future = datetime.date.today() + datetime.timedelta(days=30)
    session.reset(future)
    check(REFUSAL in session.log(), "a future date is refused: " + REFUSAL)
    session.shot("popup-reset-refused")
    check(session.stored_calibration()[1] == instant, "the refused date stored nothing")
    session.key("Return")
    session.unit.settle()


def five_presses(session, refused):
    before = session.count(TOO_HOT)
    session.key("F2", 5)
    if refused:
        wait_for(lambda: session.count(TOO_HOT) > before, "the refusal of a hot unit", 10)
        check(session.unit.status()["operatingMode"] == "idle", "a hot unit refuses the generator's calibration: "
              + TOO_HOT)
        session.shot("popup-wfg-calibration-too-hot")
        session.key("Return")
        return
    wait_for(lambda: session.unit.status()["operatingMode"] == "wfgCalibration", "the generator's calibration", 10)
    wait_for(lambda: session.unit.status()["userInputState"] == "waitForBool", "the cables question", 10)
    check("Are the current cables bypassed?" in session.unit.status()["userInputStateMsg"],
          "the generator's calibration asks whether the current cables are bypassed")
    session.shot("wfg-calibration-question")
    session.unit.ask({"command": "waitState", "type": "bool", "response": True})
    wait_for(lambda: "Calibrating WFG..." in session.log(), "\"Calibrating WFG...\"", 10)
    check(True, "five F2 presses start the generator's calibration: \"Calibrating WFG...\"")
    session.shot("wfg-calibration-running")
    wait_for(lambda: session.clear()["operatingMode"] == "idle", "the end of the calibration", 60, 0.5)
    session.shot("wfg-calibration-ended")


def configuration(session):
    session.key("PageUp")
    session.key("F2")
    wait_for(lambda: page_created(session.program, "u_Configuration"), "the configuration page")
    fixed = session.unit.ask({"command": "get", "type": "fixedConfig"})["fixedConfig"]
    check((fixed["mbFpgaRev"], fixed["ctFpgaRev"]) == ("1.2.2r", "1.1.0r"), "the FPGAs report 1.2.2r and 1.1.0r")
    session.shot("configuration-versions")
    session.key("F5", 3)
    session.shot("configuration-others")  # eth0's address: the scenario's


def temperatures(session):
    session.key("PageUp")
    session.key("F1")
    wait_for(lambda: page_created(session.program, "u_TemperatureInfo"), "the temperature page")
    check(session.unit.status()["unitTooHot"], "the unit reports itself too hot")
    path = os.path.join(session.out, session.prefix + "temperatures-too-hot.png")
    # Beside the label of each reading: the SOM's at 104.5 °C, the burden circuit's at 30 °C.
    red = lambda p: p[0] > 180 and p[1] < 80 and p[2] < 80
    blue = lambda p: p[2] > 180 and p[0] < 80
    # The page colours its readings with the next temperatures it is sent.
    deadline = time.monotonic() + 30
    while True:
        session.shot("temperatures-too-hot")
        som, burden = png_pixel(path, 240, 118), png_pixel(path, 240, 158)
        if (red(som) and blue(burden)) or time.monotonic() > deadline:
            break
    check(som[0] > 180 and som[1] < 80 and som[2] < 80, "the SOM's 104.5 degrees show red %s" % (som,))
    check(burden[2] > 180 and burden[0] < 80, "the burden circuit's 30 degrees show blue %s" % (burden,))


def run(binary, out, work, zone, hot):
    scenario_path = os.path.join(work, zone.replace("/", "-") + ".json")
    scenario = {"probes": [{"serial": "PRB-A"}, {"serial": "PRB-B"}, {"serial": "PRB-C", "calibrated": False}]}
    if hot:
        scenario["unit"] = {"somDegC": 104.5}
    else:
        # No customer current: the generator's calibration would stop at once.
        scenario["currents"] = [[0, 0], [0, -120], [0, 120]]
        scenario["unit"] = {"macAddress": "02:4B:45:56:00:31"}
    write_scenario(scenario_path, scenario)
    display = Display(work)
    program = Program(binary, os.path.join(work, zone.replace("/", "-")), os.path.join(work, "kevaru.log"),
                      scenario_path, display.name, {"TZ": zone})
    os.environ["TZ"] = zone
    time.tzset()
    prefix = "remote-" + zone.split("/")[-1].lower() + "-"
    try:
        program.wait_started()
        login_toast_gone(display, 10)
        session = Session(program, out, prefix)
        if hot:
            # The hot unit says so once it has read its first temperatures,
            # a box that would take the keys meant for the pages: answered first.
            wait_for(lambda: session.unit.status()["unitTooHot"], "the unit to find itself too hot", 30)
        session.clear()
        if not hot:
            probes_as_held(session, scenario_path, scenario)
        else:
            session.calibration_page()
        reset_date(session)
        five_presses(session, hot)
        if hot:
            temperatures(session)
        else:
            configuration(session)
    except Exception:
        print(program.output()[-5000:])
        raise
    finally:
        program.stop()
        display.stop()


def main():
    def both(binary, out, work):
        for zone, hot in (("America/Chicago", False), ("Asia/Tokyo", True)):
            # Each run on a fresh root.
            run(binary, out, tempfile.mkdtemp(dir=work), zone, hot)
    return main_in_own_network(__file__, __doc__, both)


if __name__ == "__main__":
    sys.exit(main())
