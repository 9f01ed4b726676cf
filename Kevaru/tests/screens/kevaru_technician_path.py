#!/usr/bin/env python3
"""The technician's path end to end: the built program on the simulated
instrument, on a 1024x600 Xvfb screen, driven by remote key presses from an
elevated JSON client. The technician "TECH 1" is named on the users page,
which the saved run then carries. A sequence "FL PF ACCURACY" is built in the library,
run on the seeded station against a meter at +0.20 % (-0.80 % once PF
starts; records lost while FL's second iteration counts make it invalid, and
its redo measures it again), reviewed and saved, and the station results page exports it to the
USB stick; an import from the stick leaves its log there after the unmount.
A screenshot of each step goes to the output folder.

    kevaru_technician_path.py <Kevaru binary> <output folder>

Exits 77 (skipped) without unshare, Xvfb, sqlite3, pdftotext or PyCryptodome.
"""
import os
import re
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kevaru_screens as e2e  # noqa: E402
from kevaru_unit import (Display, Failure, check, message_closed, png_pixel, read_png, wait_for,  # noqa: E402
                         write_scenario)

KEY = dict(e2e.KEY, Down=0x01000015, Tab=0x01000001, Space=0x20)
NAME = "FL PF ACCURACY"
TECHNICIAN = "TECH 1"
FL_ERROR, PF_ERROR = 0.20, -0.80
IMPORT_FROM_USB = (896, 85)  # on the station database page
GAP_TEST, GAP_TEST_INDEX = ("FL ACC", 1), 0  # FL's second iteration loses records
BADGE = (785, 158)  # inside the result page's badge, clear of its text
SECOND_ROW = 352  # the middle of the second test row of the editor and the selector


