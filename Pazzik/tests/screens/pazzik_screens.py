#!/usr/bin/env python3
"""The meter test board's screen driven from outside as a programmer does:
keys by "remoteKeyPress" from an elevated client (Python's own socket and
json, PyCryptodome's Keccak-256 for the elevation) walk the menus, the
settings pages and their network popup (a one-letter user name refused
by the core with its reason), the temperatures, configuration and
calibration information pages, on the bench's 800x480 screen and on a
Ludran1 at 1024x600. On the smaller screen the calibration date is then reset
through its popup by touches: the core writes local midnight of the chosen
day and the technician to MET_Calibration.json, read here with Python's
json. A bench set up with disconnect and PLC transformers is then driven
through the manual menu: disconnect mode with voltage and load on (the
core's mode and current in "systemStatus", the simulated current measured
as the page shows it), PLC at 240 V, and its amplifiers over their cut-off
(the core's prompt, and the refusal of voltage shown). The Ludran1 walks
the same pages, resets the date and, on a one-socket bench whose meter's
pick-up stays silent, shows the disconnect and PLC pages, the pulse-align
popup counting nothing and the core's yes/no prompt of a test that sees no
pulse: read in "systemStatus" (state, message, captions) and compared with
the box, answered once on the screen (the status then shows none) and once
by "waitState" (the box then closes). Every picture goes to the out folder.

    pazzik_screens.py <Pazzik binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import calendar
import datetime
import html
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from orvane_unit import PAZZIK, Screens, check, wait_for, write_scenario  # noqa: E402

PAZZIK_LUDRAN1 = PAZZIK._replace(screen="1024x600", title_band=(195, 5, 860, 50))

# (key, picture, title): the walk through the menus and the pages under them.
WALK = (
    ("F4", "settings-menu", "SETTINGS MENU"),
    ("F1", "preferences-menu", "PREFERENCES MENU"),
    ("F1", "general-options", "GENERAL OPTIONS"),
    ("PageUp", None, "PREFERENCES MENU"),
    ("F2", "user-info", "USER INFO"),
    ("PageUp", None, "PREFERENCES MENU"),
    ("F3", "testing-options", "TESTING OPTIONS"),
    ("PageUp", None, "PREFERENCES MENU"),
    ("F4", "calibration-options", "CALIBRATION OPTIONS"),
    ("PageUp", None, "PREFERENCES MENU"),
    ("PageUp", None, "SETTINGS MENU"),
    ("F4", "system-menu", "SYSTEM MENU"),
    ("F1", "temperatures", "TEMPERATURE INFO"),
    ("PageUp", None, "SYSTEM MENU"),
    ("F2", "configuration", "CONFIGURATION INFO"),
    ("PageUp", None, "SYSTEM MENU"),
    ("F4", "calibration-info", "CALIBRATION INFO"),
)


class Run:
    def __init__(self, screens, prefix):
        self.screens, self.prefix = screens, prefix

    def page(self, key, name, title):
        self.client.key(key)
        frame = self.screens.wait_title(title)
        if name:
            return self.screens.shot(self.prefix + name, title)
        return frame

    def walk(self, binary, scenario, name="root"):
        self.screens.start(binary, name, scenario)
        self.screens.program.wait_started()
        self.client = client = unit.Unit()
        unit.clear_notices(client)
        self.screens.shot(self.prefix + "main-menu", "MAIN MENU")
        for key, name, title in WALK[:3]:
            self.page(key, name, title)
        # The popup shows the network the core holds: the seeded unit's DHCP
        # once the monitor has read it, the record's default before.
        wait_for(lambda: client.status()["ethernet"]["DHCP"], "the unit's network to be read", 20)
        before = self.screens.display.settled()
        client.key("F1")
        self.screens.shot(self.prefix + "popup-networks", "GENERAL OPTIONS", over=before)
        client.key("F5")
        wait_for(lambda: self.screens.covered(self.screens.display.settled(), before) < 50,
                 "the network setup popup to close on F5", 20)
        for key, name, title in WALK[3:5]:
            self.page(key, name, title)
        self.refused_user_name()
        for key, name, title in WALK[5:]:
            self.page(key, name, title)
        return self.screens.program

    def refused_user_name(self):
        """The core's own rule refuses a one-letter user name; the page
        shows its reason and keeps what was typed until REVERT."""
        program, client = self.screens.program, self.client
        client.key(BACKSPACE, times=len("ORVANE"))
        client.type_text("X")
        client.key("F4")
        wait_for(lambda: REFUSED in program.output(), "the refusal of the one-letter name", 20)
        check(True, "the core's refusal is shown: " + REFUSED)
        client.key("Return")
        wait_for(lambda: unit.message_closed(program, REFUSED), "the refusal to close", 20)
        client.key("F3")
        self.screens.shot(self.prefix + "user-info-reverted", "USER INFO")

    def reset_date(self, program):
        """The calibration date set to a day before today by touches on the
        popup; returns the day."""
        before = self.screens.display.settled()
        self.client.key("F1")
        self.screens.shot(self.prefix + "popup-reset-date", "CALIBRATION INFO", over=before)
        # The date field has the focus: one day back, then SAVE and YES.
        self.client.key("Down")
        form = self.screens.shot(self.prefix + "popup-reset-date-yesterday", "CALIBRATION INFO", over=before)
        self.screens.touch(*on_popup(self.screens, SAVE_FROM_CENTRE))
        confirm = wait_for(lambda: (lambda f: f if f.pixels != form.pixels else None)(self.screens.display.settled()),
                           "the confirmation", 20)
        self.screens.keep(self.prefix + "popup-reset-date-confirm", confirm)
        self.screens.touch(*on_popup(self.screens, YES_FROM_CENTRE))


def status_until(client, done, what, timeout):
    return wait_for(lambda: (lambda s: s if done(s) else None)(client.status()), what, timeout)


class ManualModes:
    """The manual menu's disconnect and PLC pages on the running program,
    and the unit too hot for them."""

    def __init__(self, screens, prefix, scenario):
        self.screens, self.prefix, self.scenario = screens, prefix, scenario

    def run(self, binary, name="manual"):
        self.screens.start(binary, name, self.scenario)
        self.screens.program.wait_started()
        self.client = unit.Unit()
        unit.clear_notices(self.client)
        self.screens.wait_title("MAIN MENU")
        self.page("F1", "manual-menu", "MANUAL MENU")
        self.disconnect()
        self.plc()

    def page(self, key, name, title):
        self.client.key(key)
        self.screens.wait_title(title)
        return self.screens.shot(self.prefix + name, title)

    def shot_voltage_on(self, name, title):
        """While voltage is on the header flashes: the picture is of a
        moment its title shows, once the program has handled what the
        core sent it."""
        self.screens.caught_up()
        self.screens.shot(self.prefix + name, title, frame=self.screens.wait_title(title))

    def status_until(self, done, what, timeout=20):
        return status_until(self.client, done, what, timeout)

    def disconnect(self):
        client = self.client
        self.page("F4", "disconnect", "DISCONNECT MODE")
        client.key("F1")
        self.status_until(lambda s: s["operatingMode"] == "disconnect" and not s["disconnectModeBackVoltageEnabled"],
                          "disconnect mode with voltage on")
        check(True, "VOLTAGE ON enters the core's disconnect mode, no back voltage, no load")
        client.key("F3")
        status = self.status_until(lambda s: s["operatingMode"] == "disconnect" and s["disconnectModeCurrent"] > 0,
                                   "the load on")
        amps = status["disconnectModeCurrent"]
        check(status["disconnectModeBackVoltageEnabled"], "LOAD ON asks for back voltage with the current")
        check(abs(amps - 30.0) < 0.005, "the load is form 2's test current: %.2f A" % amps)
        measured = self.measured_amps(amps)
        check(abs(measured - amps) <= 0.005,
              "the simulated current measured is the page's %.2f A to its last digit: %.4f A" % (amps, measured))
        self.shot_voltage_on("disconnect-load-on", "DISCONNECT MODE")
        client.key("F1")
        self.status_until(lambda s: s["operatingMode"] == "idle", "idle after VOLTAGE OFF")
        client.key("PageUp")
        self.screens.wait_title("MANUAL MENU")

    def measured_amps(self, amps):
        """Phase A's current (channel IA) as the metrology measures the
        simulated bench, once it has settled near the set value."""
        seen = []

        def reading():
            fd = self.client.ask({"command": "get", "type": "metrologyFd"}).get("metrologyFd", {})
            channels = fd.get("chanAvg", [])
            seen[:] = [round(c.get("trueRms", 0), 4) for c in channels]
            value = channels[IA]["trueRms"] if len(channels) > IA else None
            return value if value is not None and abs(value - amps) < 0.5 else None
        try:
            return wait_for(reading, "the metrology to measure the load", 30)
        except unit.Failure:
            raise unit.Failure("the metrology never measured %.2f A on IA; its channels read %s" % (amps, seen))

    def plc(self):
        client = self.client
        self.page("F3", "plc", "PLC MODE")
        client.key("F1")
        status = self.status_until(lambda s: s["operatingMode"] == "plc", "PLC mode with voltage on")
        check(status["plcModeVoltage"] == 240, "PLC at the form's 240 V: %s" % status["plcModeVoltage"])
        check(status["plcModeCurrent"] == 0, "no load yet")
        self.shot_voltage_on("plc-voltage-on", "PLC MODE")
        client.key("F1")
        self.status_until(lambda s: s["operatingMode"] == "idle", "idle after VOLTAGE OFF")
        client.key("PageUp")
        self.screens.wait_title("MANUAL MENU")

    def too_hot(self):
        """The amplifiers' sensors over the 70 degC cut-off: the core's
        prompt over the page with the thermometer in the header, the
        reading in red on the temperatures page, and voltage refused."""
        program, client = self.screens.program, self.client
        with open(self.scenario) as f:
            scenario = json.load(f)
        scenario["amplifierDegC"] = 75
        before = self.screens.display.settled()
        write_scenario(self.scenario, scenario)
        status = self.status_until(lambda s: s["unitTooHot"] and s["userInputState"] == "infoMsg",
                                   "the core to find the unit too hot", 60)
        check(status["userInputStateMsg"] == HOT_PROMPT, "the core's prompt: " + status["userInputStateMsg"])
        frame = self.screens.shot(self.prefix + "too-hot-prompt", "MANUAL MENU", over=before)
        check(frame.count(unit.title_red, THERMOMETER) > 20, "the too-hot thermometer shows in the header")
        unit.answer_notice(client, status, "info")
        self.page("F4", "too-hot-disconnect", "DISCONNECT MODE")
        before = self.screens.display.settled()
        client.key("F1")
        wait_for(lambda: HOT_REFUSAL in program.output(), "the refusal of voltage", 20)
        self.screens.shot(self.prefix + "too-hot-refusal", "DISCONNECT MODE", over=before)
        check(client.status()["operatingMode"] == "idle", "the voltage stays off")
        client.key("Return")
        wait_for(lambda: unit.message_closed(program, HOT_REFUSAL), "the refusal to close", 20)
        client.key("PageUp")
        self.screens.wait_title("MANUAL MENU")
        client.key("PageUp")
        self.screens.wait_title("MAIN MENU")
        client.key("F4")
        self.screens.wait_title("SETTINGS MENU")
        client.key("F4")
        self.screens.wait_title("SYSTEM MENU")
        frame = self.page("F1", "too-hot-temperatures", "TEMPERATURE INFO")
        for name, box in AMPLIFIER_READINGS:
            red = frame.count(unit.title_red, box)
            check(red == (box[2] - box[0]) * (box[3] - box[1]),
                  "the amplifier's %s reading over the cut-off stands on red" % name)


class SilentPickUp:
    """A meter whose pick-up sees no pulse at the load its entered nameplate
    gives (its own Kt is far larger): the pulse-align popup counts none, and
    an accuracy test asks the core's yes/no question whether to try again,
    read here in "systemStatus" and compared with the box on the screen,
    answered once on the screen and once by "waitState"."""

    def __init__(self, screens, prefix, client):
        self.screens, self.prefix, self.client = screens, prefix, client

    def status_until(self, done, what, timeout=30):
        return status_until(self.client, done, what, timeout)

    def frame_showing(self, title, over, what, leaving=None):
        """A frame with the title (the header flashes while voltage is on)
        and a box over the middle of `over`, once the program has handled
        what it was sent. `leaving`, the page the mode takes the screen
        from, whose title may have the shape of `title` ("MAIN MENU" has
        that of "DRIVE ACTIVE"): its own title no longer shows."""
        def shown(frame):
            if not self.screens.shows(frame, title, over):
                return None
            if leaving is not None and (self.screens.title_reads(frame, title)[1]
                                        == self.screens.title_reads(leaving, title)[1]):
                return None
            return frame
        wait_for(lambda: shown(self.screens.display.frame()), what, 30, 0.1)
        self.screens.caught_up()
        return wait_for(lambda: shown(self.screens.display.frame()), what, 30, 0.1)

    def pulse_align(self):
        client, program = self.client, self.screens.program
        before = self.screens.wait_title("MAIN MENU")
        reply = client.ask({"command": "run", "mode": "pulseAlign", "wfgSetupName": "FL", "waveformSetup": {},
                            "service": client.status()["activeService"]})
        check(reply["errorCode"] == 0, "pulse align entered: %s" % reply.get("errorString"))
        status = self.status_until(lambda s: s["operatingMode"] == "pulseAlign", "pulse align mode")
        check(status.get("pulseAlignModePulses") == 0, "the silent pick-up counts no pulse")
        frame = self.frame_showing(DRIVE_ACTIVE, before, "the pulse-align popup over DRIVE ACTIVE", leaving=before)
        self.screens.shot(self.prefix + "popup-pulse-align", DRIVE_ACTIVE, over=before, frame=frame)
        # DONE leaves pulse align for the generator's plain drive.
        client.key("Return")
        self.status_until(lambda s: s["operatingMode"] == "drive", "drive mode after DONE")
        wait_for(lambda: '~Iu_Popup() "u_PulseAlignCheck"' in program.output(), "the pulse-align popup to close", 20)
        check(True, "DONE closes the popup and leaves the generator in drive")
        client.ask({"command": "run", "mode": "idle"})
        self.status_until(lambda s: s["operatingMode"] == "idle", "idle after drive")
        # DRIVE ACTIVE goes back by the drive setup and the manual menu.
        for title in ("DRIVE SETUP", "MANUAL MENU", "MAIN MENU"):
            client.key("PageUp")
            self.screens.wait_title(title)

    def yes_no(self):
        client = self.client
        meters = client.status()["meterInfos"]
        meters[0]["meterKt"] = ENTERED_KT
        reply = client.ask({"command": "set", "type": "meterInfo", "meterInfo": meters, "service": "Universal"})
        check(reply["errorCode"] == 0, "the nameplate entered: %s" % reply.get("errorString"))
        boxes = self.boxes()
        reply = client.ask({"command": "run", "mode": "sequence", "sequence": NO_PULSE_SEQUENCE})
        check(reply["errorCode"] == 0, "the accuracy test started: %s" % reply.get("errorString"))
        # The page without a box, to tell when the box has gone.
        page = self.screens.wait_title(TEST_RESULT)
        asked = self.asked(boxes)
        self.compare_with_screen(asked, page, "popup-core-yes-no")
        boxes, closed = self.boxes(), self.closed_boxes()
        self.screens.touch(*on_popup(self.screens, TRY_AGAIN_FROM_CENTRE))
        after = self.status_until(lambda s: s["userInputState"] != "waitForBool", "the answer on the screen taken")
        check(after["userInputState"] == "none" and after["operatingMode"] == "sequence",
              "TRY AGAIN on the screen leaves the status without a prompt (%s), the test running again"
              % after["userInputState"])
        self.box_gone(closed, "TRY AGAIN on the screen")
        # The retried test sees no pulse either: asked again.
        asked = self.asked(boxes)
        self.compare_with_screen(asked, page)
        closed = self.closed_boxes()
        reply = client.ask({"command": "waitState", "type": "boolReply", "response": True})
        check(reply["errorCode"] == 0, "TRY AGAIN answered by waitState: %s" % reply.get("errorString"))
        self.box_gone(closed, "TRY AGAIN by waitState")
        client.ask({"command": "run", "mode": "idle"})
        self.status_until(lambda s: s["operatingMode"] == "idle", "idle after the test")

    def closed_boxes(self):
        return self.screens.program.output().count(CLOSED_YES_NO_BOX)

    def boxes(self):
        return self.screens.program.output().count(YES_NO_BOX)

    def asked(self, boxes):
        """The core's prompt once the box after the `boxes` seen before has opened."""
        status = self.status_until(lambda s: s["userInputState"] != "none", "the no-pulse prompt", 90)
        check(status["userInputState"] == "waitForBool" and status["userInputStateMsg"] == NO_PULSE,
              "the core asks %s: %r" % (status["userInputState"], status["userInputStateMsg"]))
        check(status["boolReplyButtons"] == ["TRY AGAIN", "CANCEL"],
              "its buttons are %s" % status["boolReplyButtons"])
        wait_for(lambda: self.boxes() > boxes, "the yes/no box", 20)
        return status

    def compare_with_screen(self, asked, page, name=None):
        """The box shows the message and the two captions of the status."""
        shown = '%s : "<p>%s</p>"' % (YES_NO_BOX, html.escape(asked["userInputStateMsg"], quote=False))
        check(shown in self.screens.program.output(), "the box shows the core's message")
        frame = self.frame_showing(TEST_RESULT, page, "the yes/no box")
        if name:
            frame = self.screens.shot(self.prefix + name, TEST_RESULT, over=page, frame=frame)
        for caption, band in zip(asked["boolReplyButtons"], (TRY_AGAIN_CAPTION, CANCEL_CAPTION)):
            left, top = on_popup(self.screens, band[:2])
            right, bottom = on_popup(self.screens, band[2:])
            # The captions' word gap is as narrow as their letters' spacing:
            # their glyphs are counted as one run.
            glyphs = sum(unit.title_words(frame, (left, top, right, bottom), caption_ink))
            check(glyphs == len(caption.replace(" ", "")), "a button of the box reads %r (%d glyphs)"
                  % (caption, glyphs))

    def box_gone(self, closed, how):
        """The box has closed: the program has destroyed it (the screen
        behind it shows the running test's live values, which never match
        a frame from before; and the retried test may soon ask again)."""
        wait_for(lambda: self.closed_boxes() > closed, "the box to close after " + how, 20)
        check(True, how + " closes the box")


