#!/usr/bin/env python3
"""The charger tester's information, diagnostics and service pages on its
1024x600 Xvfb screen, driven by "remoteKeyPress" from an elevated client
(Python's own socket and json): SYSTEM, TEMPS shows the simulated sensors
coloured against the thermal limits; the hidden F3 series opens the
diagnostics menu, METROLOGY shows the "line live" fault's 230 V on VA (the
client reads it in the status averages, the screen's VA cells show the
digits of "230.00000" as their references of the cells alone have them)
and its waveform; logs, database
viewer and the seven status tabs; the hidden F4 series opens the utility
menu, where the GFCI page's RELAYS tab switches the CAN relay that the
simulated board then reports. Every page and tab is kept as a picture in
the out folder.

    dromil_service_screens.py <Dromil binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from orvane_unit import DROMIL, Screens, check, wait_for, write_scenario  # noqa: E402

# The reading fields of the temperature page's first group.
READINGS_BOX = (40, 120, 700, 330)
# The check box "CAN RELAY ENABLE" on the GFCI page's RELAYS tab.
CAN_RELAY_BOX = (47, 181)
# VA's Fd Rms and Td Rms cells of the live metrology table, inside their
# borders: the rest of the table is masked for the page's reference.
VA_CELLS = (("view-metrology-va-fd-rms", (58, 107, 236, 142)), ("view-metrology-va-td-rms", (436, 107, 614, 142)))
# The plot of the live metrology page's waveform view.
PLOT_BOX = (100, 140, 920, 520)


def readings(status):
    """The sensors of the status that have a reading."""
    temps = status["temperatures"]
    values = [v for v in temps.values() if isinstance(v, (int, float))]
    values += [v for v in temps.values() if isinstance(v, list) for v in v]
    return [v for v in values if v > -273.15]


def blue_in(frame, box):
    return frame.count(lambda r, g, b: b > 180 and r < 60 and g < 60, box)


def dark_in(frame, box):
    return frame.count(lambda r, g, b: r + g + b < 150, box)


class Run:
    def __init__(self, screens, scenario):
        self.screens, self.scenario = screens, scenario

    def page(self, key, name, title, times=1):
        # A key that stays on its page (a tab) leaves no title to wait out.
        before = self.screens.display.frame() if title != getattr(self, "shown_title", None) else None
        self.client.key(key, times)
        self.screens.wait_title(title, leaving=before)
        self.shown_title = title
        return self.screens.shot(name, title)

    def all(self, binary):
        write_scenario(self.scenario, {"faults": ["lineLive"], "boardTemp": 30})
        program = self.screens.start(binary, "root", self.scenario)
        program.wait_started()
        self.client = client = unit.Unit()
        unit.clear_notices(client)
        self.screens.shot("service-main-menu", "MAIN MENU")
        self.page("F5", "system-menu", "SYSTEM MENU")
        self.information(client)
        self.diagnostics(client)
        self.page("PageUp", "system-menu-from-diagnostics", "SYSTEM MENU")
        self.utility(client)

    def information(self, client):
        self.client.key("F1")
        self.screens.wait_title("TEMPERATURES")
        # The unit monitor's first readings come a few seconds after start.
        read = wait_for(lambda: readings(client.status()), "the simulated sensors' first readings", 60)
        check(read, "the simulated unit reports sensor readings (%s)" % read)
        temps = wait_for(lambda: (lambda frame: frame if blue_in(frame, READINGS_BOX) > 500 else None)(
            self.screens.display.frame()), "the readings on screen", 20)
        temps = self.screens.shot("temperature-info", "TEMPERATURES")
        check(blue_in(temps, READINGS_BOX) > 500,
              "the readings show on blue, below the restore limit (%d blue pixels)" % blue_in(temps, READINGS_BOX))
        self.page("PageUp", "system-menu-again", "SYSTEM MENU")
        self.page("F2", "configuration-info", "CONFIGURATION INFO")
        for tab in ("part-serial", "limitations", "mitm", "others"):
            self.page("F5", "configuration-info-" + tab, "CONFIGURATION INFO")
        self.page("PageUp", "system-menu-again", "SYSTEM MENU")
        self.page("F5", "system-calibration", "SYSTEM CALIBRATION")
        self.page("PageUp", "system-menu-again", "SYSTEM MENU")

    def diagnostics(self, client):
        self.page("F3", "diagnostics-menu", "DIAGNOSTICS MENU", times=5)
        live = wait_for(lambda: abs(client.status()["avgChanResults"][0]["acRms"] - 230) < 2.3,
                        "the line live fault's 230 V in the status averages", 60)
        check(live, "the client reads the line's 230 V on VA")
        table = self.page("F4", "view-metrology", "VIEW METROLOGY")
        for name, box in VA_CELLS:
            check(self.screens.region(name, table, box),
                  "%s: the screen shows VA's 230.00000 as its reference of the cell does" % name)
        self.client.key("F1")
        # The next broadcast draws the trace.
        wait_for(lambda: dark_in(self.screens.display.frame(), PLOT_BOX) > 800, "VA's waveform on screen", 20)
        wave = self.screens.shot("view-metrology-waveform-va", "VIEW METROLOGY")
        check(dark_in(wave, PLOT_BOX) > 800,
              "VA's waveform is drawn (%d dark pixels in the plot)" % dark_in(wave, PLOT_BOX))
        self.page("F1", "view-metrology-waveform-vb", "VIEW METROLOGY")
        self.page("PageUp", "diagnostics-menu-again", "DIAGNOSTICS MENU")
        self.page("F1", "logs-list", "LOGS")
        self.page("F1", "logs-content", "LOGS")
        self.page("PageUp", "logs-list-again", "LOGS")
        self.page("PageUp", "diagnostics-menu-again", "DIAGNOSTICS MENU")
        self.page("F2", "db-viewer", "DB VIEWER")
        self.page("PageUp", "diagnostics-menu-again", "DIAGNOSTICS MENU")
        self.page("F3", "status-device", "STATUS")
        for tab in ("testing", "gfci", "dornel7", "dornel5", "mitm", "config-prefs"):
            self.page("F5", "status-" + tab, "STATUS")
        self.page("PageUp", "diagnostics-menu-again", "DIAGNOSTICS MENU")

    def utility(self, client):
        self.page("F4", "utility-menu", "UTILITY MENU", times=5)
        self.page("F1", "utility-gfci-prox", "UTILITY GFCI")
        before = client.status()["gfciStatus"]["canRlyEnabled"]
        relays = self.page("F5", "utility-gfci-relays", "UTILITY GFCI")
        # A touch on "CAN RELAY ENABLE", then SET RELAYS.
        client.click(*CAN_RELAY_BOX)
        client.key("F4")
        after = wait_for(lambda: (lambda s: s if s["gfciStatus"]["canRlyEnabled"] != before else None)(
            client.status()), "the simulated GFCI board to report the CAN relay switched", 20)
        check(after["gfciStatus"]["canRlyEnabled"] != before, "SET RELAYS switched the CAN relay on the board")
        self.screens.shot("utility-gfci-relays-set", "UTILITY GFCI", over=None)
        del relays
        for tab in ("ground-fault", "mitm"):
            self.page("F5", "utility-gfci-" + tab, "UTILITY GFCI")
        self.page("PageUp", "utility-menu-again", "UTILITY MENU")
        for key, name, title in (("F2", "utility-pn-sn", "UTILITY PART & SERIAL NUMS"),
                                 ("F3", "utility-set-info", "UTILITY SET INFO"),
                                 ("F4", "utility-experiments", "UTILITY EXPERIMENTS"),
                                 ("F5", "utility-others", "UTILITY OTHERS")):
            self.page(key, name, title)
            self.page("PageUp", "utility-menu-again", "UTILITY MENU")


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