class Path:
    def __init__(self, program, unit, out, root, scenario_path, scenario):
        self.program, self.unit, self.out, self.root = program, unit, out, root
        self.scenario_path, self.scenario = scenario_path, scenario
        self.step = 0
        self.notices = e2e.Notices(unit, self.raw_shot)
        unit.before_key = self.notices.clear

    def raw_shot(self, name):
        self.unit.screenshot(os.path.join(self.out, name + ".png"))

    def shot(self, name):
        self.step += 1
        self.raw_shot("path-%02d-%s" % (self.step, name))

    def key(self, name, times=1):
        for _ in range(times):
            self.notices.clear()
            reply = self.unit.ask({"command": "elevatedCommand", "type": "remoteKeyPress", "key": KEY[name],
                                   "modifiers": 0, "text": " " if name == "Space" else ""})
            if reply.get("errorCode") != 0:
                raise Failure("remote key refused: " + str(reply))

    def type(self, text):
        for ch in text:
            # Letters and the space carry their character; the key code is the upper-case letter's.
            reply = self.unit.ask({"command": "elevatedCommand", "type": "remoteKeyPress", "key": ord(ch.upper()),
                                   "modifiers": 0, "text": ch})
            if reply.get("errorCode") != 0:
                raise Failure("remote key refused: " + str(reply))

    def log(self):
        return self.program.output()

    def created(self, name, timeout=20):
        wait_for(lambda: e2e.page_created(self.program, name), "the page " + name, timeout, 0.1)
        self.unit.settle()

    def message(self, text, timeout=20):
        return wait_for(lambda: text in self.log(), 'the message "%s"' % text, timeout, 0.1)

    def message_closed(self, text, timeout=20):
        # A timed message box takes keys until it closes by itself.
        self.message(text, timeout)
        wait_for(lambda: message_closed(self.program, text), 'the message "%s" closed' % text, timeout, 0.1)

    def db(self):
        return sqlite3.connect("file:%s?mode=ro" % os.path.join(self.root, "home/root/Kevaru/Kevaru.db"), uri=True)

    def messages(self):
        return re.findall(r"u_MessageBox[^\n]*", self.log())

    # ------------------------------------------------------------ the technician
    def name_technician(self):
        self.key("F4")  # SETTINGS
        self.created("u_SettingsMenu")
        self.key("F2")  # USERS: the user name focused and selected
        self.created("u_UserInfo")
        self.type(TECHNICIAN)
        self.shot("users-edited")
        self.key("F5")  # SAVE
        self.message_closed("Successfully saved!")
        prefs = self.unit.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
        check(prefs["userName"] == TECHNICIAN, "the users page named the technician %s" % prefs["userName"])
        self.key("PageUp")  # the settings menu
        self.key("PageUp")  # the main menu
        self.unit.settle()

    # ------------------------------------------------------------ the library
    def make_sequence(self):
        self.key("F3")  # DATABASE
        self.created("u_SiteDatabase")
        self.key("F3")  # SEQUENCES
        self.created("u_SequenceLibrary")
        self.shot("library")
        self.key("F1")  # NEW
        self.created("u_SequenceEditor")
        self.type(NAME)
        self.shot("editor-named")
        # A new sequence starts with the default tests: SS, RwB, CL, FL, LL, PF.
        # From the name past service, tolerance and notes to the first row's EDIT.
        self.key("Tab", 4)
        self.key("F2", 3)  # DELETE SS, RwB and CL: FL is the first row
        self.shot("editor-defaults-trimmed")
        self.edit_test("FL", extra_pulses=0, extra_iterations=1)
        self.key("Tab")  # LL
        self.key("F2")  # DELETE: PF is the second row
        self.edit_test("PF", extra_pulses=2, extra_iterations=0)
        self.shot("editor-two-tests")
        self.description_whole("editor-two-tests")
        self.key("F5")  # SAVE
        self.message("Sequence saved successfully!")
        self.shot("popup-sequence-saved")
        self.message_closed("Sequence saved successfully!")
        self.shot("library-saved")

    def edit_test(self, load, extra_pulses, extra_iterations):
        self.key("Space")  # EDIT... opens the wizard on the row's test
        self.shot("wizard-category-" + load)
        self.key("F4", 3)  # NEXT: test type, load, the accuracy page with its pulses focused
        self.key("Up", extra_pulses)
        if extra_iterations:
            self.key("Tab", 2)  # weight, then iterations
            self.key("Up", extra_iterations)
        self.shot("wizard-accuracy-" + load)
        self.key("F4")  # DONE
        self.unit.settle()

    def check_library(self):
        with self.db() as db:
            keys = db.execute("SELECT recordKey FROM Sequence WHERE sequenceName = ? AND dirty = 0", (NAME,)).fetchall()
            check(len(keys) == 1, "the library holds one sequence " + NAME)
            rows = db.execute("SELECT testType, wfgSetupName, mtTargetPulses, testIterations, mtWeight FROM TestSetup"
                              " WHERE sequenceKey = ? AND dirty = 0 ORDER BY testIndex", keys[0]).fetchall()
        check(rows == [("MeterAccuracy", "FL", 5, 2, 3.0), ("MeterAccuracy", "PF", 3, 1, 1.0)],
              "its tests are FL 5 pulses x 2 (weight 3) and PF 3 pulses: %s" % rows)

    # ------------------------------------------------------------ the station and the run
    def choose_station(self):
        # GPS LOCATE, touched: the station seeded where the unit stands.
        wait_for(lambda: self.unit.status()["latitude"] != 0, "a GPS fix", 30, 0.3)
        chosen = lambda: self.unit.status()["stationInfo"].get("meterStationId") == "SIM-STATION"
        for _ in range(3):
            self.unit.click(*e2e.GPS_LOCATE)
            if wait_or_none(chosen, 8):
                break
            # Not on the main menu yet: Back once more.
            self.key("PageUp")
            self.unit.settle()
        wait_for(lambda: self.unit.status()["stationInfo"].get("meterStationId") == "SIM-STATION",
                 "the seeded station chosen", 20)
        check(True, "the main menu chose SIM-STATION")
        self.shot("popup-gps-locate")
        self.key("Return")
        self.shot("main-menu-station")

    def sequence_results(self):
        return self.unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]

    def run_sequence(self):
        self.key("F2")
        self.created("u_SequenceSelector")
        self.key("Down")  # the new sequence after the universal default one
        self.shot("selector")
        self.description_whole("selector")
        self.key("F5")  # START
        seen, questions, progress = set(), 0, {}
        deadline = time.monotonic() + 300
        while time.monotonic() < deadline:
            s = self.unit.status()
            state = s["userInputState"]
            test = s.get("activeTestResult", {})
            tag, iteration = test.get("tag", ""), test.get("testIteration", 0)
            if state == "waitForBool":
                # A connection question of the core: TRY AGAIN on the box.
                questions += 1
                if questions > 5:
                    raise Failure("the core keeps asking: " + s.get("userInputStateMsg", ""))
                if questions == 1:
                    self.shot("popup-core-question")
                print("core question:", s.get("userInputStateMsg"), flush=True)
                self.key("Return")
                wait_for(lambda: self.unit.status()["userInputState"] != "waitForBool", "the answer taken", 10)
            elif state in ("infoMsg", "errorMsg"):
                self.notices.clear()
            elif s["operatingMode"] == "sequence" and test.get("testType") == "MeterAccuracy":
                step = (tag, iteration)
                if tag == "PF ACC" and self.scenario["meter"]["errorPercent"] != PF_ERROR:
                    self.scenario["meter"]["errorPercent"] = PF_ERROR
                    write_scenario(self.scenario_path, self.scenario)
                    print("the meter now at %.2f %%" % PF_ERROR, flush=True)
                pulses = test.get("pulses", -1)
                if step == GAP_TEST and ("gap",) not in seen:
                    # Records lost once FL 2 counts (its 5 s of settling over), as a
                    # busy companion core loses them.
                    if test.get("stabalizingTimeRemaining", 0) > 0:
                        seen.add(("settling",))
                    elif ("settling",) in seen:
                        seen.add(("gap",))
                        self.scenario["faults"] = {"countGap": {"times": 2}}
                        write_scenario(self.scenario_path, self.scenario)
                        print("records lost during FL 2", flush=True)
                if pulses >= 1 and ("progress",) + step not in seen:
                    seen.add(("progress",) + step)
                    progress[step] = pulses
                    self.shot("result-%s-%d-progress" % (tag.split()[0], iteration + 1))
                if state == "paused" or (state == "none" and pulses >= test.get("targetPulses", 99)):
                    if ("finished",) + step not in seen:
                        seen.add(("finished",) + step)
                        self.shot("result-%s-%d-finished" % (tag.split()[0], iteration + 1))
                        self.check_finished_page(test)
                        if step == GAP_TEST:
                            del self.scenario["faults"]
                            write_scenario(self.scenario_path, self.scenario)
                    if state == "paused":
                        self.key("F5")  # CONTINUE
            elif s["operatingMode"] == "idle" and ("progress", "PF ACC", 0) in seen:
                if ("finished", "PF ACC", 0) not in seen:
                    self.shot("result-PF-1-finished")
                break
            time.sleep(0.3)
        else:
            raise Failure("the sequence did not end")
        check(len(progress) == 3, "each of the three result pages showed progress: %s" % progress)
        self.shot("result-last-after-run")

    def description_whole(self, picture):
        """PF's description, the longest of the two rows, ends inside its box:
        its last dark column leaves the field's margin free before the box's
        inner edge (a text cut at the edge runs into it)."""
        _, _, rows = read_png(os.path.join(self.out, "path-%02d-%s.png" % (self.step, picture)), SECOND_ROW + 12)
        row = rows[SECOND_ROW]
        inner = next(x for x in range(840, 700, -1) if row[x] == (255, 255, 255))
        ink = [x for x in range(300, inner + 1) for y in range(SECOND_ROW - 10, SECOND_ROW + 11)
               if sum(rows[y][x]) < 384]
        check(ink and max(ink) < inner - 3, "%s: PF's description ends inside its box (ink to column %s, box to %d)"
              % (picture, max(ink) if ink else None, inner))

    def check_finished_page(self, test):
        if (test["tag"], test["testIteration"]) != GAP_TEST:
            check(test.get("testError", "") == "",
                  "%s %d ended without a test error" % (test["tag"], test["testIteration"] + 1))
            return
        check(test.get("testError", "").startswith("Invalid") and not test.get("passed"),
              "FL 2, its records lost, ended invalid, no pass: %s" % test.get("testError"))
        # The badge reads the reason on the grey of a result that is neither PASS nor FAIL.
        red, green, blue = png_pixel(os.path.join(self.out, "path-%02d-result-FL-2-finished.png" % self.step), *BADGE)
        check(max(red, green, blue) - min(red, green, blue) < 12 and 120 < green < 200,
              "the FL 2 badge is grey: %s" % ((red, green, blue),))
        self.badge_text_inside("path-%02d-result-FL-2-finished.png" % self.step)

    def badge_text_inside(self, picture):
        """The reason reads whole in the badge: its ink keeps two pixels clear
        of the badge's 3-pixel border on every side (a line too long for the
        badge runs into it)."""
        _, _, rows = read_png(os.path.join(self.out, picture))
        x, y = BADGE
        grey = rows[y][x]
        left, right, top, bottom = x, x, y, y
        while rows[y][left - 1] == grey:
            left -= 1
        while rows[y][right + 1] == grey:
            right += 1
        # Up and down along the border's column, which no text reaches.
        while rows[top - 1][left + 1] == grey:
            top -= 1
        while rows[bottom + 1][left + 1] == grey:
            bottom += 1
        ink = [(i, j) for j in range(top, bottom + 1) for i in range(left, right + 1) if sum(rows[j][i]) < 200]
        xs, ys = [i for i, _ in ink], [j for _, j in ink]
        check(ink and min(xs) >= left + 5 and max(xs) <= right - 5 and min(ys) >= top + 5 and max(ys) <= bottom - 5,
              "the badge's reason (ink x %s..%s, y %s..%s) inside the badge (x %d..%d, y %d..%d) and its border"
              % (min(xs, default=None), max(xs, default=None), min(ys, default=None), max(ys, default=None),
                 left, right, top, bottom))

    def redo_invalid(self):
        """The invalid FL 2 counts in no average; the redo the summary
        offers (the same request over JSON) measures it again."""
        fl = [r for r in self.sequence_results()["meterSequenceResult"]["results"] if r.get("tag") == "FL ACC"]
        check(len(fl) == 2 and fl[1]["testError"].startswith("Invalid") and not fl[1]["passed"],
              "the session holds FL 2 as invalid: %s" % fl[1].get("testError"))
        # FL's meter again, as it was when FL ran.
        self.scenario["meter"]["errorPercent"] = FL_ERROR
        write_scenario(self.scenario_path, self.scenario)
        reply = self.unit.ask({"command": "run", "mode": "redoTest", "index": GAP_TEST_INDEX, "iteration": GAP_TEST[1]})
        check(reply.get("errorCode") == 0, "the redo of FL 2 is taken: %s" % reply)
        wait_for(lambda: self.unit.status()["operatingMode"] == "sequence", "the redo running", 20, 0.1)
        deadline = time.monotonic() + 120
        while self.unit.status()["operatingMode"] != "idle":
            if time.monotonic() > deadline:
                raise Failure("the redo did not end")
            s = self.unit.status()
            if s["userInputState"] == "waitForBool":
                print("core question:", s.get("userInputStateMsg"), flush=True)
                self.key("Return")
                wait_for(lambda: self.unit.status()["userInputState"] != "waitForBool", "the answer taken", 10)
            elif s["userInputState"] in ("infoMsg", "errorMsg"):
                self.notices.clear()
            time.sleep(0.3)
        fl = [r for r in self.sequence_results()["meterSequenceResult"]["results"] if r.get("tag") == "FL ACC"]
        check(len(fl) == 2 and fl[1]["testIteration"] == 1 and fl[1]["testError"] == "",
              "the redone FL 2 replaced the invalid one: %s" % [r.get("testError") for r in fl])

    # ------------------------------------------------------------ the summary, the database, the report
    def summary(self):
        self.key("F5")  # CONTINUE of the last result page
        self.created("u_SequenceSummary")
        self.shot("summary")
        meter = self.sequence_results()["meterSequenceResult"]
        results = meter["results"]
        print("results:", [(r.get("tag"), r.get("percentError"), r.get("passed"), r.get("weight")) for r in results])
        fl = [r for r in results if r.get("tag") == "FL ACC"]
        pf = [r for r in results if r.get("tag") == "PF ACC"]
        check(len(fl) == 2 and all(r["passed"] and abs(r["percentError"] - FL_ERROR) <= 0.02 for r in fl),
              "FL passed twice within 0.02 %% of %+.2f %%: %s" % (FL_ERROR, [r["percentError"] for r in fl]))
        check(len(pf) == 1 and not pf[0]["passed"] and abs(pf[0]["percentError"] - PF_ERROR) <= 0.02,
              "PF failed within 0.02 %% of %+.2f %%: %s" % (PF_ERROR, [r["percentError"] for r in pf]))
        fl_mean = sum(r["percentError"] for r in fl) / 2
        self.errors = {"FL": [r["percentError"] for r in fl], "FL AVG": fl_mean, "PF": pf[0]["percentError"],
                       "Weighted AVG": (3 * fl_mean + pf[0]["percentError"]) / 4}
        print("expected on the summary:", self.errors, flush=True)
        check(abs(meter.get("averageError", 0) - self.errors["Weighted AVG"]) < 1e-6,
              "the run's weighted average %.4f is (3 x mean FL + PF) / 4" % meter.get("averageError", 0))

    def save(self):
        self.key("F5")  # SAVE
        self.message("Successfully saved test results!")
        self.shot("popup-saved")
        self.message_closed("Successfully saved test results!")
        with self.db() as db:
            tables = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
            columns = {t: [c[1] for c in db.execute("PRAGMA table_info(%s)" % t)] for t in tables}
            runs = sum(db.execute("SELECT COUNT(*) FROM %s WHERE sequenceName = ? AND dirty = 0" % t, (NAME,)).fetchone()[0]
                       for t in tables if "sequenceName" in columns[t] and "dirty" in columns[t] and t != "Sequence")
            check(runs >= 1, "the run of %s is in the database (%d rows)" % (NAME, runs))
            stamped = set()
            for t in tables:
                if "sequenceName" in columns[t] and "insertedBy" in columns[t] and t != "Sequence":
                    stamped |= {r[0] for r in db.execute("SELECT insertedBy FROM %s WHERE sequenceName = ?" % t, (NAME,))}
            check(stamped == {TECHNICIAN}, "the saved run was inserted by %s: %s" % (TECHNICIAN, sorted(stamped)))
            stored = []
            for t in tables:
                if "percentError" in columns[t]:
                    stored += [r[0] for r in db.execute("SELECT percentError FROM %s" % t)]
        expected = self.errors["FL"] + [self.errors["PF"]]
        check(all(any(abs(e - v) < 1e-6 for v in stored) for e in expected),
              "its meter errors are stored: %s" % stored)

    def export(self):
        self.key("PageUp")  # the selector to the main menu
        self.unit.settle()
        self.key("F3")  # DATABASE: the chosen station
        self.shot("site-database")
        self.key("F2")  # SEQ RESULTS
        self.created("u_SiteTestResults")
        self.shot("station-results")
        self.key("F2")  # EXPORT TO USB
        self.message("Result exported to pdf.")
        self.shot("popup-exported")
        self.key("Return")
        self.message("Unmount USB?")
        self.key("PageUp")  # No: the stick stays
        stick = os.path.join(self.root, "media", "sda1")
        pdfs = [os.path.join(d, f) for d, _, files in os.walk(stick) for f in files if f.lower().endswith(".pdf")]
        check(len(pdfs) == 1, "one PDF on the stick: %s" % pdfs)
        self.pdf = os.path.relpath(pdfs[0], stick)
        text = subprocess.run(["pdftotext", "-layout", pdfs[0], "-"], stdout=subprocess.PIPE, check=True).stdout.decode()
        with open(os.path.join(self.out, "path-report.txt"), "w") as f:
            f.write(text)
        check("SIM-STATION" in text and "SIM-METER" in text, "the report names the station and the meter serial")
        # The report lists each test's error; the averages are the summary page's own.
        shown = [re.sub(r"^-?0\.00$", "0.00", "%.2f" % e) for e in self.errors["FL"] + [self.errors["PF"]]]
        listed = re.findall(r"% Error:\s+(-?\d+\.\d+)", text)
        check(listed == shown, "the report lists the errors %s to 2 decimals: %s" % (shown, listed))

    def import_from_stick(self):
        # A list without the required columns: the import writes its log to
        # the stick and unmounts it, which leaves the simulated stick's files.
        stick = os.path.join(self.root, "media", "sda1")
        with open(os.path.join(stick, "SitesToImport.csv"), "w") as f:
            f.write("stationId,notes\nX-1,none\n")
        self.key("PageUp")  # the station results to the database page
        self.created("u_SiteDatabase")
        self.unit.click(*IMPORT_FROM_USB)
        self.message("Device will only look for the")
        self.key("Return")
        self.message("Incoming records will replace existing records with the same ID. Continue?")
        self.key("Return")  # YES
        self.message("Failed to import sites.")
        self.key("Return")
        self.message("USB can now be safely removed.")
        logged = os.path.join(stick, "importErrorLog.txt")
        check(os.path.isfile(logged) and "required header" in open(logged).read(),
              "the import's log is on the stick after its unmount")
        check(os.path.isfile(os.path.join(stick, "SitesToImport.csv")), "the imported list is still on the stick")
        check(os.path.isfile(os.path.join(stick, self.pdf)), "the exported report is still on the stick")


