#!/usr/bin/env python3
"""The meter test board's meter information page driven from outside: keys
by "remoteKeyPress" from an elevated client, on the bench's 800x480 screen
with three sockets and on a Ludran1's 1024x600 one. SEQUENCE opens the page; three serials typed socket by
socket are stored (read back with Python's sqlite3) and held by the core
("systemStatus"). A stored meter given a new serial asks the page's own
questions, the confirmation and the reason: the core's status shows no
prompt meanwhile, the screenshots show the boxes, and the new revision
carries the reason and the next modification number. A socket emptied in the
scenario then stops NEXT with "Unit cannot run with an empty socket".
Every picture goes to the out folder.

    pazzik_meter_screens.py <Pazzik binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import os
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Also puts the library's e2e helpers on the path.
from pazzik_screens import BACKSPACE, PAZZIK_LUDRAN1, status_until  # noqa: E402
import orvane_unit as unit  # noqa: E402
from orvane_unit import PAZZIK, Screens, check, wait_for, write_scenario  # noqa: E402

# Letters only: the keypad types digits and signs by repeated presses.
SERIALS = ("MTRA", "MTRB", "MTRC")
NEW_SERIAL = "MTRD"
REASON = "RELABELLED"
EMPTY_SOCKET = "Unit cannot run with an empty socket"
MAJOR_CHANGE = "A Meter with this serial already exists."


def sockets(*contents):
    return [{"content": content} for content in contents]


def stored_meters(root):
    """(serial, revision reason, modification number) of every stored meter
    row, as Python's sqlite3 reads the program's database."""
    path = os.path.join(root, "home", "root", "Pazzik", "Pazzik.db")
    with sqlite3.connect("file:%s?mode=ro" % path, uri=True) as db:
        return sorted(db.execute("SELECT meterSerial, IFNULL(revReason, ''), modificationNum FROM Meter"))


def held_serials(status):
    return [meter.get("meterSerial", "") for meter in status.get("meterInfos", [])]


class MeterWalk:
    def __init__(self, screens, work, model):
        self.screens, self.model = screens, model
        self.scenario = os.path.join(work, model + ".json")
        # Under the screen size's own names, whose header clock the references mask.
        self.prefix = "e2e-%s-sockets-" % screens.descriptor.screen

    def bench(self, *contents):
        write_scenario(self.scenario, {"model": self.model, "sockets": sockets(*contents)})

    def start(self, binary):
        self.bench("meter", "meter", "meter")
        self.program = self.screens.start(binary, self.model, self.scenario)
        self.program.wait_started()
        self.client = unit.Unit()
        unit.clear_notices(self.client)
        self.screens.shot(self.prefix + "main-menu", "MAIN MENU")

    def socket_page(self, number, key="F4", name=None):
        self.client.key(key)
        title = "METER INFO %d" % number
        frame = self.screens.wait_title(title)
        if name:
            return self.screens.shot(self.prefix + name, title)
        return frame

    def type_serial(self, serial, replacing=""):
        if replacing:
            self.client.key(BACKSPACE, times=len(replacing))
        self.client.type_text(serial)

    def enter_three(self):
        """SEQUENCE, a serial in each socket, NEXT on the last: stored and
        held by the core."""
        self.socket_page(1, key="F2", name="meter-info-1")
        for number, serial in enumerate(SERIALS, start=1):
            self.type_serial(serial)
            if number < len(SERIALS):
                self.socket_page(number + 1, name="meter-info-%d" % (number + 1) if number == 1 else None)
        self.screens.shot(self.prefix + "meter-info-3-typed", "METER INFO 3")
        self.client.key("F4")
        wait_for(lambda: unit.page_created(self.program, "u_SequenceSelector"), "the sequence selector", 30)
        status = status_until(self.client, lambda s: held_serials(s) == list(SERIALS),
                              "the core to hold the three meters", 30)
        check(held_serials(status) == list(SERIALS), "the core holds the serials: %s" % held_serials(status))
        rows = stored_meters(self.program.root)
        check([row[0] for row in rows] == list(SERIALS), "the three meters are stored: %s" % rows)

    def back_to_last_socket(self):
        """PageUp from the sequence selector, then NEXT up to the last
        socket: a selector of its own hands the page the core's meters again
        and so starts it at the first socket (the titles of the sockets have
        one shape, so each NEXT is awaited by the screen's change)."""
        self.client.key("PageUp")
        frame = self.screens.wait_title("METER INFO 3")
        if "Created page: u_SequenceSelector(" in self.program.output():
            for number in (2, 3):
                self.screens.display.changed_after(lambda: self.client.key("F4"), "NEXT to socket %d" % number)
            frame = self.screens.display.settled()
        return frame

    def major_change(self):
        """The third meter given a new serial: the page asks, then wants a
        reason; the core is asked nothing until the list is sent."""
        self.back_to_last_socket()
        self.type_serial(NEW_SERIAL, replacing=SERIALS[2])
        page = self.screens.display.settled()
        self.client.key("F4")
        wait_for(lambda: MAJOR_CHANGE in self.program.output(), "the major-change question", 30)
        self.screens.shot(self.prefix + "popup-major-change", "METER INFO 3", over=page)
        status = self.client.status()
        check(status.get("userInputState") == "none" and MAJOR_CHANGE not in status.get("userInputStateMsg", ""),
              "the question is the page's own, not in systemStatus (%s)" % status.get("userInputState"))
        # YES has the focus.
        self.client.key("Return")
        wait_for(lambda: "Please enter a reason for the major changes made for Meter SN " + NEW_SERIAL
                 in self.program.output() or self.screens.covered(self.screens.display.settled(), page) > 200,
                 "the reason prompt", 30)
        self.client.type_text(REASON)
        self.screens.shot(self.prefix + "popup-reason", "METER INFO 3", over=page)
        status = self.client.status()
        check(status.get("userInputState") == "none", "the reason prompt is not in systemStatus either")
        self.client.key("Return")
        status = status_until(self.client, lambda s: held_serials(s) == [SERIALS[0], SERIALS[1], NEW_SERIAL],
                              "the core to hold the new serial", 30)
        check(True, "the core holds %s" % held_serials(status))
        rows = stored_meters(self.program.root)
        check((NEW_SERIAL, REASON, 1) in rows, "the new revision keeps its reason and modification 1: %s" % rows)

    def empty_socket(self):
        """The middle socket emptied in the scenario: NEXT on the last
        socket refuses to send."""
        self.bench("meter", "empty", "meter")
        status_until(self.client, lambda s: s.get("socketMeterStatus", [None] * 3)[1] in (0, "disconnected",
                                                                                           "MTR_DISCONNECTED"),
                     "the middle socket to read empty", 30)
        page = self.back_to_last_socket()
        held = held_serials(self.client.status())
        self.client.key("F4")
        wait_for(lambda: EMPTY_SOCKET in self.program.output(), "the empty-socket refusal", 30)
        self.screens.shot(self.prefix + "popup-empty-socket", "METER INFO 3", over=page)
        self.client.key("Return")
        wait_for(lambda: unit.message_closed(self.program, EMPTY_SOCKET), "the refusal to close", 30)
        check(held_serials(self.client.status()) == held, "nothing was sent: the core still holds %s" % held)


def run(binary, out, work):
    for descriptor, model in ((PAZZIK, "Ludran2"), (PAZZIK_LUDRAN1, "Ludran1")):
        screens = Screens(descriptor, work, out)
        try:
            walk = MeterWalk(screens, work, model)
            walk.start(binary)
            walk.enter_three()
            walk.major_change()
            walk.empty_socket()
        finally:
            screens.close()


def main():
    return unit.main_in_own_network(__file__, __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
