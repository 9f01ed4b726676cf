"""What the end-to-end checks of the field tester share: the built program
started on the simulated instrument under a scratch root, an independent
client of its JSON port (elevated with PyCryptodome's Keccak-256), and the
network namespace of its own that keeps port 1235 the unit's.

A check script hands its run to main_in_own_network(), which runs the
script again in a fresh network namespace, or exits 77 (skipped) with the
reason when a tool is missing; a script with its own entry calls isolate()
first."""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import uuid
import zlib

SKIP = 77
PORT = 1235
MARKER = "Rv3kT"
KEY = {"F1": 0x01000030, "F2": 0x01000031, "F3": 0x01000032, "F4": 0x01000033, "F5": 0x01000034,
       "Return": 0x01000004, "Escape": 0x01000000, "PageUp": 0x01000016, "Up": 0x01000013,
       "Down": 0x01000015, "Home": 0x01000010, "Tab": 0x01000001, "Space": 0x20}
MOUSE_PRESS, MOUSE_RELEASE, LEFT = 2, 3, 1

try:
    from Cryptodome.Hash import keccak
except ImportError:
    try:
        from Crypto.Hash import keccak
    except ImportError:
        keccak = None



def skip(why):
    print("skipped:", why, flush=True)
    sys.exit(SKIP)


class Failure(Exception):
    pass


class Skipped(Exception):
    pass


class DeviceInterrupt(Exception):
    """A device error of the simulated unit (a busy machine starves its
    real-time companion core): it ends a running test, which proves nothing
    about the screen, so the step is run again."""


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


def wait_for(predicate, what, timeout=30.0, step=0.1):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise Failure("timed out waiting for " + what)


def answer_notice(unit, shown, kind):
    """Answers the information or error notice of the status `shown` and
    waits until the status no longer shows it and its box has left the
    screen (a key sent earlier would go to the closing box); the same
    notice raised again at once is left to the caller's next look."""
    unit.ask({"command": "waitState", "type": kind})
    notice = (shown["userInputState"], shown.get("userInputStateMsg"))
    deadline = time.monotonic() + 2
    while time.monotonic() < deadline:
        s = unit.status()
        if (s["userInputState"], s.get("userInputStateMsg")) != notice:
            break
    unit.settle()


def write_scenario(path, scenario):
    # Written aside and renamed over, as the program watches for.
    with open(path + ".new", "w") as f:
        json.dump(scenario, f)
    os.replace(path + ".new", path)


def page_created(program, page):
    # Matched by the page's object name: a page still stood in for by a
    # placeholder is created under its own name too.
    return ('Created page: ' + page + '(') in program.output() or ('name="%s")' % page) in program.output()


def again_after_device_error(run, what, tries=3):
    """Runs run(), a whole run of a program, again from the start when it
    failed after a device error of the simulated unit (a busy machine
    starves its real-time companion core), which proves nothing about what
    was checked."""
    for attempt in range(tries):
        try:
            return run()
        except DeviceInterrupt as interrupt:
            print("%s ended by a device error (%s); again" % (what, interrupt), flush=True)
    # Not a skip: a unit that never finishes a run is a fault to see.
    raise Failure("device errors of the simulated unit ended every run of " + what)


def device_error(program):
    """The device error the program logged, if any."""
    for line in program.output().splitlines():
        if "Critical internal" in line and "deviceError" in line:
            return line.strip()
    return None


def message_closed(program, text):
    """The last timed message box showing text has closed (by itself or by
    a key)."""
    log = program.output()
    at = log.rfind(text)
    return at >= 0 and '~Iu_Popup() "u_MessageBox"' in log[at:]


def isolate(tools=(), modules=(), script=None):
    """Skips without the tools or Python modules named (and without
    PyCryptodome, unshare or ip); otherwise runs this script again in a
    network namespace of its own with loopback up, unless already there."""
    if keccak is None:
        skip("PyCryptodome is not installed (python3-pycryptodome)")
    for module in modules:
        try:
            __import__(module)
        except ImportError:
            skip("the Python module " + module + " is not installed")
    for tool in ("unshare", "ip") + tuple(tools):
        if not shutil.which(tool):
            skip(tool + " is not installed")
    if os.environ.get("KEVARU_UNIT_NETNS") == "1":
        return
    if subprocess.run(["unshare", "-n", "true"], stderr=subprocess.DEVNULL).returncode != 0:
        skip("no network namespace (unshare -n needs root)")
    env = dict(os.environ, KEVARU_UNIT_NETNS="1")
    os.execvpe("unshare", ["unshare", "-n", "--", "sh", "-c", 'ip link set lo up && exec "$0" "$@"',
                           sys.executable, os.path.abspath(script or sys.argv[0])] + sys.argv[1:], env)


