"""Resets the metrology calibration date of a running field tester the way a
service technician does it, but remotely: an elevated connection to its JSON
port sends the key presses and touches. Checks what the unit stored with
Python's own json module, and takes pictures of the page.

    kevaru_remote_reset.py <log> <root> <grab> <out folder> <picture prefix> <marker> <host net namespace>

Run inside the program's network namespace; pictures are taken from the
host's, where the display is. Exits 1 with a message on the
first failed check."""
import datetime
import json
import os
import re
import socket
import subprocess
import sys
import time
import uuid

try:
    from Crypto.Hash import keccak
except ImportError:
    from Cryptodome.Hash import keccak

log_path, root, grab, out, prefix, marker, host_net = sys.argv[1:8]
F1, F5, RETURN = 0x01000030, 0x01000034, 0x01000004
PRESS, RELEASE, LEFT = 2, 3, 1
SAVE, YES = (758, 435), (277, 392)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def log_text():
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return f.read()


class Session:
    def __init__(self):
        self.sock = socket.create_connection(("127.0.0.1", 1235), timeout=10)
        self.buf = b""

    def send(self, obj):
        obj.setdefault("uuid", str(uuid.uuid4()))
        self.sock.sendall(json.dumps(obj).encode() + b"\0")
        while True:
            while b"\0" not in self.buf:
                chunk = self.sock.recv(65536)
                if not chunk:
                    fail("the unit closed the connection")
                self.buf += chunk
            msg, _, self.buf = self.buf.partition(b"\0")
            reply = json.loads(msg)
            if reply.get("uuid") == obj["uuid"]:
                return reply

    def elevate(self):
        # The unit names the addresses as its socket sees them: plain or as
        # IPv4 mapped into IPv6.
        for mapped in ("", "::ffff:"):
            start = str(uuid.uuid4())
            challenge = self.send({"uuid": start, "command": "elevateAccess", "type": "start"}).get("data", "")
            client = mapped + self.sock.getsockname()[0]
            unit = mapped + self.sock.getpeername()[0]
            m = marker
            h = keccak.new(digest_bits=256)
            h.update((start + m + client + m + challenge + m + challenge + m + unit + m).encode())
            reply = self.send({"command": "elevateAccess", "type": "response", "data": h.hexdigest()})
            if reply.get("errorCode") == 0:
                return
            time.sleep(1.5)
        fail("no elevated access")

    def key(self, key, text=""):
        clear_errors(self)
        self.send({"command": "elevated", "type": "remoteKeyPress", "key": key, "text": text})
        time.sleep(0.15)

    def touch(self, point):
        for event in (PRESS, RELEASE):
            self.send({"command": "elevated", "type": "remoteMouseReq", "locX": point[0], "locY": point[1],
                       "button": LEFT, "event": event})
        time.sleep(0.3)


dismissed = 0


# A unit on a loaded machine may raise a critical internal error box now and
# then (its simulated companion core falls behind); such a box takes the keys,
# so it is closed first.
def clear_errors(session):
    global dismissed
    while log_text().count("\"<p>Critical internal") > dismissed:
        dismissed += 1
        session.send({"command": "elevated", "type": "remoteKeyPress", "key": RETURN, "text": "\r"})
        time.sleep(0.4)


def wait_for(predicate, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.2)
    return False


def picture(session, name):
    """The screen without a critical error box in front; taken once more when
    one came up meanwhile."""
    for _ in range(4):
        clear_errors(session)
        time.sleep(0.5)
        raised = log_text().count("\"<p>Critical internal")
        subprocess.run(["nsenter", "--net=" + host_net, grab, os.path.join(out, prefix + name + ".png")], check=False)
        time.sleep(0.2)
        if log_text().count("\"<p>Critical internal") == raised:
            return


def popup_open():
    text = log_text()
    return text.count("u_ResetCalibrationDate::u_ResetCalibrationDate") > text.count(
        "~Iu_Popup() \"u_ResetCalibrationDate\"")


def reset(session, date, expect):
    """Opens the popup, types the date, SAVE, YES; returns once the unit's
    answer box has been logged."""
    for _ in range(4):
        opened = log_text().count("u_ResetCalibrationDate::u_ResetCalibrationDate")
        answers = len(re.findall(r"Reset Calibration Date!|Calibration Date Reset Unsuccessful!", log_text()))
        if not popup_open():
            session.key(F1)
        if not wait_for(lambda: log_text().count("u_ResetCalibrationDate::u_ResetCalibrationDate") > opened, 3):
            continue
        for ch in date.strftime("%m%d%Y"):
            session.key(ord(ch), ch)
        clear_errors(session)
        session.touch(SAVE)
        clear_errors(session)
        session.touch(YES)
        if wait_for(lambda: len(re.findall(r"Reset Calibration Date!|Calibration Date Reset Unsuccessful!",
                                           log_text())) > answers, 6):
            return
        # A box took a touch: close what is open and start again; PageUp
        # rejects the popup only while it is open (on the page it goes back).
        clear_errors(session)
        if popup_open():
            session.key(0x01000016)
            wait_for(lambda: not popup_open(), 3)
    fail("the reset of " + str(date) + " gave no answer (" + expect + ")")


session = Session()
session.elevate()
prefs = session.send({"command": "get", "type": "userPreferences"}).get("userPreferences")
if not isinstance(prefs, dict):
    fail("no preferences")
prefs["userName"] = "TECH 1"
if session.send({"command": "set", "type": "userPreferences", "userPreferences": prefs}).get("errorCode") != 0:
    fail("preferences refused")

# Main menu, SYSTEM, CALIBRATION: F5 until the calibration page is made, as a
# box may have taken a press.
for _ in range(10):
    session.key(F5)
    if wait_for(lambda: "Created page: u_Calibration" in log_text(), 1.5):
        break
else:
    fail("the calibration page did not open")

def stored_calibration():
    """The technician and the calibration instant, in local time, as the
    unit's file holds them (its date-times are UTC on the wire)."""
    with open(os.path.join(root, "home/root/Kevaru/MET_Calibration.json"), encoding="utf-8") as f:
        stored = json.load(f)
    stamp = stored.get("calDate", "")
    try:
        instant = datetime.datetime.strptime(stamp, "%Y-%m-%d %H:%M:%S.%f").replace(tzinfo=datetime.timezone.utc)
    except ValueError:
        fail("calibration date " + repr(stamp))
    return stored.get("technician"), stamp, instant.astimezone().replace(tzinfo=None)


# A key taken by an error box leaves another date in the form: the unit stores
# what was confirmed, and the reset is done once more.
wanted = datetime.datetime(2025, 3, 15)
for attempt in range(3):
    reset(session, wanted.date(), "success")
    if "Success Reset Calibration Date!" not in log_text():
        fail("the reset was not confirmed")
    if not wait_for(lambda: stored_calibration()[2] == wanted, 5):
        continue
    break
technician, stamp, local = stored_calibration()
if local != wanted:
    fail("calibration date " + repr(stamp) + " is not local midnight of 2025-03-15")
if technician != "TECH 1":
    fail("technician " + repr(technician))
time.sleep(5.5)  # the success box closes by itself
picture(session, "calibration-after-reset")

refusal = "Calibration Date Reset Unsuccessful! Please fix: Calibration date can't be set to a future date"
future = datetime.date.today() + datetime.timedelta(days=30)
for attempt in range(3):
    reset(session, future, "refusal")
    if refusal in log_text():
        break
    time.sleep(5.5)  # a lost key made a date of the past: its success box closes by itself
else:
    fail("a future date was not refused")
picture(session, "popup-reset-refused")
print("reset checked:", stamp)
