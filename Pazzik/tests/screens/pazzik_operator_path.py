#!/usr/bin/env python3
"""The operator's road through one sequence run on the meter test board, on
the built program under Xvfb, every step a key given by "remoteKeyPress"
from an elevated client (Python's own socket and json, PyCryptodome's
Keccak-256): on the main menu the meter's form, then SEQUENCE; on the meter
information page the serial of each socket's meter, one socket after the
other (the simulated bench has one: the core runs accuracy tests on a unit
of one socket only); on the sequence selector "DEFAULT SEQ FL, LL, PF
ACCURACY - SP" and START. The pick-up's meter meters +0.20 % fast until PF
starts, when the bench's scenario sets it to -0.80 %. Each test shows its
progress on the meter test result page ("Test in Progress" read on its
status line); the run ends with the core's post-test notes prompt, read in
"systemStatus" and typed into its box, and the last test's "Test Finished"
and FAIL badge. The summary holds FL and LL PASS within 0.02 % of +0.20 %
and PF FAIL within 0.02 % of -0.80 % (its verdict cells read in that order
down their column), each row reviewed shows "Test Finished" and its badge.
The saved result is read with Python's sqlite3 (the tests' errors and the
weighted average the summary shows, the notes) and printed by the library's
meter report (pazzik_saved_report), whose text pdftotext reads: the meter's
serial and the errors to two decimals. All of it at 800x480 and on a
Ludran1 at 1024x600; each step's picture goes to the out folder.

    pazzik_operator_path.py <Pazzik binary> <out folder> <pazzik_saved_report> [800x480|1024x600]

Exits 77 (skipped) without unshare, ip, Xvfb, pdftotext or PyCryptodome,
but fails instead under CI (CI=true)."""
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "program"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from orvane_unit import PAZZIK, Screens, check, wait_for, write_scenario  # noqa: E402
from pazzik_remote_sequence import DATABASE, POST_NOTES, SEQUENCE, SERIES_PARALLEL  # noqa: E402
from pazzik_screens import PAZZIK_LUDRAN1, status_until  # noqa: E402

# The bench's one socket: the core runs accuracy tests only on a unit of
# one socket. Its meter, under the pick-up, is a form 1 of Kt 1.8 Wh, the
# nameplate the meter page offers for the form. A bench of three sockets
# (the scenario's default meters) shows the core's refusal.
METERS = (("SIM-M1", 0.20),)
THREE_METERS = METERS + (("SIM-M2", -0.10), ("SIM-M3", 0.35))
FORM, KT = 1, 1.8
PICK_UP_ERROR, PF_ERROR = METERS[0][1], -0.80
MULTIPLE_SOCKETS = "For multiple socket units, only meter drive tests are allowed!"
WITHIN = 0.02
TESTS = ("FL ACC", "LL ACC", "PF ACC")
VERDICTS = ("PASS", "PASS", "FAIL")
NOTES = "SEALS OK"
UNIVERSAL = "Universal"
F6 = 0x01000035

TITLES = {"main": "MAIN MENU", "selector": "SEQUENCE SELECTOR", "result": "METER TEST RESULT",
          "summary": "SEQUENCE SUMMARY"}


