#include "helpers/DebianPython.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/LinuxPlatformFactory.h"
#include "Sim/SimCommandRunner.h"
#include "drivers/deviceDrivers/EVCC.h"
#include "drivers/deviceDrivers/PlcUtils.h"
#include "drivers/deviceDrivers/SlacConfig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// Our vehicle side against Debian's charger emulator `evse`, over a veth
// pair in a network namespace of the test's own: "eth1" is the vehicle's
// end, "plcpeer" the charger's, where a Python stand-in plays both modems
// (it answers the key settings and reports the vehicle's M-Sounds to the
// charger at a set attenuation) and logs every frame it sees.
class tst_SlacAgainstEvse : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this first, and a QSKIP in it skips the whole class, so a machine without evse,
    // ip or the right to make a namespace reports a skip and not a failure.
    void initTestCase();
    void matchDependsOnAttenuation_data();
    void matchDependsOnAttenuation();
    void cleanupTestCase();
};

namespace {
// Given to eth1 and later compared as text with the log's src field, so the spelling has to be the
// log's.
const QString vehicleMac = QStringLiteral("0a:1b:2c:3d:4e:5f");
// The key and network id that the vehicle's first key setting must carry. They belong to the
// shipped configuration, so a change there has to be made here too.
const QString shippedKey = QStringLiteral("a4f60c3e9b17d5820e4cb9f3176a5d0c");
const QString shippedNid = QStringLiteral("3e71c9a05d4f82");

// The instrument's devices, with the modem tool scripted: the stand-in
// cannot answer its vendor requests.
class VethPlatform : public LinuxPlatformFactory
{
public:
    // The rest is inherited from LinuxPlatformFactory, so the frames go over the real eth1 of the
    // namespace.
    I_CommandRunner& commandRunner() override { return runner; }
    SimCommandRunner runner;
};

bool ip(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("ip"), arguments);
    // Also false when the program could not be started at all.
    if (!process.waitForFinished(10000))
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    // The exit code means something only after a normal exit, so both are checked. The output has
    // been filled in by now even if the command failed.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A failed call or a missing field gives an empty string, so a QTRY_COMPARE around it simply asks
// again.
QString operstate(const QString& interface)
{
    QByteArray json;
    if (!ip({"-j", "link", "show", "dev", interface}, &json))
        return QString();
    return QJsonDocument::fromJson(json).array().at(0).toObject().value("operstate").toString();
}

QVector<QJsonObject> framesSeen(const QString& path)
{
    QVector<QJsonObject> frames;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return frames;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The newline at the end of the log leaves an empty last piece. A line that is not valid
        // JSON becomes an empty object, whose type matches nothing below.
        if (!line.trimmed().isEmpty())
            frames << QJsonDocument::fromJson(line).object();
    }
    return frames;
}

// One line a frame type, repeats counted, for the record of a run.
QString sequence(const QVector<QJsonObject>& frames)
{
    QStringList lines;
    QString last;
    int repeats = 0;
    double firstAt = 0;
    // Writes out the run of equal entries that has just ended, with the time of its first frame.
    // Vehicle frames of type A at 0.1 s and 0.2 s and then one of type B at 0.3 s give "0.100 s
    // vehicle A x2" and "0.300 s  vehicle B". Before the first frame repeats is 0 and nothing is
    // written.
    const auto flush = [&] {
        if (repeats > 0)
            lines << QStringLiteral("%1 s  %2%3").arg(firstAt, 6, 'f', 3).arg(last).arg(repeats > 1 ? QStringLiteral(" x%1").arg(repeats) : QString());
    };
    for (const QJsonObject& frame : frames) {
        const QString from = frame.value("fromCharger").toBool() ? QStringLiteral("charger") : QStringLiteral("vehicle");
        const QString entry = from + QStringLiteral(" ") + frame.value("type").toString();
        if (entry == last) {
            ++repeats;
            continue;
        }
        flush();
        last = entry;
        repeats = 1;
        firstAt = frame.value("t").toDouble();
    }
    // The loop writes a run when the next one starts, so the last is still open here.
    flush();
    return lines.join('\n');
}
}

