#!/usr/bin/env python3
"""CT tests end to end: the built program on the simulated instrument, on a
1024x600 Xvfb screen, driven by remote key presses of an elevated JSON client.
The CT test setup page starts each test from the manual menu; what the unit
measured is read back from "systemStatus" and checked against the simulated
CTs and against numpy's arithmetic; pictures of each page go to the output
folder.

    kevaru_ct_screens.py <Kevaru binary> <output folder> [ratio|admittance]

The last argument runs one part of the tests only (all without it).

Same machinery and skips as kevaru_screens.py (network namespace of its own,
exit 77 without unshare, Xvfb, PyCryptodome or numpy).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kevaru_screens as ks  # noqa: E402

from kevaru_page_screens import login_toast_gone  # noqa: E402
from kevaru_unit import Display, read_png, Failure, check, wait_for, write_scenario  # noqa: E402

try:
    import numpy as np
except ImportError:
    np = None

KEY_DOWN = 0x01000015
ks.KEY["Down"] = KEY_DOWN

# CT A: 200:5 at RCF 1.003, its secondary lagging the primary by 10 minutes
# (the simulation counts a lead positive, the unit a lag), both drifting with
# the burden in the loop; CT B well outside class 0.3 at half
# its rated current (limit 0.6 %) but inside twice that; CT C a good one.
RCF_A = 1.003
PHASE_A_MINUTES = 10.0
CTS = [
    {"primary": 200, "secondary": 5, "ratioErrorPercent": 100 * (1 / RCF_A - 1),
     "phaseErrorDegrees": -PHASE_A_MINUTES / 60, "ratioErrorPercentPerOhm": -0.05,
     "phaseErrorDegreesPerOhm": -0.02, "admittanceMilliSiemens": 50},
    {"primary": 200, "secondary": 5, "ratioErrorPercent": 100 * (1 / 1.0095 - 1), "phaseErrorDegrees": 0,
     "admittanceMilliSiemens": 50},
    {"primary": 200, "secondary": 5, "ratioErrorPercent": 0.0, "phaseErrorDegrees": 0,
     "admittanceMilliSiemens": 50},
]


def expected_rcf(ct, ohms):
    # The simulated secondary follows the burden in the loop; the primary does not.
    return 1 / (1 + (ct["ratioErrorPercent"] + ct.get("ratioErrorPercentPerOhm", 0) * ohms) / 100)


def expected_minutes(ct, ohms):
    # The phase error as the unit reads it: secondary minus primary, lagging positive.
    return -(ct["phaseErrorDegrees"] + ct.get("phaseErrorDegreesPerOhm", 0) * ohms) * 60


def plot_frame(rows, box):
    """left, right, top, bottom of the dark frame of the plot inside box."""
    x0, y0, x1, y1 = box
    dark = lambda p: sum(p) < 150

    def longest(cells):
        best = run = 0
        for p in cells:
            run = run + 1 if dark(p) else 0
            best = max(best, run)
        return best

    columns = [x for x in range(x0, x1) if longest(rows[y][x] for y in range(y0, y1)) > (y1 - y0) * 0.6]
    lines = [y for y in range(y0, y1) if longest(rows[y][x] for x in range(x0, x1)) > (x1 - x0) * 0.6]
    if not columns or not lines:
        raise Failure("no plot frame in the picture")
    return columns[0], columns[-1], lines[0], lines[-1]


def ink(p):
    """Any mark on a white plot window, anti-aliased edges included."""
    return p != (255, 255, 255)


def window_edges(rows, y, x_from, x_to):
    """First and last column of the white plot window on row y: its first
    white column from x_from on, and the end of that white run (the page
    around the window is grey)."""
    is_white = lambda x: rows[y][x] == (255, 255, 255)
    first = next((x for x in range(x_from, x_to) if is_white(x)), None)
    if first is None:
        raise Failure("no plot window on row %d" % y)
    last = first
    while last + 1 < len(rows[y]) and is_white(last + 1):
        last += 1
    return first, last


def ratio_end_label_whole(rows, right, bottom):
    """The x axis's end label right of the frame is drawn whole: the window's
    last column holds none of its ink."""
    _, last = window_edges(rows, bottom + 30, right, right + 40)
    marks = [y for y in range(bottom + 3, bottom + 25) if ink(rows[y][last])]
    check(not marks and any(ink(rows[y][last - 6]) for y in range(bottom + 3, bottom + 25)),
          "the ratio plot's end label ends inside the window (its last column %d, marked on rows %s)" % (last, marks))


def title_clear_of_labels(rows, left, top, bottom):
    """On a y axis, the turned title's ink and the tick labels' ink are
    apart by two blank columns at least."""
    columns = [any(sum(rows[y][x]) < 450 for y in range(top, bottom)) for x in range(left, left + 60)]
    first = columns.index(True)
    end = first
    while columns[end + 1]:
        end += 1
    gap = 0
    while not columns[end + 1 + gap]:
        gap += 1
    check(end <= 26 and gap >= 2, "the y title (columns %d-%d of the window) and the tick labels are %d columns apart"
          % (first, end, gap))


def ratio_scale(limits, points, width, height):
    """The ratio plot's +-minutes and +-percent: 10 pixels around the
    parallelograms (7.8 minutes per 0.15 %) and the points, rounded up to
    whole steps of 6 minutes and 0.15 %."""
    x, y = 12.0, 0.15
    for _ in range(8):
        mx, my = 10 * 2 * x / width, 10 * 2 * y / height
        a = max([m + my for m in limits] + [abs(p[1]) + my for p in points])
        p = max([m / 0.15 * 7.8 + mx for m in limits] + [abs(q[0]) + mx for q in points])
        if a / 0.15 * 7.8 > p:
            y = 0.15 * math.ceil(round(a / 0.15, 9))
            x = 6.0 * math.ceil(round(y / 0.15 * 7.8 / 6, 9))
        else:
            x = 6.0 * math.ceil(round(p / 6, 9))
            y = 0.15 * math.ceil(round(x / 7.8 * 0.15 / 0.15, 9))
    return x, y


def burden_ratio_table(measurements):
    """numpy's rows of the ratio with burden page: burden, TCF, RCF, RATIO
    ERR, PHASE ERR in minutes, RATIO, SEC CURRENT, PRI CURRENT."""
    m = measurements
    burden = np.array([x["targetBurden"] for x in m])
    pri = np.array([x["priCurrent"] for x in m])
    sec = np.array([x["secCurrent"] for x in m])
    rcf = np.array([x["rcf"] for x in m])
    minutes = np.array([x["deltaPhase"] for x in m]) * 60
    return np.column_stack([burden, rcf - minutes / 2600, rcf, (rcf - 1) * 100, minutes, pri / sec * 5, sec, pri])


def run(binary, out, work, part=None):
    scenario_path = os.path.join(work, "scenario.json")
    scenario = {"cts": CTS, "unit": {"batteryPercent": 80, "latitude": 45.5017, "longitude": -73.5673}}
    write_scenario(scenario_path, scenario)
    display = Display(work)
    program = ks.Program(binary, os.path.join(work, "root"), os.path.join(work, "kevaru.log"), scenario_path,
                         display.name)
    try:
        # The first tests end within the login toast's time: it goes first.
        login_toast_gone(display, 60)
        CtDrive(program, out, scenario_path, scenario, part).all()
    except Exception:
        print(program.output()[-6000:])
        raise
    finally:
        program.stop()
        display.stop()


class CtDrive:
    def __init__(self, program, out, scenario_path, scenario, part=None):
        self.asked, self.part = set(), part
        self.program, self.out, self.scenario_path, self.scenario = program, out, scenario_path, scenario

    def shot(self, name):
        # A notice that opened over the screen meanwhile is answered before
        # the picture, which is then compared once.
        path = os.path.join(self.out, name + ".png")
        self.unit.screenshot(path, ready=lambda: self.notices.clear() or True)
        return path

    def status(self):
        return self.unit.status()

    def session(self):
        return self.unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]

    def ct_results(self, kind=None):
        r = self.session()
        return [[t for t in c.get("results", []) if kind is None or t.get("testType") == kind]
                for c in r.get("ctSequenceResult", [])]

    def all(self):
        program = self.program
        wait_for(lambda: "Core initialized" in program.output() or program.process.poll() is not None,
                 "start-up", 90)
        check(program.process.poll() is None, "the program runs")
        self.unit = unit = ks.Unit()
        self.notices = ks.Notices(unit, lambda name: unit.screenshot(
            os.path.join(self.out, "ct-" + (self.part + "-" if self.part else "") + name + ".png")))
        unit.before_key = self.notices.clear
        ks.locate_station(unit, self.notices)
        unit.key("Return")
        unit.key("F1")
        wait_for(lambda: ks.page_created(program, "u_ManualMenu"), "the manual menu")
        for step in self.steps():
            step()

    def steps(self):
        # The admittance runs take two minutes of the unit's own acquisitions
        # and need nothing of the other tests: a check of their own, beside.
        parts = {"admittance": (self.admittance,),
                 "ratio": (self.ratio_only, self.burden_ratio, self.verification, self.demag)}
        if self.part is None:
            return parts["ratio"] + parts["admittance"]
        return parts[self.part]

    # ------------------------------------------------------------ helpers
    def open_setup(self, button, name):
        self.unit.key("F2")
        wait_for(lambda: ks.page_created(self.program, "u_CtTestSetup"), "the CT test setup page")
        self.unit.click(*button)
        self.shot("ct-setup-" + name)

    def type_text(self, text):
        for ch in text:
            self.unit.ask({"command": "elevatedCommand", "type": "remoteKeyPress", "key": ord(ch.upper()),
                           "modifiers": 0, "text": ch})

    def start(self, session_key):
        """START; a session holding results asks first: F1 keeps it, F2
        saves it and starts a new one."""
        asks = bool(sum(self.ct_results(), []))
        self.unit.key("F5")
        if asks:
            self.unit.key(session_key)

    def run_test(self, what, kind, session_key="F1", timeout=300, answers=None):
        unit = self.unit
        before = len(sum(self.ct_results(kind), [])) if session_key == "F1" else 0
        self.start(session_key)
        wait_for(lambda: unit.status()["operatingMode"] == "sequence", what + " running", 20)

        def done():
            s = unit.status()
            if s["userInputState"] == "paused":
                unit.ask({"command": "waitState", "type": "continue"})
                return None
            if s["userInputState"] == "waitForBool":
                for text, answer in (answers or {}).items():
                    if text in s.get("userInputStateMsg", ""):
                        if text not in self.asked:
                            self.asked.add(text)
                            self.shot("ct-question-" + text.split()[0].lower())
                        unit.ask({"command": "waitState", "type": "bool", "response": answer})
                        return None
                raise Failure("unexpected question in %s: %s" % (what, s.get("userInputStateMsg")))
            if s["operatingMode"] != "idle":
                return None
            return self.ct_results(kind) if len(sum(self.ct_results(kind), [])) > before else None

        wait_for(done, "the end of " + what, timeout, 0.5)
        # The newest result of each CT.
        return [c[-1] if c else None for c in self.ct_results(kind)]

    def leave_result_page(self, picture=None):
        # CONTINUE to the summary, then back to the setup page.
        self.unit.key("F5")
        wait_for(lambda: ks.page_created(self.program, "u_SequenceSummary"), "the summary")
        if picture:
            self.shot(picture)
        self.unit.key("PageUp")

    # ------------------------------------------------------------ the tests
    def ratio_only(self):
        def step():
            self.open_setup(RATIO_ONLY, "ratio-only")
            return self.run_test("the ratio test", "CtRatio")

        results = step()
        if not results:
            return
        m = results[0]["burdenAndRatioMeasurements"][0]
        ratio_err, phase_err = (m["rcf"] - 1) * 100, m["deltaPhase"] * 60
        want_ratio = (expected_rcf(CTS[0], 0) - 1) * 100
        check(abs(ratio_err - want_ratio) <= 0.01, "CT A's RATIO ERR %.4f %% is the simulated CT's %.4f %%"
              % (ratio_err, want_ratio))
        want_phase = expected_minutes(CTS[0], 0)
        check(abs(phase_err - want_phase) <= 0.5, "CT A's PHASE ERR %.3f' is the simulated CT's %.3f'"
              % (phase_err, want_phase))
        picture = self.shot("ct-ratio-only")
        self.ratio_point(picture, phase_err, ratio_err)
        self.leave_result_page("ct-summary-after-ratio")
        self.unit.key("PageUp")

    def ratio_point(self, picture, minutes, percent):
        """CT A's point sits at its coordinates on the grabbed ratio plot:
        the plot's frame found in the picture, its scale by the plotter's
        rule (whole grid steps of 6 minutes and 0.15 % around the 10x
        parallelograms and the points), the dot a solid disc of CT A's red."""
        _, _, rows = read_png(picture)
        left, right, top, bottom = plot_frame(rows, (455, 60, 1000, 445))
        results = [c[-1] for c in self.ct_results("CtRatio") if c]
        points = [((m["deltaPhase"] * 60), (m["rcf"] - 1) * 100)
                  for m in (r["burdenAndRatioMeasurements"][0] for r in results)]
        # Class 0.3 at half the rated current: 0.6 %, times the 10x multiplier.
        x_max, y_max = ratio_scale([0.6 * 10] * 3, points, right - left, bottom - top)
        print("ratio plot: frame x %d..%d y %d..%d, +-%g minutes by +-%g %%" % (left, right, top, bottom, x_max,
                                                                               y_max))
        at = lambda x, y: (left + (x + x_max) / (2 * x_max) * (right - left),
                           bottom - (y + y_max) / (2 * y_max) * (bottom - top))
        ratio_end_label_whole(rows, right, bottom)
        px, py = at(minutes, percent)
        red = lambda p: p[0] > 200 and p[1] < 60 and p[2] < 60
        solid = lambda cx, cy: sum(red(rows[int(round(cy)) + dy][int(round(cx)) + dx])
                                   for dy in range(-2, 3) for dx in range(-2, 3))
        check(solid(px, py) >= 17, "CT A's point is drawn at (%.1f', %.3f %%): pixel (%.0f, %.0f), %d of 25 red"
              % (minutes, percent, px, py, solid(px, py)))
        mx, my = at(-minutes, percent)
        check(solid(mx, my) < 12, "and not at (%.1f', %.3f %%) (%d of 25 red)" % (-minutes, percent, solid(mx, my)))

    def burden_ratio(self):
        def step():
            self.open_setup(BURDEN_RATIO, "burden-ratio")
            return self.run_test("the ratio with burden test", "CtRatioAndBurden")

        results = step()
        if not results:
            return
        for r in results:
            table = burden_ratio_table(r["burdenAndRatioMeasurements"])
            print("CT #%d, numpy's table (B, TCF, RCF, RATIO ERR, PHASE ERR('), RATIO, SEC, PRI):" % (r["phase"] + 1))
            for row in table:
                print("   " + "  ".join("%.4f" % v for v in row))
            m = r["burdenAndRatioMeasurements"]
            acc = np.array([x["computedAccClass"] for x in m])
            check(np.allclose(acc, np.maximum(np.abs(table[:, 2] - 1), np.abs(table[:, 1] - 1)) * 100, atol=2e-4),
                  "CT #%d: the core's accuracy figures are numpy's max(|RCF - 1|, |TCF - 1|)" % (r["phase"] + 1))
            check(np.allclose(table[:, 2], table[:, 5] / 200, atol=2e-6),
                  "CT #%d: RCF is numpy's measured ratio over 200" % (r["phase"] + 1))
        a = results[0]["burdenAndRatioMeasurements"]
        ohms = np.array([x["targetBurden"] for x in a])
        check(len(ohms) == 8 and ohms[-1] == 1.0, "CT A steps 0 to its 1 ohm maximum test burden: %s" % ohms)
        rcf = np.array([expected_rcf(CTS[0], b) for b in ohms])
        minutes = np.array([expected_minutes(CTS[0], b) for b in ohms])
        got = burden_ratio_table(a)
        check(np.all(np.abs((got[:, 2] - rcf) * 100) <= 0.01) and np.all(np.abs(got[:, 4] - minutes) <= 0.5),
              "CT A's RCF and phase at each burden follow the simulated CT (largest differences %.4f %%, %.3f')"
              % (np.max(np.abs(got[:, 2] - rcf)) * 100, np.max(np.abs(got[:, 4] - minutes))))
        self.shot("ct-burden-ratio-table")
        names = ["ratio", "ratio-err", "phase-err", "sec-current", "pri-current", "tcf"]
        for name in names:
            self.unit.key("F3")
            self.shot("ct-burden-ratio-table-" + name)
        self.unit.key("F4")
        self.shot("ct-burden-ratio-curves")
        self.unit.key("F4")
        self.shot("ct-burden-ratio-parallelogram")
        self.multipliers()
        self.leave_result_page()
        self.unit.key("PageUp")

    def multipliers(self):
        """CT B, 0.95 % off, fails class 0.3 at half its rated current (0.6 %)
        and at 1.5x; 2x covers it and the core passes it."""
        passed = lambda: [c[-1]["passed"] for c in self.ct_results("CtRatioAndBurden")]
        multiplier = lambda: self.ct_results("CtRatioAndBurden")[1][-1]["accClassMultiplier"]
        check(passed() == [True, True, True], "at the preferred 10x every CT passes")
        self.unit.key("Down", 10)
        wait_for(lambda: multiplier() == 1, "1x on CT B")
        check(passed() == [True, False, True], "at 1x CT B fails: %s" % passed())
        self.shot("ct-burden-ratio-fail-1x")
        self.unit.key("Up")
        wait_for(lambda: multiplier() == 1.5, "1.5x on CT B")
        check(passed()[1] is False, "at 1.5x CT B still fails")
        self.unit.key("Up")
        wait_for(lambda: multiplier() == 2, "2x on CT B")
        check(passed() == [True, True, True], "2x covers CT B and the core passes it")
        self.shot("ct-burden-ratio-pass-2x")

    def verification(self):
        """The nameplate 200:5 confirmed on each CT passes; one PageUp, COPY
        TO ALL, marks every CT "Unable to Verify"."""
        def run(answer, name):
            def step():
                self.open_setup(VERIFICATION, "verification")
                before = len(sum(self.ct_results("CtVerification"), []))
                self.start("F1")
                answered = []

                # The status names no verification prompt (it reads "none"):
                # the popup is known by the program's log of it.
                popups = lambda: self.program.output().count('"u_RatioVerificationPopup" : "Enter CT #')
                seen = popups()

                def done():
                    s = self.status()
                    if s["userInputState"] == "paused":
                        self.unit.ask({"command": "waitState", "type": "continue"})
                    elif popups() > seen + len(answered):
                        if not answered:
                            self.no_verdict(self.shot("ct-verification-popup-" + name))
                        answered.append(popups())
                        answer()
                        wait_for(lambda: ('~Iu_Popup() "u_RatioVerificationPopup"' in
                                          self.program.output().split('"u_RatioVerificationPopup" : "Enter CT #')[-1]),
                                 "the answer taken", 20)
                        return None
                    n = len(sum(self.ct_results("CtVerification"), []))
                    return s["operatingMode"] == "idle" and n >= before + 3

                wait_for(done, "the verification", 120, 0.5)
                return [c[-1] for c in self.ct_results("CtVerification")], answered

            got = step()
            if got:
                self.shot("ct-verification-" + name)
                self.leave_result_page()
                self.unit.key("PageUp")
            return got

        def nameplate():
            self.type_text("200")
            self.unit.key("F5")

        got = run(nameplate, "passed")
        if got:
            results, answered = got
            print(results)
            check(all(r["passed"] and not r["testError"] and r["nameplateRatioPrimary"] == 200
                      and r["nameplateRatioSecondary"] == 5 for r in results),
                  "200:5 confirmed on each CT passes (%d answers)" % len(answered))
        got = run(lambda: self.unit.key("PageUp"), "unable")
        if got:
            results, answered = got
            check(len(answered) == 1, "one PageUp answered for all CTs (%d answers)" % len(answered))
            check(all(not r["passed"] and r["testError"] == "Unable to Verify" for r in results),
                  "every CT reads Unable to Verify")

    def no_verdict(self, picture):
        """CT #1's comparison box, under the open prompt, holds no verdict:
        the grey of a box not graded yet, neither red nor green."""
        _, _, rows = read_png(picture)
        box = [rows[y][x] for y in range(508, 534) for x in range(200, 450)]
        grey = sum(1 for p in box if abs(p[0] - p[1]) < 12 and abs(p[1] - p[2]) < 12)
        check(grey > len(box) * 0.9, "CT #1 shows no verdict while its prompt is open (%d of %d pixels grey)"
              % (grey, len(box)))

    def admittance(self):
        """50 mS without load, saved with the session; then 40 mS with the
        default 2.5 A of customer current under the tone (CONTINUE to the
        question about it): the page's history shows the earlier run as 100
        and this one as 80."""
        def run(milli_siemens, session_key, name, load):
            for ct in self.scenario["cts"]:
                ct["admittanceMilliSiemens"] = milli_siemens
            if load:
                self.scenario.pop("currents", None)
            else:
                self.scenario["currents"] = [[0, -30], [0, -150], [0, 90]]
            write_scenario(self.scenario_path, self.scenario)

            def step():
                # Named by the run: the second setup shows the first's session.
                self.open_setup(ADMITTANCE, "admittance-" + name)
                return self.run_test("the admittance test", "CtAdmittance", session_key,
                                     answers={"CT current detected": True})

            results = step()
            if not results:
                return False
            got = [r["millisiemens"] for r in results]
            tolerance = 0.005 if load else 0.001
            check(all(abs(g - milli_siemens) <= milli_siemens * tolerance for g in got),
                  "the admittance test reads %s mS for %g mS %s" % (", ".join("%.3f" % g for g in got), milli_siemens,
                                                                   "under 2.5 A of load" if load else "without load"))
            self.shot("ct-admittance-" + name)
            return True

        if run(50, "F1", "50ms", False):
            self.leave_result_page()
            self.unit.key("PageUp")
            # The session question's F2 saves the 50 mS run to the database.
            if run(40, "F2", "40ms", True):
                check(self.status()["resultsSaved"] is False, "the new session holds the unsaved 40 mS run")
                print("numpy: 40 mS against the stored 50 mS is %g %%" % (np.float64(40) / 50 * 100))
                passed = lambda: [c[-1]["passed"] for c in self.ct_results("CtAdmittance")]
                self.unit.key("F4")
                wait_for(lambda: passed() == [False] * 3, "PASS/FAIL to fail every shown CT")
                self.shot("ct-admittance-40ms-f4")
                self.unit.key("F4")
                wait_for(lambda: passed() == [True] * 3, "PASS/FAIL to pass them again")
                check(True, "PASS/FAIL flips each shown CT in the core and back")
                self.leave_result_page()
                self.unit.key("PageUp")
        self.scenario.pop("currents", None)
        write_scenario(self.scenario_path, self.scenario)

    def demag(self):
        def step():
            self.open_setup(DEMAG, "demag")
            return self.run_test("the demagnetisation", "CtDemagnetization", "F1", 600)

        results = step()
        if not results:
            return
        for r in results:
            currents = np.array(r["measuredCurrent"], dtype=float)
            check(len(currents) > 1 and np.all(np.isfinite(currents)),
                  "CT #%d: %d demagnetisation currents" % (r["phase"] + 1, len(currents)))
            x = np.arange(len(currents)) * float(np.float32(1 / 15))
            y = currents / currents.max() * 100
            print("CT #%d numpy's points: first %s, last %s" % (r["phase"] + 1,
                                                               [(round(a, 4), round(b, 3)) for a, b in
                                                                zip(x[:3], y[:3])],
                                                               (round(x[-1], 4), round(y[-1], 3))))
        _, _, rows = read_png(self.shot("ct-demag"))
        left, _ = window_edges(rows, 150, 12, 200)
        title_clear_of_labels(rows, left, 100, 440)
        self.leave_result_page()


# Centres of the test type buttons of the CT test setup page.
BURDEN_RATIO, RATIO_ONLY, BURDEN_ONLY = (130, 118), (120, 154), (135, 190)
ADMITTANCE, DEMAG, VERIFICATION = (127, 226), (160, 262), (150, 298)


def main():
    return ks.main_in_own_network(__file__, __doc__, run, parts=("ratio", "admittance"),
                                  missing=[(np is None, "numpy is not installed (python3-numpy)")])


if __name__ == "__main__":
    sys.exit(main())
