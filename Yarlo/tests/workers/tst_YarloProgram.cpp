#include "Projects/NumericOracle.h"
#include "helpers/TestRegistry.h"
#include "helpers/HostLockFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// The console program on the simulated platform under a scratch root.
class Program
{
public:
    explicit Program(const QString& root, const QStringList& extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.remove(QStringLiteral("ORVANE_ROOT"));
        // A private temporary folder and no session runtime folder: what the
        // run writes outside its root shows there.
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), temporaryFolder.path());
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(YARLO_BINARY), QStringList{QStringLiteral("-sim"), QStringLiteral("--root"), root} + extra);
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    bool waitFor(const QByteArray& line, int ms = 20000)
    {
        return QTest::qWaitFor(
            [&] {
                output += process.readAll();
                return output.contains(line) || process.state() == QProcess::NotRunning;
            },
            ms)
               && output.contains(line);
    }

    QTemporaryDir temporaryFolder;
    QProcess process;
    QByteArray output;
};

// A port of the loopback that nothing listens on now.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// What the Python clients of the console's JSON port share: Python's socket
// and json, NUL-framed objects, the port the first argument.
const char* const kPeerFraming = R"PY(
import datetime, json, math, socket, sys, time, uuid
port = int(sys.argv[1])
def connect():
    return [socket.create_connection(('127.0.0.1', port), timeout=10), b'']
def frames(conn):
    while True:
        while b'\0' not in conn[1]:
            data = conn[0].recv(65536)
            if not data:
                raise SystemExit('connection closed')
            conn[1] += data
        frame, conn[1] = conn[1].split(b'\0', 1)
        yield json.loads(frame)
def send(conn, request):
    conn[0].sendall(json.dumps(request).encode() + b'\0')
def answer(conn, request):
    request = dict(request, uuid=str(uuid.uuid4()))
    send(conn, request)
    for reply in frames(conn):
        if reply.get('uuid') == request['uuid']:
            return reply
)PY";

// A client of its own on the console's JSON port, every reply of a step kept.
const char* const kJsonPeer = R"PY(
def ask(conn, request):
    request = dict(request, uuid=str(uuid.uuid4()))
    send(conn, request)
    replies = []
    for reply in frames(conn):
        replies.append(reply)
        if reply.get('uuid') == request['uuid']:
            break
    # A second request behind the answered one: whatever else the first
    # brings has come once this one's reply is read.
    marker = str(uuid.uuid4())
    send(conn, {'uuid': marker, 'command': 'get', 'type': 'softwareRev'})
    for reply in frames(conn):
        if reply.get('uuid') == marker:
            break
        replies.append(reply)
    return [r for r in replies if r.get('uuid') == request['uuid']], len(replies)
first = connect()
out = {}
out['demag'] = ask(first, {'command': 'run', 'mode': 'demagMode'})
ask(first, {'command': 'run', 'mode': 'normalMode'})
out['ratioIndex'] = ask(first, {'command': 'set', 'type': 'TutInfo', 'ratioIndex': 1.5, 'ct': {}})
out['database'] = ask(first, {'command': 'database', 'type': 'getRecords', 'table': 'ct'})
second = connect()
# The bench's averages once they are full: the first ones after a start or a
# mode change hold comparisons made while the relays settled (the current
# already there, the error channel not yet), so the status is read a second
# of the console's own time (three windows of five comparisons) after the
# current first shows, with the count of clients followed.
def when(status):
    return datetime.datetime.strptime(status['currentDateTime'], '%Y-%m-%d %H:%M:%S.%f')
def ready(status):
    avg = status['boraltAvg']
    finite = isinstance(avg['rcfComputed'], float) and math.isfinite(avg['rcfComputed'])
    return status['numOfJClients'] == 2 and finite and abs(avg['rmsRef'] - 5) < 1e-3
# The first connection stays open: it is one of the two counted.
full_since = None
for attempt in range(600):
    replies, _ = ask(second, {'command': 'get', 'type': 'systemStatus'})
    status = replies[0]['systemStatus']
    if ready(status):
        full_since = full_since or when(status)
        if when(status) - full_since >= datetime.timedelta(seconds=1):
            break
    time.sleep(0.05)
out['status'] = status
print(json.dumps(out))
)PY";

// Holds the bench's measurement for nine seconds; once it measures, says
// "measuring" and waits for a line on its input (the fault set meanwhile),
// then prints the status as the run ended.
const char* const kHoldPeer = R"PY(
conn = connect()
def status():
    return answer(conn, {'command': 'get', 'type': 'systemStatus'})['systemStatus']