class Path:
    """One run of the road on one screen; its pictures are
    <out>/path-<size>-<step>.png."""

    def __init__(self, screens, out, report_tool, size, work, meters=METERS, name=""):
        self.screens, self.out, self.report_tool, self.size, self.work = screens, out, report_tool, size, work
        self.meters, self.name = meters, name
        self.step = 0

    # ------------------------------------------------------------ helpers
    def picture(self, name, title, over=None, frame=None):
        """The screen checked for its title (and a box over the page when
        `over` is given), kept as the step's picture."""
        self.step += 1
        path_name = "path-%s%s-%02d-%s" % (self.size, self.name, self.step, name)
        frame = self.screens.look(path_name, title, over=over, frame=frame)
        self.screens.display.save(os.path.join(self.out, path_name + ".png"), frame)
        return frame

    def page(self, key, name, title):
        """The key, then the page of the title: some titles have the shape
        of others ("MAIN MENU" of "SETTINGS MENU"), so the one left is first
        given time to go."""
        leaving = self.screens.display.frame()
        self.client.key(key)
        return self.picture(name, title, frame=self.screens.wait_title(title, leaving=leaving))

    def status_until(self, done, what, timeout=30):
        return status_until(self.client, done, what, timeout)

    def sequence_results(self):
        return self.client.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]

    # ------------------------------------------------------------ the road
    def start(self, binary, model):
        """The program on a fresh root, its bench's meters in their sockets,
        on the main menu; up to the sequence selector."""
        self.scenario_path = os.path.join(self.work, "bench-%s%s.json" % (self.size, self.name))
        self.scenario = scenario_of(self.meters, model)
        write_scenario(self.scenario_path, self.scenario)
        self.program = self.screens.start(binary, "root-%s%s" % (self.size, self.name), self.scenario_path)
        self.program.wait_started()
        self.client = unit.Unit()
        unit.clear_notices(self.client)
        self.status_until(lambda s: s["socketMeterStatus"].count(1) == len(self.meters),
                          "the meters seen in the sockets")
        self.picture("main-menu", TITLES["main"], frame=self.screens.wait_title(TITLES["main"]))
        self.choose_form()
        self.meter_information()

    def walk(self, binary, model):
        self.start(binary, model)
        self.choose_sequence()
        self.started()
        self.follow_run()
        self.post_test_notes()
        self.summary()
        self.stored()
        self.report()
        self.done()

    def choose_form(self):
        """The meters' form on the main menu. The menu shows the core's form
        as it comes back to it (the first one shown may be older): there
        and back through SETTINGS. F6 gives the form box the keys, Up and
        Down step it (the unit's forms, lowest first); each step hands the
        core default meters of the form."""
        forms = list(reversed(self.client.ask({"command": "get", "type": "fixedConfig"})
                              ["fixedConfig"]["applicableMeterForms"]))
        held = self.client.status()["meterForm"]
        check(FORM in forms and held in forms, "the unit offers form %d (%s), holds %d" % (FORM, forms, held))
        self.page("F4", "settings-menu", "SETTINGS MENU")
        self.page("PageUp", "main-menu-again", TITLES["main"])
        steps = forms.index(FORM) - forms.index(held)
        self.client.key(F6)
        self.client.key("Down" if steps > 0 else "Up", times=abs(steps))
        self.status_until(lambda s: s["meterForm"] == FORM, "the core to hold form %d" % FORM)
        self.picture("main-menu-form", TITLES["main"], frame=self.screens.wait_title(TITLES["main"]))

    def meter_information(self):
        """SEQUENCE; on each socket's page the serial typed into the serial
        box (it has the focus), NEXT; the last NEXT hands the meters to the
        core."""
        # "MAIN MENU" has the shape of "METER INFO", which has the shape of
        # "SEQUENCE SELECTOR"; the sockets' pages differ by their number only,
        # and NEXT moves on before the next key is taken.
        leaving = self.screens.display.frame()
        self.client.key("F2")
        for socket, (serial, _) in enumerate(self.meters, 1):
            title = "METER INFO %d" % socket if len(self.meters) > 1 else "METER INFO"
            self.screens.wait_title(title, leaving=leaving if socket == 1 else None)
            self.client.type_text(serial)
            self.client.settle()
            leaving = self.picture("meter-info-%d" % socket, title)
            self.client.key("F4")
        self.screens.wait_title(TITLES["selector"], leaving=leaving)
        typed = [serial for serial, _ in self.meters]
        held = self.status_until(lambda s: [m["meterSerial"] for m in s["meterInfos"]] == typed,
                                 "the core to hold the serials typed")["meterInfos"]
        check([(m["meterForm"], m["meterKt"]) for m in held] == [(FORM, KT)] * len(self.meters),
              "the core holds the serials typed, form %d and Kt %.1f Wh" % (FORM, KT))

    def choose_sequence(self):
        """The selector lists the Universal sequences first, by name; Down
        steps its list (which has the focus) to the sequence; START."""
        names = universal_sequences(self.program.root)
        check(SEQUENCE in names, "%r is stored for the series-parallel bench: %s" % (SEQUENCE, names))
        self.client.key("Down", times=names.index(SEQUENCE))
        self.client.settle()
        selector = self.picture("selector", TITLES["selector"])
        self.client.key("F4")
        return selector

    def refused(self, binary, model):
        """Three sockets, three serials: the core refuses the accuracy
        sequence with its reason, which the selector shows in an error box;
        nothing runs."""
        self.start(binary, model)
        shown = self.program.output().count(MULTIPLE_SOCKETS)
        selector = self.choose_sequence()
        wait_for(lambda: self.program.output().count(MULTIPLE_SOCKETS) > shown, "the core's refusal shown", 20)
        self.picture("refused", TITLES["selector"], over=selector)
        check(self.client.status()["operatingMode"] == "idle", "the unit stays idle: " + MULTIPLE_SOCKETS)
        self.client.key("Return")
        wait_for(lambda: unit.message_closed(self.program, MULTIPLE_SOCKETS), "the refusal to close", 20)

    def started(self):
        """START, as the unit takes it."""
        running = self.status_until(lambda s: s["operatingMode"] == "sequence", "START to run the sequence")
        chosen = self.client.ask({"command": "get", "type": "activeSequence"})["activeSequence"]
        check(chosen["sequenceName"] == SEQUENCE, "START runs %r (%r)" % (SEQUENCE, chosen["sequenceName"]))
        check(running["activeService"] != UNIVERSAL, "the Universal sequence runs on the unit's service %r"
              % running["activeService"])

    def follow_run(self):
        """Each test on the result page while it counts its pulses; the
        pick-up's meter set to PF's error as PF starts."""
        progress = {}
        for index, tag in enumerate(TESTS):
            running = self.status_until(lambda s: s["operatingMode"] != "sequence"
                                        or s["activeTestSetup"].get("testIndex") == index,
                                        "%s to start" % tag, 120)
            check(running["operatingMode"] == "sequence", "%s starts in sequence mode" % tag)
            if tag == "PF ACC":
                self.scenario["sockets"][0]["errorPercent"] = PF_ERROR
                write_scenario(self.scenario_path, self.scenario)
                print("the pick-up's meter now at %+.2f %%" % PF_ERROR, flush=True)
            counting = self.status_until(lambda s: s["operatingMode"] != "sequence"
                                         or s["activeTestSetup"].get("testIndex") != index
                                         or counts(s["activeTestResults"][0]), "%s to count" % tag, 120)
            check(counting["operatingMode"] == "sequence" and counting["activeTestSetup"]["testIndex"] == index,
                  "%s counts its pulses" % tag)
            frame = self.result_page("Test in Progress", None, "%s in progress" % tag)
            self.picture("result-%s-progress" % tag.split()[0], TITLES["result"], frame=frame)
            progress[tag] = counting["activeTestResults"][0]["pulses"]
        check(len(progress) == len(TESTS), "each test showed its progress: %s" % progress)

    def post_test_notes(self):
        """The run ends in drive mode with the core's text prompt, typed
        into its box and taken with Return; the results are then saved
        with the notes."""
        page = self.screens.wait_title(TITLES["result"])
        asked = self.status_until(lambda s: s["userInputState"] != "none", "the post-test notes prompt", 120)
        check((asked["userInputState"], asked.get("userInputStateMsg")) == ("waitForString", POST_NOTES),
              "the core asks %r as \"waitForString\" (%s %r)"
              % (POST_NOTES, asked["userInputState"], asked.get("userInputStateMsg")))
        check(asked["operatingMode"] == "drive", "the run has ended in drive mode (%s)" % asked["operatingMode"])
        wait_for(lambda: '"u_PromptBox"' in self.program.output(), "the prompt's box", 20)
        self.picture("post-test-notes", TITLES["result"], over=page, frame=self.box_over(page))
        self.client.type_text(NOTES)
        self.client.settle()
        self.picture("post-test-notes-typed", TITLES["result"], over=page, frame=self.box_over(page))
        self.client.key("Return")
        self.status_until(lambda s: s["userInputState"] == "none" and s["resultsSaved"], "the notes taken, saved")
        wait_for(lambda: '~Iu_Popup() "u_PromptBox"' in self.program.output(), "the prompt's box to close", 20)
        frame = self.result_page("Test Finished", "FAIL", "PF finished")
        self.picture("result-PF-finished", TITLES["result"], frame=frame)

    def result_page(self, status, verdict, what):
        """The result page once its status line reads `status` and its badge
        shows `verdict` (None: no badge)."""
        def shown():
            frame = self.screens.display.frame()
            return (self.screens.title_reads(frame, TITLES["result"])[0] and status_reads(frame, status)[0]
                    and badge(frame) == verdict and frame)
        try:
            frame = wait_for(shown, what, 30)
        except unit.Failure:
            frame = self.screens.display.frame()
            raise unit.Failure("%s: the result page's status line reads %s (%r: %s), its badge %s (%s)"
                               % (what, status_reads(frame, status)[1], status, "glyphs per word", badge(frame),
                                  verdict))
        check(True, "%s: the status line reads %r, the badge %s" % (what, status, verdict or "none"))
        return frame

    def box_over(self, page):
        return wait_for(lambda: (lambda f: f if self.screens.shows(f, TITLES["result"], page) else None)(
            self.screens.display.frame()), "a box over the result page", 30, 0.1)

    def summary(self):
        """CONTINUE leads to the summary; its figures are the core's; each
        iteration row reviewed on the result page."""
        result_page = self.screens.display.frame()
        self.client.key("F4")
        self.screens.wait_title(TITLES["summary"], leaving=result_page)
        self.picture("summary", TITLES["summary"], frame=self.screens.wait_title(TITLES["summary"]))
        self.result = self.sequence_results()[0]
        results = {r["tag"]: r for r in self.result["results"]}
        check(sorted(results) == sorted(TESTS), "the run holds one result a test: %s" % sorted(results))
        for tag, passed, error in (("FL ACC", True, PICK_UP_ERROR), ("LL ACC", True, PICK_UP_ERROR),
                                   ("PF ACC", False, PF_ERROR)):
            r = results[tag]
            check(r["testError"] == "" and r["passed"] == passed and abs(r["percentError"] - error) <= WITHIN,
                  "%s %s within %.2f %% of %+.2f %%: %.4f %% %r"
                  % (tag, "PASS" if passed else "FAIL", WITHIN, error, r["percentError"], r["testError"]))
        self.review()

    def review(self):
        """Up to the first row; REVIEW each iteration row (every other row:
        a separator stands between two tests), CONTINUE back. On the
        weighted average's row last, the verdict cells above it read in
        the tests' order."""
        self.client.key("Up", times=16)
        for row, (tag, verdict) in enumerate(zip(TESTS, VERDICTS)):
            if row:
                self.client.key("Down", times=2)
            summary = self.screens.display.frame()
            self.client.key("F3")
            self.screens.wait_title(TITLES["result"], leaving=summary)
            frame = self.result_page("Test Finished", verdict, "%s reviewed" % tag)
            self.picture("review-%s" % tag.split()[0], TITLES["result"], frame=frame)
            result_page = self.screens.display.frame()
            self.client.key("F4")
            self.screens.wait_title(TITLES["summary"], leaving=result_page)
        self.client.key("Down", times=2)
        self.client.settle()
        frame = self.picture("summary-weighted", TITLES["summary"], frame=self.screens.wait_title(TITLES["summary"]))
        cells = verdict_cells(frame)
        check(cells == list(VERDICTS), "the summary's verdicts read %s in the tests' order: %s" % (VERDICTS, cells))

    def stored(self):
        """The saved rows, read with Python's sqlite3: one sequence result
        a meter with the notes, its three tests and the weighted average
        the summary shows."""
        key = int(self.result["recordKey"])
        rows = saved_results(self.program.root, [serial for serial, _ in self.meters])
        check(sorted(rows) == sorted(serial for serial, _ in self.meters), "sqlite3: a result for each meter: %s"
              % sorted(rows))
        head, tests = rows[self.meters[0][0]]
        check(head["recordKey"] == key and head["sequenceName"] == SEQUENCE and head["postTestNotes"] == NOTES,
              "sqlite3: the pick-up's meter's result %d of %r with the notes %r" % (key, SEQUENCE, NOTES))
        check(abs(head["averageError"] - self.result["averageError"]) < 1e-9,
              "sqlite3: the weighted average %.4f %% the summary shows" % head["averageError"])
        shown = {r["tag"]: r["percentError"] for r in self.result["results"]}
        check([t["tag"] for t in tests] == list(TESTS)
              and all(abs(t["percentError"] - shown[t["tag"]]) < 1e-9 for t in tests),
              "sqlite3: its tests in order with the errors shown: %s"
              % [(t["tag"], t["percentError"]) for t in tests])
        self.key = key

    def report(self):
        """The saved result printed by the library's report; pdftotext
        reads the meter's serial and each error to two decimals."""
        pdf = os.path.join(self.out, "path-%s-report.pdf" % self.size)
        printed = subprocess.run([self.report_tool, os.path.join(self.program.root, DATABASE), str(self.key), pdf],
                                 capture_output=True, text=True)
        check(printed.returncode == 0, "the saved result printed: %s%s" % (printed.stdout, printed.stderr))
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
        serial = re.search(r"Meter SN:.*\n\s*(\S+)", text)
        check(serial and serial.group(1) == self.meters[0][0], "the report names the meter %s (%s)"
              % (self.meters[0][0], serial and serial.group(1)))
        errors = ["%.2f" % r["percentError"] for r in self.result["results"]]
        printed = re.findall(r"% Error:\s+(\S+)", text)
        check(printed == errors, "the report's errors to two decimals are the run's %s: %s" % (errors, printed))

    def done(self):
        """DONE returns to the page the run was started from."""
        summary = self.screens.display.frame()
        self.client.key("F4")
        self.screens.wait_title(TITLES["selector"], leaving=summary)
        self.picture("selector-after", TITLES["selector"], frame=self.screens.wait_title(TITLES["selector"]))