def try_connect(timeout=30):
    try:
        return socket.create_connection(("127.0.0.1", PORT), timeout=timeout)
    except OSError:
        return None


class Unit:
    """One connection to the unit's JSON port."""

    def __init__(self, sock=None, elevate=True):
        self.sock = sock or wait_for(try_connect, "the JSON port", 60)
        self.buffer = b""
        if elevate:
            self.elevate()

    def send(self, request):
        request = dict(request)
        request.setdefault("uuid", str(uuid.uuid4()))
        self.sock.sendall(json.dumps(request).encode() + b"\0")
        return request["uuid"]

    def receive(self, wanted):
        while True:
            while b"\0" not in self.buffer:
                chunk = self.sock.recv(1 << 20)
                if not chunk:
                    raise Failure("the unit closed the connection")
                self.buffer += chunk
            frame, self.buffer = self.buffer.split(b"\0", 1)
            reply = json.loads(frame.decode())
            if reply.get("uuid") == wanted:
                return reply

    def ask(self, request):
        return self.receive(self.send(request))

    def elevate(self):
        """The digest names both ends as the unit's socket sees them: plain,
        or IPv4 mapped into IPv6 on a dual-stack socket."""
        last = None
        for mapped in ("::ffff:", ""):
            start = self.ask({"command": "elevateAccess", "type": "start"})
            challenge = start.get("data", "")
            mine = mapped + self.sock.getsockname()[0]
            unit = mapped + self.sock.getpeername()[0]
            h = keccak.new(digest_bits=256)
            h.update((start["uuid"] + MARKER + mine + MARKER + challenge + MARKER + challenge + MARKER
                      + unit + MARKER).encode())
            last = self.ask({"command": "elevateAccess", "type": "response", "data": h.hexdigest()})
            if last.get("errorCode") == 0:
                return last
        raise Failure("elevated access refused: " + json.dumps(last))

    def close(self):
        self.sock.close()

    # Set, a device error of the simulated unit in a status read raises
    # DeviceInterrupt.
    watch_devices = False

    def status(self):
        s = self.ask({"command": "get", "type": "systemStatus"})["systemStatus"]
        if self.watch_devices and s.get("userInputState") == "errorMsg" \
                and "Critical internal" in s.get("userInputStateMsg", ""):
            raise DeviceInterrupt(s["userInputStateMsg"])
        return s

    # Called before each key press (a run clears the unit's notices there).
    before_key = None

    def key(self, name, times=1, text=""):
        code = KEY[name] if isinstance(name, str) else name
        for _ in range(times):
            if self.before_key:
                self.before_key()
            reply = self.ask({"command": "elevatedCommand", "type": "remoteKeyPress", "key": code,
                              "modifiers": 0, "text": text})
            if reply.get("errorCode") != 0:
                raise Failure("remote key refused: " + json.dumps(reply))

    def type_text(self, text):
        for ch in text:
            self.key(ord(ch.upper()), text=ch)

    def click(self, x, y):
        for event in (MOUSE_PRESS, MOUSE_RELEASE):
            self.ask({"command": "elevatedCommand", "type": "remoteMouseReq", "locX": x, "locY": y,
                      "button": LEFT, "event": event})

    # The unit answers a capture asked for within 500 ms of its last one
    # with that one; a fresh capture is asked for past it.
    CAPTURE_KEPT = 0.55
    last_capture = None

    def capture(self, what):
        if self.last_capture is not None:
            # Not a guess: the unit's own rule for the age of a capture.
            time.sleep(max(0.0, self.last_capture + self.CAPTURE_KEPT - time.monotonic()))
        reply = self.ask({"command": "elevatedCommand", "type": "takeScreenShot"})
        self.last_capture = time.monotonic()
        data = base64.b64decode(reply.get("pixmap", ""))
        if len(data) > 4 and not data.startswith(b"\x89PNG"):
            # Compressed as Qt does: the length in 4 bytes, then zlib.
            data = zlib.decompress(data[4:])
        if not data.startswith(b"\x89PNG"):
            raise Failure("no picture for " + what)
        return data

    def settled_capture(self, what, tries=8):
        """A capture that a fresh one repeats: the screen has drawn what the
        last key or touch asked for. A screen of live values may never stand
        still: its last capture then."""
        data = self.capture(what)
        for _ in range(tries - 1):
            again = self.capture(what)
            if again == data:
                break
            data = again
        return data

    def settle(self):
        """Returns once the screen has taken the keys and touches sent before
        (the capture is made on the same thread, after them) and drawn what
        they asked for."""
        self.settled_capture("the screen")

    def screenshot(self, path):
        data = self.settled_capture(path)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Renamed into place: checks running beside this one share the folder.
        aside = "%s.%d.new" % (path, os.getpid())
        with open(aside, "wb") as f:
            f.write(data)
        os.replace(aside, path)
        print("picture:", path, flush=True)


