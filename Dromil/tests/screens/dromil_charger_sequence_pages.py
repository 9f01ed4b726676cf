#!/usr/bin/env python3
"""The charger tester's charger and sequence pages on its 1024x600 Xvfb
screen, driven by "remoteKeyPress" from an elevated client (Python's own
socket and json, PyCryptodome's Keccak-256) as a technician at the keypad:

- DATABASE, NEW CHARGER "EVSE-SIM-1" with one CCS1_AC port "LEFT", saved
  (its row read by Python's sqlite3) and found again by the search box;
- the charger opened from the search, its port renamed: the page asks its
  own major-change question and then for a reason, both seen on the screen
  while "systemStatus" shows no prompt of the core; the new row carries
  modificationNum 1, the reason and previousKey naming the row it replaces;
- SEQUENCES, NEW: the default LL test turned into FL, saved as "FL ONLY"
  (one Sequence row, one TestSetup row of -100 % for 120 s);
- the charger chosen on the main menu, SEQUENCE lists "FL ONLY" for its
  CCS1_AC port; START on a hot unit is refused by the core with its own
  text on the screen, and once the unit has cooled START hands the core
  "FL ONLY" for that port, as the client reads in "systemStatus";
- that session cancelled, MANUAL, SIMULATION with the tolerance stepped to
  1.1 %: START asks the page's own question on the tolerance that differs
  from the session's 1.0 %, on the screen while "systemStatus" shows no
  prompt of the core; "No" leaves the core idle on the session it held.

Every page and popup is kept as a picture in the out folder and compared
with its reference.

    dromil_charger_sequence_pages.py <Dromil binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from dromil_keypad_walk import KeypadWalk  # noqa: E402
from orvane_unit import DROMIL, Screens, check, wait_for, write_scenario  # noqa: E402

SERIAL = "EVSE-SIM-1"
SEQUENCE = "FL ONLY"
REASON = "RENAMED"
HOT = "Unit is too hot! Unit needs to cool down."
COOL = "Unit is cool enough to use."
REFUSED = "Unit is not cool enough to use!"
MAJOR_CHANGE = "The changes made may result in existing test results with incompatible Charger information. Proceed?"
ASK_REASON = "Please enter a reason for the major changes made"
TOLERANCE_QUESTION = ("The previous and current test session's tolerance values differ. Previous test session will "
                      "be cleared. Proceed?")
BACKSPACE = 0x01000003
END = 0x01000011
# The first row of the charger table (left, top, right, bottom), blue once selected.
FIRST_ROW = (30, 162, 990, 188)


# The sequence editor's test rows.
TEST_ROWS = (30, 246, 990, 306)


def highlighted_in(frame, box):
    return frame.count(lambda r, g, b: r > 240 and 230 < g < 255 and 140 < b < 175, box)


# The serial field of the charger info page.
SERIAL_FIELD = (460, 135, 890, 170)


def disabled_grey_in(frame, box):
    return frame.count(lambda r, g, b: 100 <= r <= 115 and 102 <= g <= 117 and 100 <= b <= 115, box)


def selected_in(frame, box):
    return frame.count(lambda r, g, b: b > 200 and r < 130 and g < 160, box)


class Run(KeypadWalk):
    def __init__(self, screens, scenario):
        self.screens, self.scenario = screens, scenario

    def air(self, degrees):
        write_scenario(self.scenario, {"boardTemp": degrees})

    def shot(self, name, title, over=None):
        return self.screens.shot(name, title, over=over)

    def all(self, binary):
        self.air(25)
        self.program = self.screens.start(binary, "root", self.scenario)
        self.program.wait_started()
        self.client = unit.Unit()
        unit.clear_notices(self.client)
        self.screens.shot("pages-main-menu", "MAIN MENU")
        self.new_charger()
        self.found_by_search()
        self.major_change()
        self.new_sequence()
        self.sequence_for_port()
        self.manual_tolerance_question()

    def new_charger(self):
        KeypadWalk.new_charger(self, SERIAL, "pages-")

    def found_by_search(self):
        # The search box has the focus; a fragment finds the charger, one
        # more letter finds nothing.
        self.type_text("SIM-1")
        found = self.screens.shot("pages-charger-search-found", "CHARGER DATABASE")
        self.type_text("X")
        none = self.screens.shot("pages-charger-search-none", "CHARGER DATABASE")
        check(selected_in(found, FIRST_ROW) > 5000 and selected_in(none, FIRST_ROW) == 0,
              "\"SIM-1\" lists one charger row, selected; \"SIM-1X\" none (%d and %d selected pixels in the first row)"
              % (selected_in(found, FIRST_ROW), selected_in(none, FIRST_ROW)))
        self.client.key(BACKSPACE)
        self.screens.shot("pages-charger-search-found-again", "CHARGER DATABASE")
        # Return opens the charger the search selected; its serial is not to
        # be edited and shows so: white on the disabled grey, not pale yellow.
        edit = self.page("Return", "pages-edit-charger", "EDIT CHARGER INFO")
        check(disabled_grey_in(edit, SERIAL_FIELD) > 5000,
              "the stored serial's field shows disabled (%d grey pixels)" % disabled_grey_in(edit, SERIAL_FIELD))

    def major_change(self):
        ports = self.page("F5", "pages-edit-charger-ports", "EDIT CHARGER INFO")
        self.popup("F3", None, "pages-port-popup-edit", "EDIT CHARGER INFO", ports)
        # The name comes selected: End keeps it and appends.
        self.client.key(END)
        self.type_text("2")
        self.client.key("F4")
        self.screens.shot("pages-edit-charger-port-renamed", "EDIT CHARGER INFO")
        site = self.page("F5", "pages-edit-charger-site", "EDIT CHARGER INFO")
        self.popup("F5", MAJOR_CHANGE, "pages-major-change-question", "EDIT CHARGER INFO", site)
        self.popup("Return", ASK_REASON, "pages-major-change-reason", "EDIT CHARGER INFO", site)
        self.type_text(REASON)
        self.screens.shot("pages-major-change-reason-typed", "EDIT CHARGER INFO", over=site)
        saved = "Successfully saved charger: " + SERIAL
        opened = self.logged(saved)
        self.client.key("Return")
        wait_for(lambda: self.logged(saved) > opened, "the saved message", 20)
        self.client.key("Return")
        self.screens.wait_title("CHARGER DATABASE")
        self.screens.shot("pages-charger-db-after-rename", "CHARGER DATABASE")
        revisions = self.rows("SELECT c.recordKey, c.modificationNum, IFNULL(c.revReason, ''), c.previousKey, "
                              "p.portName, p.portType FROM EvseCharger AS c "
                              "JOIN EvsePort AS p ON p.evseChargerKey = c.recordKey "
                              "WHERE c.chargerSerial = ? ORDER BY c.insertedDateTime, c.recordKey", SERIAL)
        check(len(revisions) == 2, "the rename stored a second revision (%s)" % revisions)
        first, second = revisions
        check(second[0] != first[0] and second[1:] == (1, REASON, first[0], "LEFT2", "CCS1_AC"),
              "the new revision: modificationNum 1, the reason, previousKey the row it replaces, port LEFT2 (%s)"
              % (second,))

    def new_sequence(self):
        self.page("F3", "pages-sequence-library", "SEQUENCE LIBRARY")
        self.page("F1", "pages-new-sequence", "NEW SEQUENCE LIBRARY")
        # The name is selected: typing replaces it.
        self.type_text(SEQUENCE)
        editor = self.screens.shot("pages-new-sequence-named", "NEW SEQUENCE LIBRARY")
        # Name, charger type, tolerance, then the LL test's EDIT... button.
        self.client.key("Tab", 3)
        self.popup("Return", None, "pages-test-setup-ll", "NEW SEQUENCE LIBRARY", editor)
        self.client.key("Down")
        self.screens.shot("pages-test-setup-fl", "NEW SEQUENCE LIBRARY", over=editor)
        self.client.key("F4")
        self.screens.shot("pages-test-setup-fl-load", "NEW SEQUENCE LIBRARY", over=editor)
        self.client.key("F4")
        edited = self.screens.shot("pages-new-sequence-fl", "NEW SEQUENCE LIBRARY")
        check(highlighted_in(edited, TEST_ROWS) > 2000,
              "the row of the focused EDIT... button is highlighted (%d pale yellow pixels)"
              % highlighted_in(edited, TEST_ROWS))
        saved = "Have successfully saved the sequence!"
        self.popup("F5", saved, "pages-sequence-saved", "NEW SEQUENCE LIBRARY", editor)
        self.client.key("Return")
        self.screens.wait_title("SEQUENCE LIBRARY")
        self.screens.shot("pages-sequence-library-saved", "SEQUENCE LIBRARY")
        stored = self.rows("SELECT s.service, t.testIndex, t.testType, t.evseSimTestName, t.evseSimTargetCurrent, "
                           "t.evseSimTargetSeconds FROM Sequence AS s JOIN TestSetup AS t ON t.sequenceKey = s.recordKey "
                           "WHERE s.sequenceName = ? AND s.deviceType = 'Fexo1'", SEQUENCE)
        check(stored == [("AC", 0, "EvseSimulation", "FL", -100.0, 120.0)],
              "the sqlite3 module reads \"FL ONLY\": one AC sequence of one FL test, -100 %% for 120 s (%s)" % stored)

    def sequence_for_port(self):
        self.page("PageUp", "pages-charger-db-from-library", "CHARGER DATABASE")
        self.page("PageUp", "pages-main-menu-again", "MAIN MENU")
        chosen = self.pick_charger(SERIAL)
        check(chosen["portInfo"]["portName"] == "LEFT2" and chosen["portInfo"]["portType"] in ("CCS1_AC", 0),
              "the core holds %s on its CCS1_AC port LEFT2" % SERIAL)
        self.screens.shot("pages-main-menu-charger", "MAIN MENU")
        # The selector lists the AC sequences by name and starts on the first;
        # its list has the focus and Down steps to "FL ONLY".
        names = [name for (name,) in self.rows("SELECT DISTINCT sequenceName FROM Sequence "
                                                 "WHERE deviceType = 'Fexo1' AND service = 'AC' ORDER BY sequenceName")]
        check(SEQUENCE in names, "\"FL ONLY\" is among the stored AC sequences (%s)" % names)
        self.page("F2", "pages-sequence-selector", "SEQUENCE SELECTOR")
        self.client.key("Down", names.index(SEQUENCE))
        selector = self.screens.shot("pages-sequence-selector-fl-only", "SEQUENCE SELECTOR")

        self.air(110)
        hot = wait_for(lambda: (lambda s: s if s["userInputState"] == "infoMsg" and s["userInputStateMsg"] == HOT
                                else None)(self.client.status()), "the core's too-hot notice", 60)
        unit.answer_notice(self.client, hot, "info")
        wait_for(lambda: unit.message_closed(self.program, HOT), "the too-hot notice to close", 20)
        refused = self.popup("F5", REFUSED, "pages-sequence-start-refused", "SEQUENCE SELECTOR", selector)
        check(self.client.status()["operatingMode"] == "idle", "the refused START leaves the core idle")
        del refused
        self.client.key("Return")
        wait_for(lambda: unit.message_closed(self.program, REFUSED), "the refusal to close", 20)

        self.air(25)
        cool = wait_for(lambda: (lambda s: s if s["userInputState"] == "infoMsg" and s["userInputStateMsg"] == COOL
                                 else None)(self.client.status()), "the core's cool notice", 60)
        unit.answer_notice(self.client, cool, "info")
        self.screens.shot("pages-sequence-selector-cool", "SEQUENCE SELECTOR")
        self.client.key("F5")
        wait_for(lambda: self.client.status()["operatingMode"] == "sequence", "the core to run the sequence", 30)
        result = self.client.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]
        check(result["sequenceName"] == SEQUENCE and result["evsePortName"] == "LEFT2"
              and result["evseChargerSerial"] == SERIAL,
              "START handed the core \"FL ONLY\" for %s's port LEFT2 (%s for %s on %s)"
              % (SERIAL, result["sequenceName"], result["evseChargerSerial"], result["evsePortName"]))

    def manual_tolerance_question(self):
        check(self.client.ask({"command": "run", "mode": "cancelSequence"})["errorCode"] == 0,
              "the FL ONLY session cancelled")
        wait_for(lambda: self.client.status()["operatingMode"] == "idle", "the core to be idle", 30)
        unit.clear_notices(self.client)
        for _ in range(5):
            if self.screens.title_reads(self.screens.display.frame(), "MAIN MENU")[0]:
                break
            self.client.key("PageUp")
            self.screens.display.settled()
        self.screens.wait_title("MAIN MENU")
        self.page("F1", "pages-manual-menu", "MANUAL MENU")
        self.page("F1", "pages-simulation", "SIMULATION TEST")
        # NL has the focus; Home steps down the rows to the tolerance, Up
        # adds a tenth to its 1.0 %.
        self.client.key("Home", 5)
        self.client.key("Up")
        setup = self.screens.shot("pages-simulation-tolerance", "SIMULATION TEST")
        held = self.client.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]
        self.popup("F5", TOLERANCE_QUESTION, "pages-manual-tolerance-question", "SIMULATION TEST", setup)
        closed = self.logged('~Iu_Popup() "u_YesNoMessageBox"')
        # PageUp is the question's "No".
        self.client.key("PageUp")
        wait_for(lambda: self.logged('~Iu_Popup() "u_YesNoMessageBox"') > closed, "the question to close", 20)
        self.screens.shot("pages-simulation-not-started", "SIMULATION TEST")
        status = self.client.status()
        kept = self.client.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]
        check(status["operatingMode"] == "idle" and kept["sequenceName"] == held["sequenceName"] == SEQUENCE,
              "\"No\" starts nothing: the core stays idle on the session of %s (%s, %s)"
              % (SEQUENCE, status["operatingMode"], kept["sequenceName"]))


def run(binary, out, work):
    screens = Screens(DROMIL, work, out)
    try:
        Run(screens, os.path.join(work, "scenario.json")).all(binary)
    finally:
        screens.close()


def main():
    return unit.main_in_own_network(__file__, __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