void tst_SlacAgainstEvse::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("evse")).isEmpty())
        QSKIP("evse is not installed (Debian package plc-utils-extra)");
    if (QStandardPaths::findExecutable(QStringLiteral("ip")).isEmpty())
        QSKIP("ip is not installed (Debian package iproute2)");
    // Before any thread: the run's thread and every child inherit it, and
    // nothing here reaches the host's interfaces.
    if (::unshare(CLONE_NEWNET) != 0)
        QSKIP(qPrintable(QStringLiteral("No network namespace of our own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)))));
    // Made inside the new namespace, so the names can't clash with the host's interfaces.
    QVERIFY(ip({"link", "add", "eth1", "type", "veth", "peer", "name", "plcpeer"}));
    QVERIFY(ip({"link", "set", "eth1", "address", vehicleMac}));
    QVERIFY(ip({"link", "set", "eth1", "up"}));
    QVERIFY(ip({"link", "set", "plcpeer", "up"}));
    // A frame sent before both ends are up is lost.
    QTRY_COMPARE(operstate("eth1"), QStringLiteral("UP"));
    QTRY_COMPARE(operstate("plcpeer"), QStringLiteral("UP"));
}

void tst_SlacAgainstEvse::matchDependsOnAttenuation_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("matches");

    QTest::newRow("20 dB, below the threshold of 50") << 20 << true;
    QTest::newRow("60 dB, above the threshold of 50") << 60 << false;
}

void tst_SlacAgainstEvse::matchDependsOnAttenuation()
{
    QFETCH(int, level);
    QFETCH(bool, matches);

    ScratchRoot root;
    root.writeFile(SlacConfig::filePath(), [] {
        QFile file(qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/Dromil/resources/plc/orvane_pev_config.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    QTemporaryDir dir;
    const QString log = dir.filePath("frames.jsonl");

    QProcess standIn;
    standIn.setProcessChannelMode(QProcess::ForwardedChannels);
    standIn.start(debianPython(), {qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR") + "/Dromil/tests/slac/modem_standin.py",
                                   "--interface", "plcpeer", "--wire", "eth1", "--level", QString::number(level),
                                   "--log", log, "--ready", dir.filePath("ready")});
    QVERIFY(standIn.waitForStarted());
    // A started process may not be listening yet, so evse waits for the file named by --ready.
    QTRY_VERIFY(QFile::exists(dir.filePath("ready")));

    QFile evseIni(dir.filePath("evse.ini"));
    QVERIFY(evseIni.open(QIODevice::WriteOnly));
    evseIni.write("[default]\nsettle time = 1\n");
    evseIni.close();
    QProcess evse;
    evse.setProcessChannelMode(QProcess::MergedChannels);
    evse.start(QStringLiteral("evse"), {"-i", "plcpeer", "-p", evseIni.fileName(), "-v"});
    QVERIFY(evse.waitForStarted());
    // readAll empties the pipe, so the pieces are added up; a "Listening" split between two reads
    // would be missed otherwise.
    QByteArray evseSaid;
    QTRY_VERIFY_WITH_TIMEOUT((evseSaid += evse.readAll()).contains("Listening"), 15000);

    auto platform = std::make_shared<VethPlatform>();
    platform->runner.setDefaultReply({0, "eth1 00:B0:52:00:00:01 QCA7000\n"});
    SlacStarter::Options options;
    options.platform = platform;
    options.clock = SteadyClock::shared();
    options.modemTool = root.path("/tmp/plc/plctool");
    options.run.platform = platform;
    options.run.clock = SteadyClock::shared();
    // Has to be the path the configuration was written to above.
    options.run.configPath = root.path(SlacConfig::filePath());
    EVCC evcc(options);

    QElapsedTimer took;
    took.start();
    const ErrorCodeString result = evcc.startSlac();
    const qint64 elapsed = took.elapsed();
    // startSlac can return before the run's thread has ended, so the other side is kept alive
    // until it has.
    QTRY_VERIFY_WITH_TIMEOUT(PlcUtils::isFinished(), 5000);
    evse.kill();
    evse.waitForFinished();
    standIn.kill();
    // The log is read after this, so no line is added while it is parsed.
    standIn.waitForFinished();

    const QVector<QJsonObject> frames = framesSeen(log);
    qInfo().noquote() << QStringLiteral("At %1 dB: \"%2\" after %3 ms; frames the stand-in saw:\n%4")
                             .arg(level).arg(result.errorString).arg(elapsed).arg(sequence(frames));
    QVector<QJsonObject> vehicleKeys;
    QJsonObject handedOver;
    int matchRequests = 0;
    for (const QJsonObject& frame : frames) {
        const QString type = frame.value("type").toString();
        // Key settings count only from the vehicle's address, which keeps out those the charger's
        // side sends.
        if (type == "CM_SET_KEY.REQ" && frame.value("src").toString() == vehicleMac)
            vehicleKeys << frame;
        else if (type == "CM_SLAC_MATCH.CNF" && frame.value("fromCharger").toBool())
            handedOver = frame;
        else if (type == "CM_SLAC_MATCH.REQ" && !frame.value("fromCharger").toBool())
            ++matchRequests;
    }
    QVERIFY(!vehicleKeys.isEmpty());
    QCOMPARE(vehicleKeys.first().value("key").toString(), shippedKey);
    QCOMPARE(vehicleKeys.first().value("nid").toString(), shippedNid);

    if (matches) {
        QCOMPARE(result.errorString, QString());
        QVERIFY2(elapsed < 30000, qPrintable(QString::number(elapsed)));
        QVERIFY(!handedOver.isEmpty());
        // The shipped key first, then the one the charger handed over in its match confirmation,
        // which the two checks below compare.
        QCOMPARE(vehicleKeys.size(), 2);
        QCOMPARE(vehicleKeys.last().value("key").toString(), handedOver.value("nmk").toString());
        QCOMPARE(vehicleKeys.last().value("nid").toString(), handedOver.value("nid").toString());
    } else {
        QCOMPARE(result.errorString, QStringLiteral("SLAC Failed!"));
        // The vehicle must go on trying for 30 s before it gives up, with 2 s of slack for real
        // time.
        QVERIFY2(elapsed >= 30000 && elapsed < 32000, qPrintable(QString::number(elapsed)));
        QCOMPARE(matchRequests, 0);
        QVERIFY(handedOver.isEmpty());
        QCOMPARE(vehicleKeys.size(), 1);
        // The attenuation report did cross the wire, so the refusal comes from its level and not
        // from a dead link.
        QVERIFY(std::any_of(frames.begin(), frames.end(), [](const QJsonObject& frame) {
            return frame.value("type").toString() == "CM_ATTEN_CHAR.IND";
        }));
    }
}

void tst_SlacAgainstEvse::cleanupTestCase()
{
    // The namespace and its veth pair go with this process.
}

ORVANE_TEST_GUILESS_MAIN(tst_SlacAgainstEvse)
#include "tst_SlacAgainstEvse.moc"