class Display:
    """An Xvfb screen of its own, 1024x600 unless `size` says otherwise;
    `options` go to Xvfb as well."""

    def __init__(self, work, options=(), size="1024x600"):
        display_file = os.path.join(work, "display")
        with open(display_file, "w") as f:
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(f.fileno()), "-screen", "0", size + "x24",
                                          "-nolisten", "tcp"] + list(options), pass_fds=(f.fileno(),),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.name = ":" + wait_for(lambda: open(display_file).read().strip(), "the X server", 20)

    def stop(self):
        self.xvfb.terminate()
        self.xvfb.wait()


class Program:
    """The built field tester on the simulated instrument, seeded, under its
    own root; on the display given, or off screen. Another program of the
    family runs with its own `arguments` in place of the field tester's."""

    def __init__(self, binary, root, log, scenario=None, display=None, env=None,
                 arguments=("--simulate", "--seed")):
        environment = dict(os.environ)
        environment.pop("ORVANE_ROOT", None)
        if display:
            environment.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        else:
            environment.update(QT_QPA_PLATFORM="offscreen")
        environment.update(env or {})
        self.root = root
        self.log_path = log
        self.log = open(log, "wb")
        arguments = [binary] + list(arguments) + ["--root", root]
        if scenario:
            arguments += ["--scenario", scenario]
        self.process = subprocess.Popen(arguments, stdout=self.log, stderr=subprocess.STDOUT, env=environment)

    def output(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def running(self):
        return self.process.poll() is None

    def wait_started(self):
        wait_for(lambda: "Core initialized" in self.output() or not self.running(), "start-up", 90)
        check(self.running(), "the program runs")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def read_png(path, last_row=None):
    """(width, height, rows of (red, green, blue)) of an 8-bit RGB or RGBA
    picture as the unit saves them (a file, or its bytes), rows up to
    last_row only when given; Python's own zlib, no imaging library."""
    import struct
    if isinstance(path, bytes):
        data = path
    else:
        with open(path, "rb") as f:
            data = f.read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise Failure("unexpected picture format of " + path)
    bpp = 3 if colour == 2 else 4
    raw, stride, previous = zlib.decompress(idat), width * bpp, bytearray(width * bpp)
    rows = []
    for row in range(height if last_row is None else last_row + 1):
        start = row * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up, corner = previous[i], previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def png_pixel(path, x, y):
    """The (red, green, blue) of one pixel of a picture the unit saved."""
    return read_png(path, y)[2][y][x]


def main_in_own_network(script, usage, run, tools=(), missing=(), parts=()):
    """Runs run(binary, out folder, scratch folder[, part]) for an end-to-end
    script with the arguments <Kevaru> <out folder> [part], the part one of
    `parts` where the script has them: in a network namespace of its
    own (port 1235 belongs to the program), on an Xvfb screen, skipped with
    a reason when a tool or module is missing (missing: (absent, reason)
    pairs)."""
    if not (len(sys.argv) == 3 or (len(sys.argv) == 4 and sys.argv[3] in parts)):
        print(usage)
        return 2
    for absent, why in missing:
        if absent:
            skip(why)
    isolate(tools=("Xvfb",) + tuple(tools), script=script)
    binary, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        try:
            run(binary, out, work, *sys.argv[3:])
        except Failure as failure:
            print("FAIL:", failure, flush=True)
            return 1
        except Skipped as skipped:
            print("skipped:", skipped, flush=True)
            return SKIP
    return 0
