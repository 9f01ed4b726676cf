#!/usr/bin/env python3
"""Memory of one program over a long run: the RSS slope after start-up.

Starts the built program as run.sh starts it (program_cpu.py's runner: its
flags, a fresh scratch root, an Xvfb of its own, a network namespace of its
own when run as root), with a few JSON pollers asking what its remote screens
poll and a client that connects, shakes hands, asks the status and closes
again every second. It samples the process's resident memory (VmRSS, and its
anonymous part) and prints the least-squares slope over the samples after
the warm-up, in MB/h, beside the goal: a unit runs for weeks, its memory
after start-up is flat.

    memory_soak.py Kevaru [build/Kevaru/Kevaru] [--mode start|measuring]
                   [--minutes 20] [--warmup 4] [--pollers 4] [--interval 10]

--mode start leaves the program at its start page; --mode measuring first
drives it, by remote keys or a JSON command, to where it measures: the field
tester's live metrology view (F7), the charger tester's VIEW METROLOGY
(diagnostics), the meter test board's manual drive with LOAD ON at DRIVE
ACTIVE, the console holding and measuring ("run" "holdAndMeasure", asked
again whenever a hold ends). Several runs (both modes, all programs) may run
at once: each has its own screen, root and network. Exits 0 when the slope
is under the goal, 1 when not, 2 when the program ended, stopped answering or
showed a device error.
"""
import argparse
import os
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "Library", "tests", "e2e"))
sys.dont_write_bytecode = True
import program_cpu  # noqa: E402  (run.sh's flags and screens, Xvfb, free ports)
import orvane_unit  # noqa: E402  (the protocol's handshake, elevation, keys, notices)

GOAL_MB_PER_HOUR = 0.5
# The console's "holdAndMeasureMode" when no hold measures.
HOLD_IDLE, HOLD_HOLDING = "hamIdle", "hamHolding"
# The function keys past F5 that the field tester's live views take.
orvane_unit.KEY.update({"F7": 0x01000036, "F8": 0x01000037})
# What each program's remote screens poll (as json_pollers.py asks).
QUERIES = {
    "Kevaru": [("get", "systemStatus"), ("get", "metrology")],
    "Dromil": [("get", "systemStatus"), ("get", "metrology")],
    "Pazzik": [("get", "systemStatus"), ("get", "metrologyFd")],
    "Yarlo": [("get", "systemStatus"), ("elevated", "getFdResults")],
}


