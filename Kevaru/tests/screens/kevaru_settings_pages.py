#!/usr/bin/env python3
"""The field tester's calibration, settings, information and diagnostics
pages and their popups, from the real program running on the simulated
instrument on a 1024x600 Xvfb server with live values, driven by key presses
as a technician presses them. Each picture is checked for what it shows
(the page's title, the box over a page) and kept in the output folder.

"reset" resets the calibration date the way a service technician does it,
but remotely: an elevated JSON client sends the key presses and touches,
and what the unit stored is read with Python's own json module; once in the
machine's zone and once east of UTC. Without a part, both.

    kevaru_settings_pages.py <Kevaru> <output folder> [pages|reset]

Runs in a network namespace of its own (port 1235 is the unit's); exits 77
(skipped) without unshare, Xvfb, xdotool or PyCryptodome."""
import datetime
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kevaru_unit import (PROGRAM, Screens, Unit, check, clear_notices, main_in_own_network,  # noqa: E402
                         message_closed, page_created, wait_for, write_scenario)
from kevaru_page_screens import login_toast_gone  # noqa: E402

GENERAL, USER, DISPLAY, TESTING = "GENERAL OPTIONS", "USER INFO", "DISPLAY OPTIONS", "TESTING OPTIONS"
TEMPERATURES, CONFIGURATION, CALIBRATION = "TEMPERATURE INFO", "CONFIGURATION INFO", "CALIBRATION"
SAVE, YES = (758, 435), (277, 392)


class Technician:
    """Keys on the screen, each after the notices the core raised (a
    calibration reminder, a hot unit) are answered as a remote client
    answers them."""

    def __init__(self, screens):
        self.screens = screens
        self.unit = Unit()

    def clear(self):
        return clear_notices(self.unit)

    def keys(self, *names):
        self.clear()
        self.screens.keys(*names, delay=120)

    def touch(self, x, y):
        self.clear()
        self.screens.touch(x, y)

    def close(self):
        self.unit.close()


def start(screens, binary, name, scenario=None, env=None):
    screens.start(binary, name, scenario, env)
    technician = Technician(screens)
    login_toast_gone(screens.display, 10)
    screens.display.settled()
    technician.clear()
    screens.wait_title("MAIN MENU", 60)
    return technician


def settings_pages(screens, binary, work):
    tech = start(screens, binary, "default")
    shot = screens.shot
    # Settings menu.
    tech.keys("F4")
    tech.keys("F1")
    page = shot("general-options", GENERAL)
    tech.keys("F1")
    shot("popup-network", GENERAL, over=page)
    tech.keys("Prior")
    tech.keys("Prior")
    tech.keys("F2")
    shot("user-info", USER)
    tech.keys("End", "x")
    page = shot("user-info-edited", USER)
    tech.keys("Prior")
    shot("popup-discard-changes", USER, over=page)
    tech.keys("Return")
    tech.keys("F3")
    shot("display-colors", DISPLAY)
    tech.keys("F5")
    shot("display-station-filters", DISPLAY)
    tech.keys("F5")
    shot("display-nomenclature", DISPLAY)
    tech.keys("Prior")
    tech.keys("F4")
    shot("testing-options", TESTING)
    tech.keys("F5")
    shot("testing-advanced", TESTING)
    tech.keys("Prior")
    tech.keys("F5")
    shot("calibration-options", "CALIBRATION OPTIONS")
    tech.keys("Prior")
    tech.keys("Prior")
    # System menu.
    tech.keys("F5")
    tech.keys("F1")
    shot("temperatures", TEMPERATURES)
    tech.keys("Prior")
    tech.keys("F2")
    shot("configuration-versions", CONFIGURATION)
    for name in ("part-serial", "limitations", "others"):
        tech.keys("F5")
        shot("configuration-" + name, CONFIGURATION)
    tech.keys("Prior")
    tech.keys("F5")
    shot("calibration-metrology", CALIBRATION)
    tech.keys("F5")
    page = shot("calibration-probe", CALIBRATION)
    tech.keys("F5")
    tech.keys("F1")
    shot("popup-reset-calibration-date", CALIBRATION, over=page)
    # SAVE, touched: the confirmation replaces the form; PageUp rejects it.
    tech.touch(*SAVE)
    shot("popup-reset-calibration-confirm", CALIBRATION, over=page)
    tech.keys("Prior")
    tech.keys("Prior")
    # The hidden diagnostics menu: five quick presses of F3 on the system menu.
    screens.wait_title("SYSTEM MENU")
    tech.keys("F3", "F3", "F3", "F3", "F3")
    screens.wait_title("DIAGNOSTICS MENU")
    tech.keys("F1")
    shot("logs-list", "LOGS")
    tech.keys("Return")
    shot("logs-content", "LOGS")
    tech.keys("Prior")
    tech.keys("Prior")
    tech.keys("F2")
    tech.keys("Down", "Down")
    shot("db-viewer", "DB VIEWER")
    tech.keys("Prior")
    tech.keys("F3")
    shot("status-live", "STATUS")
    tech.keys("F2")
    shot("status-config-prefs", "STATUS")
    tech.keys("F5")
    shot("status-held", "STATUS")
    tech.close()
    screens.stop()

    # A hot unit, a probe pulled out and one uncalibrated; the unit shown in Celsius.
    scenario = os.path.join(work, "hot.json")
    write_scenario(scenario, {"unit": {"somDegC": 104.5, "burdenDegC": 85, "adc0DegC": 79.5, "gpsDegC": 80},
                              "probes": [{"present": True}, {"present": False},
                                         {"present": True, "calibrated": False}]})
    tech = start(screens, binary, "hot", scenario)
    # The hot unit says so once it has read its first temperatures, in a
    # box that would take the keys meant for the pages: answered first.
    wait_for(lambda: tech.unit.status()["unitTooHot"], "the unit to find itself too hot", 30)
    tech.keys("F5")
    tech.keys("F1")
    shot("temperatures-hot", TEMPERATURES)
    tech.keys("Tab", "space")
    shot("temperatures-hot-celsius", TEMPERATURES)
    tech.keys("Prior")
    tech.keys("F5")
    tech.keys("F5")
    shot("calibration-probe-a-only", CALIBRATION)
    tech.close()
    screens.stop()