# What the result and summary pages draw (page style sheets): the status
# line white on green, the verdict badge white on dark green or dark red, a
# summary's PASS and FAIL cells on green and red.
STATUS_LINE = (0, 128, 0)
BADGES = {"PASS": (0, 100, 0), "FAIL": (139, 0, 0)}
CELLS = {"PASS": (62, 201, 0), "FAIL": (255, 0, 0)}


def white(red, green, blue):
    return red > 200 and green > 200 and blue > 200


def rows_of(frame, colour, least, top=0):
    """The rows from `top` down holding at least `least` pixels of the colour."""
    return [y for y in range(top, frame.height)
            if frame.count(lambda r, g, b: (r, g, b) == colour, (0, y, frame.width, y + 1)) >= least]


def status_reads(frame, text):
    """Whether the status line reads `text` (glyphs per word, as a title is
    read), and what it reads: white on the first band of rows under the
    title that its green crosses."""
    rows = rows_of(frame, STATUS_LINE, 40, 50)
    if not rows:
        return False, ()
    band = [rows[0]]
    while band[-1] + 1 in rows:
        band.append(band[-1] + 1)
    green = [x for x in range(frame.width) if frame.pixel(x, band[0] + 2) == STATUS_LINE]
    return unit.title_reads(frame, (green[0], band[0], green[-1] + 1, band[-1] + 1), text, white, word_gap=5)