def rss_kib(pid):
    """(VmRSS, RssAnon) in KiB: the resident memory, and its anonymous part
    (heaps and stacks), which unlike the mapped files' pages the kernel does
    not drop when the machine runs short."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            name, _, rest = line.partition(":")
            if name in ("VmRSS", "RssAnon"):
                values[name] = int(rest.split()[0])
    return values.get("VmRSS", 0), values.get("RssAnon", 0)


def slope_mb_per_hour(samples):
    """Least-squares slope of [(seconds, KiB)] in MB/h (1 MB = 10^6 bytes)."""
    n = len(samples)
    if n < 2:
        return float("nan")
    mean_t = sum(t for t, _ in samples) / n
    mean_m = sum(m for _, m in samples) / n
    spread = sum((t - mean_t) ** 2 for t, _ in samples)
    if spread == 0:
        return float("nan")
    kib_per_s = sum((t - mean_t) * (m - mean_m) for t, m in samples) / spread
    return kib_per_s * 1024 * 3600 / 1e6


class Counts:
    def __init__(self):
        self.lock = threading.Lock()
        self.answered = 0
        self.refused = 0
        self.lost = 0
        self.reconnects = 0

    def add(self, **counts):
        with self.lock:
            for name, value in counts.items():
                setattr(self, name, getattr(self, name) + value)


def poller(port, queries, rate, stop, counts):
    """One remote screen: its queries one after another, `rate` rounds a
    second; a connection the unit drops is opened again."""
    while not stop.is_set():
        try:
            unit = orvane_unit.Unit(port=port, elevate=any(command == "elevated" for command, _ in queries))
            unit.sock.settimeout(30)
            next_round = time.monotonic()
            while not stop.is_set():
                for command, kind in queries:
                    reply = unit.ask({"command": command, "type": kind})
                    counts.add(answered=1) if reply.get("errorCode") == 0 else counts.add(refused=1)
                next_round += 1.0 / rate
                stop.wait(max(0.0, next_round - time.monotonic()))
        except (OSError, orvane_unit.Failure, ValueError):
            counts.add(lost=1)
            stop.wait(1)


def reconnecting_client(port, stop, counts):
    """A client that comes and goes every second: handshake, status, close."""
    while not stop.wait(1):
        try:
            unit = orvane_unit.Unit(sock=orvane_unit.try_connect(10, port), elevate=False)
            unit.sock.settimeout(30)
            reply = unit.ask({"command": "get", "type": "systemStatus"})
            unit.sock.close()
            counts.add(reconnects=1) if reply.get("errorCode") == 0 else counts.add(refused=1)
        except (OSError, AttributeError, orvane_unit.Failure, ValueError):
            counts.add(lost=1)


def created(run, page):
    run.log.flush()
    with open(run.log_path, errors="replace") as f:
        text = f.read()
    return ("Created page: " + page + "(") in text or ('name="%s")' % page) in text


class Driver:
    """Takes the program to where it measures and keeps it there."""

    def __init__(self, program, run, port):
        self.program, self.run, self.port = program, run, port
        self.unit = None

    def key(self, name, times=1):
        self.unit.key(name, times)

    def start(self):
        self.unit = orvane_unit.Unit(port=self.port)
        self.unit.sock.settimeout(30)
        self.unit.before_key = lambda: orvane_unit.clear_notices(self.unit)
        orvane_unit.clear_notices(self.unit)
        getattr(self, "start_" + self.program)()

    def wait_page(self, page):
        orvane_unit.wait_for(lambda: created(self.run, page), "the page " + page, 30)

    def start_Kevaru(self):
        self.key("F7")
        self.wait_page("u_Metrology")

    def start_Dromil(self):
        self.key("F5")
        self.wait_page("u_SystemMenu")
        # The diagnostics menu opens on the fifth press.
        self.key("F3", 5)
        self.key("F4")
        self.wait_page("u_ViewMetrology")

    def start_Pazzik(self):
        self.key("F1")
        self.wait_page("u_ManualMenu")
        self.key("F1")
        self.wait_page("u_DriveSetup")
        self.key("F2")
        orvane_unit.wait_for(lambda: self.unit.status()["activeWfgSetup"].get("rmsIa", 0) > 0, "LOAD ON", 30)
        self.key("F3")
        self.wait_page("u_DriveActive")

    def start_Yarlo(self):
        self.hold()

    def hold(self):
        reply = self.unit.ask({"command": "run", "mode": "holdAndMeasure"})
        if reply.get("errorCode") != 0:
            raise orvane_unit.Failure("holdAndMeasure refused: %s" % reply)

    def still_measuring(self):
        """Checked at every sample: the program is where it was taken, a
        hold that ended started again. Returns what it shows, for the log."""
        status = self.unit.status()
        mode = status.get("operatingMode", "?")
        if self.program == "Yarlo":
            hold = status.get("holdAndMeasureMode", HOLD_IDLE)
            if hold in (HOLD_IDLE, HOLD_HOLDING):
                if hold == HOLD_HOLDING:
                    self.unit.ask({"command": "run", "mode": "stopHoldAndMeasure"})
                self.hold()
            mode += " " + hold
        if self.program == "Pazzik" and mode != "drive":
            raise orvane_unit.Failure("the manual drive ended: operating mode " + mode)
        return mode


def soak(program, executable, mode, minutes, warmup, pollers, rate, interval):
    run = program_cpu.Run(program, program, executable)
    port = int(run.process.args[run.process.args.index("--json-port") + 1])
    stop = threading.Event()
    counts = Counts()
    threads = []
    try:
        orvane_unit.wait_for(lambda: orvane_unit.try_connect(1, port) or run.process.poll() is not None,
                             "the JSON port", 120)
        run.check_running()
        driver = Driver(program, run, port)
        if mode == "measuring":
            driver.start()
        threads = [threading.Thread(target=poller, args=(port, QUERIES[program], rate, stop, counts), daemon=True)
                   for _ in range(pollers)]
        threads.append(threading.Thread(target=reconnecting_client, args=(port, stop, counts), daemon=True))
        for thread in threads:
            thread.start()
        t0 = time.monotonic()
        samples = []
        anonymous = []
        shown = ""
        print(f"{program} ({mode}): {minutes:g} min, RSS every {interval:g} s, slope after {warmup:g} min",
              flush=True)
        while True:
            now = time.monotonic() - t0
            run.check_running()
            rss, anon = rss_kib(run.process.pid)
            samples.append((now, rss))
            anonymous.append((now, anon))
            if mode == "measuring":
                shown = " " + driver.still_measuring()
            print(f"  {now / 60:6.2f} min  RSS {rss / 1024:8.2f} MiB  anonymous {anon / 1024:8.2f} MiB{shown}",
                  flush=True)
            if now >= minutes * 60:
                break
            time.sleep(max(0.0, t0 + len(samples) * interval - time.monotonic()))
    finally:
        stop.set()
        for thread in threads:
            thread.join(40)
        run.stop()
    after = [(t, m) for t, m in samples if t >= warmup * 60]
    slope = slope_mb_per_hour(after)
    anonymous_slope = slope_mb_per_hour([(t, m) for t, m in anonymous if t >= warmup * 60])
    met = slope < GOAL_MB_PER_HOUR
    # What the kernel took back of the mapped files (short of memory) moves
    # the RSS without the program doing anything.
    window = [(m, a) for (t, m), (_, a) in zip(samples, anonymous) if t >= warmup * 60]
    files_dropped = (window[0][0] - window[0][1]) - min(m - a for m, a in window)
    print(f"{program} ({mode}): RSS {after[0][1] / 1024:.2f} -> {after[-1][1] / 1024:.2f} MiB over "
          f"{(after[-1][0] - after[0][0]) / 60:.1f} min after the warm-up; slope {slope:.2f} MB/h "
          f"(goal < {GOAL_MB_PER_HOUR} MB/h: {'met' if met else 'NOT met'}); anonymous part {anonymous_slope:.2f} MB/h")
    if files_dropped > 1024:
        print(f"  the kernel dropped {files_dropped / 1024:.1f} MiB of mapped file pages meanwhile (the machine ran "
              f"short of memory): the RSS slope understates the growth, the anonymous part's does not")
    print(f"  replies {counts.answered} answered, {counts.refused} refused, {counts.lost} connections lost; "
          f"{counts.reconnects} reconnections")
    return 0 if met else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", choices=sorted(program_cpu.PROGRAMS))
    parser.add_argument("executable", nargs="?", help="default: build/PROGRAM/PROGRAM beside this folder")
    parser.add_argument("--mode", choices=("start", "measuring"), default="start")
    parser.add_argument("--minutes", type=float, default=20)
    parser.add_argument("--warmup", type=float, default=4, help="minutes left out of the slope")
    parser.add_argument("--pollers", type=int, default=4)
    parser.add_argument("--rate", type=float, default=5, help="rounds a second of each poller")
    parser.add_argument("--interval", type=float, default=10, help="seconds between RSS samples")
    args = parser.parse_args()
    if args.warmup >= args.minutes:
        parser.error("the warm-up must be shorter than the run")
    if orvane_unit.keccak is None:
        sys.exit("PyCryptodome is not installed for this Python (Debian's python3-pycryptodome is /usr/bin/python3's)")
    if os.geteuid() == 0 and os.environ.get("PROGRAM_CPU_NETNS") != "1":
        # Its own network namespace: the program's ports and peers stay inside.
        os.environ["PROGRAM_CPU_NETNS"] = "1"
        os.execvp("unshare", ["unshare", "-n", "--", "sh", "-c", 'ip link set lo up && exec "$0" "$@"',
                              sys.executable, os.path.abspath(__file__)] + sys.argv[1:])
    executable = args.executable or os.path.join(HERE, "..", "build", args.program, args.program)
    try:
        sys.exit(soak(args.program, os.path.abspath(executable), args.mode, args.minutes, args.warmup,
                      args.pollers, args.rate, args.interval))
    except (orvane_unit.Failure, SystemExit) as failure:
        if isinstance(failure, SystemExit) and failure.code in (0, 1):
            raise
        print(f"{args.program} ({args.mode}): {failure}", file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main()
