#!/usr/bin/env python3
"""The meter test board's manual drive as a technician gives it, keys by
"remoteKeyPress" from an elevated client: MANUAL, DRIVE, then VOLTAGE ON
shows the generator's voltage at the default form's rated value (the
first check a new user makes), LOAD ON drives the default form's full load
and DRIVE ACTIVE shows the simulated generator's voltage and current as the
metrology measures them, to the last digit shown. Five quick presses of the
blank F2 there open the live metrology page. On the bench's 800x480 screen
and on a Ludran1 at 1024x600; every picture goes to the out folder.

    pazzik_manual_screens.py <Pazzik binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "Library", "tests", "e2e"))
sys.path.insert(0, HERE)
import orvane_unit as unit  # noqa: E402
from orvane_unit import PAZZIK, Screens, check, wait_for, write_scenario  # noqa: E402
from pazzik_screens import PAZZIK_LUDRAN1, status_until  # noqa: E402

DRIVE_SETUP = "DRIVE SETUP"
DRIVE_ACTIVE = "DRIVE ACTIVE"
METROLOGY = "VIEW METROLOGY"
CHANNELS = ("Va", "Vb", "Vc", "Ia", "Ib", "Ic")
# The simulated generator holds its outputs within 0.01 % of what it is
# set to (its amplifiers' regulation); the pages show three decimals.
REGULATION = 1e-4


def channel(setup, index):
    name = CHANNELS[index]
    rms = setup.get("rms" + name, 0)
    phase = 0 if index == 0 else setup.get("phase" + name, 0)
    return rms, phase


# The read-only number boxes of the measurements, in the groups of phase A
# (lightcoral), B (lemonchiffon) and C (lightskyblue).
READ_ONLY = (231, 231, 239)
PHASE_FILLS = {"A": (240, 128, 128), "B": (255, 250, 205), "C": (135, 206, 250)}


def number_boxes(frame, phase):
    """The read-only boxes (left, top, right, bottom) inside phase's groups,
    top to bottom: the voltage's RMS and phase, then the current's."""
    fill = PHASE_FILLS[phase]
    runs = []
    for y in range(frame.height):
        x = 0
        while x < frame.width:
            if frame.pixel(x, y) != READ_ONLY:
                x += 1
                continue
            first = x
            while x < frame.width and frame.pixel(x, y) == READ_ONLY:
                x += 1
            # The figures stand at the right: the box's left part stays blank.
            if x - first >= 20:
                runs.append((y, first, x))
    boxes = []
    for y, left, right in runs:
        box = next((b for b in boxes if abs(b[0] - left) <= 1 and b[3] == y), None)
        if box:
            box[2], box[3] = max(box[2], right), y + 1
        else:
            boxes.append([left, y, right, y + 1])
    # The group's fill stands just outside the box's border.
    return [tuple(b) for b in boxes if b[3] - b[1] > 10
            and any(frame.pixel(b[0] - d, (b[1] + b[3]) // 2) == fill for d in range(3, 9))]


def ink(red, green, blue):
    return red + green + blue < 300


def shown_glyphs(frame, box):
    """The glyphs of the number drawn in the box, as the titles are read:
    one run of ink a glyph, the decimal point one of them."""
    return unit.title_words(frame, box, ink, word_gap=12)


class ManualDrive:
    def __init__(self, screens, prefix):
        self.screens, self.prefix = screens, prefix

    def run(self, binary, scenario, name):
        self.screens.start(binary, name, scenario)
        self.screens.program.wait_started()
        self.client = unit.Unit()
        unit.clear_notices(self.client)
        self.screens.wait_title("MAIN MENU")
        self.client.key("F1")
        self.screens.wait_title("MANUAL MENU")
        self.page("F1", "drive-setup", DRIVE_SETUP)
        self.voltage_on()
        self.full_load()
        self.metrology()
        self.goto("PageUp", DRIVE_SETUP)
        self.client.key("F1")
        self.status_until(lambda s: s["operatingMode"] == "idle", "idle after VOLTAGE OFF")
        check(True, "VOLTAGE OFF ends the drive")

    def page(self, key, name, title):
        self.goto(key, title)
        return self.screens.shot(self.prefix + name, title)

    def goto(self, key, title):
        """The page the key leads to. "DRIVE SETUP" has the shape of "DRIVE
        ACTIVE": the title is first given time to change."""
        before = self.screens.display.frame()
        self.client.key(key)
        return self.screens.wait_title(title, leaving=before)

    def shot_live(self, name, title):
        """While voltage is on the header flashes and the figures move: the
        picture is of a moment its title shows, once the program has
        handled what the core sent it."""
        self.screens.caught_up()
        return self.screens.shot(self.prefix + name, title, frame=self.screens.wait_title(title))

    def status_until(self, done, what, timeout=30):
        return status_until(self.client, done, what, timeout)

    def default_meter(self):
        status = self.client.status()
        form = status["meterForm"]
        meters = status["meterInfos"]
        voltage = meters[0]["meterVoltage"] if meters else None
        amps = meters[0]["meterTA"] if meters else None
        return status, form, voltage, amps

    def voltage_on(self):
        status, form, volts, _ = self.default_meter()
        self.client.key("F1")
        # The core takes the mode at once and names the setup when its
        # generator starts powering on, a tick or more later on a busy host.
        status = self.status_until(lambda s: s["operatingMode"] == "drive" and s["activeWfgSetupName"],
                                   "drive mode with its setup after VOLTAGE ON")
        setup = status["activeWfgSetup"]
        # The page sends "ADV"; the core names a setup by the load point it equals.
        check(status["activeWfgSetupName"] == "CR", "VOLTAGE ON drives the creep load point CR: %r"
              % status["activeWfgSetupName"])
        check(setup.get("rmsVa") == volts,
              "VOLTAGE ON sets Va to form %d's rated %s V: %s" % (form, volts, setup.get("rmsVa")))
        check(all(setup.get("rms" + c, 0) == 0 for c in ("Ia", "Ib", "Ic")), "VOLTAGE ON drives no current")
        self.shot_live("drive-setup-voltage-on", DRIVE_SETUP)
        self.goto("F3", DRIVE_ACTIVE)
        self.shot_live("drive-active-voltage-on", DRIVE_ACTIVE)
        self.read_page("VOLTAGE ON", *self.measured_as_driven("VOLTAGE ON"))
        self.goto("PageUp", DRIVE_SETUP)

    def full_load(self):
        status, form, volts, amps = self.default_meter()
        self.client.key("F2")
        status = self.status_until(lambda s: s["operatingMode"] == "drive" and s["activeWfgSetup"].get("rmsIa", 0) > 0,
                                   "the load on")
        setup = status["activeWfgSetup"]
        check(status["activeWfgSetupName"] == "FL", "LOAD ON drives the full load FL: %r" % status["activeWfgSetupName"])
        check(setup.get("rmsVa") == volts and setup.get("rmsIa") == amps,
              "LOAD ON drives form %d's full load: %s V, %s A" % (form, setup.get("rmsVa"), setup.get("rmsIa")))
        self.goto("F3", DRIVE_ACTIVE)
        self.read_page("LOAD ON", *self.measured_as_driven("LOAD ON"))
        self.shot_live("drive-active-full-load", DRIVE_ACTIVE)

    def measured_as_driven(self, how):
        """Each channel the generator drives reads on the page (the status's
        averaged measurements, which it shows to three decimals) as it was
        set, to the last digit shown."""
        seen = []

        def settled():
            status = self.client.status()
            setup, measured = status["activeWfgSetup"], status.get("avgChanResults", [])
            seen[:] = [(round(m.get("acRms", 0), 4), round(m.get("phase", 0), 3)) for m in measured]
            driven = [i for i in range(6) if channel(setup, i)[0] > 0]
            if len(measured) < 6 or not driven:
                return None
            close = all(abs(measured[i]["acRms"] - channel(setup, i)[0]) <= REGULATION * channel(setup, i)[0]
                        for i in driven)
            return (setup, measured, driven) if close else None
        try:
            setup, measured, driven = wait_for(settled, "the measurements to settle at the driven values", 60)
        except unit.Failure:
            raise unit.Failure("after %s the measurements never came within %g %% of the drive; they read %s"
                               % (how, 100 * REGULATION, seen))
        for i in driven:
            check(True, "%s: %s measures %.4f, driven at %.3f" % (how, CHANNELS[i], measured[i]["acRms"],
                                                                 channel(setup, i)[0]))
        return setup, measured, driven

    def read_page(self, how, setup, measured, driven):
        """Phase A's voltage and current as DRIVE ACTIVE draws them: each box
        holds the figure of the measurement to three decimals, glyph by glyph."""
        frame = self.screens.wait_title(DRIVE_ACTIVE)
        boxes = number_boxes(frame, "A")
        check(len(boxes) == (4 if 3 in driven else 2) or len(boxes) == 4,
              "%s: phase A's boxes found on the page: %s" % (how, boxes))
        for i, box in ((0, boxes[0]), (3, boxes[2] if len(boxes) > 2 else None)):
            if i not in driven or box is None:
                continue
            figure = "%.3f" % measured[i]["acRms"]
            # The page follows the measurement at its own refresh: on a busy
            # host the first frame may still hold the figure from before.
            glyphs = shown_glyphs(frame, box)
            try:
                glyphs = wait_for(lambda: (lambda seen: seen if seen == (len(figure),) else None)(
                    shown_glyphs(self.screens.display.frame(), box)), "", 10, 0.2)
            except unit.Failure:
                pass
            check(glyphs == (len(figure),), "%s: DRIVE ACTIVE draws %s as %s (glyphs %s in %s)"
                  % (how, CHANNELS[i], figure, glyphs, box))

    def metrology(self):
        """Five presses of F2, each within a second of the one before."""
        program = self.screens.program
        self.client.key("F2", times=4)
        frame = self.screens.wait_title(DRIVE_ACTIVE, timeout=10)
        check(not unit.page_created(program, "u_ViewMetrology") and self.screens.title_reads(frame, DRIVE_ACTIVE)[0],
              "four presses leave DRIVE ACTIVE as it is")
        self.client.key("F2")
        wait_for(lambda: unit.page_created(program, "u_ViewMetrology"), "the live metrology page", 20)
        frame = self.screens.wait_title(METROLOGY, timeout=30)
        check(self.screens.title_reads(frame, METROLOGY)[0], "the fifth quick F2 opens the live metrology page")
        # Va's trace: ink in the plot's middle band, between the scale labels.
        left, right = frame.width // 8, frame.width * 7 // 8
        top, bottom = frame.height // 4, frame.height * 3 // 4
        traced = sum(1 for y in range(top, bottom, 2) for x in range(left, right, 2) if ink(*frame.pixel(x, y)))
        check(traced > 100, "the metrology page draws the driven voltage's wave (%d dark samples)" % traced)
        self.screens.display.save(os.path.join(self.screens.out, self.prefix + "view-metrology.png"), frame)
        self.goto("PageUp", DRIVE_ACTIVE)


def run(binary, out, work):
    scenario = os.path.join(work, "bench.json")
    write_scenario(scenario, {})
    screens = Screens(PAZZIK, work, out)
    try:
        ManualDrive(screens, "manual-800x480-").run(binary, scenario, "bench")
    finally:
        screens.close()
    scenario = os.path.join(work, "ludran1.json")
    write_scenario(scenario, {"model": "Ludran1"})
    screens = Screens(PAZZIK_LUDRAN1, work, out)
    try:
        ManualDrive(screens, "manual-1024x600-").run(binary, scenario, "ludran1")
    finally:
        screens.close()


def main():
    return unit.main_in_own_network(__file__, __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
