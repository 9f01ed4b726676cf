#!/usr/bin/env python3
"""Remote pollers of a program's JSON port, as a technician's screens and a
control room poll a unit: each poller asks its queries one after another,
rounds starting on a fixed schedule (15 a second by default) over a window
of the given seconds; a round that overruns delays the next one, and a reply
that the window does not hold is not served. The replies are matched
by their uuid and checked for errorCode 0; nothing else is parsed, so that
the client is never what limits the figures.

Printed per query and for all: the share of the asked replies that was
served, p50, p99 and the worst latency (request sent to its zero byte read).

    json_pollers.py --port 1235 [--pollers 20] [--rate 15] [--seconds 10]
                    [--query get:systemStatus --query get:metrology ...]

With --program NAME the script starts the built program (BUILD/NAME/NAME)
on its simulated instrument under a temporary root and a free port first,
and measures it quiet and then beside `stress-ng --cpu N` (N = --stress,
default the number of processors), which runs in a session of its own like
any other work on the host. Without --query it asks what the program's
remote screens poll: its status and its metrology (the console's is the
engine's elevated "getFdResults"). "elevated:TYPE" queries ask for elevated
access first, with the handshake marker of a unit as built (PyCryptodome's
Keccak: python3-pycryptodome).

An independent client of the protocol: it shares no code with the programs
or the benchmarks' C++ pollers (bench/JsonPollers.h)."""
import argparse
import os
import selectors
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "Library", "tests", "e2e"))
import orvane_unit  # noqa: E402  (the program descriptors, elevation and start-up)

DESCRIPTORS = {d.name: d for d in (orvane_unit.KEVARU, orvane_unit.DROMIL, orvane_unit.PAZZIK, orvane_unit.YARLO)}
# What each program's remote screens poll: its status and its latest metrology.
DEFAULT_QUERIES = {
    "Kevaru": ["get:systemStatus", "get:metrology"],
    "Dromil": ["get:systemStatus", "get:metrology"],
    "Pazzik": ["get:systemStatus", "get:metrologyFd"],
    "Yarlo": ["get:systemStatus", "elevated:getFdResults"],
}


class Poller:
    def __init__(self, port, queries, first_round, elevate):
        sock = socket.create_connection(("127.0.0.1", port), timeout=30)
        if elevate:
            orvane_unit.Unit(sock=sock, elevate=True)
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        sock.setblocking(False)
        self.sock = sock
        self.queries = queries
        self.buffer = bytearray()
        self.round = 0
        self.first_round = first_round
        self.next_round = first_round
        self.step = -1  # the query awaiting its reply; -1 between rounds
        self.uuid = b""
        self.sent_at = 0.0

    def ask(self, now):
        command, kind = self.queries[self.step].split(":", 1)
        text = str(uuid.uuid4())
        self.uuid = text.encode()
        self.sent_at = now
        request = '{"uuid":"%s","command":"%s","type":"%s"}' % (text, command, kind)
        self.sock.sendall(request.encode() + b"\0")

    def reply_checked(self, frame):
        # Keys are written in their sorted order: the code comes before the
        # value, the uuid after it.
        return frame.startswith(b'{"errorCode":0,') and frame.endswith(b'"uuid":"' + self.uuid + b'"}')


