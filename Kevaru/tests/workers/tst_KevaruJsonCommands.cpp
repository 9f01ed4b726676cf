/*
 * Checks the program's JSON commands from outside: the built program runs on its own, a Python
 * script talks to it over TCP, and the C++ side sees just the script's findings. The script asks
 * in a fixed order, as later steps rest on earlier ones: handshake, refusal before elevation,
 * elevation, then the elevated commands. It prints one JSON object at its end, which runSession
 * parses and the test slot compares key by key. No check runs while the session is under way, so a
 * wrong reply shows up after the whole script has finished.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "helpers/KevaruProgramProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {
// A session of an independent client: Python's socket, PyCryptodome's
// Keccak-256 for the handshake and the elevation, struct and crcmod for the
// probe memory's image. It prints one JSON object of findings.
const char* session = R"PY(
import json, os, socket, struct, sys, time
from Cryptodome.Hash import keccak
import crcmod.predefined

root = sys.argv[1]
MARK = "Rv3kT"
out = {}

def digest(text):
    h = keccak.new(digest_bits=256)
    h.update(text.encode())
    return h.hexdigest()

class Client:
    count = 0
    def __init__(self):
        # The program listens once its workers have started.
        for attempt in range(200):
            try:
                self.s = socket.create_connection(("127.0.0.1", 1235), timeout=10)
                break
            except OSError:
                time.sleep(0.1)
        self.buf = b""
    def ask(self, obj):
        Client.count += 1
        obj = dict(obj)
        obj["uuid"] = "6f1c2a7e-0000-4000-8000-%012d" % Client.count
        self.s.sendall(json.dumps(obj).encode() + b"\0")
        while True:
            while b"\0" not in self.buf:
                chunk = self.s.recv(1 << 20)
                if not chunk:
                    return {"closed": True}
                self.buf += chunk
            frame, self.buf = self.buf.split(b"\0", 1)
            reply = json.loads(frame)
            if reply.get("uuid") == obj["uuid"]:
                return reply
    def handshake(self):
        return self.ask({"command": "handshake", "data": digest("127.0.0.1" + MARK)})
    def elevate(self):
        start = self.ask({"command": "elevateAccess", "type": "start"})
        mine = "::ffff:" + self.s.getsockname()[0]
        text = start["uuid"] + MARK + mine + MARK + start["data"] + MARK + start["data"] + MARK + "::ffff:127.0.0.1" + MARK
        return self.ask({"command": "elevateAccess", "type": "response", "data": digest(text)})
    def close(self):
        self.s.close()

def brief(reply):
    return [reply.get("errorCode"), reply.get("errorString")]

def status(client):
    return client.ask({"command": "get", "type": "systemStatus"})["systemStatus"]

def until(check, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if check():
            return True
        time.sleep(0.05)
    return False

a = Client()
out["handshake"] = brief(a.handshake())
for word, key in [("systemStatus", "systemStatus"), ("configuration", "configuration"),
                  ("fixedConfig", "fixedConfig"), ("userPreferences", "userPreferences")]:
    r = a.ask({"command": "get", "type": word})
    out["get " + word] = [r.get("errorCode"), key in r]

# Elevated words before elevation.
out["relays unelevated"] = brief(a.ask({"command": "elevated", "type": "setRelayState"}))
out["elevate"] = brief(a.elevate())

# Waveform files.
wave = ",".join(str(i % 61) for i in range(512))
out["write"] = brief(a.ask({"command": "waveforms", "type": "write", "waveformName": "py.wave", "waveform": wave}))
names = a.ask({"command": "waveforms", "type": "getNames"})
out["names"] = [names.get("errorCode"), "py.wave" in names.get("fileNames", [])]
read = a.ask({"command": "waveforms", "type": "read", "waveformName": "py.wave"})
out["read"] = [read.get("errorCode"), read.get("waveform") == wave]
out["read outside"] = brief(a.ask({"command": "waveforms", "type": "read", "waveformName": "../x.wave"}))
out["write outside"] = brief(a.ask({"command": "waveforms", "type": "write", "waveformName": "../x.wave", "waveform": wave}))
out["outside written"] = os.path.exists(os.path.join(root, "home/root/Kevaru/x.wave"))
out["unknown type"] = brief(a.ask({"command": "waveforms", "type": "delete"}))

# Relays refused outside idle, before the arguments are looked at.
idle = status(a)["operatingMode"]
# External calibration holds until idle (the generator's would end at once
# with the site's customer current).
out["calibration"] = brief(a.ask({"command": "elevated", "type": "gotoExternalCalMode"}))
until(lambda: status(a)["operatingMode"] != idle, 5)
out["relays busy"] = brief(a.ask({"command": "elevated", "type": "setRelayState"}))
a.ask({"command": "run", "mode": "idleMode"})
until(lambda: status(a)["operatingMode"] == idle, 5)

# A probe record written to phase B's memory, checksum made by the unit.
record = a.ask({"command": "elevated", "type": "getProbeCalibration", "phase": 1})["calibration"]
record["serial"] = "PY-PROBE-B"
out["probe write"] = brief(a.ask({"command": "elevated", "type": "setProbeCalibration", "phase": 1, "calibration": record}))
out["probe phase 3"] = brief(a.ask({"command": "elevated", "type": "setProbeCalibration", "phase": 3, "calibration": record}))
image = open(os.path.join(root, "sim/probe1.bin"), "rb").read()
crc = crcmod.predefined.mkCrcFun("crc-ccitt-false")
serial = image[40:56].split(b"\0")[0].decode()
checksum = struct.unpack_from("<H", image, 510)[0]
out["probe image"] = [len(image), serial, checksum == crc(image[:510])]
out["probe phase 7 read"] = brief(a.ask({"command": "elevated", "type": "getProbeCalibration", "phase": 7}))

# The companion core's test channel: 51 harmonics, 50 V at the fundamental on Vc.
harms = [[0, 0] for _ in range(51)]
harms[1] = [50, 0]
out["sim channel"] = brief(a.ask({"command": "elevated", "type": "setM4SimChannel", "chan": 2, "phase": 0,
                                  "harms": harms, "noiseLevel": 0}))
def vc():
    met = a.ask({"command": "get", "type": "metrology"})["metrology"]
    return met["chanInst"][2]["acRms"]
out["vc before"] = vc()
until(lambda: abs(vc() - 50) < 0.5, 5)
out["vc after"] = vc()
# The channel's own samples (the newest four cycles last) and power, as the
# metrology engine keeps them.
# The engine's sample history outlives the change by a moment: asked until
# the newest cycles are the test channel's (or 10 s have passed).
def eng_data():
    eng = a.ask({"command": "elevated", "type": "getEngData", "chan": 2})
    return [eng.get("errorCode"), max((eng.get("engData") or [0])[-1024:])]
until(lambda: abs(eng_data()[1] - 50 * 2 ** 0.5) < 1, 10)
out["eng data"] = eng_data()
raw = a.ask({"command": "elevated", "type": "getRawData", "chan": 2})
out["raw data"] = [raw.get("errorCode"), len(raw.get("rawData") or [])]
power = a.ask({"command": "elevated", "type": "getFdInstPower", "powPair": 2})
out["fd power"] = [power.get("errorCode"), "fdPower" in power]
power = a.ask({"command": "elevated", "type": "getTdInstPower", "powPair": 2})
out["td power"] = [power.get("errorCode"), "tdPower" in power]

# Connections counted: three, then two as soon as one has left.
b = Client(); b.handshake()
c = Client(); c.handshake()
until(lambda: status(a)["numOfJClients"] == 3, 5)
out["clients"] = status(a)["numOfJClients"]
c.close()
left = time.time()
until(lambda: status(a)["numOfJClients"] == 2, 12)
out["clients after"] = status(a)["numOfJClients"]
out["seconds to drop"] = time.time() - left
print(json.dumps(out))
)PY";

// Returns the script's findings, or an empty object when it printed no valid JSON; the caller must
// treat empty as failure.
QJsonObject runSession(const Program& program, const QString& root)
{
    QProcess python;
    // Standard output has to hold the JSON and nothing else; a Python warning mixed into it would
    // make the parse fail.
    python.setProcessChannelMode(QProcess::SeparateChannels);
    python.start("nsenter", {"-t", QString::number(program.process.processId()), "-n", debianPython(), "-c",
                             QString::fromLatin1(session), root});
    // The script's polling deadlines add up to 42 s (5 + 5 + 5 + 10 + 5 + 12) and its first
    // connection may sleep for 20 s more, so 90 s leaves room for the commands themselves.
    python.waitForFinished(90000);
    const QByteArray output = python.readAllStandardOutput();
    const QJsonObject findings = QJsonDocument::fromJson(output).object();
    // The script prints only on its last line, so an exception or a timeout anywhere leaves
    // nothing to parse; the traceback is then on standard error.
    if (findings.isEmpty())
        qWarning().noquote() << output << python.readAllStandardError();
    return findings;
}

// The counterpart of the script's brief(): code and text in one array, so one comparison covers
// both. A reply without errorString arrives as null, which doesn't equal an empty string.
QJsonArray answer(int code, const QString& text)
{
    return QJsonArray{code, text};
}
}

// The built program's own JSON commands, asked by an independent client.
class tst_KevaruJsonCommands : public QObject
{
    Q_OBJECT

private slots:
    void independentClientSession();
};

void tst_KevaruJsonCommands::independentClientSession()
{
    // Asked before anything is started, since runSession can't reach the program without nsenter.
    if (!namespacesAvailable())
        QSKIP("needs unshare and nsenter (root)");
    // Declared before the program, so it is destroyed after it and the files outlast the process
    // that uses them.
    QTemporaryDir root;
    Program program(root.path(), {QStringLiteral("--seed")});
    // This text may appear before the port is open; the script's client retries its connection for
    // that reason.
    QVERIFY2(program.waitFor("Starting workers"), program.output.constData());
    const QJsonObject f = runSession(program, root.path());
    QVERIFY2(!f.isEmpty(), program.output.right(4000).constData());
    QCOMPARE(f["handshake"].toArray(), answer(0, ""));
    for (const char* word : {"get systemStatus", "get configuration", "get fixedConfig", "get userPreferences"})
        QCOMPARE(f[word].toArray(), (QJsonArray{0, true}));
    // The handshake alone doesn't open elevated commands. The same command gets a different
    // refusal further down, once access is elevated.
    QCOMPARE(f["relays unelevated"].toArray().at(0).toInt(), 303);
    QCOMPARE(f["elevate"].toArray().at(0).toInt(), 0);
    QCOMPARE(f["write"].toArray().at(0).toInt(), 0);
    QCOMPARE(f["names"].toArray(), (QJsonArray{0, true}));
    QCOMPARE(f["read"].toArray(), (QJsonArray{0, true}));
    // A name that leads out of the folder is answered like a missing file, for writing as well as
    // reading.
    QCOMPARE(f["read outside"].toArray(), answer(4, "../x.wave does not exist"));
    QCOMPARE(f["write outside"].toArray(), answer(4, "../x.wave does not exist"));
    // Looks at the disk itself, as an error reply alone wouldn't prove that nothing was written.
    QCOMPARE(f["outside written"].toBool(), false);
    QCOMPARE(f["unknown type"].toArray(), answer(304, "Unknown type"));
    // Must hold before the next check means anything: had this mode been refused, the unit would
    // still be idle and not busy.
    QCOMPARE(f["calibration"].toArray().at(0).toInt(), 0);
    QCOMPARE(f["relays busy"].toArray(), answer(7, "Device is busy"));
    QCOMPARE(f["probe write"].toArray().at(0).toInt(), 0);
    // Phases count from 0, so 3 is the first value out of range. The record sent is the one just
    // accepted for phase 1, which leaves the phase as the reason for the refusal.
    QCOMPARE(f["probe phase 3"].toArray(), answer(4, "Invalid phase"));
    // The serial is cut at its first zero byte within bytes 40 to 55. The checksum is the
    // little-endian word at 510, taken over the 510 bytes before it, which makes up the 512.
    // crcmod computes it separately, so both the algorithm and the byte order are tested.
    QCOMPARE(f["probe image"].toArray(), (QJsonArray{512, "PY-PROBE-B", true}));
    QCOMPARE(f["probe phase 7 read"].toArray(), answer(4, "Invalid phase"));
    QCOMPARE(f["sim channel"].toArray().at(0).toInt(), 0);
    // Read straight after the channel command was accepted, and still expected at the site's 120
    // V; a later reading would already show the test channel.
    QVERIFY2(std::abs(f["vc before"].toDouble() - 120) < 1, qPrintable(QString::number(f["vc before"].toDouble())));
    // With 50 V at the fundamental, no other harmonic and no noise, the RMS is 50 V.
    QVERIFY2(std::abs(f["vc after"].toDouble() - 50) < 0.5, qPrintable(QString::number(f["vc after"].toDouble())));
    const QJsonArray eng = f["eng data"].toArray();
    QCOMPARE(eng.at(0).toInt(), 0);
    // Samples are compared by their peak: 50 V RMS gives about 70.7 V, whereas the site's 120 V
    // would give about 169.7 V.
    QVERIFY2(std::abs(eng.at(1).toDouble() - 50 * std::sqrt(2.0)) < 1, qPrintable(QString::number(eng.at(1).toDouble())));
    QCOMPARE(f["raw data"].toArray().at(0).toInt(), 0);
    QVERIFY(f["raw data"].toArray().at(1).toInt() > 0);
    // For both powers only a zero code and the presence of the key are checked, not the values.
    QCOMPARE(f["fd power"].toArray(), (QJsonArray{0, true}));
    QCOMPARE(f["td power"].toArray(), (QJsonArray{0, true}));
    QCOMPARE(f["clients"].toInt(), 3);
    // The first and second clients stay connected; only the third has closed its socket.
    QCOMPARE(f["clients after"].toInt(), 2);
    // Uncounted as its peer closed, not once its object goes 5 s later.
    const double seconds = f["seconds to drop"].toDouble();
    // The script waits up to 12 s for the count to fall, so a drop at 5 s would still pass the
    // check for 2 above; this limit is what catches it.
    QVERIFY2(seconds < 4, qPrintable(QString::number(seconds)));
}

ORVANE_TEST_MAIN(tst_KevaruJsonCommands)
#include "tst_KevaruJsonCommands.moc"
