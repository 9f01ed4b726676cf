#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "helpers/HostLockFiles.h"
#include "helpers/KevaruProgramProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {
// A JSON client of our own protocol, independent of the library's: one
// request, its reply as a JSON object (or an "error" key).
QJsonObject ask(const Program& program, const QByteArray& request, quint16 port = 1235)
{
    static const char* client = R"(
import json, socket, sys
try:
    s = socket.create_connection(("127.0.0.1", int(sys.argv[2])), timeout=5)
except OSError as e:
    print(json.dumps({"error": str(e)})); sys.exit(0)
s.sendall(sys.argv[1].encode() + b"\0")
buf = b""
while not buf.endswith(b"\0"):
    chunk = s.recv(65536)
    if not chunk: break
    buf += chunk
print(buf.rstrip(b"\0").decode())
)";
    QProcess python;
    python.start("nsenter", {"-t", QString::number(program.process.processId()), "-n", debianPython(), "-c",
                             QString::fromLatin1(client), QString::fromUtf8(request), QString::number(port)});
    python.waitForFinished(15000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}
}

// The built program, started as a user would start it.
class tst_KevaruProgram : public QObject
{
    Q_OBJECT

private slots:
    void startsAnswersAndKeepsOneInstance();
    void rebootMarkerKeepsTheJsonPortClosed();
    void jsonPortFromTheCommandLine();
    void refusedStart_data();
    void refusedStart();
};

void tst_KevaruProgram::startsAnswersAndKeepsOneInstance()
{
    if (!namespacesAvailable())
        QSKIP("needs unshare and nsenter (root)");
    QTemporaryDir root;
    Program first(root.path(), {QStringLiteral("--seed")});
    QVERIFY2(first.waitFor("Core initialized"), first.output.constData());
    const int version = first.output.indexOf("Kevaru Version \"1.4.8r\"");
    const int workers = first.output.indexOf("Starting workers");
    const int done = first.output.indexOf("Core initialized");
    QVERIFY(version >= 0 && version < workers && workers < done);

    // The scenario's 120 V on the three voltage channels, read over 1235
    // (once the averages have settled after the converters' start).
    QJsonObject status;
    const auto at120 = [&] {
        const QJsonArray chans = status.value("avgChanResults").toArray();
        if (chans.size() != 10)
            return false;
        for (int c = 0; c < 3; ++c) {
            if (qAbs(chans.at(c).toObject().value("acRms").toDouble() - 120.0) >= 0.5)
                return false;
        }
        return true;
    };
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     status = ask(first, R"({"uuid":"6f1c2a7e-0000-4000-8000-000000000001","command":"get","type":"systemStatus"})")
                                  .value("systemStatus")
                                  .toObject();
                     return at120();
                 },
                 45000),
             QJsonDocument(status.value("avgChanResults").toArray()).toJson(QJsonDocument::Compact).left(400).constData());
    QCOMPARE(status.value("operatingMode").toString(), QStringLiteral("idle"));
    // The GPS line is open while the unit runs: its lock is the root's, none the host's.
    QCOMPARE(hostLockFilesOf(first.process.processId()), QStringList());
    QVERIFY(QFile::exists(root.filePath("var/lock/LCK..ttymxc3")));

    Program second(root.path());
    // Upper bounds only: a sanitized start on a busy machine is slow.
    QVERIFY(second.process.waitForFinished(60000));
    QCOMPARE(second.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.process.exitCode(), 0);
    QVERIFY(second.process.readAll().contains("Another instance is already running!"));

    // A terminating signal tears the core and its workers down, and the
    // process ends with the signal's number.
    ::kill(pid_t(first.process.processId()), SIGTERM);
    QVERIFY(first.process.waitForFinished(60000));
    first.output += first.process.readAll();
    QCOMPARE(first.process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(first.process.exitCode() == SIGTERM, first.output.right(600).constData());
    QVERIFY(first.output.contains("~ThreadedWorker() \"Core\""));
    // The program's own end runs after the tear-down: its closing line.
    const int caught = first.output.indexOf("SigActionListener - SIG: 15");
    QVERIFY2(caught >= 0 && first.output.indexOf("Closed with error code 15", caught) > caught,
             first.output.right(1500).constData());
    QCOMPARE(first.temporaryFolderEntries(), QStringList());
}

void tst_KevaruProgram::rebootMarkerKeepsTheJsonPortClosed()
{
    if (!namespacesAvailable())
        QSKIP("needs unshare and nsenter (root)");
    QTemporaryDir root;
    QDir().mkpath(root.filePath("tmp"));
    QFile marker(root.filePath("tmp/ORVANE_REBOOT"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    Program program(root.path(), {QStringLiteral("--seed")});
    QVERIFY2(program.waitFor("Reboot required. Shutting down..."), program.output.constData());
    // The start ends with the prompt and the program prints nothing after
    // it: a port opened late in the start is given time to show.
    QTest::qWait(500);
    const QJsonObject reply =
        ask(program, R"({"uuid":"6f1c2a7e-0000-4000-8000-000000000002","command":"get","type":"softwareName"})");
    QVERIFY2(reply.contains("error"), QJsonDocument(reply).toJson().constData());
    QVERIFY(!program.output.contains("New JsonClient"));
}

// "--json-port" moves the JSON server, as run.sh tells the user it does.
void tst_KevaruProgram::jsonPortFromTheCommandLine()
{
    if (!namespacesAvailable())
        QSKIP("needs unshare and nsenter (root)");
    QTemporaryDir root;
    Program program(root.path(), {QStringLiteral("--seed"), QStringLiteral("--json-port=4321")});
    QVERIFY2(program.waitFor("Core initialized"), program.output.constData());
    const QByteArray request = R"({"uuid":"6f1c2a7e-0000-4000-8000-000000000003","command":"get","type":"softwareName"})";
    QJsonObject reply;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     reply = ask(program, request, 4321);
                     return !reply.contains("error");
                 },
                 30000),
             QJsonDocument(reply).toJson().constData());
    QVERIFY(ask(program, request).contains("error"));
}

// What the start refuses ends it with 1 and says why, before any window.
void tst_KevaruProgram::refusedStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("port out of range") << QStringList{"--json-port", "70000"}
                                       << QByteArray(R"(--json-port: "70000" is not a port number from 1 to 65535)");
    QTest::newRow("scenario without a file") << QStringList{"--scenario"} << QByteArray("--scenario needs a value");
    QTest::newRow("scenario that is not there") << QStringList{"--scenario", "/nonexistent/site.json"}
                                                << QByteArray("/nonexistent/site.json");
}

void tst_KevaruProgram::refusedStart()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    if (!namespacesAvailable())
        QSKIP("needs unshare and nsenter (root)");
    QTemporaryDir root;
    Program program(root.path(), arguments);
    QVERIFY(program.process.waitForFinished(60000));
    program.output += program.process.readAll();
    QCOMPARE(program.process.exitCode(), 1);
    QVERIFY2(program.output.contains(message), program.output.constData());
    QVERIFY(!program.output.contains("Starting workers"));
}

ORVANE_TEST_MAIN(tst_KevaruProgram)
#include "tst_KevaruProgram.moc"
