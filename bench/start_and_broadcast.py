#!/usr/bin/env python3
"""Start time and CPU per status broadcast of each simulated program.

Each program is started as run.sh starts it (its flags, a fresh scratch root,
an Xvfb of its own at its screen size, or the offscreen platform with
--offscreen), in a network namespace of its own when run as root. Two figures
a start:

  start       seconds from exec until the window logs that its start page is
              up (made, the splash screen hidden)
  broadcast   the process's CPU (all its threads, /proc/<pid>/stat) over
              --seconds at the start page, divided by the status broadcasts
              counted in that stretch; a JSON client asks the status --poll
              times a second and counts the distinct "currentDateTime"
              stamps, which the core renews at every broadcast

With --base DIR the second build's programs run too, alternately with the
first's, --rounds times, one program at a time: both builds see the same load
(printed, with each figure's spread). DIR is a build folder (DIR/NAME/NAME).

    start_and_broadcast.py [--build DIR] [--base DIR] [--rounds 3]
                           [--seconds 20] [--settle 5] [--poll 50]
                           [--starts 0] [--offscreen] [PROGRAM ...]
"""
import argparse
import json
import os
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "Library", "tests", "e2e"))
import program_cpu  # noqa: E402  (run.sh's flags and screens, Xvfb, free ports)
import orvane_unit  # noqa: E402  (the JSON handshake)

PROGRAMS = ["Kevaru", "Dromil", "Pazzik", "Yarlo"]
# The window logs this once its start page is up and the splash is gone.
START_PAGE = "Iu_MainWindow::initialize()"


def process_ticks(pid):
    """utime + stime of the whole process, threads that ended included."""
    with open(f"/proc/{pid}/stat") as f:
        stat = f.read()
    fields = stat[stat.rindex(")") + 2:].split()
    return int(fields[11]) + int(fields[12])


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


class Start:
    """One start of a program on a fresh root; stop() removes everything."""

    def __init__(self, program, executable, offscreen):
        flags, screen, http = program_cpu.PROGRAMS[program]
        self.work = tempfile.mkdtemp()
        root = os.path.join(self.work, "root")
        os.mkdir(root)
        env = dict(os.environ)
        self.xvfb = None
        if offscreen:
            env["QT_QPA_PLATFORM"] = "offscreen"
        else:
            self.xvfb, display = program_cpu.start_xvfb(screen)
            env.update(DISPLAY=display)
            env.pop("QT_QPA_PLATFORM", None)
        self.port = program_cpu.free_port()
        args = [executable] + flags + ["--root", root, "--json-port", str(self.port)]
        if http:
            args += ["--http-port", str(program_cpu.free_port())]
        self.log_path = os.path.join(self.work, "output.log")
        self.log = open(self.log_path, "wb")
        self.started_at = time.monotonic()
        self.process = subprocess.Popen(args, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True)

    def output(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def wait_start_page(self, timeout=120):
        """Seconds from exec until the start page is shown."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            text = self.output()
            if START_PAGE in text:
                return time.monotonic() - self.started_at
            if self.process.poll() is not None:
                break
            time.sleep(0.01)
        sys.exit("no start page:\n" + self.output()[-3000:])

    def cpu_per_broadcast(self, seconds, poll):
        """(ms of CPU per broadcast, broadcasts a second) over `seconds`."""
        sock = orvane_unit.wait_for(lambda: orvane_unit.try_connect(port=self.port), "the JSON port", 60)
        unit = orvane_unit.Unit(sock=sock, elevate=False)
        stamps = set()
        hz = os.sysconf("SC_CLK_TCK")
        ticks0 = process_ticks(self.process.pid)
        t0 = time.monotonic()
        next_ask = t0
        while True:
            now = time.monotonic()
            if now - t0 >= seconds:
                break
            status = unit.ask({"command": "get", "type": "systemStatus"})["systemStatus"]
            stamps.add(json.dumps(status.get("currentDateTime")))
            next_ask += 1.0 / poll
            time.sleep(max(0.0, next_ask - time.monotonic()))
        elapsed = time.monotonic() - t0
        ticks = process_ticks(self.process.pid) - ticks0
        unit.close()
        # The first stamp is the broadcast before the stretch began.
        broadcasts = max(1, len(stamps) - 1)
        return 1000.0 * ticks / hz / broadcasts, broadcasts / elapsed

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)


def start_only(program, executable, args):
    start = Start(program, executable, args.offscreen)
    try:
        return start.wait_start_page()
    finally:
        start.stop()


def one_start(program, executable, args):
    start = Start(program, executable, args.offscreen)
    try:
        shown = start.wait_start_page()
        time.sleep(args.settle)
        cpu, rate = start.cpu_per_broadcast(args.seconds, args.poll)
        return shown, cpu, rate
    finally:
        start.stop()


def spread(values, unit, digits):
    med = statistics.median(values)
    return f"{med:.{digits}f} {unit} ({min(values):.{digits}f}-{max(values):.{digits}f}, n={len(values)})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("programs", nargs="*", help=" ".join(PROGRAMS) + " (default: all)")
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--base")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--settle", type=float, default=5)
    parser.add_argument("--poll", type=float, default=50)
    parser.add_argument("--offscreen", action="store_true")
    parser.add_argument("--starts", type=int, default=0,
                        help="more starts a round that time the start page only (start time moves most with load)")
    args = parser.parse_args()
    for program in args.programs:
        if program not in PROGRAMS:
            parser.error(f"unknown program {program}")
    if os.geteuid() == 0 and os.environ.get("PROGRAM_CPU_NETNS") != "1":
        # Its own network namespace: the programs' ports and peers stay inside.
        os.environ["PROGRAM_CPU_NETNS"] = "1"
        os.execvp("unshare", ["unshare", "-n", "--", "sh", "-c", 'ip link set lo up && exec "$0" "$@"',
                              sys.executable, os.path.abspath(__file__)] + sys.argv[1:])
    builds = [("build", os.path.abspath(args.build))]
    if args.base:
        builds.append(("base", os.path.abspath(args.base)))
    for program in args.programs or PROGRAMS:
        figures = {label: ([], [], []) for label, _ in builds}
        loads = []
        for round_ in range(args.rounds):
            # Alternate which build goes first, so neither always meets the same moment.
            order = builds if round_ % 2 == 0 else list(reversed(builds))
            for label, folder in order:
                loads.append(load_average())
                shown, cpu, rate = one_start(program, os.path.join(folder, program, program), args)
                for kept, value in zip(figures[label], (shown, cpu, rate)):
                    kept.append(value)
                print(f"  {program} {label} round {round_ + 1}: start page after {shown:.2f} s, "
                      f"{cpu:.2f} ms CPU per broadcast, {rate:.1f} broadcasts/s, load {loads[-1]:.1f}", flush=True)
            for _ in range(args.starts):
                for label, folder in order:
                    loads.append(load_average())
                    figures[label][0].append(start_only(program, os.path.join(folder, program, program), args))
        print(f"{program}: load {min(loads):.1f}-{max(loads):.1f}")
        for label, (shown, cpu, rate) in figures.items():
            print(f"  {label:<5} start {spread(shown, 's', 2)}, CPU per broadcast {spread(cpu, 'ms', 2)}, "
                  f"{spread(rate, '/s', 1)}")
        if args.base:
            b, a = figures["base"], figures["build"]
            print(f"  build/base: start {statistics.median(a[0]) / statistics.median(b[0]):.3f}, "
                  f"CPU per broadcast {statistics.median(a[1]) / statistics.median(b[1]):.3f}", flush=True)


if __name__ == "__main__":
    main()
