"""Steps a technician takes at the charger tester's keypad, given by
"remoteKeyPress" from an elevated client, shared by the screen checks.

A check mixes KeypadWalk in and provides `client`, `screens`, `program` and
`shot(name, title, over=None)` (a picture of the screen, checked for its
title)."""
import os
import sqlite3
import time

from orvane_unit import check, wait_for

# The keypad's multi-tap keys: a second press of one of them within a second
# of the first, whatever came between, types the next character of its cycle.
TAP_KEYS = "0123456789-."
REPEAT_WINDOW = 1.0
NO_CHARGER = "---"


class KeypadWalk:
    tapped = None

    def type_text(self, text):
        """Types as the keypad does, waiting out the repeat window before a
        multi-tap key is pressed again (the unit's own rule, not a guess).
        The window runs from when the unit took the key: a loaded unit takes
        keys late, so a tap key pressed again is first seen taken (a capture
        is made on the window's thread after the keys sent before it)."""
        if self.tapped is None:
            self.tapped = {}
        for at, ch in enumerate(text):
            if ch in TAP_KEYS:
                since = time.monotonic() - self.tapped.get(ch, -REPEAT_WINDOW)
                time.sleep(max(0.0, REPEAT_WINDOW + 0.1 - since))
            self.client.type_text(ch)
            if ch in TAP_KEYS:
                if ch in text[at + 1:]:
                    self.client.capture("the key " + ch)
                self.tapped[ch] = time.monotonic()

    def database(self):
        return sqlite3.connect(os.path.join(self.program.root, "home", "root", "Dromil", "Dromil.db"))

    def rows(self, sql, *values):
        db = self.database()
        try:
            return db.execute(sql, values).fetchall()
        finally:
            db.close()

    def page(self, key, name, title, times=1):
        # A key that stays on its page (a tab) leaves no title to wait out.
        before = self.screens.display.frame() if title != getattr(self, "shown_title", None) else None
        self.client.key(key, times)
        self.screens.wait_title(title, leaving=before)
        self.shown_title = title
        return self.shot(name, title)

    def logged(self, text):
        """How often the window opened a popup with this text."""
        return self.program.output().count(text)

    def popup(self, key, text, name, title, over):
        """The key opens the page's own popup (a message box with the text,
        when given, as the window logs it): it shows over the page while
        the core asks nothing ("systemStatus")."""
        opened = self.logged(text) if text else 0
        self.client.key(key)
        if text:
            wait_for(lambda: self.logged(text) > opened, "the popup " + repr(text), 20)
        frame = self.shot(name, title, over=over)
        status = self.client.status()
        check(status["userInputState"] == "none" and (not text or text not in status.get("userInputStateMsg", "")),
              "%s is the page's own: \"systemStatus\" shows no prompt (%s)" % (name, status["userInputState"]))
        return frame

    def new_charger(self, serial, prefix):
        """From the main menu: DATABASE, NEW CHARGER with the serial and one
        CCS1_AC port "LEFT", saved; ends on the charger database with its
        row read by Python's sqlite3."""
        check(not self.rows("SELECT 1 FROM EvseCharger WHERE chargerSerial = ?", serial),
              "the fresh unit stores no charger " + serial)
        self.page("F3", prefix + "charger-db-empty", "CHARGER DATABASE")
        self.page("F1", prefix + "new-charger", "NEW CHARGER INFO")
        self.type_text(serial)
        self.shot(prefix + "new-charger-serial", "NEW CHARGER INFO")
        ports = self.page("F5", prefix + "new-charger-ports", "NEW CHARGER INFO")
        self.popup("F2", None, prefix + "port-popup-new", "NEW CHARGER INFO", ports)
        self.type_text("LEFT")
        self.shot(prefix + "port-popup-typed", "NEW CHARGER INFO", over=ports)
        self.client.key("F4")
        self.shot(prefix + "new-charger-port-added", "NEW CHARGER INFO")
        site = self.page("F5", prefix + "new-charger-site", "NEW CHARGER INFO")
        saved = "Successfully saved charger: " + serial
        self.popup("F5", saved, prefix + "charger-saved", "NEW CHARGER INFO", site)
        self.client.key("Return")
        self.screens.wait_title("CHARGER DATABASE")
        self.shot(prefix + "charger-db-one", "CHARGER DATABASE")
        stored = self.rows("SELECT c.chargerSerial, c.modificationNum, p.portIndex, p.portName, p.portType "
                           "FROM EvseCharger AS c JOIN EvsePort AS p ON p.evseChargerKey = c.recordKey "
                           "WHERE c.chargerSerial = ?", serial)
        check(stored == [(serial, 0, 0, "LEFT", "CCS1_AC")],
              "the sqlite3 module reads the new charger with its one CCS1_AC port (%s)" % stored)

    def pick_charger(self, serial):
        """On the main menu, whose charger box has the focus and shows the
        charger the core holds: Up and Down step through "---" and the
        stored serials in text order. Returns the status holding it."""
        serials = [NO_CHARGER] + [s for (s,) in self.rows(
            "SELECT DISTINCT chargerSerial FROM EvseCharger ORDER BY chargerSerial")]
        held = self.client.status()["chargerInfo"]["chargerSerial"] or NO_CHARGER
        steps = serials.index(serial) - serials.index(held)
        self.client.key("Down" if steps > 0 else "Up", abs(steps))
        return wait_for(lambda: (lambda s: s if s["chargerInfo"]["chargerSerial"] == serial else None)(
            self.client.status()), "the core to hold " + serial, 20)

