#!/usr/bin/env python3
"""The field tester's settings driven from outside: the built program on the
simulated instrument on a 1024x600 Xvfb screen, keys sent by an elevated JSON
client; the backlight's simulated PWM, the zone files and the commands the
simulated unit recorded instead of running them, read under its root. Once
west of UTC, once east of it.

    kevaru_settings_remote.py <Kevaru binary> <output folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import datetime
import json
import os
import sys
import tempfile
import zoneinfo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kevaru_page_screens import login_toast_gone  # noqa: E402
from kevaru_unit import (Display, Program, Unit, check, clear_notices, main_in_own_network,  # noqa: E402
                         page_created, wait_for)


class Session:
    def __init__(self, program, out, prefix):
        self.program, self.out, self.prefix = program, out, prefix
        self.unit = Unit()

    def under_root(self, path):
        return os.path.join(self.program.root, path.lstrip("/"))

    def clear(self):
        # Notices the core raises are answered as a remote client answers them.
        return clear_notices(self.unit)

    def key(self, name, times=1):
        self.clear()
        self.unit.key(name, times)

    def shot(self, name):
        self.unit.screenshot(os.path.join(self.out, self.prefix + name + ".png"))

    def commands(self):
        path = self.under_root("/sim/commands.jsonl")
        if not os.path.exists(path):
            return []
        with open(path) as f:
            return [json.loads(line) for line in f if line.strip()]


def backlight(session):
    unit = session.unit
    pwm = session.under_root("/sys/class/pwm/pwmchip0/pwm0/")

    def duty():
        # Read between the unit's truncation and its write, a file is empty.
        try:
            with open(pwm + "period") as p, open(pwm + "duty_cycle") as d:
                period, cycle = int(p.read()), int(d.read())
        except ValueError:
            return None
        return 100.0 * cycle / period if period else None

    prefs = unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
    prefs.update(brightnessLevel=70, brightnessAutoAdjust=False)
    check(unit.ask({"command": "set", "type": "userPreferences", "userPreferences": prefs})["errorCode"] == 0,
          "brightness 70 without auto adjust saved")
    level = wait_for(lambda: (lambda d: d if d is not None and abs(d - 70) < 0.01 else None)(duty()),
                     "the backlight PWM at 70 %", 15)
    check(True, "the backlight PWM runs at %.2f %%" % level)


def zone_choice(session, west):
    """General options: the zone list takes the focus, Down chooses the next
    zone; a second later the unit sets the zone and its clock."""
    with open(session.under_root("/etc/timezone")) as f:
        start = f.read().strip()
    before = len(session.commands())
    session.key("PageUp")
    session.key("PageUp")
    session.key("F4")
    wait_for(lambda: page_created(session.program, "u_SettingsMenu"), "the settings menu")
    session.key("F1")
    wait_for(lambda: page_created(session.program, "u_GeneralOptions"), "the general options")
    session.unit.settle()
    session.key("Tab", 2)
    session.key("Down")
    chosen_at = datetime.datetime.now(datetime.timezone.utc)
    calls = wait_for(lambda: [c for c in session.commands()[before:] if c["program"] == "date"],
                     "the clock set by the zone choice", 10)
    session.shot("general-options-zone")
    with open(session.under_root("/etc/timezone")) as f:
        zone = f.read().strip()
    link = os.readlink(session.under_root("/etc/localtime"))
    check(zone != start, "the zone chosen: %s after %s" % (zone, start))
    check(link == "/usr/share/zoneinfo/" + zone and os.path.isfile(link),
          "/etc/localtime under the root points at the tzdata file of %s" % zone)
    tz = zoneinfo.ZoneInfo(zone)
    offset = chosen_at.astimezone(tz).utcoffset()
    check(offset < datetime.timedelta(0) if west else offset > datetime.timedelta(0),
          "%s is %s of UTC (%s)" % (zone, "west" if west else "east", offset))
    check(len(calls) == 1 and calls[0]["arguments"][0] == "-s" and len(calls[0]["arguments"]) == 2,
          "one \"date\" recorded with its argument list: %s" % calls)
    wall = datetime.datetime.strptime(calls[0]["arguments"][1], "%Y-%m-%d %H:%M:%S").replace(tzinfo=tz)
    drift = abs((wall - chosen_at).total_seconds())
    check(drift <= 2, "date -s got the time of the choice in %s (%.1f s off)" % (zone, drift))
    since = session.commands()[before:]
    check(all(isinstance(c["arguments"], list) and c["program"] not in ("sh", "bash") for c in since),
          "the choice recorded argument lists only, no shell: %s" % [c["program"] for c in since])


def pulse_representation(session):
    """Calibration options: the representation list one down from "WH
    (absolute value)" is "VARH+"; saved to the preferences too."""
    unit = session.unit
    session.key("PageUp")
    wait_for(lambda: page_created(session.program, "u_SettingsMenu"), "the settings menu")
    session.key("F5")
    wait_for(lambda: page_created(session.program, "u_CalibrationOptions"), "the calibration options")
    unit.settle()
    check(unit.status()["stdPulseParams"]["metric"] == "Wh", "the pulse output starts on Wh")
    session.key("Tab", 2)
    session.key("Down")
    unit.click(828, 290)  # SAVE PULSE TO PREFERENCES
    session.shot("calibration-options-varh")
    session.key("F5")
    wait_for(lambda: unit.status()["stdPulseParams"]["metric"] == "VARh+", "VARh+ on the pulse output", 10)
    check(True, "\"VARH+\" reads \"VARh+\" in \"systemStatus\"")
    path = session.under_root("/home/root/Kevaru/userPref.json")

    def stored():
        try:
            with open(path) as f:
                return json.load(f)["stdPulseParams"]["metric"] == "VARh+"
        except (OSError, ValueError, KeyError):
            return False

    wait_for(stored, "VARh+ in userPref.json", 10)
    check(True, "\"VARH+\" reads \"VARh+\" in userPref.json")
    prefs = unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
    check(prefs["stdPulseParams"]["metric"] == "VARh+", "and in the preferences the unit answers")


def run(binary, out, work, start_zone, west):
    name = start_zone.replace("/", "-")
    root = os.path.join(work, name)
    # The unit's zone before the choice.
    os.makedirs(os.path.join(root, "etc"), exist_ok=True)
    with open(os.path.join(root, "etc/timezone"), "w") as f:
        f.write(start_zone + "\n")
    display = Display(work)
    program = Program(binary, root, os.path.join(work, name + ".log"), None, display.name, {"TZ": start_zone})
    try:
        program.wait_started()
        login_toast_gone(display, 10)
        session = Session(program, out, "settings-" + ("west" if west else "east") + "-")
        session.clear()
        backlight(session)
        zone_choice(session, west)
        if west:
            pulse_representation(session)
    except Exception:
        print(program.output()[-5000:])
        raise
    finally:
        program.stop()
        display.stop()


def main():
    # Down from Eastern Time chooses UTC-04:00, from Beijing Osaka, Sapporo, Tokyo.
    def both(binary, out, work):
        for zone, west in (("EST5EDT", True), ("Etc/GMT-8", False)):
            # Each run on a fresh root.
            run(binary, out, tempfile.mkdtemp(dir=work), zone, west)
    return main_in_own_network(__file__, __doc__, both)


if __name__ == "__main__":
    sys.exit(main())
