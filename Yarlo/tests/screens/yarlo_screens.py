#!/usr/bin/env python3
"""Every page of the console and the popups the simulated console can raise,
from the real program running "-sim" on an 800x480 Xvfb server with live
values from the simulated bench, driven by key presses and touches as a
technician gives them. Each picture is checked for what it shows (the
page's title, the box over a page, a value set over JSON), kept in the
output folder and compared with its reference (reference/).

    yarlo_screens.py <Yarlo> <output folder> <popup_shots>

Runs in a network namespace of its own (port 1235 is the console's); exits
77 (skipped) without unshare, Xvfb, xdotool or PyCryptodome."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402
from orvane_unit import YARLO, Screens, check, wait_for  # noqa: E402

LIVE, PREFERENCES, EXTRA, DIAGNOSTICS = "LIVE MEASUREMENTS", "PREFERENCES", "EXTRA INFO", "DIAGNOSTICS INFO"
TOAST_RED = (128, 0, 0)
FIREBRICK = (178, 34, 34)
# Where the measurement error line stands, over the title.
ERROR_LINE = (100, 8, 700, 72)
# The text panel of the active burden page (left, top, right, bottom).
BURDEN_PANEL = (20, 100, 320, 410)


def holds(colour, least):
    """The screen shows at least `least` pixels of the colour."""
    return lambda frame: frame.count(lambda r, g, b: (r, g, b) == colour) >= least


def status(client):
    return client.status()


def measure_pages(screens, binary):
    screens.start(binary, "default")
    client = unit.Unit()
    wait_for(lambda: "holdAndMeasureMode" in status(client), "the console's status over JSON")
    screens.wait_title(LIVE)
    screens.shot("measure", LIVE)
    screens.keys("F3")
    options = screens.shot("options", PREFERENCES)
    screens.keys("F2")
    screens.shot("popup-network", PREFERENCES, over=options)
    screens.touch(583, 275)
    screens.keys("F3")
    screens.shot("sysinfo", "SYSTEM INFORMATION")
    screens.keys("Prior")
    # Minutes, percent error and the TCF column, saved.
    screens.touch(37, 160)
    screens.touch(298, 130)
    screens.touch(37, 267)
    screens.shot("options-edited", PREFERENCES)
    screens.keys("F4")
    measure = screens.shot("measure-minutes-percent-error", LIVE)
    # What the touches chose, read back over JSON.
    preferences = client.ask({"command": "get", "type": "userPreferences"})["userPreferences"]
    check((preferences["mType"], preferences["rType"], preferences["showTcf"]) == ("minutes", "percentError", True),
          "the touches saved minutes, percent error and the TCF column (%s, %s, %s)"
          % (preferences["mType"], preferences["rType"], preferences["showTcf"]))
    screens.keys("F4")
    screens.shot("popup-error-demag", LIVE, over=measure)
    screens.keys("Return")
    screens.keys("F1")
    # While it settles: as it is, not once still.
    screens.shot("measure-settling", "AVERAGING...", frame=screens.wait_title("AVERAGING..."))
    wait_for(lambda: status(client).get("holdAndMeasureMode") == "hamHolding", "the measurement to hold")
    screens.shot("measure-holding", "HOLDING DATA")
    # The summary goes to the printer at once (auto print); close what it says.
    screens.keys("Return")
    screens.keys("F2")
    screens.shot("engineering-raw", EXTRA)
    screens.keys("F2")
    screens.shot("engineering-stdev", EXTRA)
    screens.keys("F3")
    screens.shot("engineering-distortion", EXTRA)
    screens.keys("F1")
    screens.keys("Return", "Return", "Return", "Return", "Return")
    screens.shot("waveforms", "WAVEFORMS")
    screens.keys("F1", "F4")
    screens.shot("waveforms-held-without-ref", "WAVEFORMS")
    screens.keys("Prior")
    screens.keys("Prior")
    screens.shot("measure-back", "HOLDING DATA")
    client.close()
    screens.stop()


def boards(screens, binary, work):
    # The model with both boards: their diagnostics, the ADC1 graph of the
    # compensation board, and a popup raised by a remote client over JSON.
    scenario = os.path.join(work, "boards.json")
    unit.write_scenario(scenario, {"model": "Boralt-A1X"})
    screens.start(binary, "boards", scenario)
    client = unit.Unit()
    wait_for(lambda: "holdAndMeasureMode" in status(client), "the console's status over JSON")
    screens.wait_title(LIVE)
    screens.keys("F2")
    # Five quick presses on the extra info page open the diagnostics.
    screens.wait_title(EXTRA)
    screens.keys("space", "space", "space", "space", "space", delay=60)
    screens.shot("diagnostics-activecomp", DIAGNOSTICS)
    screens.keys("F2")
    # Pictured once the burden board's first reply fills its panel.
    wait_for(lambda: screens.display.frame().count(lambda r, g, b: r + g + b < 150, BURDEN_PANEL) >= 200,
             "the burden board's reply on its page")
    screens.shot("diagnostics-activeburden", DIAGNOSTICS)
    screens.keys("period")
    screens.shot("diagnostics-metrology", DIAGNOSTICS)
    screens.keys("BackSpace")
    screens.shot("diagnostics-adc-graph", DIAGNOSTICS)
    screens.keys("0")
    wait_for(lambda: holds(TOAST_RED, 100)(screens.display.frame()), "the toast of the save")
    screens.shot("toast-adc-save", DIAGNOSTICS)
    screens.keys("Prior")
    screens.keys("Prior")
    # The toast of the save goes first.
    wait_for(lambda: not holds(TOAST_RED, 100)(screens.display.frame()), "the toast of the save to go")
    page = screens.look("the page before the remote message", EXTRA)
    reply = client.ask({"command": "elevated", "type": "showInfoMsg", "message": "Bench 4: check the burden leads"})
    check(reply.get("errorCode") == 0, "the remote info message is taken")
    wait_for(lambda: "REMOTE MESSAGE: \\nBench 4: check the burden leads" in screens.program.output(),
             "the remote message's box")
    screens.shot("popup-remote-info", EXTRA, over=page)
    screens.keys("Return")
    client.close()
    screens.stop()


def reversed_tut(screens, binary, work):
    # A TUT connected the wrong way round: the measurement error line, its
    # firebrick frame over the title.
    scenario = os.path.join(work, "reversed.json")
    unit.write_scenario(scenario, {"phaseMinutes": 10800})
    screens.start(binary, "reversed", scenario)
    # The line's frame over the title (the firebrick of the value headers
    # below is no sign of it), pictured once the screen stands still: the
    # start-up box may still be leaving when the line first shows.
    error_line = lambda f: f.count(lambda r, g, b: (r, g, b) == FIREBRICK, ERROR_LINE) >= 200
    frame = wait_for(lambda: (lambda f: f if error_line(f) else None)(screens.display.settled()),
                     "the measurement error line")
    check(True, "the measurement error line shows")
    screens.keep("overlay-measure-error", frame)
    screens.stop()


def run(binary, out, popups, work):
    screens = Screens(YARLO, work, out)
    try:
        measure_pages(screens, binary)
        boards(screens, binary, work)
        reversed_tut(screens, binary, work)
        # The prompts a status opens, which nothing on the console raises by
        # itself: pictured by the console's window on a scripted core.
        shots = subprocess.run([popups, out], env=dict(os.environ, DISPLAY=screens.display.name),
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        check(shots.returncode == 0, "pictures of the prompts" + ("" if shots.returncode == 0 else ": " + shots.stdout))
        for name in ("popup-yesno", "popup-prompt-int", "popup-prompt-double", "popup-prompt-text"):
            shown, seen = screens.title_reads(unit.Picture(os.path.join(out, name + ".png")), LIVE)
            check(shown, "%s shows the prompt over the measure page (title %s)" % (name, seen))
            screens.references.compare_file(os.path.join(out, name + ".png"))
    finally:
        screens.close()


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    unit.isolate(tools=("Xvfb", "xdotool"), script=__file__)
    binary, out, popups = (os.path.abspath(a) for a in sys.argv[1:4])
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        return unit.verdict(run, binary, out, popups, work)


if __name__ == "__main__":
    sys.exit(main())
