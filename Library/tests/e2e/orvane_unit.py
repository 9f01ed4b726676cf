"""What every end-to-end check of the instrument programs shares: a program,
named by its descriptor, started on its simulated instrument under a scratch
root, on an Xvfb screen of its own size, in a network namespace of its own
(its JSON port is then its own whatever else the machine runs); an
independent client of that port (elevated with PyCryptodome's Keccak-256);
keys and touches given on the screen as a technician gives them (xdotool);
pictures and pixels read from the screen's frame buffer; waits on
conditions polled to a deadline; and the verdict.

A check hands its run to main_in_own_network(), which runs the script again
in a fresh network namespace, or exits 77 (skipped) with the reason when a
tool is truly missing; a script with its own entry calls isolate() first.
The verdict is exit 0, or 1 with the failing step and the program's log
lines (a device error of the simulated unit is a failure like any other),
or with the pages whose pictures differ from their references
(orvane_reference.py)."""
import base64
import collections
import json
import math
import os
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import uuid
import zlib

import orvane_reference

SKIP = 77
PORT = 1235
MARKER = "Rv3kT"
# The Qt key codes of the keys a remote client presses.
KEY = {"F1": 0x01000030, "F2": 0x01000031, "F3": 0x01000032, "F4": 0x01000033, "F5": 0x01000034,
       "Return": 0x01000004, "Escape": 0x01000000, "PageUp": 0x01000016, "Up": 0x01000013,
       "Down": 0x01000015, "Home": 0x01000010, "Tab": 0x01000001, "Space": 0x20}
MOUSE_PRESS, MOUSE_RELEASE, LEFT = 2, 3, 1
DEVICE_ERROR = "Critical internal"

try:
    from Cryptodome.Hash import keccak
except ImportError:
    try:
        from Crypto.Hash import keccak
    except ImportError:
        keccak = None

# What a program of the family supplies to be driven: its command line on the
# simulated instrument (`arguments`, then `seed` to fill a fresh root), its
# screen, its JSON port, the log line once its core runs, the log file's name
# and the band of the screen its page titles are drawn in (left, top, right,
# bottom; clear of the logo).
Descriptor = collections.namedtuple("Descriptor", "name arguments seed screen port started log title_band")

KEVARU = Descriptor("Kevaru", ("--simulate",), ("--seed",), "1024x600", PORT, "Core initialized", "kevaru.log",
                    (110, 5, 900, 45))
# The charger tester: its title between the logo and the version.
DROMIL = Descriptor("Dromil", ("--simulate",), ("--seed",), "1024x600", PORT, "Core initialized", "dromil.log",
                    (110, 5, 720, 45))
# The console's own flag; its HTTP port off 80, which needs root.
YARLO = Descriptor("Yarlo", ("-sim", "--http-port", "8080"), (), "800x480", PORT, "Core initialized", "yarlo.log",
                   (180, 8, 660, 50))
# The meter test board: its title between the version badge and the clock.
PAZZIK = Descriptor("Pazzik", ("--simulate",), ("--seed",), "800x480", PORT, "Core initialized", "pazzik.log",
                    (195, 5, 660, 45))


def references_of(descriptor):
    """The reference pictures of the descriptor's program, one set a run,
    whose failures the verdict reports."""
    return orvane_reference.References.of(descriptor.name)


def skip(why):
    print("skipped:", why, flush=True)
    sys.exit(SKIP)


def required_in_ci():
    """Under CI (CI=true) every tool a check needs is installed: from here
    on a skip of this check is a failure, never a silent pass."""
    global SKIP
    if os.environ.get("CI") == "true":
        SKIP = 1


class Failure(Exception):
    pass


