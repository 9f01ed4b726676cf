#!/usr/bin/env python3
"""Runs every figure of the processor budget table and prints the table.

    bench/budget_table.py [--build DIR] [--base DIR] [--rounds N] [--seconds 60]
                          [--only ROW ...]

Rows (names for --only): programs, engine, fft, save, repaint, test-time.
Each row runs the benchmark that shows it, from DIR/bench (default: build/
beside this folder), and prints the goal beside the figure measured. The
machine's load moves every figure: for a before/after, give the parent's
build as --base; each row then runs on the two builds in turns, --rounds
times, and prints every round's figure of each side by side.

  programs  each program started as run.sh starts it (simulated instrument,
            its own scratch root, an Xvfb at its screen size), run time of its
            threads over --seconds from /proc/<pid>/task/*/schedstat
  engine    the metrology engine on replayed samples at full rate, and its
            heap allocations in the steady state
  fft       the engine's windowed 1024-point real FFT against FFTW's r2c in
            the same process (when the bench was built with FFTW)
  save      10,000 meter runs saved through the handle against plain SQLite
            loops (plain inserts, and inserts with the writer's deletes and
            key guards), and every run read back
  repaint   key or broadcast to repaint on the busiest pages
  test-time the cold test run on two cores: printed as the command to time
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import program_cpu  # noqa: E402  (run.sh's flags and screens, Xvfb, free ports, thread run times)
PROGRAMS = ["Yarlo", "Kevaru", "Dromil", "Pazzik"]


def program_threads(name, binary, seconds, settle):
    """[(share of one core, thread name)] of the program at its start page,
    biggest first, started as run.sh starts it (program_cpu.py's runner)."""
    run = program_cpu.Run(name, name, binary)
    try:
        time.sleep(settle)
        if run.process.poll() is not None:
            run.log.flush()
            with open(run.log_path) as f:
                return None, f.read()[-1500:]
        hz = os.sysconf("SC_CLK_TCK")
        before = program_cpu.thread_ticks(run.process.pid)
        t0 = time.monotonic()
        time.sleep(seconds)
        after = program_cpu.thread_ticks(run.process.pid)
        elapsed = time.monotonic() - t0
        return [(share, thread) for share, _, thread, _ in program_cpu.thread_shares(run.process.pid, before, after,
                                                                                 elapsed, hz)], ""
    finally:
        run.stop()


def run(command, timeout=900):
    """The command's output with terminal colours taken out, or why there is none."""
    binary = command[3] if command[0] == "taskset" else command[0]
    if not os.path.exists(binary):
        return None
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return "timed out"
    return re.sub(r"\x1b\[[0-9;]*m", "", done.stdout)


def counter(text, name):
    found = re.search(r"\b" + name + r"=([0-9.eE+-]+)(k?)", text or "")
    if not found:
        return None
    return float(found.group(1)) * (1000 if found.group(2) == "k" else 1)


# Rows go here instead of out while the two builds of a --base run take turns.
collected = None


def row(what, goal, figure):
    if collected is not None:
        collected.append((what, goal, figure))
        return
    print(f"| {what} | {goal} | {figure} |", flush=True)


def side_by_side(name, builds, args):
    """Row `name` on every build in turns, --rounds times; one line per figure with each round's value."""
    global collected
    figures = {}  # what -> (goal, {label: [figure of each round]})
    for _ in range(args.rounds):
        for label, build in builds:
            collected = []
            ROWS[name](build, args)
            for what, goal, figure in collected:
                figures.setdefault(what, (goal, {}))[1].setdefault(label, []).append(figure)
            collected = None
    for what, (goal, by_label) in figures.items():
        cells = " | ".join(" / ".join(by_label.get(label, ["-"])) for label, _ in builds)
        print(f"| {what} | {goal} | {cells} |", flush=True)


def programs_row(build, args):
    for name in PROGRAMS:
        binary = os.path.join(build, name, name)
        if not os.path.exists(binary):
            row(f"{name} at its start page", "<= 3 %", "not built")
            continue
        threads, failure = program_threads(name, binary, args.seconds, args.settle)
        if threads is None:
            row(f"{name} at its start page", "<= 3 %", "ended early: " + failure.splitlines()[-1:][0]
                if failure.strip() else "ended early")
            continue
        total = sum(share for share, _ in threads)
        busiest = ", ".join(f"{thread} {share:.2f}" for share, thread in threads[:5] if share > 0)
        row(f"{name} at its start page (% of one core)", "<= 3 %", f"{total:.2f} % ({busiest})")


def engine_row(build, args):
    text = run([os.path.join(build, "bench", "bench_MetrologyEngine"), "--seconds", str(int(args.seconds))])
    if text is None:
        return row("metrology engine at full sample rate", "<= 0.5 %", "bench_MetrologyEngine not built")
    share = re.search(r"\(([0-9.]+) % of one core\)", text)
    allocations = re.search(r"allocations in the steady state: (\d+)", text)
    row("metrology engine at full sample rate (% of one core)", "<= 0.5 %, 0 allocations",
        f"{share.group(1) if share else '?'} %, {allocations.group(1) if allocations else '?'} allocations")


def fft_row(build, args):
    pin = ["taskset", "-c", str(args.cpu)] if shutil.which("taskset") else []
    # Repetitions of the two in random turns, the fastest of each kept: a busy
    # machine only ever adds time.
    text = run(pin + [os.path.join(build, "bench", "bench_FFT"), "--benchmark_filter=^engineWindowedReal$|^fftwWindowedR2c$",
                      "--benchmark_repetitions=20", "--benchmark_enable_random_interleaving=true",
                      "--benchmark_min_time=0.1"])
    if text is None:
        return row("windowed 1024-point real FFT against FFTW r2c", "<= 1.25x", "bench_FFT not built")
    ratio = re.search(r"engineWindowedReal\s+([0-9.]+) us CPU =\s+([0-9.]+) x FFTW", text)
    row("windowed 1024-point real FFT against FFTW r2c", "<= 1.25x",
        f"{ratio.group(2)}x ({ratio.group(1)} us)" if ratio else "no FFTW in this build")


def save_row(build, args):
    text = run([os.path.join(build, "bench", "bench_ResultStore"), "--benchmark_filter=saveVector|readBack"])
    if text is None:
        return row("saving 10,000 meter runs through the handle", "<= 1x", "bench_ResultStore not built")
    save = next((line for line in text.splitlines() if line.startswith("saveVector")), "")
    read = next((line for line in text.splitlines() if line.startswith("readBack")), "")
    row("saving 10,000 meter runs of 10 rows against a plain SQLite loop", "<= 1x",
        f"{counter(save, 'timeRatio')}x plain inserts (rounds {counter(save, 'timeRatioLow')}-"
        f"{counter(save, 'timeRatioHigh')}), {counter(save, 'guardedRatio')}x with deletes and guards; "
        f"read {counter(read, 'timeRatio')}x")


def repaint_row(build, args):
    for bench in ["bench_PazzikDriveActive", "bench_DromilDiagPages", "bench_DromilMainMenu"]:
        text = run([os.path.join(build, "bench", bench)], timeout=600)
        if text is None:
            row(f"key to repaint ({bench})", "p99 < 16 ms", "not built")
            continue
        for line in text.splitlines():
            figure = re.search(r"^(.*?)\s+n=\s*\d+\s+p50\s+([0-9.]+) ms\s+p99\s+([0-9.]+) ms", line)
            if figure:
                # A page refreshed on its own period (the live log) prints that
                # period as its budget; a key or broadcast has 16 ms.
                budget = re.search(r"\(budget ([0-9.]+) ms", line)
                goal = "p99 < 16 ms" if budget is None or float(budget.group(1)) < 100 else \
                    f"p99 < {float(budget.group(1)):g} ms (its period)"
                row(f"{bench}: {figure.group(1).strip()}", goal,
                    f"p99 {figure.group(3)} ms (p50 {figure.group(2)} ms)")


def test_time_row(build, args):
    row("cold ./test.sh on 2 cores, fresh clone, compiler cache off", "<= 45 min",
        "time it: git clone . /tmp/fresh && cd /tmp/fresh && time CCACHE_DISABLE=1 taskset -c 0,1 ./test.sh")


ROWS = {"programs": programs_row, "engine": engine_row, "fft": fft_row, "save": save_row, "repaint": repaint_row,
        "test-time": test_time_row}


def main():
    parser = argparse.ArgumentParser(description="The processor budget table, measured.")
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--base", help="the parent's build folder, measured in turns with --build")
    parser.add_argument("--rounds", type=int, default=3, help="turns of each build with --base")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--settle", type=float, default=10)
    parser.add_argument("--cpu", type=int, default=os.cpu_count() - 1, help="the processor the FFT row is pinned to")
    parser.add_argument("--only", nargs="+", choices=sorted(ROWS))
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    if not os.path.isdir(build):
        sys.exit(f"no build folder {build}")
    print(f"build: {build}, load {os.getloadavg()[0]:.1f} on {os.cpu_count()} processors")
    if not args.base:
        print("| what | goal | measured |")
        print("|---|---|---|")
        for name in args.only or list(ROWS):
            ROWS[name](build, args)
        return
    base = os.path.abspath(args.base)
    if not os.path.isdir(base):
        sys.exit(f"no build folder {base}")
    print(f"base: {base}; {args.rounds} rounds in turns, each round's figure shown")
    print("| what | goal | base | this build |")
    print("|---|---|---|---|")
    for name in args.only or list(ROWS):
        side_by_side(name, [("base", base), ("this", build)], args)


if __name__ == "__main__":
    main()