def until(test, what, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        s = status()
        if test(s):
            return s
        time.sleep(0.05)
    raise SystemExit('no ' + what + ': ' + json.dumps(s))
until(lambda s: isinstance(s['boraltAvg']['rmsRef'], float) and abs(s['boraltAvg']['rmsRef'] - 5) < 1e-3, 'current')
prefs = answer(conn, {'command': 'get', 'type': 'userPreferences'})['userPreferences']
prefs['holdAndMeasureSeconds'] = 9
assert answer(conn, {'command': 'set', 'type': 'userPreferences', 'userPreferences': prefs})['errorCode'] == 0
started = answer(conn, {'command': 'run', 'mode': 'holdAndMeasure'})
assert started['errorCode'] == 0, started
until(lambda s: s['holdAndMeasureMode'] == 'hamMeasuring', 'measuring')
print('measuring', flush=True)
sys.stdin.readline()
ended = until(lambda s: s['holdAndMeasureMode'] in ('hamIdle', 'hamHolding'), 'end of the run', 30)
print(json.dumps(ended), flush=True)
)PY";

// Polls the console's status until its averaged RCF is the wanted one
// (argv 2, within 1e-4); prints the last one read.
const char* const kRcfWatcher = R"PY(
import json, math, socket, sys, time, uuid
port, wanted = int(sys.argv[1]), float(sys.argv[2])
conn = socket.create_connection(('127.0.0.1', port), timeout=10)
buffer, rcf = b'', None
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    asked = str(uuid.uuid4())
    conn.sendall(json.dumps({'uuid': asked, 'command': 'get', 'type': 'systemStatus'}).encode() + b'\0')
    reply = None
    while reply is None or reply.get('uuid') != asked:
        while b'\0' not in buffer:
            data = conn.recv(65536)
            if not data:
                raise SystemExit('connection closed')
            buffer += data
        frame, buffer = buffer.split(b'\0', 1)
        reply = json.loads(frame)
    rcf = reply['systemStatus']['boraltAvg']['rcfComputed']
    if isinstance(rcf, float) and math.isfinite(rcf) and abs(rcf - wanted) < 1e-4:
        break
    time.sleep(0.1)
print(rcf)
sys.exit(0 if isinstance(rcf, float) and abs(rcf - wanted) < 1e-4 else 1)
)PY";

void writeScenario(const QString& path, const QByteArray& content)
{
    // Aside, then renamed over, as an editor saves it.
    QFile file(path + QStringLiteral(".new"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) == 0);
}

bool rcfReaches(quint16 port, double wanted, QByteArray* seen)
{
    QProcess python;
    python.start(NumericOracle::python(), {"-c", kRcfWatcher, QString::number(port), QString::number(wanted)});
    const bool finished = python.waitForFinished(90000);
    *seen = python.readAllStandardOutput() + python.readAllStandardError();
    return finished && python.exitCode() == 0;
}

QByteArray gpioValue(const QTemporaryDir& root, int line)
{
    QFile file(root.filePath(QStringLiteral("sys/class/gpio/gpio%1/value").arg(line)));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}
}

// The built program, started as a user would start it.
class tst_YarloProgram : public QObject
{
    Q_OBJECT

private slots:
    void oneInstanceThenACleanEnd();
    void lockThatCannotBeMadeIsReported();
    void simulatedConsoleNeedsAScratchRoot();
    void jsonPeerOnTheRunningConsole();
    void serialLinesLeaveNothingOnTheHost();
    void scenarioEditReachesTheBench();
    void recordsLostStopAHeldMeasurement();
    void refusedStart_data();
    void refusedStart();
};