# The metrology's channels: VA, VB, VC, IA, IB, IC.
IA = 3
HOT_PROMPT = "Unit is too hot! Unit needs to cool down."
HOT_REFUSAL = "Unit is too hot right now. Please let it cool off!"
# Bits of the background of phase A's amplifier readings at 800x480, left
# of their text.
AMPLIFIER_READINGS = (("voltage", (268, 116, 276, 133)), ("current", (268, 144, 276, 161)))
# Where the header's thermometer stands at 800x480.
THERMOMETER = (660, 5, 720, 55)

BACKSPACE = 0x01000003
REFUSED = "Save error: 4: Username should be at least 2 chars"

# Where SAVE and YES stand on the calibration date popup, from the middle of
# the screen it is centred on.
SAVE_FROM_CENTRE = (230, 125)
YES_FROM_CENTRE = (80, 125)


def on_popup(screens, offset):
    """The point of a popup centred on the screen, given from its middle."""
    width, height = (int(n) for n in screens.descriptor.screen.split("x"))
    return width // 2 + offset[0], height // 2 + offset[1]


def caption_ink(red, green, blue):
    # The buttons' captions are white on red or dark grey.
    return red > 200 and green > 200 and blue > 200


DRIVE_ACTIVE = "DRIVE ACTIVE"
TEST_RESULT = "METER TEST RESULT"
YES_NO_BOX = '"u_YesNoMessageBox"'
CLOSED_YES_NO_BOX = '~Iu_Popup() "u_YesNoMessageBox"'
NO_PULSE = "Unable to detect a pulse. Please confirm that the cables and pick-up are properly connected"
# The nameplate entered against the meter's own Kt (1000 Wh): at full load
# a pulse is expected within a second, and none comes.
ENTERED_KT = 1.8
NO_PULSE_SEQUENCE = {
    "sequenceName": "Pick-up check", "deviceType": "PazzikSeriesParallel", "service": "Universal",
    "tolerance": 0.5, "iterations": 1,
    "setups": [{"testIndex": 0, "testIterations": 1, "testType": "MeterAccuracy", "mtTag": "FL", "mtWeight": 1,
                "mtTolerance": 0.5, "mtMeasureType": "Wh", "wfgSetupName": "FL", "mtTargetPulses": 10}],
}
# The yes/no box's first button (TRY AGAIN) and the bands inside its two
# buttons where their captions stand, from the middle of the screen.
TRY_AGAIN_FROM_CENTRE = (24, 83)
TRY_AGAIN_CAPTION = (-36, 68, 84, 99)
CANCEL_CAPTION = (124, 68, 244, 99)


