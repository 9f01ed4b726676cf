#!/usr/bin/env python3
"""The field tester's option and ratio verification prompts seen and answered
by an independent client: Python's own socket and json, PyCryptodome's
Keccak-256 for the elevation. The built program runs on the simulated
instrument with the customer load off, on an Xvfb screen of its own.

A CT verification run asks for the nameplate ratio ("waitForCtRatioVrfy");
the answer sent over JSON, copied to all phases, grades the three CTs. A
site scan without load asks whether to try again ("waitForMultiOption",
three buttons); CONTINUE over JSON takes the scan. Answers that the open
prompt does not take are refused with the unit's own text.

    kevaru_prompts_remote.py <Kevaru binary> <out folder>

Exits 77 (skipped) without unshare, Xvfb or PyCryptodome."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kevaru_screens as ks  # noqa: E402
from kevaru_unit import Display, Failure, Program, Unit, check, wait_for, write_scenario  # noqa: E402

UNEXPECTED_RESPONSE = 5
RATIO_REFUSAL = "Expected response is incompatible with Ratio verification"
OPTION_REFUSAL = "Not expecting a non-integer response"
LOW_LOAD = ("Low Current/No Load detected.\nConnect the Current cables, and enable customer load to meter.\n"
            "Try Again or continue with no load?")


def sequence(test_type):
    return {"command": "run", "mode": "sequence",
            "sequence": {"sequenceName": "Remote prompts", "setups": [{"testType": test_type, "testIterations": 1}]}}


def ratio_answer(reply, primary, secondary, copy_to_all, name="ratioVerificationReply"):
    return {"command": "waitState", "type": name, "reply": reply, "primary": primary, "secondary": secondary,
            "copyToAll": copy_to_all}


def brief(reply):
    return [reply.get("errorCode"), reply.get("errorString")]


class Run:
    def __init__(self, program, out):
        self.program, self.out = program, out

    def shot(self, name):
        return self.unit.screenshot(os.path.join(self.out, "prompts-" + name + ".png"))

    def prompt(self, wanted, what, timeout=60):
        """The status once it shows the wait state `wanted`; notices and the
        questions on the way (cables, pauses) answered as a technician would."""
        wait_for(lambda: self.unit.status()["operatingMode"] == "sequence", what + ": the run", 20)

        def look():
            s = self.notices.clear()
            state = s["userInputState"]
            if state == wanted:
                return s
            if state in ("delay", "paused"):
                self.unit.ask({"command": "waitState", "type": "continue"})
            elif state == "waitForBool" and "cables" in s.get("userInputStateMsg", ""):
                self.unit.ask({"command": "waitState", "type": "bool", "response": True})
            elif s["operatingMode"] == "idle":
                raise Failure("%s: the run ended before the prompt (%s)" % (what, s.get("userInputStateMsg")))
            return None
        return wait_for(look, what, timeout, 0.2)

    def finished(self, what, timeout=120):
        def idle():
            s = self.notices.clear()
            if s["userInputState"] in ("delay", "paused"):
                self.unit.ask({"command": "waitState", "type": "continue"})
                return None
            return s["operatingMode"] == "idle" and s["userInputState"] == "none"
        wait_for(idle, what, timeout, 0.3)

    def session(self):
        return self.unit.ask({"command": "get", "type": "sequenceResults"})["sequenceResults"]

    def all(self):
        self.program.wait_started()
        self.unit = unit = Unit()
        self.notices = ks.Notices(unit, self.shot)
        ks.locate_station(unit, self.notices)
        self.refused_without_prompt()
        self.ratio_verification()
        self.option_choice()

    def refused_without_prompt(self):
        unit = self.unit
        check(brief(unit.ask(ratio_answer(1, 200, 5, False))) == [UNEXPECTED_RESPONSE, RATIO_REFUSAL],
              "a ratio answer with no prompt open is refused: " + RATIO_REFUSAL)
        check(brief(unit.ask({"command": "waitState", "type": "multiOption", "response": 2}))
              == [UNEXPECTED_RESPONSE, OPTION_REFUSAL],
              "an option answer with no prompt open is refused: " + OPTION_REFUSAL)
        missing = unit.ask({"command": "waitState", "type": "ratioVerification", "reply": 1, "primary": 200,
                            "secondary": 5})
        check(missing.get("errorCode") not in (0, UNEXPECTED_RESPONSE) and "copyToAll" in missing.get("errorString"),
              "a ratio answer without \"copyToAll\" is refused for that key: %s" % brief(missing))
        wrong = unit.ask({"command": "waitState", "type": "multiOptionReply", "response": "2"})
        check(wrong.get("errorCode") not in (0, UNEXPECTED_RESPONSE) and "response" in wrong.get("errorString"),
              "an option answer that is not an integer is refused: %s" % brief(wrong))

    def ratio_verification(self):
        unit = self.unit
        check(unit.ask(sequence("CtVerification")).get("errorCode") == 0, "a CT verification run starts over JSON")
        s = self.prompt("waitForCtRatioVrfy", "the CT nameplate prompt")
        check(s.get("userInputStateMsg") == "Enter CT #1 Nameplate Ratio",
              "\"systemStatus\" shows \"waitForCtRatioVrfy\" with \"%s\"" % s.get("userInputStateMsg"))
        # The prompt's own answer only: a choice among options is refused
        # and leaves it open.
        check(brief(unit.ask({"command": "waitState", "type": "multiOption", "response": 1}))
              == [UNEXPECTED_RESPONSE, OPTION_REFUSAL], "an option answer to the ratio prompt is refused")
        check(unit.status()["userInputState"] == "waitForCtRatioVrfy", "the ratio prompt stays open")
        popup = '"u_RatioVerificationPopup" : "Enter CT #1 Nameplate Ratio"'
        wait_for(lambda: popup in self.program.output(), "the window's ratio popup", 20)
        check(unit.ask(ratio_answer(1, 200, 5, True)).get("errorCode") == 0,
              "\"ratioVerificationReply\" 200:5, copied to all phases, is taken")
        closed = '~Iu_Popup() "u_RatioVerificationPopup"'
        wait_for(lambda: closed in self.program.output()[self.program.output().find(popup):],
                 "the window's ratio popup to close", 20)
        check(True, "the window's ratio popup closed with the remote answer")
        self.finished("the end of the CT verification")
        results = [t for c in self.session().get("ctSequenceResult", []) for t in c.get("results", [])
                   if t.get("testType") == "CtVerification"]
        check(len(results) == 3, "the answer completed the three phases: %d CT verification results" % len(results))
        check(all(r.get("nameplateRatioPrimary") == 200 and r.get("nameplateRatioSecondary") == 5 for r in results),
              "each result holds the nameplate 200:5 sent")
        check(all(r.get("passed") for r in results), "the seeded 200:5 CTs pass against the nameplate")

    def option_choice(self):
        unit = self.unit
        before = len(self.session().get("ssResults", []))
        check(unit.ask(sequence("SiteScanSimple")).get("errorCode") == 0, "a site scan starts over JSON")
        s = self.prompt("waitForMultiOption", "the low load question")
        check(s.get("userInputStateMsg") == LOW_LOAD, "\"systemStatus\" shows \"waitForMultiOption\" with its text")
        check(s.get("multiOptionReplyButtons") == ["CANCEL", "TRY AGAIN", "CONTINUE"],
              "and its three buttons %s" % s.get("multiOptionReplyButtons"))
        check(brief(unit.ask(ratio_answer(1, 200, 5, False, "ratioVerification")))
              == [UNEXPECTED_RESPONSE, RATIO_REFUSAL], "a ratio answer to the option prompt is refused")
        check(unit.ask({"command": "waitState", "type": "multiOption", "response": 2}).get("errorCode") == 0,
              "\"multiOption\" 2 (CONTINUE) is taken")
        wait_for(lambda: unit.status()["userInputState"] != "waitForMultiOption", "the option prompt to close", 20)
        check(True, "the option prompt closed")
        self.finished("the end of the site scan")
        after = self.session().get("ssResults", [])
        check(len(after) == before + 1, "CONTINUE took the scan without load: %d site scan results" % len(after))


def run(binary, out, work):
    scenario_path = os.path.join(work, "scenario.json")
    # The site's voltages, no customer load; the GPS fix at the seeded station.
    scenario = {"currents": [[0, 0], [0, 240], [0, 120]],
                "unit": {"latitude": 45.5017, "longitude": -73.5673}}
    write_scenario(scenario_path, scenario)
    display = Display(work)
    program = Program(binary, os.path.join(work, "root"), os.path.join(work, "kevaru.log"), scenario_path,
                      display.name)
    started = time.monotonic()
    try:
        Run(program, out).all()
        print("checked in %.1f s" % (time.monotonic() - started), flush=True)
    except Exception:
        print(program.output()[-6000:])
        raise
    finally:
        program.stop()
        display.stop()


def main():
    return ks.main_in_own_network(__file__, __doc__, run)


if __name__ == "__main__":
    sys.exit(main())
