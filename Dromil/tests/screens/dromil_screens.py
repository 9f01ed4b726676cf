#!/usr/bin/env python3
"""The charger tester's prompts seen from both sides: the popup on its
1024x600 Xvfb screen and the "systemStatus" an independent client reads
(Python's own socket and json, PyCryptodome's Keccak-256 for the
elevation). A simulated board sensor above 100 degrees C makes the core say
the unit is too hot: the too-hot icon shows, the popup holds the core's
text while "systemStatus" holds "infoMsg" with it; answered on screen the
client reads "none" and broadcasts sent meanwhile open nothing again; the
core asking again (cool, then hot again) opens it again; answered with
"waitState" from the client the popup closes. Before that, by
"remoteKeyPress" from the same client, the option pages, and GPS LOCATE on
the main menu selecting the one charger stored near the unit's GPS fix
(written by Python's sqlite3 into the unit's database). Pictures go to the
out folder.

    dromil_screens.py <Dromil binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import datetime
import os
import sqlite3
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from orvane_unit import DROMIL, Screens, check, wait_for, write_scenario  # noqa: E402

HOT = "Unit is too hot! Unit needs to cool down."
COOL = "Unit is cool enough to use."
# The unit's GPS fix and a charger stored at a site 300 m from it.
FIX = (45.5017, -73.5673)
CHARGER = "DEPOT-CH-01"
# The charger box of the main menu's panel (left, top, right, bottom).
CHARGER_BOX = (152, 70, 300, 100)


def store_charger(root):
    db = sqlite3.connect(os.path.join(root, "home", "root", "Dromil", "Dromil.db"))
    with db:
        # A record the core takes when the charger is chosen: a state of its
        # country and a rating within the GFCI limits (amperes).
        db.execute("INSERT INTO Site (recordKey, siteName, siteState, siteCountry, siteLatitude, siteLongitude, "
                   "insertedBy, insertedDateTime) VALUES (9001, 'DEPOT', 'AL', 'United States', ?, ?, 'e2e', "
                   "'2026-01-01 00:00:00')", (FIX[0] + 0.0027, FIX[1]))
        db.execute("INSERT INTO EvseCharger (recordKey, chargerSerial, chargerGfciRating, siteKey, insertedBy, "
                   "insertedDateTime) VALUES (9002, ?, 0.02, 9001, 'e2e', '2026-01-01 00:00:00')", (CHARGER,))
        db.execute("INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType) "
                   "VALUES (9002, 0, 'LEFT', 'CCS1_DC')")
    db.close()


# Where the too-hot icon stands in the header, between the client count and the charging icon.
ICONS = (815, 8, 842, 42)


def red_in(frame, box):
    return sum(1 for y in range(box[1], box[3]) for x in range(box[0], box[2])
               if (lambda p: p[0] > 150 and p[1] < 80 and p[2] < 80)(frame.pixel(x, y)))


def stamp(status):
    """The unit's clock in a status, to the second."""
    return datetime.datetime.strptime(status["currentDateTime"][:19].replace("T", " "), "%Y-%m-%d %H:%M:%S")


def popups_of(program, text):
    """How many popups the window opened with this text, and how many of
    them are gone."""
    log = program.output()
    opened = log.count('"u_MessageBox" : "<p>' + text)
    return opened, log.count('~Iu_Popup() "u_MessageBox"')


