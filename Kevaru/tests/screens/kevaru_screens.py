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
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# What every end-to-end check of the field tester shares.
# KEY and the rest are also read through this module by the later checks.
from kevaru_unit import (KEY, Display, Failure, Program, Skipped, Unit,  # noqa: E402,F401
                         answer_notice, check, main_in_own_network, page_created, read_png, title_red, wait_for,
                         write_scenario)


class Notices:
    """Information and error notices the unit may raise at any time (a
    calibration reminder): a picture of the first of each kind, then
    answered as a remote client answers them. A device error of the
    simulated unit fails the check (Unit.status)."""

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
            answer_notice(self.unit, s, kind)
        raise Failure("notices keep coming")


def run(binary, out, work):
    scenario_path = os.path.join(work, "scenario.json")
    # A quick meter (0.3 Wh a pulse, +0.20 %) so that tests take seconds; a
    # USB drive, a battery at 64 % discharging, the GPS fix at the station.
    scenario = {"meter": {"kt": 0.3, "errorPercent": 0.20},
                "unit": {"batteryPercent": 64, "batteryMilliamps": -600, "usbDrive": "sda1",
                         "latitude": 45.5017, "longitude": -73.5673}}
    write_scenario(scenario_path, scenario)

    display = Display(work)
    program = Program(binary, os.path.join(work, "root"), os.path.join(work, "kevaru.log"), scenario_path,
                      display.name)
    try:
        drive(program, out, scenario_path, scenario)
    except Exception:
        print(program.output()[-6000:])
        raise
    finally:
        program.stop()
        display.stop()


def drive(program, out, scenario_path, scenario):
    wait_for(lambda: "Core initialized" in program.output() or program.process.poll() is not None, "start-up", 90)
    check(program.process.poll() is None, "the program runs")
    unit = Unit()
    raw_shot = lambda name, **how: unit.screenshot(os.path.join(out, name + ".png"), **how)
    notices = Notices(unit, raw_shot)
    unit.before_key = notices.clear

    def shot(name, shows=None):
        # A notice that opened over the screen meanwhile is answered before
        # the picture (a core question being pictured stays).
        def no_notice():
            if not name.startswith("popup-core"):
                notices.clear()
            return True
        raw_shot(name, ready=no_notice, shows=shows)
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

    def no_voltage():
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
        # The test the answer cancelled was filed unrun: it shows no error figure.
        check(region_blank(os.path.join(out, "after-remote-answer.png"), RESULT_ERROR_FIELD),
              "the cancelled test's REGISTRATION field is blank")
        # CONTINUE of the finished result page to the summary, and back to the manual menu.
        unit.key("F5")
        wait_for(lambda: page_created(program, "u_SequenceSummary"), "the summary")
        shot("summary-after-remote-answer")
        check(region_blank(os.path.join(out, "summary-after-remote-answer.png"), SUMMARY_FIRST_ERROR_CELL),
              "the summary's row of the cancelled test has no REG figure")
        unit.key("PageUp")
        return True

    no_voltage()

    # The session question: the cancelled test left a result, so the next
    # test asks first; Cancel Test starts nothing.
    if has_results(session()):
        unit.key("F4")
        shot("option-box")
        unit.key("F4")
        check(unit.status()["operatingMode"] == "idle", "Cancel Test of the session question starts nothing")
    else:
        raise Failure("the cancelled quick test left no result in the session")

    del scenario["voltages"]
    write_scenario(scenario_path, scenario)
    wait_for(lambda: volts(lambda v: abs(v - 120) < 0.5), "120 V again", 30, 0.3)

    # PULSE ALIGN: the popup counts the meter's pulses; DONE returns to idle.
    def pulse_align():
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
        # The crosshair lights with each pulse: pictured between two, as
        # its reference is.
        shot("popup-pulse-align", shows=crosshair_unlit)
        unit.key("Return")
        wait_for(lambda: unit.status()["operatingMode"] == "idle", "idle after DONE", 20)
        check(True, "DONE returned the unit to idle")
        return True

    pulse_align()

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

    def quick_test():
        asks = has_results(session())
        unit.key("F4")
        if asks:
            unit.key("F3")  # the session question: a new session, the earlier results discarded
        wait_for(lambda: unit.status()["operatingMode"] == "sequence", "the quick test", 20)
        return wait_for(finished, "the end of the quick test", 240, 0.5)

    if quick_test():
        for page in ("u_MeterTestResult", "u_BurdenRatioTestResult", "u_SiteScanResult"):
            # The screens follow the core: on a busy machine a moment after it is idle.
            wait_for(lambda: page_created(program, page), "the quick test to bring " + page + " forward", 30)
            check(True, "the quick test brought " + page + " forward")
        meter = session()["meterSequenceResult"]["results"][0]
        check(abs(meter["percentError"] - 0.20) <= 0.02, "the meter error %.4f %% is the scenario's +0.20 %%"
              % meter["percentError"])


# Centre of the GPS LOCATE button on the 1024x600 screen.
GPS_LOCATE = (927, 82)
# Inside the meter test result page's error field, and the first row's
# error cell of the summary's meter table (left, top, right, bottom).
RESULT_ERROR_FIELD = (460, 176, 574, 202)
SUMMARY_FIRST_ERROR_CELL = (552, 121, 760, 145)


# The pulse-align popup's crosshair, which lights red with each pulse.
CROSSHAIR = (343, 276, 401, 334)


def crosshair_unlit(picture):
    _, _, rows = read_png(picture, CROSSHAIR[3])
    return not any(title_red(*rows[y][x]) for y in range(CROSSHAIR[1], CROSSHAIR[3], 2)
                   for x in range(CROSSHAIR[0], CROSSHAIR[2], 2))


def region_blank(picture, box):
    """Whether a box of a picture holds one colour, give or take the shade of
    an anti-aliased edge: no text in it."""
    _, _, rows = read_png(picture, box[3])
    cells = [rows[y][x] for y in range(box[1], box[3]) for x in range(box[0], box[2])]
    base = max(set(cells), key=cells.count)
    odd = [p for p in cells if max(abs(a - b) for a, b in zip(p, base)) > 24]
    if odd:
        print("%s: %d pixels of %d in %s differ from %s" % (os.path.basename(picture), len(odd), len(cells), box, base),
              flush=True)
    return not odd


def locate_station(unit, notices):
    """GPS LOCATE touched on the main menu until it chooses the station
    seeded at the fix; notices that come first are answered."""
    wait_for(lambda: unit.status()["latitude"] != 0, "a GPS fix", 60, 0.3)
    located = lambda: unit.status()["stationInfo"].get("meterStationId") == "SIM-STATION"
    for _ in range(5):
        notices.clear()
        unit.click(*GPS_LOCATE)
        try:
            wait_for(located, "the located station", 10)
            break
        except Failure:
            pass
    check(located(), "GPS LOCATE chose the station seeded at the fix")


def main():
    return main_in_own_network(__file__, __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
