#!/usr/bin/env python3
"""`./run.sh Dromil` without DISPLAY, as a newcomer types it: the terminal
shows a few lines, not the log; the log named holds the version line and then
"Core initialized"; the JSON port named answers an independent client; the
display named is a 1024x600 screen; Ctrl-C ends the charger tester and its
virtual screen.

    dromil_run_sh.py <run.sh> <build folder>

Runs in a network namespace of its own (port 1235 is the tester's); exits
77 (skipped) with the reason where a tool is missing."""
import os
import re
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
    process = subprocess.Popen([script, "Dromil"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env,
                               cwd=work, start_new_session=True)
    terminal = unit.Terminal(process)
    try:
        terminal.until("Display:", 300)
        terminal.until("Stop it with Ctrl-C.", 30)
        display = terminal.value("Display:").split(",")[0]
        unit.check(re.fullmatch(r":\d+", display) is not None, "the display is named: " + display)
        unit.check("1024x600" in terminal.value("Display:"), "the virtual screen is the tester's 1024x600")
        unit.check(terminal.value("JSON commands:").startswith("TCP port 1235"), "the JSON port is named")

        status = unit.Unit(elevate=False, handshake=False).status()
        unit.check(status.get("operatingMode") == "idle", "the tester answers on 1235, idle")
        terminal.read(1.0)
        print("\n".join(terminal.lines), flush=True)
        unit.check(not any("Dromil Version" in line or "Core initialized" in line for line in terminal.lines),
                   "no log line on the terminal")
        log = terminal.value("Log:").split(" (")[0]
        text = open(log, errors="replace").read() if os.path.isfile(log) else ""
        version, started = text.find("Dromil Version 1.4.10r"), text.find("Core initialized")
        unit.check(0 <= version < started, "the log named holds the version, then Core initialized: " + log)
        calls = open(os.path.join(root, "sim", "commands.jsonl")).read()
        unit.check('"program":"ifconfig"' in calls and '["eth1","0"]' in calls,
                   "ifconfig eth1 0 recorded as an argument list")

        # The screen offered is the tester's: a picture of it measures 1024x600.
        picture = os.path.join(work, "screen.png")
        command = terminal.picture_command(build, display, "Dromil")
        unit.check(subprocess.run(["sh", "-c", command.replace("screen.png", picture)], cwd=work,
                                  env=unit.Terminal.picture_env(env, work)).returncode == 0,
                   "the command shown takes a picture: " + command)
        shown = unit.Picture(picture)
        unit.check((shown.width, shown.height) == (1024, 600), "the picture is of a 1024x600 screen")

        server = unit.screen_server(display)
        os.killpg(process.pid, signal.SIGINT)
        process.wait(60)
        terminal.read(0.5)
        unit.check(not any("ended with status" in line for line in terminal.lines),
                   "Ctrl-C ends the tester quietly (status %d)" % process.returncode)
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