class Run:
    def __init__(self, screens, out, scenario):
        self.screens, self.out, self.scenario = screens, out, scenario

    def air(self, degrees):
        write_scenario(self.scenario, {"boardTemp": degrees, "latitude": FIX[0], "longitude": FIX[1]})

    def prompt_is(self, text):
        return lambda: (lambda s: s if s["userInputState"] == "infoMsg" and s["userInputStateMsg"] == text
                        else None)(self.client.status())

    def all(self, binary):
        screens = self.screens
        self.air(25)
        program = screens.start(binary, "root", self.scenario)
        program.wait_started()
        self.client = client = unit.Unit()
        unit.clear_notices(client)
        screens.shot("main-menu", "MAIN MENU")
        self.option_pages()
        self.gps_locate(program)
        menu = screens.display.settled()

        self.air(110)
        shown = wait_for(self.prompt_is(HOT), "the core's too-hot notice in \"systemStatus\"", 60)
        check(shown["unitTooHot"], "\"systemStatus\" holds unitTooHot with the notice")
        check(shown["userInputState"] == "infoMsg", "\"userInputState\" is \"infoMsg\"")
        wait_for(lambda: popups_of(program, HOT)[0] == 1, "the window's popup with the core's text", 20)
        hot = screens.shot("too-hot", "MAIN MENU", over=menu)
        check(red_in(hot, ICONS) > 20 and red_in(menu, ICONS) == 0,
              "the too-hot icon shows in the header (%d red pixels, %d before)" % (red_in(hot, ICONS), red_in(menu, ICONS)))
        check(True, "the popup shows over the main menu while the client reads the same prompt")

        screens.keys("Return")
        after = wait_for(lambda: (lambda s: s if s["userInputState"] == "none" else None)(client.status()),
                         "the client to read \"none\" after the answer on screen", 20)
        check(after["userInputStateMsg"] == "", "answered on screen, the client reads \"none\"")
        # A second of broadcasts after the answer, by the unit's own clock.
        since = stamp(after)
        wait_for(lambda: (stamp(client.status()) - since).total_seconds() >= 2, "two seconds of broadcasts", 20)
        check(popups_of(program, HOT)[0] == 1, "no broadcast opened the answered popup again")
        wait_for(lambda: popups_of(program, HOT)[1] >= 1, "the answered popup to go", 20)

        self.air(25)
        wait_for(self.prompt_is(COOL), "the cool notice", 60)
        unit.clear_notices(client)
        self.air(110)
        wait_for(self.prompt_is(HOT), "the core to ask again", 60)
        wait_for(lambda: popups_of(program, HOT)[0] == 2, "the popup to open again when the core asks again", 20)
        check(True, "the core asking again opens the popup again")
        closed_before = popups_of(program, HOT)[1]
        reply = client.ask({"command": "waitState", "type": "info"})
        check(reply.get("errorCode") == 0, "\"waitState\" info from the client is taken")
        wait_for(lambda: popups_of(program, HOT)[1] > closed_before, "the popup to close with the remote answer", 20)
        check(client.status()["userInputState"] == "none", "the client then reads \"none\"")
        screens.shot("after-remote-answer", "MAIN MENU")

    def page(self, key, name, title):
        self.client.key(key)
        self.screens.wait_title(title)
        return self.screens.shot(name, title)

    def option_pages(self):
        self.page("F4", "preferences-menu", "PREFERENCES MENU")
        for key, name, title in (("F1", "general-options", "GENERAL OPTIONS"),
                                 ("F2", "user-info", "USER INFO"),
                                 ("F4", "testing-options", "TESTING OPTIONS"),
                                 ("F5", "calibration-options", "CALIBRATION OPTIONS")):
            self.page(key, name, title)
            self.page("PageUp", "preferences-menu-again", "PREFERENCES MENU")
        self.page("PageUp", "main-menu-again", "MAIN MENU")

    def gps_locate(self, program):
        store_charger(program.root)
        before = self.screens.display.settled()
        box = CHARGER_BOX
        self.screens.touch(917, 84)
        wait_for(lambda: "There is only once charger near your location!" in program.output(),
                 "the one charger near the GPS fix", 20)
        self.screens.shot("gps-one-charger", "MAIN MENU", over=before)
        self.client.key("Return")
        wait_for(lambda: unit.message_closed(program, "There is only once charger near your location!"),
                 "the information to close", 20)
        after = self.screens.shot("gps-selected", "MAIN MENU")
        changed = sum(1 for y in range(box[1], box[3]) for x in range(box[0], box[2])
                      if after.pixel(x, y) != before.pixel(x, y))
        check(changed > 200, "GPS LOCATE put %s in the charger box (%d pixels changed)" % (CHARGER, changed))


def run(binary, out, work):
    screens = Screens(DROMIL, work, out)
    try:
        Run(screens, out, os.path.join(work, "scenario.json")).all(binary)
    finally:
        screens.close()


def main():
    return unit.main_in_own_network(__file__, __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
