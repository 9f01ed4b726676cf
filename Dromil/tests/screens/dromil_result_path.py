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
pdftotext. The charger, the preference of five kWh digits and the start of
the sequence go in through the client's JSON commands. Pictures go to the
out folder.

    dromil_result_path.py <Dromil binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb, pdftotext or PyCryptodome."""
import glob
import os
import shutil
import sqlite3
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from dromil_json_commands import SequenceEnded, charger_display, wait_for_popup  # noqa: E402
from orvane_unit import DROMIL, Screens, check, wait_for, write_scenario  # noqa: E402

SERIAL = "EVSE-SIM-1"
FIRST, SECOND = 0.5, 3.0
BACKSPACE = 0x01000003
END = 0x01000011


def store_charger(root):
    db = sqlite3.connect(os.path.join(root, "home", "root", "Dromil", "Dromil.db"))
    with db:
        db.execute("INSERT INTO EvseCharger (recordKey, chargerSerial, chargerModel, chargerManufacturer, "
                   "chargerGfciRating, insertedBy, insertedDateTime, dirty) VALUES (8801, ?, 'Wall 32', 'Voltline', "
                   "0.02, 'e2e', '2026-01-01 00:00:00.000', 0)", (SERIAL,))
        db.execute("INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType) "
                   "VALUES (8801, 0, 'LEFT', 'CCS1_AC')")
    db.close()


def sequence():
    setup = {"testIndex": 0, "testIterations": 2, "testType": "EvseSimulation", "evseSimTestName": "FL",
             "evseSimTargetCurrent": -100, "evseSimTargetSeconds": 30, "evseSimTargetEnergy": 50,
             "evseTolerance": 2.0}
    return {"sequenceName": "MANUAL SEQ SIMULATION", "deviceType": "Fexo1", "service": "AC", "tolerance": 2.0,
            "setups": [setup]}


def charging(iteration):
    """The run of that iteration counts its time with the load drawing."""
    return lambda s: (s["userInputState"] == "none" and s["activeTestResult"].get("testIteration", 0) == iteration
                      and s["activeTestResult"].get("seconds", 0) > 2 and s["activeTestResult"].get("avgCurrent", 0) > 20)


class Path:
    def __init__(self, screens, out, work, name):
        self.screens, self.out, self.work, self.name = screens, out, work, name
        os.makedirs(work, exist_ok=True)
        self.scenario = os.path.join(work, "scenario.json")

    def picture(self, name, title):
        frame = self.screens.look(name, title)
        self.screens.display.save(os.path.join(self.out, "path-" + name + ".png"), frame)
        return frame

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
        store_charger(program.root)
        prefs = client.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
        prefs["digitsForKWh"] = 5
        check(client.ask({"command": "set", "type": "userPreferences", "userPreferences": prefs})["errorCode"] == 0,
              "five kWh digits set")
        keys = client.ask({"command": "database", "type": "getKeys", "table": "EvseCharger"})["keys"]
        chargers = client.ask({"command": "database", "type": "getRecords", "table": "EvseCharger",
                               "keys": keys})["records"]
        charger = [c for c in chargers if c["chargerSerial"] == SERIAL][0]
        check(client.ask({"command": "set", "type": "evseCharger", "charger": charger,
                          "portName": "LEFT"})["errorCode"] == 0, SERIAL + " picked")
        self.picture("main-menu", "MAIN MENU")

        # Started once the GFCI board is monitored (it then reports the pilot),
        # so that the run is the session's first test.
        wait_for(lambda: 'Current App: "GFCI-MA' in program.output(), "the GFCI board checked", 60)
        wait_for(lambda: client.status()["gfciStatus"].get("cpHighVoltage", 0) > 1, "the pilot reported", 60)
        # One start: a start the bench was not ready for leaves its failed run
        # in the session, so the path is then walked again on a fresh unit.
        reply = client.ask({"command": "run", "mode": "sequenceMode", "sequence": sequence()})
        check(reply["errorCode"] == 0, "the sequence started (%s)" % reply.get("errorString"))
        wait_for_popup(client, "waitForTestResult", 150, reached=charging(0))
        live = self.picture("1-live", "TEST RESULT")
        check(live is not None, "the first run's live values on the test result page")
        registers = self.answer_reading("1")
        paused = wait_for_popup(client, "paused", 60)
        write_scenario(self.scenario, {"meterErrorPercent": SECOND})
        self.picture("1-review", "TEST RESULT")
        check(abs(self.results()[-1]["energyErr"] - FIRST) <= 0.05, "the first run graded at +0.50 %")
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
        db = sqlite3.connect(os.path.join(program.root, "home", "root", "Dromil", "Dromil.db"))
        rows = db.execute("SELECT t.passed, t.energyErr FROM EvseTestResult t JOIN EvseSequenceResult r ON "
                          "t.evseSequenceResultKey = r.recordKey WHERE r.evseChargerSerial = ? "
                          "ORDER BY t.testIteration", (SERIAL,)).fetchall()
        db.close()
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


# A loaded host can starve the simulated boards' links; the core then finds
# the load box gone or the GFCI board not ready and stops the sequence. The
# path is walked again on a fresh unit, as a technician would start over.
NOT_READY = {"Load box was disconnected. Please reconnect and test again.",
             "GFCI board controller is in the wrong state. Please restart the unit.",
             "Failed to detect GFCI board. Cannot start a test."}
ATTEMPTS = 4


def run(binary, out, work):
    screens = Screens(DROMIL, work, out)
    try:
        for attempt in range(ATTEMPTS):
            try:
                Path(screens, out, os.path.join(work, "try%d" % attempt), "root%d" % attempt).all(binary)
                return
            except SequenceEnded as ended:
                if not set(ended.errors) & NOT_READY or attempt == ATTEMPTS - 1:
                    raise
                print("again: %s" % ended, flush=True)
                screens.stop()
    finally:
        screens.close()


def main():
    return unit.main_in_own_network(__file__, __doc__, run, tools=("pdftotext", "pdfinfo"))


if __name__ == "__main__":
    sys.exit(main())