class Skipped(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


def end_session(process, timeout=60):
    """Ends a run.sh started in a session of its own after a check failed
    half-way: Ctrl-C first, so the script ends its program and its screen
    (each in a session of its own, which a SIGKILL of the script would leave
    running), and SIGKILL only if it does not end."""
    if process.poll() is not None:
        return
    os.killpg(process.pid, signal.SIGINT)
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def screen_server(display):
    """The process id of the X server of the display (":N"), from its lock
    file, or None."""
    try:
        with open("/tmp/.X%s-lock" % display[1:]) as lock:
            return int(lock.read().strip())
    except (OSError, ValueError):
        return None


def screen_ended(display, server):
    """Whether the display's server `server` (screen_server's, before the
    stop) has ended. Its number may be taken at once by another check's
    server, so the process is what is judged, not the display's socket."""
    if server is None:
        return not os.path.exists("/tmp/.X11-unix/X" + display[1:])

    def gone():
        try:
            with open("/proc/%d/stat" % server) as stat:
                return stat.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
        except OSError:
            return True
    try:
        wait_for(gone, "", 10, 0.1)
    except Failure:
        return False
    return True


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


def clear_notices(unit, rounds=50):
    """Answers the information and error notices the core raises (a
    calibration reminder, a hot unit) as a remote client answers them, and
    returns the first status that shows none."""
    for _ in range(rounds):
        s = unit.status()
        kind = {"infoMsg": "info", "errorMsg": "error"}.get(s["userInputState"])
        if kind is None:
            return s
        print("notice:", s.get("userInputStateMsg"), flush=True)
        answer_notice(unit, s, kind)
    raise Failure("notices keep coming")


def write_scenario(path, scenario):
    # Written aside and renamed over, as the program watches for.
    with open(path + ".new", "w") as f:
        json.dump(scenario, f)
    os.replace(path + ".new", path)


def page_created(program, page):
    # Matched by the page's object name: a page still stood in for by a
    # placeholder is created under its own name too.
    return ('Created page: ' + page + '(') in program.output() or ('name="%s")' % page) in program.output()


def message_closed(program, text):
    """The last timed message box showing text has closed (by itself or by
    a key)."""
    log = program.output()
    at = log.rfind(text)
    return at >= 0 and '~Iu_Popup() "u_MessageBox"' in log[at:]


def device_error(program):
    """The first device error the program logged, if any."""
    for line in program.output().splitlines():
        if DEVICE_ERROR in line and "deviceError" in line:
            return line.strip()
    return None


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
    if os.environ.get("ORVANE_UNIT_NETNS") == "1":
        return
    if subprocess.run(["unshare", "-n", "true"], stderr=subprocess.DEVNULL).returncode != 0:
        skip("no network namespace (unshare -n needs root)")
    env = dict(os.environ, ORVANE_UNIT_NETNS="1")
    os.execvpe("unshare", ["unshare", "-n", "--", "sh", "-c", 'ip link set lo up && exec "$0" "$@"',
                           sys.executable, os.path.abspath(script or sys.argv[0])] + sys.argv[1:], env)


def try_connect(timeout=30, port=PORT):
    try:
        return socket.create_connection(("127.0.0.1", port), timeout=timeout)
    except OSError:
        return None


class Unit:
    """One connection to the unit's JSON port. A status that shows a device
    error of the simulated unit fails the check: the simulated unit keeps
    its pace on a busy host, so such an error is a fault to see."""

    def __init__(self, sock=None, elevate=True, port=PORT, handshake=True):
        self.sock = sock or wait_for(lambda: try_connect(port=port), "the JSON port", 60)
        self.buffer = b""
        if handshake:
            self.handshake()
        if elevate:
            self.elevate()
            Unit.latest = self

    def send(self, request):
        request = dict(request)
        request.setdefault("uuid", str(uuid.uuid4()))
        self.sock.sendall(json.dumps(request).encode() + b"\0")
        return request["uuid"]

    def next_frame(self):
        while b"\0" not in self.buffer:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise Failure("the unit closed the connection")
            self.buffer += chunk
        frame, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(frame.decode())

    def receive(self, wanted):
        while True:
            reply = self.next_frame()
            if reply.get("uuid") == wanted:
                return reply

    def ask(self, request):
        return self.receive(self.send(request))

    def handshake(self):
        """The digest of the unit's address as this end sees it; the unit
        takes it plain or IPv4-mapped."""
        h = keccak.new(digest_bits=256)
        h.update((self.sock.getpeername()[0] + MARKER).encode())
        reply = self.ask({"command": "handshake", "data": h.hexdigest()})
        if reply.get("errorCode") != 0:
            raise Failure("handshake refused: " + json.dumps(reply))
        return reply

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
        if Unit.latest is self:
            Unit.latest = None
        self.sock.close()

    def status(self):
        s = self.ask({"command": "get", "type": "systemStatus"})["systemStatus"]
        if s.get("userInputState") == "errorMsg" and DEVICE_ERROR in s.get("userInputStateMsg", ""):
            raise Failure("device error of the simulated unit: " + s["userInputStateMsg"])
        return s

    # Called before each key press (a run clears the unit's notices there).
    before_key = None
    # The last elevated connection opened: Screens' way to the program's
    # GUI thread before a picture.
    latest = None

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

    # The program's references each picture is compared with, if any.
    references = None

    def screenshot(self, path, ready=None, shows=None):
        """The screen, once `ready()` (the state the check drove the unit
        to, when given) holds and two captures in a row agree, kept at path
        and compared with its reference (taken again while it differs, up to
        the references' retakes). `shows`, a test of a capture's
        PNG bytes, is for a page that never stands still (a lamp that blinks
        with each pulse): the first capture that shows the moment the
        reference does is kept instead."""
        what = os.path.basename(path)
        if ready is not None:
            wait_for(ready, "the unit's state before " + what, 30)
        if shows is None:
            data = self.settled_capture(path)
        else:
            data = wait_for(lambda: (lambda d: d if shows(d) else None)(self.capture(path)),
                            "a capture of " + what + " at the moment its reference shows", 30, 0)
        save_file(path, data)
        print("picture:", path, flush=True)
        if self.references:
            def again():
                fresh = self.settled_capture(path) if shows is None else self.capture(path)
                save_file(path, fresh)
                return fresh
            self.references.compare_file(path, data, again)


def save_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Renamed into place: checks running beside this one share the folder.
    aside = "%s.%d.new" % (path, os.getpid())
    with open(aside, "wb") as f:
        f.write(data)
    os.replace(aside, path)


class Frame:
    """One picture of the screen: rows of 4 bytes a pixel, blue, green, red
    and a spare one, as Xvfb keeps a 24-bit screen."""

    def __init__(self, width, height, pixels, stride):
        self.width, self.height, self.pixels, self.stride = width, height, pixels, stride

    def pixel(self, x, y):
        at = y * self.stride + 4 * x
        blue, green, red = self.pixels[at:at + 3]
        return red, green, blue

    def count(self, test, box=None):
        """The pixels of the box (left, top, right, bottom) that test(red,
        green, blue) accepts."""
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        found = 0
        for y in range(top, bottom):
            row = self.pixels[y * self.stride + 4 * left:y * self.stride + 4 * right]
            found += sum(1 for i in range(0, len(row), 4) if test(row[i + 2], row[i + 1], row[i]))
        return found

    def png(self):
        raw = bytearray()
        for y in range(self.height):
            row = self.pixels[y * self.stride:y * self.stride + 4 * self.width]
            rgb = bytearray(3 * self.width)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
            raw += b"\0" + rgb

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 6))
                + chunk(b"IEND", b""))


