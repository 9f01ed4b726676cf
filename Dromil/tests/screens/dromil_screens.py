#!/usr/bin/env python3
"""The charger tester's prompts seen from both sides: the popup on its
1024x600 Xvfb screen and the "systemStatus" an independent client reads
(Python's own socket and json, PyCryptodome's Keccak-256 for the
elevation). A simulated board sensor above 100 degrees C makes the core say
the unit is too hot: the too-hot icon shows, the popup holds the core's
text while "systemStatus" holds "infoMsg" with it; answered on screen the
client reads "none" and broadcasts sent meanwhile open nothing again; the
core asking again (cool, then hot again) opens it again; answered with
"waitState" from the client the popup closes. A live line then makes the
core ask its yes/no question when a sequence starts: the popup holds the
question and, on its two buttons, the captions "boolReplyButtons" names
(read from the screen by the shape of their words); answered with
"waitState" it closes, answered on the screen the client reads no prompt.
Before that, by "remoteKeyPress" from the same client, the option pages,
and GPS LOCATE on the main menu: with the unit's GPS fix moved away from
the seed's charger it finds none, the charger box's list holds only "---"
and nothing reaches the core, whose charger the client reads unchanged;
once the technician has left the main menu and come back, the list holds
the seed's charger again, and picked from it the charger box shows it and
the core holds it. At the fix it selects the seed's charger, which the seed
stood there, and the client reads it held by the core. Pictures go to the
out folder.

    dromil_screens.py <Dromil binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from dromil_json_commands import one_test_sequence, start_until_popup  # noqa: E402
from orvane_unit import DROMIL, Screens, check, wait_for, write_scenario  # noqa: E402

HOT = "Unit is too hot! Unit needs to cool down."
LINE_LIVE = "Voltage and/or current is found in the line! Please check the connections."
COOL = "Unit is cool enough to use."
# The unit's GPS fix, where the seed stands its charger, and a fix 11 km
# north of it, far outside GPS LOCATE's 2 km.
FIX = (45.5017, -73.5673)
AWAY = (FIX[0] + 0.1, FIX[1])
CHARGER = "SIM-EVSE-0001"
PORT = "Port 1"
NONE_NEAR = "No near charger is located!"
ONE_NEAR = "There is only once charger near your location!"
# The text of the charger box of the main menu's panel (left, top, right,
# bottom; inside its frame, which turns red with the focus), a place inside
# the box and one on GPS LOCATE.
CHARGER_BOX = (152, 70, 300, 95)
CHARGER_TOUCH = (400, 82)
GPS_TOUCH = (917, 82)
# The second row of the charger box's list, opened over the box with its
# chosen row on it: it covers the port box beneath.
LIST_SECOND_ROW = (150, 104, 830, 134)
# The core's log line for each charger choice it is asked to take.
CHARGER_REQUEST = "DromilCore::setEvseCharger("


# Where the too-hot icon stands in the header, between the client count and the charging icon.
ICONS = (815, 8, 842, 42)


# Inside the yes/no popup's accepting and refusing buttons (left, top,
# right, bottom), its 600x233 box standing in the middle of the screen.
YES_CAPTION = (476, 368, 596, 400)
NO_CAPTION = (636, 368, 756, 400)
# Their 14 pt captions leave 6 pixels between words, 1 to 3 between letters.
CAPTION_WORD_GAP = 5


def caption_ink(red, green, blue):
    # The buttons' captions are white on their dark faces.
    return red > 200 and green > 200 and blue > 200


def differing(a, b, box):
    """The pixels of the box (left, top, right, bottom) that differ between two frames."""
    return sum(1 for y in range(box[1], box[3]) for x in range(box[0], box[2]) if a.pixel(x, y) != b.pixel(x, y))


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

    def air(self, degrees, faults=(), fix=FIX):
        write_scenario(self.scenario, {"boardTemp": degrees, "latitude": fix[0], "longitude": fix[1],
                                       "faults": list(faults)})

    def fix_at(self, fix):
        """The unit's GPS fix moved, once the status reports it."""
        self.air(25, fix=fix)
        wait_for(lambda: abs(self.client.status()["latitude"] - fix[0]) < 1e-6, "the GPS fix at %s" % (fix,), 30)

    def prompt_is(self, text):
        return lambda: (lambda s: s if s["userInputState"] == "infoMsg" and s["userInputStateMsg"] == text
                        else None)(self.client.status())

    def all(self, binary):
        screens = self.screens
        self.air(25)
        self.program = program = screens.start(binary, "root", self.scenario)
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
        self.yes_no_question()

    def page(self, key, name, title):
        # A key that stays on its page (a tab) leaves no title to wait out.
        before = self.screens.display.frame() if title != getattr(self, "shown_title", None) else None
        self.client.key(key)
        self.screens.wait_title(title, leaving=before)
        self.shown_title = title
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

    def locate(self, program, text, name, before):
        """GPS LOCATE touched: its information box, pictured and closed."""
        opened = lambda: program.output().count('"u_MessageBox" : "' + text)
        shown = opened()
        self.screens.touch(*GPS_TOUCH)
        wait_for(lambda: opened() > shown, "the box " + repr(text), 20)
        self.screens.shot(name, "MAIN MENU", over=before)
        self.client.key("Return")
        wait_for(lambda: unit.message_closed(program, text), "the information to close", 20)

    def holds(self, serial, what):
        return wait_for(lambda: (lambda s: s if s["chargerInfo"]["chargerSerial"] == serial else None)(
            self.client.status()), what, 20)

    def open_list(self, name, closed):
        """The charger box touched: its list open over the box, pictured."""
        self.screens.touch(*CHARGER_TOUCH)
        wait_for(lambda: differing(self.screens.display.frame(), closed, CHARGER_BOX) > 1000,
                 "the charger box's list to open", 20)
        shown = self.screens.shot(name, "MAIN MENU")
        return differing(shown, closed, LIST_SECOND_ROW)

    def come_back(self):
        """The main menu left for the preferences menu and shown again by Page Up."""
        self.client.key("F4")
        self.screens.wait_title("PREFERENCES MENU")
        left = self.screens.display.frame()
        self.client.key("PageUp")
        self.screens.wait_title("MAIN MENU", leaving=left)
        return self.screens.display.settled()

    def gps_locate(self, program):
        held = self.client.status()
        check(held["chargerInfo"]["chargerSerial"] != CHARGER,
              "before GPS LOCATE the core holds no %s (%r)" % (CHARGER, held["chargerInfo"]["chargerSerial"]))
        changed = lambda a, b: differing(a, b, CHARGER_BOX)
        requests = lambda: program.output().count(CHARGER_REQUEST)

        # Away from the charger: nothing near, only "---" listed, nothing sent.
        self.fix_at(AWAY)
        before = self.screens.display.settled()
        sent = requests()
        self.locate(program, NONE_NEAR, "gps-none-near", before)
        kept = self.client.status()
        check(kept["chargerInfo"] == held["chargerInfo"] and kept["portInfo"] == held["portInfo"],
              "the core keeps its charger: %r on %r" % (kept["chargerInfo"]["chargerSerial"],
                                                        kept["portInfo"]["portName"]))
        closed = self.screens.display.settled()
        second = self.open_list("gps-none-list", closed)
        check(second == 0, "the charger box lists only \"---\" after the search (%d pixels of a second row)"
              % second)
        self.screens.keys("Escape")
        wait_for(lambda: changed(self.screens.display.frame(), closed) == 0, "the list to close", 20)

        # Left and shown again: every stored charger listed, the core's chosen.
        back = self.come_back()
        check(changed(back, before) == 0, "back on the main menu the charger box shows the core's \"---\" "
              "(%d pixels changed)" % changed(back, before))
        check(requests() == sent, "no charger reached the core from the search or the way back (%d requests)"
              % (requests() - sent))
        second = self.open_list("gps-list-again", back)
        check(second > 2000, "the charger box lists a second charger again (%d pixels of its row)" % second)
        self.screens.keys("Down", "Return")
        self.holds(CHARGER, "the core to hold %s, picked from the charger box's list" % CHARGER)
        wait_for(lambda: changed(self.screens.display.settled(), before) > 200,
                 "the charger box to show %s" % CHARGER, 20)
        check(True, "picked from the list, the charger box shows %s, which the core holds" % CHARGER)
        reply = self.client.ask({"command": "set", "type": "evseCharger", "charger": held["chargerInfo"],
                                 "portName": held["portInfo"]["portName"]})
        check(reply.get("errorCode") == 0, "the core back on its temporary charger (%s)" % reply)
        self.holds(held["chargerInfo"]["chargerSerial"], "the temporary charger again")

        # At the fix: the seed's charger, where the seed stood it.
        self.fix_at(FIX)
        wait_for(lambda: changed(self.screens.display.settled(), before) == 0, "the panel without a charger", 20)
        before = self.screens.display.settled()
        self.locate(program, ONE_NEAR, "gps-one-charger", before)
        after = self.screens.shot("gps-selected", "MAIN MENU")
        check(changed(after, before) > 200, "GPS LOCATE put %s in the charger box (%d pixels changed)"
              % (CHARGER, changed(after, before)))
        chosen = self.holds(CHARGER, "the core to hold the charger GPS LOCATE chose")
        check(chosen["portInfo"]["portName"] == PORT,
              "\"systemStatus\" holds the GPS choice: %s on its port %r" % (CHARGER, chosen["portInfo"]["portName"]))

    def yes_no_popups(self):
        """How many yes/no popups with the line's question the window opened,
        and how many yes/no popups are gone."""
        log = self.program.output()
        return (log.count('"u_YesNoMessageBox" : "<p>' + LINE_LIVE),
                log.count('~Iu_Popup() "u_YesNoMessageBox"'))

    def line_question(self, name, menu):
        """A sequence started on the live line: the core's yes/no question,
        on the screen as "systemStatus" holds it, pictured as `name`."""
        opened = self.yes_no_popups()[0]
        shown = start_until_popup(self.client, self.program, one_test_sequence("EvseSimulation", 50),
                                  "waitForBool", 90)
        check(shown["userInputStateMsg"] == LINE_LIVE, "\"systemStatus\" holds the question %r"
              % shown["userInputStateMsg"])
        buttons = shown.get("boolReplyButtons")
        check(buttons == ["Cancel", "Try again"], "\"boolReplyButtons\" names its buttons %s" % buttons)
        wait_for(lambda: self.yes_no_popups()[0] > opened, "the window's yes/no popup with the core's text", 20)
        frame = self.screens.shot(name, "TEST RESULT", over=menu)
        # The accepting button carries the second caption, the refusing one the first.
        for box, caption in ((YES_CAPTION, buttons[1]), (NO_CAPTION, buttons[0])):
            shows, seen = unit.title_reads(frame, box, caption, ink=caption_ink, word_gap=CAPTION_WORD_GAP)
            check(shows, "the popup's button at %s reads %r as \"boolReplyButtons\" has it (glyphs per word: %s)"
                  % (box[:2], caption, seen))

    def yes_no_question(self):
        """The live line's question answered from the client, then on the
        screen."""
        self.air(25, ["lineLive"])
        # The unit was left hot: a sequence starts once the core found it cool.
        wait_for(self.prompt_is(COOL), "the cool notice", 60)
        unit.clear_notices(self.client)
        check(not self.client.status()["unitTooHot"], "the unit is cool again")
        wait_for(lambda: abs(self.client.status()["avgChanResults"][0]["acRms"] - 230) < 2.3,
                 "the live line's 230 V", 60)
        self.line_question("line-live-question", self.screens.display.settled())
        closed = self.yes_no_popups()[1]
        reply = self.client.ask({"command": "waitState", "type": "boolReply", "response": False})
        check(reply.get("errorCode") == 0, "\"waitState\" boolReply (Cancel) from the client is taken")
        wait_for(lambda: self.yes_no_popups()[1] > closed, "the popup to close with the remote answer", 20)
        wait_for(lambda: self.client.status()["operatingMode"] == "idle", "Cancel to end the sequence", 30)
        unit.clear_notices(self.client)

        self.line_question("line-live-question-again", self.screens.display.settled())
        closed = self.yes_no_popups()[1]
        # PageUp is the popup's refusing key: "Cancel".
        self.screens.keys("Prior")
        wait_for(lambda: self.yes_no_popups()[1] > closed, "the popup to close with the answer on screen", 20)
        after = wait_for(lambda: (lambda s: s if s["userInputState"] != "waitForBool" else None)(
            self.client.status()), "the client to read the answer on screen", 20)
        check(after["userInputState"] == "none" and after["userInputStateMsg"] == "",
              "answered on screen, \"systemStatus\" shows no prompt (%s)" % after["userInputState"])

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