def badge(frame):
    """The verdict whose badge colour fills a box on the page, if any."""
    shown = [name for name, colour in BADGES.items()
             if frame.count(lambda r, g, b, c=colour: (r, g, b) == c) > 2000]
    return shown[0] if len(shown) == 1 else None


def verdict_cells(frame):
    """The PASS and FAIL cells of a summary top to bottom, by their colours
    down the left edge of the column that holds them (the table's red
    border, a few pixels high, is no cell)."""
    columns = [x for x in range(frame.width) if any(frame.pixel(x, y) == CELLS["PASS"]
                                                   for y in range(60, frame.height - 50, 2))]
    if not columns:
        return []
    x, runs = columns[0] + 3, []
    for y in range(60, frame.height - 50):
        shown = next((name for name, colour in CELLS.items() if frame.pixel(x, y) == colour), None)
        if runs and runs[-1][0] == shown:
            runs[-1][1] += 1
        else:
            runs.append([shown, 1])
    return [name for name, height in runs if name and height >= 8]


def counts(result):
    """The test has slewed and settled and counts its pulses: one counted,
    or for a test of one pulse the first seen, from which it counts."""
    return (not result.get("slewWaitingForFirstPulse") and result.get("slewTimeRemaining", 0) <= 0
            and result.get("stabalizingTimeRemaining", 0) <= 0
            and result.get("pulses", -1) >= min(1, result.get("targetPulses", 1) - 1))