def title_red(red, green, blue):
    # The programs draw their page titles in red on the light title bar.
    return red > 150 and green < 100 and blue < 100


def title_words(frame, band, ink=title_red, word_gap=7):
    """The glyphs of each word of the red title in the band, as the columns
    of title-red ink fall into runs: a gap of twice the usual spacing
    between letters (at least 7 pixels) parts two words, and one of 30
    parts the title from whatever else is red in the band (the edge of the
    version badge, a hot unit's thermometer), of which it has the most ink.
    Another `ink` (a test of red, green, blue) and the least gap between
    two words read other text the same way, a button's smaller caption."""
    left, top, right, bottom = band
    inked = [any(ink(*frame.pixel(x, y)) for y in range(top, bottom)) for x in range(left, right)]
    runs, x = [], 0  # (first column, past the last)
    while x < len(inked):
        if inked[x]:
            first = x
            while x < len(inked) and inked[x]:
                x += 1
            runs.append((first, x))
        x += 1
    clusters = []
    for run in runs:
        if clusters and run[0] - clusters[-1][-1][1] < 30:
            clusters[-1].append(run)
        else:
            clusters.append([run])
    if not clusters:
        return ()
    title = max(clusters, key=lambda cluster: sum(end - first for first, end in cluster))
    gaps = [b[0] - a[1] for a, b in zip(title, title[1:])]
    usual = sorted(gaps)[len(gaps) // 2] if gaps else 0
    words, glyphs = [], 1
    for gap in gaps:
        if gap >= max(word_gap, 2 * usual):
            words.append(glyphs)
            glyphs = 1
        else:
            glyphs += 1
    return tuple(words + [glyphs])


def title_reads(frame, band, title, ink=title_red, word_gap=7):
    """Whether the title drawn in the band has the shape of `title`: as many
    words, each of as many glyphs as its letters, or down to half of them
    where kerned pairs ("AT", "AY") share columns."""
    seen, wanted = title_words(frame, band, ink, word_gap), [len(word) for word in title.split()]
    return len(seen) == len(wanted) and all(math.ceil(n / 2) <= s <= n for s, n in zip(seen, wanted)), seen


class Display:
    """An Xvfb screen of its own, 1024x600 unless `size` says otherwise;
    `options` go to Xvfb as well. Its frame buffer is read from the memory
    image Xvfb keeps of it (-fbdir), which costs no X client; keys and
    touches go through xdotool."""

    # Every screen a check started: the verdict stops what is left.
    started = []

    def __init__(self, work, options=(), size="1024x600"):
        self.folder = tempfile.mkdtemp(prefix="screen-", dir=work)
        display_file = os.path.join(self.folder, "display")
        # -noreset: the server would reset, refusing connections a moment,
        # each time its last client (a program between two starts) goes.
        # Servers started at the same moment by parallel checks can race for a
        # display number; one that gives up is started again. -nocursor: the
        # pointer, drawn into the frame buffer where the last touch left it,
        # is no part of a page's picture.
        log_file = os.path.join(self.folder, "xvfb.log")
        for attempt in range(3):
            with open(display_file, "w") as f, open(log_file, "a") as log:
                self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(f.fileno()), "-screen", "0", size + "x24",
                                              "-nolisten", "tcp", "-noreset", "-nocursor",
                                              "-fbdir", self.folder] + list(options),
                                             pass_fds=(f.fileno(),), stdout=subprocess.DEVNULL, stderr=log)
            if attempt == 0:
                Display.started.append(self)
            shown = wait_for(lambda: open(display_file).read().strip() or (self.xvfb.poll() is not None and "gone"),
                             "the X server", 60)
            if shown != "gone":
                self.name = ":" + shown
                return
        with open(log_file) as log:
            raise Failure("the X server did not start: " + log.read()[-500:])

    def stop(self):
        if self.xvfb.poll() is None:
            self.xvfb.terminate()
            self.xvfb.wait()

    def frame(self):
        """The screen now, from the XWD image of the frame buffer."""
        with open(os.path.join(self.folder, "Xvfb_screen0"), "rb") as f:
            data = f.read()
        fields = struct.unpack_from(">25I", data)
        header_size, width, height, bits, stride, colours = fields[0], fields[4], fields[5], fields[11], \
            fields[12], fields[19]
        if bits != 32:
            raise Failure("an Xvfb screen of %d bits a pixel" % bits)
        start = header_size + 12 * colours
        return Frame(width, height, data[start:start + stride * height], stride)

    # How long the screen must stand still to count as settled: two grabs
    # in a row that agree. A longer wait pictures pages whose references
    # show the moment they were drawn (a board's first reply not yet in)
    # at a later moment; a repaint cut in two by a loaded host is taken
    # again by the references' retakes instead.
    QUIET = 0.05

    def settled(self, still=2.0):
        """The screen once it has stood still for QUIET (the program has
        drawn what it was asked for); a screen of live values that never
        stands still, as it is after `still` seconds."""
        deadline = time.monotonic() + still
        before = self.frame()
        unchanged_since = time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - unchanged_since < self.QUIET:
            time.sleep(0.05)  # the polling pace
            now = self.frame()
            if now.pixels != before.pixels:
                before, unchanged_since = now, time.monotonic()
        return before

    def xdotool(self, *arguments):
        subprocess.run(["xdotool"] + list(arguments), env=dict(os.environ, DISPLAY=self.name), check=True)

    def changed_after(self, action, what, timeout=30):
        """Runs action() and waits until the screen shows something else; a
        key that changes nothing says so after the time-out and goes on."""
        before = self.frame().pixels
        action()
        try:
            wait_for(lambda: self.frame().pixels != before, "", timeout, 0.05)
        except Failure:
            print("note: the screen did not change within %d s of %s" % (timeout, what), flush=True)

    def keys(self, *names, delay=80):
        self.changed_after(lambda: self.xdotool("key", "--delay", str(delay), *names), "keys " + " ".join(names))

    def touch(self, x, y):
        self.changed_after(lambda: self.xdotool("mousemove", str(x), str(y), "click", "1"),
                           "a touch at %d,%d" % (x, y))

    def save(self, path, frame=None):
        save_file(path, (frame or self.settled()).png())
        print("picture:", path, flush=True)


