#!/usr/bin/env python3
"""CPU of each thread of the running simulated console, as a share of one core.

Starts "Yarlo -sim" on a fresh scratch root (on an 800x480 Xvfb server unless
--offscreen), lets it settle on the measure page, then reads
/proc/<pid>/task/*/stat at the start and the end of the measured stretch.
Figures move with the machine's load: compare two builds side by side, in
turns, in one sitting.

    yarlo_thread_cpu.py <Yarlo> [--seconds 60] [--settle 10] [--offscreen]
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


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def thread_ticks(pid):
    """{tid: (name, utime + stime in clock ticks)} of every thread of pid."""
    ticks = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        ticks[tid] = (name, int(fields[11]) + int(fields[12]))
    return ticks


def start_xvfb():
    if shutil.which("Xvfb") is None:
        sys.exit("Xvfb is not installed (or give --offscreen)")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x480x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        return xvfb, ":" + f.readline().strip()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("yarlo")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--settle", type=float, default=10)
    parser.add_argument("--offscreen", action="store_true")
    args = parser.parse_args()

    work = tempfile.mkdtemp()
    env = dict(os.environ)
    xvfb = None
    if args.offscreen:
        env["QT_QPA_PLATFORM"] = "offscreen"
    else:
        xvfb, env["DISPLAY"] = start_xvfb()
        env.pop("QT_QPA_PLATFORM", None)
    root = os.path.join(work, "root")
    os.mkdir(root)
    log = open(os.path.join(work, "yarlo.log"), "w")
    yarlo = subprocess.Popen([args.yarlo, "-sim", "--root", root, "--json-port", str(free_port()),
                              "--http-port", str(free_port())], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        time.sleep(args.settle)
        if yarlo.poll() is not None:
            log.flush()
            with open(os.path.join(work, "yarlo.log")) as f:
                sys.exit("the console ended early:\n" + f.read()[-3000:])
        hz = os.sysconf("SC_CLK_TCK")
        before = thread_ticks(yarlo.pid)
        t0 = time.monotonic()
        time.sleep(args.seconds)
        after = thread_ticks(yarlo.pid)
        elapsed = time.monotonic() - t0
        rows = []
        for tid, (name, ticks) in after.items():
            used = ticks - before.get(tid, (name, 0))[1]
            if tid == str(yarlo.pid):
                name += " (GUI)"
            rows.append((100.0 * used / hz / elapsed, name, tid))
        rows.sort(reverse=True)
        print(f"{elapsed:.1f} s on the measure page, {'offscreen' if args.offscreen else 'Xvfb 800x480'}")
        for share, name, tid in rows:
            if share > 0:
                print(f"  {name:<22} {share:6.2f} % of one core")
        print(f"  {'process':<22} {sum(r[0] for r in rows):6.2f} %")
    finally:
        yarlo.send_signal(signal.SIGTERM)
        try:
            yarlo.wait(15)
        except subprocess.TimeoutExpired:
            yarlo.kill()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        log.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
