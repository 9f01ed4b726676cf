#!/usr/bin/env python3
"""`./run.sh Pazzik` without DISPLAY, as a newcomer types it: the terminal
shows a few lines, not the log; the log named holds the version line, the
FPGA line, "Starting workers" and then "Core initialized"; the JSON port named
answers an independent client; the display named is an 800x480 screen, and a
1024x600 one for a Ludran1 scenario; Ctrl-C ends the meter test board and its
virtual screen.

    pazzik_run_sh.py <run.sh> <build folder>

Runs in a network namespace of its own (port 1235 is the unit's); exits 77
(skipped) with the reason where a tool is missing."""
import json
import os
import re
import signal
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "Library", "tests", "e2e"))
import orvane_unit as unit  # noqa: E402


def start(script, build, work, name, arguments=()):
    root = os.path.join(work, name)
    env = dict(os.environ, ORVANE_SIM_ROOT=root, ORVANE_BUILD_DIR=build)
    for variable in ("DISPLAY", "ORVANE_ROOT", "WAYLAND_DISPLAY"):
        env.pop(variable, None)
    process = subprocess.Popen([script, "Pazzik", *arguments], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               env=env, cwd=work, start_new_session=True)
    return process, unit.Terminal(process), env


def stop(process, terminal, display):
    server = unit.screen_server(display)
    os.killpg(process.pid, signal.SIGINT)
    process.wait(60)
    terminal.read(0.5)
    unit.check(not any("ended with status" in line for line in terminal.lines),
               "Ctrl-C ends the meter test board quietly (status %d)" % process.returncode)
    unit.check(unit.screen_ended(display, server), "the virtual screen ended with it")


def screen_size(build, work, env, terminal, display):
    picture = os.path.join(work, "screen.png")
    command = terminal.picture_command(build, display, "Pazzik")
    unit.check(subprocess.run(["sh", "-c", command.replace("screen.png", picture)], cwd=work,
                              env=unit.Terminal.picture_env(env, work)).returncode == 0,
               "the command shown takes a picture: " + command)
    shown = unit.Picture(picture)
    return shown.width, shown.height


def bench(script, build, work):
    process, terminal, env = start(script, build, work, "bench")
    try:
        terminal.until("Display:", 300)
        terminal.until("Stop it with Ctrl-C.", 30)
        display = terminal.value("Display:").split(",")[0]
        unit.check(re.fullmatch(r":\d+", display) is not None, "the display is named: " + display)
        unit.check("800x480" in terminal.value("Display:"), "the virtual screen is the bench's 800x480")
        unit.check(terminal.value("JSON commands:").startswith("TCP port 1235"), "the JSON port is named")

        status = unit.Unit(elevate=False, handshake=False).status()
        unit.check(status.get("operatingMode") == "idle", "the bench answers on 1235, idle")
        unit.check(status.get("userInputState") == "none", "a seeded bench starts without a prompt: %s"
                   % status.get("userInputStateMsg"))
        terminal.read(1.0)
        print("\n".join(terminal.lines), flush=True)
        unit.check(not any("Pazzik Version" in line or "Core initialized" in line for line in terminal.lines),
                   "no log line on the terminal")
        log = terminal.value("Log:").split(" (")[0]
        text = open(log, errors="replace").read() if os.path.isfile(log) else ""
        marks = [text.find(mark) for mark in ("Pazzik Version 3.1.8r", "FPGA: 2.0.0F, Ludran2, A",
                                              "Starting workers", "Core initialized")]
        unit.check(0 <= marks[0] < marks[1] < marks[2] < marks[3],
                   "the log names the version, the FPGA, the workers' start, then Core initialized: " + log)
        calls = [json.loads(line) for line in open(os.path.join(work, "bench", "sim", "commands.jsonl"))]
        unit.check({"program": "xmodmap", "arguments": ["-e", "keycode 95 = BackTab"], "detached": False} in calls,
                   "xmodmap recorded as an argument list")
        unit.check(screen_size(build, work, env, terminal, display) == (800, 480),
                   "the picture is of an 800x480 screen")
        stop(process, terminal, display)
    finally:
        unit.end_session(process)


def larger_bench(script, build, work):
    scenario = os.path.join(work, "ludran1.json")
    with open(scenario, "w") as out:
        json.dump({"model": "Ludran1"}, out)
    process, terminal, env = start(script, build, work, "ludran1", ("--scenario", scenario))
    try:
        terminal.until("Stop it with Ctrl-C.", 300)
        display = terminal.value("Display:").split(",")[0]
        unit.check("1024x600" in terminal.value("Display:"), "a Ludran1 scenario gets a 1024x600 screen")
        status = unit.Unit(elevate=False, handshake=False).status()
        unit.check(status.get("operatingMode") == "idle", "the Ludran1 bench answers on 1235, idle")
        unit.check(screen_size(build, work, env, terminal, display) == (1024, 600),
                   "the picture is of a 1024x600 screen")
        stop(process, terminal, display)
    finally:
        unit.end_session(process)


def run(script, build, work):
    bench(script, build, work)
    larger_bench(script, build, work)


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
