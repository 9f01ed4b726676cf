#!/usr/bin/env python3
"""The technician's path through the result pages on the running program
(1024x600 Xvfb, keys by "remoteKeyPress" from an elevated independent
client): two FL runs of 0:00:30 or 0.050 kWh at tolerance 2.0 on the charger
"EVSE-SIM-1" (a CCS1_AC port) of the simulated bench (240 V, 32 A offered,
its meter +0.50 %, set to +3.00 % during the pause). Each run shows its live
values on the test result page; the reading popup is what "systemStatus"
holds as "waitForTestResult" and is typed from the simulated charger's
display; the pause is left with CONTINUE; the summary shows FL PASS within
0.05 % of +0.50 % and FL FAIL within 0.05 % of +3.00 %; SAVE stores it
(rows read by Python's sqlite3); the charger's result list exports the PDF
to the simulated USB stick at <root>/media/sda1, read by pdfinfo and
pdftotext. The first steps are keys as well: five kWh digits saved on
TESTING OPTIONS, the charger added on the DATABASE pages and picked on the
main menu, the runs set on MANUAL, SIMULATION and started there. Pictures
of each step go to the out folder.

    dromil_result_path.py <Dromil binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb, pdftotext or PyCryptodome."""
import glob
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from dromil_json_commands import charger_display, wait_for_popup  # noqa: E402
from dromil_keypad_walk import KeypadWalk  # noqa: E402
from orvane_unit import DROMIL, Screens, check, wait_for, write_scenario  # noqa: E402

SERIAL = "EVSE-SIM-1"
FIRST, SECOND = 0.5, 3.0
BACKSPACE = 0x01000003
END = 0x01000011


def charging(iteration):
    """The run of that iteration counts its time with the load drawing."""
    return lambda s: (s["userInputState"] == "none" and s["activeTestResult"].get("testIteration", 0) == iteration
                      and s["activeTestResult"].get("seconds", 0) > 2 and s["activeTestResult"].get("avgCurrent", 0) > 20)