def wait_or_none(predicate, timeout):
    try:
        return wait_for(predicate, "", timeout, 0.1)
    except Failure:
        return None


def drive(program, out, root, scenario_path, scenario):
    wait_for(lambda: "Core initialized" in program.output() or program.process.poll() is not None, "start-up", 90)
    check(program.process.poll() is None, "the program runs")
    unit = e2e.Unit()

    def settled(s):
        volts = [c.get("acRms", 0) for c in s.get("avgChanResults", [])[:3]]
        return len(volts) == 3 and all(abs(v - 120) < 0.5 for v in volts) and s["flashDriveAvailable"]

    wait_for(lambda: settled(unit.status()), "120 V and the USB stick", 60, 0.3)
    path = Path(program, unit, out, root, scenario_path, scenario)
    path.notices.clear()
    path.shot("main-menu")
    path.name_technician()
    path.make_sequence()
    path.check_library()
    path.key("PageUp")  # the library to the database page
    path.key("PageUp")  # the database page to the main menu
    path.unit.settle()
    path.choose_station()
    path.run_sequence()
    path.redo_invalid()
    path.summary()
    path.save()
    path.export()
    path.import_from_stick()


def run(binary, out, work):
    scenario_path = os.path.join(work, "scenario.json")
    # A quick meter (0.3 Wh a pulse) registering +0.20 %, a USB stick, and
    # the CTs bypassed at the test switch (no site current) as the core asks
    # before it drives its own loads.
    scenario = {"meter": {"kt": 0.3, "errorPercent": FL_ERROR}, "unit": {"usbDrive": "sda1"},
                "currents": [[0, -30], [0, -150], [0, 90]]}
    write_scenario(scenario_path, scenario)
    display = Display(work)
    root = os.path.join(work, "root")
    program = e2e.Program(binary, root, os.path.join(work, "kevaru.log"), scenario_path,
                          display.name)
    try:
        drive(program, out, root, scenario_path, scenario)
    except Exception:
        print(program.output()[-6000:])
        raise
    finally:
        program.stop()
        display.stop()


def main():
    return e2e.main_in_own_network(__file__, __doc__, run, tools=("pdftotext",))


if __name__ == "__main__":
    sys.exit(main())
