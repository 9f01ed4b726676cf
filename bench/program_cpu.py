#!/usr/bin/env python3
"""CPU of each thread of a running simulated program at its start page, as a
share of one core (simulated instrument included).

Starts the program as run.sh does (its flags, a fresh scratch root, an Xvfb
of its own at the program's screen size, a network namespace of its own when
run as root), lets it settle, then reads each thread's run time
(/proc/<pid>/task/*/schedstat, and the clock-tick count of stat beside it)
at the start and the end of the measured stretch. Several builds given as LABEL=PATH run
at the same time, each in its own Xvfb and root, so that they share the
machine's load; --runs repeats that. Figures move with the load: only builds
measured in one sitting compare. Each thread's row ends with its CPU per
wake-up.

Beside them runs bench_TimerFloor (--floor, by default the one in the first
build's bench/ folder): a bare thread on a precise 15 ms Qt timer, the floor
under the metrology engine's 15 ms poll at this load. Each build's engine
row is then followed by the engine minus the floor: its own work.

    program_cpu.py Kevaru build/Kevaru/Kevaru [base=/tmp/base/Kevaru ...]
                   [--seconds 60] [--settle 10] [--runs 1] [--floor PATH]
"""
import argparse
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

# As run.sh starts each program: flags and screen size.
PROGRAMS = {
    "Yarlo": (["-sim"], "800x480", True),
    "Kevaru": (["--simulate", "--seed"], "1024x600", False),
    "Dromil": (["--simulate", "--seed"], "1024x600", False),
    "Pazzik": (["--simulate", "--seed"], "800x480", False),
}


# /proc/<tid>/stat's policy field: the classes worth naming.
SCHEDULING_CLASSES = {1: " [real-time]", 2: " [real-time]", 5: " [idle class]"}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def run_time_ns(pid, tid):
    """Time the thread has run, in ns, as the scheduler counts it: exact,
    where the clock-tick count of stat charges a whole tick to the thread
    the tick finds running and over-counts threads that wake on the timer."""
    try:
        with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
            return int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return 0


def wake_ups(pid, tid):
    """How often the thread has gone to sleep and woken again."""
    try:
        with open(f"/proc/{pid}/task/{tid}/status") as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return 0


def thread_ticks(pid):
    """{tid: (name, utime + stime in clock ticks, run time in ns, wake-ups)}
    of every thread of pid."""
    ticks = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        # Threads that share the program's name told apart by their class:
        # the simulated companion core plays in real time, the host-stall
        # meter in the idle class.
        name += SCHEDULING_CLASSES.get(int(fields[38]), "")
        ticks[tid] = (name, int(fields[11]) + int(fields[12]), run_time_ns(pid, tid), wake_ups(pid, tid))
    return ticks


def thread_shares(pid, start, end, elapsed, hz, main_name=" (GUI)"):
    """[(run time %, clock-tick %, name, wake-ups a second, us per wake-up)]
    of one core per thread between two thread_ticks readings, biggest first."""
    rows = []
    for tid, (name, ticks, ns, wakes) in end.items():
        was = start.get(tid, (name, 0, 0, 0))
        if tid == str(pid):
            name += main_name
        woken = wakes - was[3]
        rows.append((100.0 * (ns - was[2]) / 1e9 / elapsed, 100.0 * (ticks - was[1]) / hz / elapsed, name,
                     woken / elapsed, (ns - was[2]) / 1e3 / woken if woken > 0 else 0.0))
    rows.sort(reverse=True)
    return rows


ENGINE_THREAD = "MET Engine"
FLOOR_THREAD = "Timer floor"


def thread_row(rows, name):
    return next((row for row in rows if row[2] == name), None)