class Program:
    """A built program of the family on its simulated instrument, under its
    own root, on the display given or off screen. Without a descriptor the
    field tester's command line, seeded."""

    # Every program a check started: a failed verdict shows their logs.
    started = []

    def __init__(self, binary, root, log, scenario=None, display=None, env=None, arguments=None,
                 descriptor=KEVARU):
        if arguments is None:
            arguments = descriptor.arguments + descriptor.seed
        environment = dict(os.environ)
        environment.pop("ORVANE_ROOT", None)
        if display:
            environment.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
        else:
            environment.update(QT_QPA_PLATFORM="offscreen")
        environment.update(env or {})
        os.makedirs(root, exist_ok=True)
        self.descriptor = descriptor
        self.root = root
        self.log_path = log
        self.log = open(log, "wb")
        arguments = [binary] + list(arguments) + ["--root", root]
        if scenario:
            arguments += ["--scenario", scenario]
        self.process = subprocess.Popen(arguments, stdout=self.log, stderr=subprocess.STDOUT, env=environment)
        Program.started.append(self)

    @classmethod
    def start(cls, descriptor, binary, work, name=None, scenario=None, display=None, env=None, extra=()):
        """The program on a fresh root `work/name` (`work/root`), its log
        `work/name.log` (the descriptor's), waited for until its core runs."""
        root, log = (name, name + ".log") if name else ("root", descriptor.log)
        program = cls(binary, os.path.join(work, root), os.path.join(work, log), scenario,
                      display.name if isinstance(display, Display) else display, env,
                      descriptor.arguments + descriptor.seed + tuple(extra), descriptor)
        program.wait_started()
        return program

    def output(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def running(self):
        return self.process.poll() is None

    def wait_started(self):
        wait_for(lambda: self.descriptor.started in self.output() or not self.running(), "start-up", 90)
        check(self.running(), "the program runs")

    def no_device_error(self):
        line = device_error(self)
        if line:
            raise Failure("device error of the simulated unit: " + line)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if not self.log.closed:
            self.log.close()

    def report(self):
        """The log's device errors and last lines, for a failed check."""
        lines = self.output().splitlines()
        errors = [line for line in lines if DEVICE_ERROR in line]
        print("--- %s (%s): %d device error line(s)" % (self.descriptor.name, self.log_path, len(errors)))
        print("\n".join(errors[:10] + ["--- last lines"] + lines[-40:]), flush=True)


class Screens:
    """A program of the family on a Display of its own, driven by keys and
    touches as a technician gives them; each picture is checked for what it
    shows (the page's title, a box over the page) before it is kept in
    `out` and compared with the program's reference of the page, and a
    device error of the simulated unit fails the check."""

    WINDOW = "Iu_MainWindow::initialize"

    def __init__(self, descriptor, work, out):
        self.descriptor, self.work, self.out = descriptor, work, out
        self.display = Display(work, size=descriptor.screen)
        self.references = references_of(descriptor)
        self.program = None

    def start(self, binary, name, scenario=None, env=None, extra=()):
        """The program on a fresh root, once its window is up."""
        # The client the check opens next is this program's.
        Unit.latest = None
        self.program = Program(binary, os.path.join(self.work, name), os.path.join(self.work, name + ".log"),
                               scenario, self.display.name, env,
                               self.descriptor.arguments + self.descriptor.seed + tuple(extra), self.descriptor)
        wait_for(lambda: self.WINDOW in self.program.output() or not self.program.running(),
                 "the window of " + self.descriptor.name, 90)
        check(self.program.running(), "%s runs (%s)" % (self.descriptor.name, name))
        return self.program

    def stop(self):
        if self.program:
            self.program.stop()
            self.program = None

    def close(self):
        self.stop()
        self.display.stop()

    def keys(self, *names, delay=80):
        self.display.keys(*names, delay=delay)

    def touch(self, x, y):
        self.display.touch(x, y)

    def title_reads(self, frame, title):
        return title_reads(frame, self.descriptor.title_band, title)

    def wait_title(self, title, timeout=30, leaving=None):
        """The screen once its title has the shape of `title`. `leaving`,
        the frame before a key, whose title already has that shape ("MAIN
        MENU" has the shape of "SEQUENCE SELECTOR"): its title is first
        given time to change, unless the key stays on the page (a tab)."""
        if leaving is not None and self.title_reads(leaving, title)[0]:
            before = self.title_reads(leaving, title)[1]
            try:
                wait_for(lambda: self.title_reads(self.display.frame(), title)[1] != before, "", 10, 0.1)
            except Failure:
                pass  # the same page, or one of a title of the same glyphs
        return wait_for(lambda: (lambda frame: frame if self.title_reads(frame, title)[0] else None)(
            self.display.frame()), "the title " + repr(title), timeout, 0.2)

    @staticmethod
    def covered(frame, over):
        """Samples of the middle of the screen that differ from the frame
        `over`: a box opened over the page changes many."""
        width, height = frame.width, frame.height
        return sum(1 for y in range(height // 3, 2 * height // 3, 4) for x in range(width // 4, 3 * width // 4, 4)
                   if frame.pixel(x, y) != over.pixel(x, y))

    def shows(self, frame, title, over=None):
        return self.title_reads(frame, title)[0] and (over is None or self.covered(frame, over) > 200)

    def caught_up(self):
        """Returns once the program's GUI thread has handled what was sent
        to it before (the core's broadcasts, keys, touches): a capture asked
        for over the check's elevated connection is made on that thread,
        after them. Without a connection, the screen standing still is all
        there is to go by."""
        client = Unit.latest
        if client is None or self.program is None or not self.program.running():
            return
        client.capture("the program's events before a picture")

    def look(self, name, title, over=None, frame=None, ready=None):
        """The screen (or `frame`), checked: its title has the shape of
        `title` and, `over` given (a frame of the page before), a box stands
        over the middle of the page. A loaded machine draws late: the screen
        is given time to show it, `ready()` (the state the check drove the
        program to, when given) to hold, then the screen to stand still. A
        check that needs the program to have handled what it was sent asks
        caught_up() first: its capture takes time a short-lived toast has
        not got."""
        if frame is None:
            try:
                wait_for(lambda: self.shows(self.display.frame(), title, over), name, 30)
            except Failure:
                pass  # judged below, on the screen as it then stands
            if ready is not None:
                wait_for(ready, "the program's state before " + name, 30)
            frame = self.display.settled()
        if self.program:
            self.program.no_device_error()
        shown, seen = self.title_reads(frame, title)
        if not shown:
            # What it showed instead, to look at.
            self.display.save(os.path.join(self.out, name + "-unexpected.png"), frame)
        check(shown, "%s shows the title %r (glyphs per word: %s)" % (name, title, seen))
        if over is not None:
            changed = self.covered(frame, over)
            check(changed > 200, "%s: a box stands over the page (%d of its middle's samples changed)"
                  % (name, changed))
        return frame

    def shot(self, name, title, over=None, frame=None, ready=None):
        """look(), then the picture kept as name.png and compared with its
        reference."""
        return self.keep(name, self.look(name, title, over, frame, ready))

    def region(self, name, frame, box):
        """The box (left, top, right, bottom) of the frame, kept as name.png
        and compared with its reference, a picture of that box alone and
        unmasked: a value the page shows, read against the glyphs it drew
        when the reference was looked at. True when it matches (or was
        renewed)."""
        left, top, right, bottom = box
        pixels = orvane_reference.frame_pixels(frame)[top:bottom, left:right]
        save_file(os.path.join(self.out, name + ".png"), orvane_reference.encode_png(pixels))
        share = self.references.compare(name, pixels, self.out, use_masks=False)
        return share is None or share <= orvane_reference.SHARE_LIMIT

    def keep(self, name, frame):
        """The frame kept as name.png and compared with its reference; a
        frame that differs is taken again once the screen has moved on from
        it (or a second has passed) and stood still."""
        path = os.path.join(self.out, name + ".png")
        self.display.save(path, frame)
        kept = [frame]

        def again():
            try:
                wait_for(lambda: self.display.frame().pixels != kept[0].pixels, "", 1, 0.05)
            except Failure:
                pass  # a screen that stands still is pictured as it stands
            kept[0] = self.display.settled()
            self.display.save(path, kept[0])
            return kept[0]
        self.references.compare(name, frame, self.out, again)
        return kept[0]


def read_png(path, last_row=None):
    """(width, height, rows of (red, green, blue)) of an 8-bit RGB or RGBA
    picture as the unit saves them (a file, or its bytes), rows up to
    last_row only when given; Python's own zlib, no imaging library."""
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


class Picture:
    """A picture saved as PNG (a file or its bytes), pixel by pixel."""

    def __init__(self, path):
        self.width, self.height, self.rows = read_png(path)

    def pixel(self, x, y):
        return self.rows[y][x]


def png_pixel(path, x, y):
    """The (red, green, blue) of one pixel of a picture the unit saved."""
    return read_png(path, y)[2][y][x]


# Lines no page a check visits may make a program log: a plot label that
# its plotter cannot narrow into its space, a style sheet Qt cannot read.
UNWANTED_LOG_LINES = ("Invalid stretch factor value", "QCssParser::", "Could not parse stylesheet")


def unwanted_lines(programs):
    """The lines of the programs' logs that no check may see, at most five."""
    found = []
    for program in programs:
        try:
            output = program.output()
        except OSError:
            continue
        found += [line.strip() for line in output.splitlines() if any(text in line for text in UNWANTED_LOG_LINES)]
    return found[:5]


def verdict(run, *arguments):
    """Runs run(*arguments): 0 when it passed, 1 with the failing step and
    the logs of the programs it started, 77 for a skip."""
    try:
        run(*arguments)
        unwanted = unwanted_lines(Program.started)
        if unwanted:
            raise Failure("a program logged what no page may cause:\n  " + "\n  ".join(unwanted))
        differing = orvane_reference.References.failures_of_run()
        if differing:
            raise Failure("%d picture(s) differ from their references:\n  %s"
                          % (len(differing), "\n  ".join(message for _, message in differing)))
    except Failure as failure:
        errors = [line for line in map(device_error, Program.started) if line]
        named = not errors or "device error" in str(failure)
        note = "" if named else " (after a device error of the simulated unit: %s)" % errors[0]
        print("FAIL: %s%s" % (failure, note), flush=True)
        for program in Program.started:
            program.report()
        # Again after the logs, for a reader who sees only the end of them.
        print("FAIL (as above): %s%s" % (failure, note), flush=True)
        return 1
    except Skipped as skipped:
        print("skipped:", skipped, flush=True)
        return SKIP
    finally:
        for program in Program.started:
            program.stop()
        for display in Display.started:
            display.stop()
    return 0


def main_in_own_network(script, usage, run, tools=(), missing=(), parts=()):
    """Runs run(binary, out folder, scratch folder[, part]) for an end-to-end
    script with the arguments <program> <out folder> [part], the part one of
    `parts` where the script has them: in a network namespace of its
    own, with Xvfb, skipped with a reason when a tool or module is missing
    (missing: (absent, reason) pairs)."""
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
        return verdict(run, binary, out, work, *sys.argv[3:])


class Terminal:
    """What run.sh prints, line by line, as a terminal would show it."""

    def __init__(self, process):
        self.process = process
        self.lines = []
        self.pending = b""

    def read(self, timeout):
        """Takes in what arrives within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                return
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                return
            self.pending += chunk
            *complete, self.pending = self.pending.split(b"\n")
            self.lines += [line.decode(errors="replace") for line in complete]

    def until(self, text, timeout):
        deadline = time.monotonic() + timeout
        while not any(text in line for line in self.lines):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise Failure("run.sh never printed %r; it printed:\n%s" % (text, "\n".join(self.lines[-40:])))
            self.read(0.2)

    def value(self, label):
        for line in self.lines:
            if line.startswith(label):
                return line[len(label):].strip()
        raise Failure("no line %r among:\n%s" % (label, "\n".join(self.lines[-40:])))

    def picture_command(self, build, display, program):
        """The command that takes a picture of the screen, "screen.png": the
        terminal's own hint when it gives one (no x11vnc), which names the
        general grab tool or the program's own, never another program's."""
        if shutil.which("x11vnc"):
            return "DISPLAY=%s %s screen.png" % (display, os.path.join(build, "Library", "orvane_screen_grab"))
        hint = self.value("To see it:")
        others = [name for name in ("Kevaru", "Dromil", "Pazzik", "Yarlo") if name != program]
        check(not any(name.lower() in hint.lower() for name in others),
              "the picture's hint names no other program's tool: " + hint)
        return hint

    @staticmethod
    def picture_env(env, work):
        """The environment the picture command runs in: X, not the offscreen
        platform, and a runtime folder in the test's own folder."""
        runtime = os.path.join(work, "picture-runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        return dict(env, QT_QPA_PLATFORM="", XDG_RUNTIME_DIR=runtime)
