#!/usr/bin/env python3
"""`./run.sh Yarlo` without DISPLAY, as a newcomer types it: the terminal
shows a few lines, not the log; the display line names a screen and a
command that takes a picture of it; the JSON port named answers an
independent client; the log named holds the log; Ctrl-C ends the console
and its virtual screen.

    yarlo_run_sh.py <run.sh> <build folder>

Runs in a network namespace of its own (port 1235 is the console's); exits
77 (skipped) with the reason where a tool is missing."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402


def run(script, build, work):
    root = os.path.join(work, "root")
    env = dict(os.environ, ORVANE_SIM_ROOT=root, ORVANE_BUILD_DIR=build)
    for name in ("DISPLAY", "ORVANE_ROOT", "WAYLAND_DISPLAY"):
        env.pop(name, None)
    # A session of its own: Ctrl-C goes to its whole process group, as a terminal sends it.
    process = subprocess.Popen([script, "Yarlo"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                               cwd=work, start_new_session=True)
    terminal = unit.Terminal(process)
    try:
        # The first run may build; once the display is named the rest follows at once.
        terminal.until("Display:", 300)
        terminal.until("Stop it with Ctrl-C.", 30)
        display = terminal.value("Display:").split(",")[0]
        unit.check(re.fullmatch(r":\d+", display) is not None, "the display is named: " + display)
        unit.check(os.path.realpath(terminal.value("Scratch root:").split(" (")[0]) == os.path.realpath(root),
                   "the scratch root is named")

        # The log stays in its file: a started console logs far more than these lines.
        unit.Unit(elevate=False).status()
        terminal.read(1.0)
        print("\n".join(terminal.lines), flush=True)
        unit.check(not any("Yarlo Version" in line or "Core initialized" in line for line in terminal.lines),
                   "no log line on the terminal")
        unit.check(len(terminal.lines) <= 12, "a few lines on the terminal (%d)" % len(terminal.lines))
        log = terminal.value("Log:").split(" (")[0]
        unit.check(os.path.isfile(log) and "Core initialized" in open(log, errors="replace").read(),
                   "the log named holds the log: " + log)
        unit.check(terminal.value("JSON commands:").startswith("TCP port 1235"), "the JSON port is named")

        if shutil.which("x11vnc"):
            unit.check(("x11vnc -display " + display) in terminal.value("To watch it:"), "x11vnc is offered")
        command = terminal.picture_command(build, display, "Yarlo")
        picture = os.path.join(work, "screen.png")

        def measure_page():
            # The console's window comes up a moment after its JSON port.
            unit.check(subprocess.run(["sh", "-c", command.replace("screen.png", picture)], cwd=work,
                                      env=unit.Terminal.picture_env(env, work)).returncode == 0,
                       "the command shown takes a picture: " + command)
            shown = unit.Picture(picture)
            return shown if unit.title_reads(shown, unit.YARLO.title_band, "LIVE MEASUREMENTS")[0] else None
        shown = unit.wait_for(measure_page, "a picture of the measure page", 60, 0.5)
        unit.check((shown.width, shown.height) == (800, 480), "the picture is of the console's 800x480 screen")
        unit.check(True, "the picture shows the console's measure page, titled LIVE MEASUREMENTS")

        server = unit.screen_server(display)
        os.killpg(process.pid, signal.SIGINT)
        process.wait(60)
        terminal.read(0.5)
        unit.check(not any("ended with status" in line for line in terminal.lines),
                   "Ctrl-C ends the console quietly (status %d)" % process.returncode)
        unit.check(unit.screen_ended(display, server), "the virtual screen ended with it")
    finally:
        unit.end_session(process)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    unit.isolate(tools=("Xvfb",), script=__file__)
    script, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as work:
        return unit.verdict(run, script, build, work)


if __name__ == "__main__":
    sys.exit(main())