def read_only(root):
    return sqlite3.connect("file:%s?mode=ro" % os.path.join(root, DATABASE), uri=True)


def universal_sequences(root):
    """The names of the current Universal series-parallel sequences, in the
    order the selector lists them."""
    db = read_only(root)
    try:
        rows = db.execute("SELECT sequenceName, service, IFNULL(dirty, 0) FROM Sequence WHERE deviceType = ? "
                          "ORDER BY insertedDateTime, recordKey", (SERIES_PARALLEL,)).fetchall()
    finally:
        db.close()
    current = {}
    for name, service, dirty in rows:
        current[name] = (service, dirty)
    return sorted(name for name, (service, dirty) in current.items() if service == UNIVERSAL and not dirty)


def saved_results(root, serials):
    """serial: (its sequence result's row, its tests' rows in test order)."""
    db = read_only(root)
    db.row_factory = sqlite3.Row
    found = {}
    try:
        for serial in serials:
            for head in db.execute("SELECT recordKey, sequenceName, postTestNotes, averageError FROM "
                                   "MeterSequenceResult WHERE meterSerial = ?", (serial,)):
                tests = db.execute("SELECT tag, percentError, passed FROM MeterTestResult WHERE "
                                   "meterSequenceResultKey = ? ORDER BY testIndex, testIteration",
                                   (head["recordKey"],)).fetchall()
                found[serial] = (dict(head), [dict(t) for t in tests])
    finally:
        db.close()
    return found