class Path(KeypadWalk):
    def __init__(self, screens, out, work, name):
        self.screens, self.out, self.work, self.name = screens, out, work, name
        os.makedirs(work, exist_ok=True)
        self.scenario = os.path.join(work, "scenario.json")

    def picture(self, name, title, over=None):
        frame = self.screens.look(name, title, over=over)
        self.screens.display.save(os.path.join(self.out, "path-" + name + ".png"), frame)
        return frame

    shot = picture

    def kwh_digits(self):
        """PREFS, TESTING OPTIONS: the kWh digits box has the focus; Up
        steps it to 5, SAVE stores it."""
        self.page("F4", "preferences", "PREFERENCES MENU")
        self.page("F4", "testing-options", "TESTING OPTIONS")
        digits = self.client.ask({"command": "get", "type": "userPreferences"})["userPreferences"]["digitsForKWh"]
        self.client.key("Up", 5 - digits)
        self.shot("kwh-digits", "TESTING OPTIONS")
        saved = "Testing options have been updated!"
        opened = self.logged(saved)
        self.client.key("F5")
        wait_for(lambda: self.logged(saved) > opened, "the save of the testing options", 20)
        self.client.key("Return")
        wait_for(lambda: unit.message_closed(self.program, saved), "the message to close", 20)
        prefs = self.client.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
        check(prefs["digitsForKWh"] == 5, "five kWh digits stored (%s)" % prefs["digitsForKWh"])
        self.page("PageUp", "preferences-again", "PREFERENCES MENU")
        self.page("PageUp", "main-menu", "MAIN MENU")

    def simulation_setup(self):
        """MANUAL, SIMULATION: the NL box has the focus. Return clears NL,
        SL and LL in turn (Home steps to the next row); FL keeps its 100 %
        load, Tab walks its iterations (1, Up to 2), its time's sections
        (0:02:00 to 0:00:30) and its energy (typed over), then Home reaches
        the tolerance (1.0 %, Up ten tenths to 2.0 %)."""
        self.page("F1", "manual-menu", "MANUAL MENU")
        self.page("F1", "simulation", "SIMULATION TEST")
        for _ in ("NL", "SL", "LL"):
            self.client.key("Return")
            self.client.key("Home")
        self.client.key("Tab")
        self.client.key("Up")
        self.client.key("Tab", 2)
        self.client.key("Tab")
        self.client.key("Down", 2)
        self.client.key("Tab")
        self.type_text("30")
        self.client.key("Tab")
        self.type_text("0.05")
        self.client.key("Home", 2)
        self.client.key("Up", 10)
        return self.shot("simulation-set", "SIMULATION TEST")

    def type_into_focus(self, text):
        self.client.key(END)
        self.client.key(BACKSPACE, times=12)
        self.client.type_text(text)

    def answer_reading(self, name, before=(0.0, 0.0)):
        """The popup's three boxes typed from the charger's display (its
        registers count on over the runs: the run's share is what they
        gained since `before`), then OK. Returns the registers."""
        status = wait_for_popup(self.client, "waitForTestResult", 150)
        check(status["userInputState"] == "waitForTestResult", "\"systemStatus\" holds \"waitForTestResult\"")
        wait_for(lambda: unit.page_created(self.program, "u_TestResult"), "the test result page", 10)
        kwh, price, sale = charger_display(self.program.root)
        self.picture(name + "-reading", "TEST RESULT")
        self.type_into_focus("%.2f" % price)
        self.client.key("Tab")
        self.type_into_focus("%.5f" % (kwh - before[0]))
        self.client.key("Tab")
        self.type_into_focus("%.2f" % (sale - before[1]))
        self.client.key("Tab")
        self.picture(name + "-typed", "TEST RESULT")
        self.client.key("Return")
        wait_for(lambda: self.client.status()["userInputState"] != "waitForTestResult", "the popup answered", 20)
        return kwh, sale

    def results(self):
        return self.client.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]["results"]

    def all(self, binary):
        write_scenario(self.scenario, {"meterErrorPercent": FIRST})
        self.program = program = self.screens.start(binary, self.name, self.scenario)
        program.wait_started()
        self.client = client = unit.Unit()
        unit.clear_notices(client)
        self.kwh_digits()
        self.new_charger(SERIAL, "")
        self.page("PageUp", "main-menu-chargers", "MAIN MENU")
        chosen = self.pick_charger(SERIAL)
        check(chosen["portInfo"]["portName"] == "LEFT" and chosen["portInfo"]["portType"] in ("CCS1_AC", 0),
              "the core holds %s on its CCS1_AC port LEFT" % SERIAL)
        self.shot("main-menu-charger", "MAIN MENU")
        self.simulation_setup()

        # Started once the GFCI board is monitored (it then reports the pilot),
        # so that the run is the session's first test.
        wait_for(lambda: 'Current App: "GFCI-MA' in program.output(), "the GFCI board checked", 60)
        wait_for(lambda: client.status()["gfciStatus"].get("cpHighVoltage", 0) > 1, "the pilot reported", 60)
        client.key("F5")
        wait_for(lambda: client.status()["operatingMode"] == "sequence", "START to run the sequence", 30)
        started = client.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]
        check(started["evseChargerSerial"] == SERIAL and started["evsePortName"] == "LEFT",
              "START runs the setup for %s's port LEFT (%s on %s)"
              % (SERIAL, started["evseChargerSerial"], started["evsePortName"]))
        wait_for_popup(client, "waitForTestResult", 150, reached=charging(0))
        live = self.picture("1-live", "TEST RESULT")
        check(live is not None, "the first run's live values on the test result page")
        registers = self.answer_reading("1")
        paused = wait_for_popup(client, "paused", 60)
        write_scenario(self.scenario, {"meterErrorPercent": SECOND})
        self.picture("1-review", "TEST RESULT")
        first = self.results()[-1]
        check(abs(first["energyErr"] - FIRST) <= 0.05, "the first run graded at +0.50 %")
        setup = (started["sequenceName"], first["simTestName"], first["simTargetCurrent"], first["simTargetSeconds"],
                 first["simTargetEnergy"], first["tolerance"])
        check(setup == ("MANUAL SEQ - SIMULATION", "FL", -100, 30, 50, 2.0),
              "SIMULATION ran FL at -100 %% for 0:00:30 or 0.050 kWh at 2.0 %% (%s)" % (setup,))
        client.key("F5")
        wait_for(lambda: client.status()["userInputState"] != "paused", "CONTINUE leaves the pause", 20)
        check(paused["userInputState"] == "paused", "the pause between the runs")
        wait_for_popup(client, "none", 150, reached=charging(1))
        self.picture("2-live", "TEST RESULT")
        self.answer_reading("2", registers)
        wait_for(lambda: client.status()["operatingMode"] == "idle", "the sequence to end", 60)
        self.picture("2-review", "TEST RESULT")
        client.key("F5")
        self.screens.wait_title("SEQUENCE SUMMARY")
        self.picture("summary", "SEQUENCE SUMMARY")
        self.graded = results = self.results()
        check([r["passed"] for r in results] == [True, False], "FL PASS, then FL FAIL (%s)"
              % [r["passed"] for r in results])
        check(abs(results[0]["energyErr"] - FIRST) <= 0.05, "FL PASS at %.3f %%" % results[0]["energyErr"])
        check(abs(results[1]["energyErr"] - SECOND) <= 0.05, "FL FAIL at %.3f %%" % results[1]["energyErr"])

        client.key("F5")
        wait_for(lambda: "Successfully saved test results!" in program.output(), "the save confirmed", 20)
        self.picture("saved", "SEQUENCE SUMMARY")
        rows = self.rows("SELECT t.passed, t.energyErr FROM EvseTestResult t JOIN EvseSequenceResult r ON "
                         "t.evseSequenceResultKey = r.recordKey WHERE r.evseChargerSerial = ? "
                         "ORDER BY t.testIteration", SERIAL)
        check(len(rows) == 2, "two result rows stored (%s)" % rows)
        self.export(program)

    def export(self, program):
        client, screens = self.client, self.screens
        os.makedirs(os.path.join(program.root, "media", "sda1"), exist_ok=True)
        with open(os.path.join(program.root, "dev", "sda1"), "w"):
            pass
        wait_for(lambda: client.status()["flashDriveAvailable"], "the USB stick seen", 30)
        wait_for(lambda: unit.message_closed(program, "Successfully saved test results!"), "the message to go", 20)
        for _ in range(4):
            if screens.title_reads(screens.display.frame(), "MAIN MENU")[0]:
                break
            client.key("PageUp")
            screens.display.settled()
        screens.wait_title("MAIN MENU")
        client.key("F3")
        screens.wait_title("CHARGER DATABASE")
        # The search box has the keys; the list comes next. EVSE-SIM-1 is
        # listed after SIM-EVSE-0001.
        client.key("Home")
        client.key("Down")
        self.picture("chargers", "CHARGER DATABASE")
        client.key("F2")
        screens.wait_title("SEQUENCE RESULT DATABASE")
        self.picture("results", "SEQUENCE RESULT DATABASE")
        client.key("F2")
        wait_for(lambda: "Result exported to pdf." in program.output(), "the export", 60)
        client.key("Return")
        wait_for(lambda: "Unmount USB?" in program.output(), "the unmount question", 20)
        client.key("Return")
        wait_for(lambda: "USB can now be safely removed." in program.output(), "the unmount", 20)
        client.key("Return")
        reports = glob.glob(os.path.join(program.root, "media", "sda1", SERIAL + "-*.pdf"))
        check(len(reports) == 1, "the report on the stick (%s)" % reports)
        info = subprocess.run(["pdfinfo", reports[0]], capture_output=True, text=True)
        check(info.returncode == 0 and "Pages:" in info.stdout, "pdfinfo reads the report")
        text = subprocess.run(["pdftotext", "-layout", reports[0], "-"], capture_output=True, text=True).stdout
        errors = ["%.2f" % r["energyErr"] for r in self.graded]
        for wanted in [SERIAL, "1-1", "1-2", "PASS", "FAIL"] + errors:
            check(wanted in text, "the report shows %s" % wanted)
        shutil.copy(reports[0], os.path.join(self.out, "path-report.pdf"))


def run(binary, out, work):
    screens = Screens(DROMIL, work, out)
    try:
        Path(screens, out, work, "root").all(binary)
    finally:
        screens.close()


def main():
    return unit.main_in_own_network(__file__, __doc__, run, tools=("pdftotext", "pdfinfo"))


if __name__ == "__main__":
    sys.exit(main())