void tst_YarloProgram::oneInstanceThenACleanEnd()
{
    QTemporaryDir root;
    Program first(root.path());
    QVERIFY2(first.waitFor("Core initialized"), first.output.constData());
    QVERIFY(QFile::exists(root.filePath("tmp/Orvane.lock")));
    QCOMPARE(gpioValue(root, 59), QByteArray("1"));

    Program second(root.path());
    QVERIFY(second.process.waitForFinished(10000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY(second.process.readAll().contains("Another instance is already running!"));

    ::kill(pid_t(first.process.processId()), SIGTERM);
    QVERIFY(first.process.waitForFinished(10000));
    QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
    first.output += first.process.readAll();
    QCOMPARE(first.process.exitCode(), int(SIGTERM));
    // The program's own end runs after the tear-down: its closing line.
    const int caught = first.output.indexOf("SigActionListener - SIG: 15");
    QVERIFY2(caught >= 0 && first.output.indexOf("Closed with error code 15", caught) > caught,
             first.output.right(1500).constData());
    QCOMPARE(gpioValue(root, 59), QByteArray("0"));
    // Every file it wrote is under the root.
    QVERIFY(QFile::exists(root.filePath("home/root/Yarlo/logs")));
    QCOMPARE(QDir(first.temporaryFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void tst_YarloProgram::lockThatCannotBeMadeIsReported()
{
    QTemporaryDir root;
    QFile blocker(root.filePath("tmp"));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the lock's folder should be
    blocker.close();
    Program program(root.path());
    QVERIFY(program.process.waitForFinished(10000));
    QCOMPARE(program.process.exitCode(), 1);
    QVERIFY(program.process.readAll().contains("Failed to create the lock file"));
}

void tst_YarloProgram::simulatedConsoleNeedsAScratchRoot()
{
    Program program(QStringLiteral("/"));
    QVERIFY(program.process.waitForFinished(10000));
    QCOMPARE(program.process.exitCode(), 1);
    QVERIFY(program.process.readAll().contains("needs a scratch folder"));
}

// The console as a remote program finds it: one reply per request with its
// uuid, refused field types and reserved commands, both connections counted,
// and the simulated bench's default CT (5 A, RCF 1.0010, +3.0 minutes) in the
// status with its 33 keys.
void tst_YarloProgram::jsonPeerOnTheRunningConsole()
{
    QTemporaryDir root;
    const quint16 port = freePort();
    Program console(root.path(), {"--json-port", QString::number(port), "--http-port", QString::number(freePort())});
    QVERIFY2(console.waitFor("Core initialized"), console.output.constData());
    qRegisterMetaType<QProcess::ExitStatus>();
    QProcess python;
    QSignalSpy finished(&python, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    python.start(NumericOracle::python(), {"-c", QString(kPeerFraming) + kJsonPeer, QString::number(port)});
    QVERIFY(finished.wait(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonObject out = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    const auto only = [&](const char* step) {
        const QJsonArray replies = out.value(step).toArray().at(0).toArray();
        return replies.size() == 1 && out.value(step).toArray().at(1).toInt() == 1 ? replies.at(0).toObject()
                                                                                  : QJsonObject();
    };
    // Exactly one answer, whatever the mode change makes of the bench's state.
    QVERIFY(only("demag").contains("errorCode"));
    QCOMPARE(only("ratioIndex").value("errorCode").toInt(), 306);
    QCOMPARE(only("database").value("errorCode").toInt(), 2);
    QCOMPARE(only("database").value("errorString").toString(), QString("Reserved command for future implementation"));
    const QJsonObject status = out.value("status").toObject();
    QCOMPARE(status.size(), 33);
    QCOMPARE(status.value("numOfJClients").toInt(), 2);
    const QJsonObject avg = status.value("boraltAvg").toObject();
    const QByteArray shown = QJsonDocument(avg).toJson();
    QVERIFY2(std::abs(avg.value("rmsRef").toDouble() - 5.0) < 1e-3, shown.constData());
    QVERIFY2(std::abs(avg.value("rcfComputed").toDouble() - 1.0010) < 1e-4, shown.constData());
    QVERIFY2(std::abs(avg.value("phaseErrComputed").toDouble() * 60 - 3.0) < 0.05, shown.constData());
}

// The board bus and the printer line stay open while the console runs: their
// locks are in the root's lock folder, none in the host's.
void tst_YarloProgram::serialLinesLeaveNothingOnTheHost()
{
    QTemporaryDir root;
    // A model with both boards on the bus.
    QFile scenario(root.filePath("scenario.json"));
    QVERIFY(scenario.open(QIODevice::WriteOnly));
    scenario.write(R"({"model": "Boralt-A1X"})");
    scenario.close();
    Program console(root.path(), {"--scenario", scenario.fileName(), "--json-port", QString::number(freePort()),
                                  "--http-port", QString::number(freePort())});
    // The firmware step has talked with a board both ways over the bus.
    QVERIFY2(console.waitFor("Bootloader:", 60000), console.output.constData());
    const qint64 pid = console.process.processId();
    QCOMPARE(hostLockFilesOf(pid), QStringList());
    for (const char* line : {"ttymxc0", "ttymxc1"}) {
        QFile lock(root.filePath(QStringLiteral("var/lock/LCK..") + QLatin1String(line)));
        QVERIFY2(lock.open(QIODevice::ReadOnly), qPrintable(lock.fileName()));
        QCOMPARE(lock.readLine().trimmed().toLongLong(), pid);
    }
}

// The scenario file named on the command line is followed while the console
// runs: a new ratio error reaches the comparison the console reports, a file
// that does not read changes nothing.
void tst_YarloProgram::scenarioEditReachesTheBench()
{
    QTemporaryDir root;
    const QString scenario = root.filePath("scenario.json");
    writeScenario(scenario, R"({"rcf": 1.002})");
    const quint16 port = freePort();
    Program console(root.path(), {"--scenario=" + scenario, "--json-port", QString::number(port), "--http-port",
                                  QString::number(freePort())});
    QVERIFY2(console.waitFor("Core initialized"), console.output.constData());
    QByteArray seen;
    QVERIFY2(rcfReaches(port, 1.002, &seen), seen.constData());

    writeScenario(scenario, R"({"rcf": )");
    QVERIFY2(console.waitFor("Scenario not changed:"), console.output.constData());
    writeScenario(scenario, R"({"rcf": 0.9975})");
    QVERIFY2(console.waitFor("Scenario changed:"), console.output.constData());
    QVERIFY2(rcfReaches(port, 0.9975, &seen), seen.constData());
}

// Records lost by the simulated companion core while the console measures
// for a held result (the scenario's "countGap", set while it runs): the run
// stops and says so, and no result is stamped.
void tst_YarloProgram::recordsLostStopAHeldMeasurement()
{
    QTemporaryDir root;
    const QString scenario = root.filePath("scenario.json");
    writeScenario(scenario, "{}");
    const quint16 port = freePort();
    Program console(root.path(), {"--scenario=" + scenario, "--json-port", QString::number(port), "--http-port",
                                  QString::number(freePort())});
    QVERIFY2(console.waitFor("Core initialized"), console.output.constData());
    QProcess python;
    python.start(NumericOracle::python(), {"-c", QString(kPeerFraming) + kHoldPeer, QString::number(port)});
    QVERIFY(QTest::qWaitFor([&] { return python.canReadLine() || python.state() == QProcess::NotRunning; }, 60000));
    QVERIFY2(python.readLine().trimmed() == "measuring", python.readAllStandardError().constData());
    writeScenario(scenario, R"({"faults": ["countGap"]})");
    QVERIFY2(console.waitFor("Scenario changed:"), console.output.constData());
    python.write("go\n");
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonObject ended = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QCOMPARE(ended.value("holdAndMeasureMode").toString(), QString("hamIdle"));
    QCOMPARE(ended.value("userInputStateMsg").toString(), QString("Critical Error: samples were lost while measuring!"));
    QCOMPARE(ended.value("boraltSummaryAvg").toObject().value("measurementId").toString(), QString("0"));
}

// What the start refuses ends it with 1 and says why, before any window.
void tst_YarloProgram::refusedStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("port 0") << QStringList{"--http-port", "0"}
                            << QByteArray(R"(--http-port: "0" is not a port number from 1 to 65535)");
    QTest::newRow("port as text") << QStringList{"--json-port=abc"}
                                  << QByteArray(R"(--json-port: "abc" is not a port number from 1 to 65535)");
    QTest::newRow("root without a folder") << QStringList{"--root"} << QByteArray("--root needs a value");
    QTest::newRow("scenario that is not there") << QStringList{"--scenario", "/nonexistent/bench.json"}
                                                << QByteArray("Simulated bench: ");
    QTest::newRow("scenario that is not valid") << QStringList{"--scenario", "INVALID"}
                                                << QByteArray("Simulated bench: rcf: must be above 0");
}

void tst_YarloProgram::refusedStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    QTemporaryDir root;
    if (arguments.last() == QLatin1String("INVALID")) {
        arguments.last() = root.filePath("bench.json");
        QFile file(arguments.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"rcf": -1})");
    }
    Program console(root.path(), arguments);
    QVERIFY(console.process.waitForFinished(20000));
    console.output += console.process.readAll();
    QCOMPARE(console.process.exitCode(), 1);
    QVERIFY2(console.output.contains(message), console.output.constData());
    QVERIFY(!console.output.contains("Starting workers"));
}

ORVANE_TEST_MAIN(tst_YarloProgram)
#include "tst_YarloProgram.moc"