class Floor:
    """bench_TimerFloor in a process of its own."""

    def __init__(self, executable):
        self.process = subprocess.Popen([executable], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.process.kill()


def start_xvfb(screen):
    if shutil.which("Xvfb") is None:
        sys.exit("Xvfb is not installed")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen + "x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        return xvfb, ":" + f.readline().strip()


class Run:
    def __init__(self, program, label, executable):
        flags, screen, http = PROGRAMS[program]
        self.label = label
        self.work = tempfile.mkdtemp()
        root = os.path.join(self.work, "root")
        os.mkdir(root)
        self.xvfb, display = start_xvfb(screen)
        env = dict(os.environ, DISPLAY=display)
        env.pop("QT_QPA_PLATFORM", None)
        args = [executable] + flags + ["--root", root, "--json-port", str(free_port())]
        if http:
            args += ["--http-port", str(free_port())]
        self.log_path = os.path.join(self.work, "output.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen(args, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True)

    def check_running(self):
        if self.process.poll() is not None:
            self.log.flush()
            with open(self.log_path) as f:
                sys.exit(f"{self.label} ended early:\n" + f.read()[-3000:])

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(15)
        except subprocess.TimeoutExpired:
            self.process.kill()
        self.xvfb.terminate()
        self.xvfb.wait()
        self.log.close()
        shutil.rmtree(self.work, ignore_errors=True)


def print_row(share, by_ticks, name, wakes, per_wake):
    print(f"    {name:<30} {share:6.2f} %   (ticks {by_ticks:.2f})  {wakes:6.1f}/s  {per_wake:6.0f} us/wake-up")


def measure(program, builds, seconds, settle, floor_path):
    floor = Floor(floor_path) if floor_path else None
    runs = [Run(program, label, path) for label, path in builds]
    try:
        time.sleep(settle)
        for run in runs:
            run.check_running()
        hz = os.sysconf("SC_CLK_TCK")
        before = [thread_ticks(run.process.pid) for run in runs]
        floor_before = thread_ticks(floor.process.pid) if floor else {}
        t0 = time.monotonic()
        time.sleep(seconds)
        after = [thread_ticks(run.process.pid) for run in runs]
        floor_after = thread_ticks(floor.process.pid) if floor else {}
        elapsed = time.monotonic() - t0
        with open("/proc/loadavg") as f:
            load = f.read().split()[0]
        print(f"{elapsed:.1f} s at the start page, load {load}")
        floor_row = None
        if floor:
            floor_row = thread_row(thread_shares(floor.process.pid, floor_before, floor_after, elapsed, hz, ""),
                                   FLOOR_THREAD)
            if floor_row:
                print(" floor: a bare thread on a precise 15 ms Qt timer")
                print_row(*floor_row)
        for run, start, end in zip(runs, before, after):
            rows = thread_shares(run.process.pid, start, end, elapsed, hz)
            print(f" {run.label}: {program} {sum(r[0] for r in rows):6.2f} % of one core"
                  f" (clock ticks: {sum(r[1] for r in rows):.2f} %), {sum(r[3] for r in rows):.0f} wake-ups/s")
            for row in rows:
                if row[0] >= 0.005:
                    print_row(*row)
            engine = thread_row(rows, ENGINE_THREAD)
            if engine and floor_row:
                print(f"    {ENGINE_THREAD} minus floor:{engine[0] - floor_row[0]:12.2f} %"
                      f"   {engine[4] - floor_row[4]:24.0f} us/wake-up")
    finally:
        for run in runs:
            run.stop()
        if floor:
            floor.stop()


def default_floor(builds):
    """bench_TimerFloor in the bench/ folder of the first build's tree."""
    executable = builds[0][1]
    candidate = os.path.join(os.path.dirname(os.path.dirname(executable)), "bench", "bench_TimerFloor")
    return candidate if os.access(candidate, os.X_OK) else ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program", choices=sorted(PROGRAMS))
    parser.add_argument("builds", nargs="+", help="EXECUTABLE or LABEL=EXECUTABLE")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--settle", type=float, default=10)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--floor", default=None,
                        help="bench_TimerFloor to run beside (default: the first build's; '' for none)")
    args = parser.parse_args()
    if os.geteuid() == 0 and os.environ.get("PROGRAM_CPU_NETNS") != "1":
        # Its own network namespace: the program's ports and peers stay inside.
        os.environ["PROGRAM_CPU_NETNS"] = "1"
        os.execvp("unshare", ["unshare", "-n", "--", "sh", "-c", 'ip link set lo up && exec "$0" "$@"',
                              sys.executable, os.path.abspath(__file__)] + sys.argv[1:])
    builds = []
    for build in args.builds:
        label, _, path = build.rpartition("=")
        builds.append((label or path, os.path.abspath(path)))
    floor = default_floor(builds) if args.floor is None else os.path.abspath(args.floor) if args.floor else ""
    if args.floor is None and not floor:
        print("no bench_TimerFloor beside the first build (build it with -DORVANE_BENCH=ON): no floor")
    for _ in range(args.runs):
        measure(args.program, builds, args.seconds, args.settle, floor)


if __name__ == "__main__":
    main()
