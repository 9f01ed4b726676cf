#!/usr/bin/env python3
"""The live views and the site scan start of the field tester, from the real
program running "--simulate --seed" on a 1024x600 Xvfb server with the
system's fonts, driven by key presses and touches as a technician gives
them. Each picture is checked for what it shows (the page's title, the box
over a page) and kept in the output folder.
The site scan result of recorded scans (the running core has none yet), the
results of a fixture station and the sequence summary are pictured by their
page tests on the same server. Every picture is compared with its reference
(Library/tests/e2e/orvane_reference.py).

    kevaru_page_screens.py <Kevaru> <output folder> [<test executable> <page test>...]

Runs in a network namespace of its own (port 1235 is the unit's); exits 77
(skipped) without unshare, Xvfb, xdotool or PyCryptodome."""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kevaru_unit as unit  # noqa: E402
from kevaru_unit import PROGRAM, Screens, check, wait_for  # noqa: E402

METROLOGY, PHASORS, WAVEFORMS, HARMONICS = "METROLOGY", "PHASORS", "WAVEFORMS", "HARMONICS"
# The login toast: red in a maroon frame.
TOAST = (128, 0, 0)
YES = (535, 383)


def toast_shown(frame):
    return frame.count(lambda r, g, b: (r, g, b) == TOAST) >= 100


def login_toast_gone(display, timeout=20):
    """Returns once the login toast has come and gone: a page pictured
    under it would differ from its reference by the toast."""
    try:
        wait_for(lambda: toast_shown(display.frame()), "the login toast", timeout, 0.2)
    except unit.Failure:
        print("note: no login toast seen", flush=True)
    wait_for(lambda: not toast_shown(display.frame()), "the login toast to go", 60, 0.2)


def live_views(screens, binary):
    screens.start(binary, "root")
    display = screens.display
    login_toast_gone(display)
    screens.wait_title("MAIN MENU")

    keys, shot = screens.keys, screens.shot
    # The station database from the main menu, with the seeded station.
    keys("F3")
    shot("site-database", "METER SITE DATABASE")
    keys("Prior")
    keys("F7")
    shot("metrology-1", METROLOGY)
    keys("F1")
    shot("metrology-2-power", METROLOGY)
    keys("F1")
    shot("metrology-3-distortion", METROLOGY)
    keys("F1", "F5")
    shot("metrology-held", METROLOGY)
    keys("F5", "F8")
    shot("phasors-secondary", PHASORS)
    keys("F2")
    shot("phasors-primary", PHASORS)
    keys("F9")
    shot("waveforms", WAVEFORMS)
    keys("F3")
    shot("waveforms-probes", WAVEFORMS)
    keys("F4")
    shot("waveforms-phase-a", WAVEFORMS)
    keys("F3", "F4")
    shot("waveforms-phase-b-no-currents", WAVEFORMS)
    keys("F10")
    shot("harmonics-va", HARMONICS)
    keys("F2")
    shot("harmonics-log", HARMONICS)
    keys("F2", "F3")
    shot("harmonics-hide-first", HARMONICS)
    keys("F4", "F4", "F4")
    shot("harmonics-ia-outline", HARMONICS)
    # Points: Va with Ia.
    screens.touch(915, 75)
    keys("Down", "Return")
    shot("harmonics-points", HARMONICS)

    # The site scan of the station shown: waveform question (YES), then the
    # blank-site question the unit asks without an active station (Yes).
    keys("F7")
    page = screens.look("the metrology page", METROLOGY)
    keys("F3")
    shot("popup-scan-waveforms", METROLOGY, over=page)
    screens.touch(*YES)
    shot("popup-scan-blank-site", METROLOGY, over=page)
    screens.touch(*YES)
    result = screens.wait_title("SITE SCAN RESULT", 120)
    shot("site-scan-result", "SITE SCAN RESULT", frame=result)
    screens.stop()


def page_tests(screens, out, program, tests):
    """Each page test's pictures, drawn into a folder of its own (the output
    folder is shared with the checks running beside), compared with their
    references and then kept in the output folder."""
    for test in tests:
        drawn = tempfile.mkdtemp(prefix=test + "-", dir=screens.work)
        with tempfile.TemporaryFile("w+") as log:
            ran = subprocess.run([program, test, "-silent", "pictures"], stdout=log, stderr=subprocess.STDOUT,
                                 env=dict(os.environ, DISPLAY=screens.display.name, QT_QPA_PLATFORM="xcb",
                                          ORVANE_UI_ARTEFACTS=drawn))
            log.seek(0)
            check(ran.returncode == 0, "pictures of " + test + ("" if ran.returncode == 0
                                                               else ":\n" + "".join(log.readlines()[-20:])))
        for name in sorted(os.listdir(drawn)):
            if name.endswith(".png"):
                kept = os.path.join(out, name)
                shutil.copyfile(os.path.join(drawn, name), kept + ".new")
                os.replace(kept + ".new", kept)
                screens.references.compare_file(kept)


def main():
    if len(sys.argv) < 3 or len(sys.argv) == 4:
        print(__doc__)
        return 2
    unit.isolate(tools=("Xvfb", "xdotool"), script=__file__)
    binary, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    tests = sys.argv[4:]
    os.makedirs(out, exist_ok=True)

    def run(work):
        screens = Screens(PROGRAM, work, out)
        try:
            live_views(screens, binary)
            page_tests(screens, out, os.path.abspath(sys.argv[3]) if tests else None, tests)
        finally:
            screens.close()

    with tempfile.TemporaryDirectory() as work:
        return unit.verdict(run, work)


if __name__ == "__main__":
    sys.exit(main())