def scenario_of(meters, model=None):
    scenario = {"sockets": [{"serial": serial, "errorPercent": error, "kt": KT, "form": FORM}
                            for serial, error in meters]}
    if model:
        scenario["model"] = model
    return scenario


SIZES = {"800x480": (PAZZIK, None), "1024x600": (PAZZIK_LUDRAN1, "Ludran1")}


def run(binary, out, report_tool, work, sizes):
    for size in sizes:
        descriptor, model = SIZES[size]
        screens = Screens(descriptor, work, out)
        try:
            if size == "800x480":
                Path(screens, out, report_tool, size, work, THREE_METERS, "-three-sockets").refused(binary, model)
                screens.stop()
            Path(screens, out, report_tool, size, work).walk(binary, model)
            check(True, "the operator's road at %s" % size)
        finally:
            screens.close()


def main():
    if len(sys.argv) not in (4, 5) or (len(sys.argv) == 5 and sys.argv[4] not in SIZES):
        print(__doc__)
        return 2
    unit.required_in_ci()
    unit.isolate(tools=("Xvfb", "pdftotext"))
    binary, out, report_tool = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(out, exist_ok=True)
    sizes = sys.argv[4:] or list(SIZES)
    with tempfile.TemporaryDirectory() as work:
        return unit.verdict(run, binary, out, report_tool, work, sizes)


if __name__ == "__main__":
    sys.exit(main())