def poll(port, queries, pollers, rate, seconds):
    """Latencies in seconds per query, and the count of bad replies."""
    period = 1.0 / rate
    rounds = int(round(rate * seconds))
    elevate = any(q.startswith("elevated:") for q in queries)
    start = time.monotonic() + 0.5
    # Spread over one period, as independent screens are.
    clients = [Poller(port, queries, start + i * period / pollers, elevate) for i in range(pollers)]
    # Each poller's window ends as its last round is due to end: a reply
    # that comes later is not served, and no round is asked after it.
    for client in clients:
        client.window_end = client.first_round + rounds * period
    end = max(c.window_end for c in clients)
    selector = selectors.DefaultSelector()
    for client in clients:
        selector.register(client.sock, selectors.EVENT_READ, client)
    latencies = {q: [] for q in queries}
    bad = 0
    while True:
        now = time.monotonic()
        if now >= end:
            break
        for client in clients:
            if client.step < 0 and client.round < rounds and client.next_round <= now < client.window_end:
                client.step = 0
                client.ask(now)
        waiting = [c.next_round for c in clients if c.step < 0 and c.round < rounds]
        timeout = max(0.0, min(waiting + [end]) - time.monotonic())
        for key, _ in selector.select(timeout):
            client = key.data
            try:
                chunk = client.sock.recv(1 << 20)
            except BlockingIOError:
                continue
            if not chunk:
                raise SystemExit("the unit closed a connection")
            # Only one reply is awaited: its zero byte ends the buffer's text.
            zero = chunk.find(b"\0")
            if zero >= 0:
                zero += len(client.buffer)
            client.buffer += chunk
            if zero < 0:
                continue
            now = time.monotonic()
            frame = client.buffer[:zero]
            del client.buffer[:zero + 1]
            if not client.reply_checked(frame):
                bad += 1
            elif now < client.window_end:
                latencies[client.queries[client.step]].append(now - client.sent_at)
            client.step += 1
            if client.step < len(queries):
                client.ask(now)
                continue
            client.step = -1
            client.round += 1
            client.next_round = max(now, client.first_round + client.round * period)
    for client in clients:
        client.sock.close()
    return latencies, bad


def report(label, latencies, bad, pollers, rate, seconds):
    def line(name, values, asked):
        values = sorted(values)
        if not values:
            return "  %-24s no replies" % name
        at = lambda q: 1000 * values[int(q * (len(values) - 1))]
        return "  %-24s served %5.1f %% of %5d asked  p50 %6.1f ms  p99 %6.1f ms  worst %6.1f ms" % (
            name, 100.0 * len(values) / asked, asked, at(0.5), at(0.99), 1000 * values[-1])

    asked = int(round(pollers * rate * seconds))
    print(label, flush=True)
    for query, values in latencies.items():
        print(line(query, values, asked))
    everything = [v for values in latencies.values() for v in values]
    print(line("all", everything, asked * len(latencies)))
    if bad:
        print("  %d replies were errors or did not match their request" % bad)
    sys.stdout.flush()


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def measure(port, args, stress):
    cases = [("quiet", 0)] + ([("beside stress-ng --cpu %d" % stress, stress)] if stress else [])
    for label, workers in cases:
        load = None
        if workers:
            load = subprocess.Popen(["stress-ng", "--cpu", str(workers), "--quiet"], start_new_session=True)
            time.sleep(1)
        try:
            latencies, bad = poll(port, args.query, args.pollers, args.rate, args.seconds)
        finally:
            if load:
                load.terminate()
                load.wait()
        report("%s (load average %.1f)" % (label, os.getloadavg()[0]), latencies, bad, args.pollers, args.rate,
               args.seconds)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=orvane_unit.PORT)
    parser.add_argument("--pollers", type=int, default=20)
    parser.add_argument("--rate", type=float, default=15.0)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--query", action="append", help="COMMAND:TYPE, e.g. get:systemStatus (repeatable)")
    parser.add_argument("--program", choices=sorted(DESCRIPTORS))
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--stress", type=int, default=os.cpu_count(), help="stress-ng CPU workers, 0 for none")
    args = parser.parse_args()
    if not args.query:
        args.query = DEFAULT_QUERIES.get(args.program, DEFAULT_QUERIES["Kevaru"])
    if not args.program:
        latencies, bad = poll(args.port, args.query, args.pollers, args.rate, args.seconds)
        report("port %d" % args.port, latencies, bad, args.pollers, args.rate, args.seconds)
        return
    if args.stress and not shutil.which("stress-ng"):
        raise SystemExit("stress-ng is not installed (apt-get install stress-ng), or give --stress 0")
    descriptor = DESCRIPTORS[args.program]
    binary = os.path.join(args.build, args.program, args.program)
    port = free_port()
    # The console's HTTP port too is one no other socket uses.
    arguments = tuple(str(free_port()) if a == "8080" else a for a in descriptor.arguments)
    with tempfile.TemporaryDirectory() as work:
        program = orvane_unit.Program(binary, os.path.join(work, "root"), os.path.join(work, descriptor.log),
                                      arguments=arguments + descriptor.seed + ("--json-port", str(port)),
                                      descriptor=descriptor)
        try:
            program.wait_started()
            measure(port, args, args.stress)
        finally:
            program.stop()


if __name__ == "__main__":
    main()