def stored_calibration(root):
    """The technician and the calibration instant, in local time, as the
    unit's file holds them (its date-times are UTC on the wire)."""
    with open(os.path.join(root, "home/root/Kevaru/MET_Calibration.json"), encoding="utf-8") as f:
        stored = json.load(f)
    stamp = stored.get("calDate", "")
    instant = datetime.datetime.strptime(stamp, "%Y-%m-%d %H:%M:%S.%f").replace(tzinfo=datetime.timezone.utc)
    return stored.get("technician"), stamp, instant.astimezone().replace(tzinfo=None)


ANSWERS = ("Reset Calibration Date!", "Calibration Date Reset Unsuccessful!")


def answers(program):
    return sum(program.output().count(text) for text in ANSWERS)


def reset_to(screens, tech, date):
    """Opens the popup, types the date, SAVE, YES; returns once the unit's
    answer box has been logged."""
    program, unit = screens.program, tech.unit
    opened = program.output().count("u_ResetCalibrationDate::u_ResetCalibrationDate")
    before = answers(program)
    tech.clear()
    unit.key("F1")
    wait_for(lambda: program.output().count("u_ResetCalibrationDate::u_ResetCalibrationDate") > opened,
             "the reset popup")
    unit.settle()
    for ch in date.strftime("%m%d%Y"):
        unit.key(ord(ch), text=ch)
    unit.settle()
    screens.display.changed_after(lambda: unit.click(*SAVE), "SAVE")
    unit.settle()
    unit.click(*YES)
    wait_for(lambda: answers(program) > before, "the unit's answer to the reset of " + str(date), 20)


def remote_reset(screens, binary, name, zone=None):
    prefix = zone.split("/")[-1].lower() + "-" if zone else ""
    if zone:
        os.environ["TZ"] = zone
        time.tzset()
    tech = start(screens, binary, name, env={"TZ": zone} if zone else None)
    program, unit = screens.program, tech.unit
    prefs = unit.ask({"command": "get", "type": "userPreferences"}).get("userPreferences")
    check(isinstance(prefs, dict), "the preferences read over JSON")
    prefs["userName"] = "TECH 1"
    check(unit.ask({"command": "set", "type": "userPreferences", "userPreferences": prefs}).get("errorCode") == 0,
          "the technician named over JSON")
    # Main menu, SYSTEM, CALIBRATION.
    tech.clear()
    unit.key("F5")
    unit.key("F5")
    wait_for(lambda: page_created(program, "u_Calibration"), "the calibration page")

    wanted = datetime.datetime(2025, 3, 15)
    reset_to(screens, tech, wanted.date())
    check("Success Reset Calibration Date!" in program.output(), "the reset is confirmed")
    wait_for(lambda: stored_calibration(program.root)[2] == wanted, "the stored date", 5)
    technician, stamp, local = stored_calibration(program.root)
    check(local == wanted, "calibration date %s is local midnight of 2025-03-15" % stamp)
    check(technician == "TECH 1", "the technician stored is the one named: %r" % technician)
    wait_for(lambda: message_closed(program, "Success Reset Calibration Date!"), "the success box to close", 20)
    screens.shot(prefix + "calibration-after-reset", CALIBRATION)

    page = screens.display.settled()
    future = datetime.date.today() + datetime.timedelta(days=30)
    reset_to(screens, tech, future)
    refusal = "Calibration Date Reset Unsuccessful! Please fix: Calibration date can't be set to a future date"
    check(refusal in program.output(), "a future date is refused")
    screens.shot(prefix + "popup-reset-refused", CALIBRATION, over=page)
    check(stored_calibration(program.root)[1] == stamp, "the refused date left the stored one")
    tech.close()
    screens.stop()


def run(binary, out, work, part=None):
    screens = Screens(PROGRAM, work, out)
    try:
        if part in (None, "pages"):
            settings_pages(screens, binary, work)
        if part in (None, "reset"):
            # Under the unit's local time, east of UTC as well.
            remote_reset(screens, binary, "reset")
            remote_reset(screens, binary, "reset-tokyo", "Asia/Tokyo")
    finally:
        screens.close()


if __name__ == "__main__":
    sys.exit(main_in_own_network(__file__, __doc__, run, tools=("xdotool",), parts=("pages", "reset")))