def met_calibration(root):
    path = os.path.join(root, "home", "root", "Pazzik", "MET_Calibration.json")
    with open(path) as f:
        return json.load(f)


def reset_calibration_date(walk, program):
    """The date reset through the popup reaches MET_Calibration.json: local
    midnight of the chosen day and the technician, the rest kept."""
    before = met_calibration(program.root)
    calibrated = datetime.datetime.strptime(before["calDate"][:10], "%Y-%m-%d").date()
    # One month back on the date field's month, as the field steps it.
    year, month = (calibrated.year - 1, 12) if calibrated.month == 1 else (calibrated.year, calibrated.month - 1)
    chosen = datetime.date(year, month, min(calibrated.day, calendar.monthrange(year, month)[1]))
    walk.reset_date(program)
    wait_for(lambda: met_calibration(program.root) != before, "MET_Calibration.json to change", 30)
    after = met_calibration(program.root)
    check(after["calDate"] == chosen.strftime("%Y-%m-%d") + " 00:00:00.000",
          "the chosen day's local midnight is written to MET_Calibration.json: " + after["calDate"])
    check(after["technician"] == "ORVANE", "the technician shown is written with it: " + after["technician"])
    check({k: v for k, v in after.items() if k not in ("calDate", "technician")}
          == {k: v for k, v in before.items() if k not in ("calDate", "technician")},
          "the rest of the calibration is kept")
    wait_for(lambda: "Success Reset Calibration Date!" in program.output(), "the success message", 20)
    check(True, "the screen reports the reset")


def run(binary, out, work):
    scenario = os.path.join(work, "bench.json")
    write_scenario(scenario, {})
    screens = Screens(PAZZIK, work, out)
    try:
        run_small = Run(screens, "e2e-800x480-")
        program = run_small.walk(binary, scenario)
        check(True, "the menus and the settings, information and calibration pages show at 800x480")
        reset_calibration_date(run_small, program)
        screens.stop()
        # A root of its own, seeded as a bench with both transformers.
        scenario = os.path.join(work, "manual.json")
        write_scenario(scenario, {"disconnectCapable": True, "plcCapable": True})
        modes = ManualModes(screens, "e2e-800x480-", scenario)
        modes.run(binary)
        modes.too_hot()
        screens.stop()
    finally:
        screens.close()

    scenario = os.path.join(work, "ludran1.json")
    write_scenario(scenario, {"model": "Ludran1"})
    screens = Screens(PAZZIK_LUDRAN1, work, out)
    try:
        # A root of its own: one set up as another model would ask for a reboot.
        run_large = Run(screens, "e2e-1024x600-")
        program = run_large.walk(binary, scenario, "ludran1")
        check(True, "the same pages show on a Ludran1 at 1024x600")
        reset_calibration_date(run_large, program)
        screens.stop()
        # One meter, whose pick-up stays silent at the entered nameplate's load.
        scenario = os.path.join(work, "ludran1-bench.json")
        write_scenario(scenario, {"model": "Ludran1", "disconnectCapable": True, "plcCapable": True,
                                  "sockets": [{"kt": 1000}]})
        modes = ManualModes(screens, "e2e-1024x600-", scenario)
        modes.run(binary, "ludran1-bench")
        modes.client.key("PageUp")
        pick_up = SilentPickUp(screens, "e2e-1024x600-", modes.client)
        pick_up.pulse_align()
        pick_up.yes_no()
    finally:
        screens.close()


def main():
    return unit.main_in_own_network(__file__, __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
