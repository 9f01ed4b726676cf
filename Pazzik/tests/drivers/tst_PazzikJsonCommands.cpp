/*
 * Starts a core with its JSON server, lets a Python script talk to it as a client, and checks the
 * one JSON object the script prints with the replies it got. Settings and wave files are put in
 * place before the core starts. While the script runs, a timer feeds the core empty measurements
 * and this thread keeps its event loop turning. At the end the core must drop the departed clients
 * by itself.
 */
#include "helpers/DebianPython.h"
#include "helpers/PazzikCoreRig.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "drivers/JsonClient.h"
#include "drivers/PazzikSettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>

using S = PazzikStatus;

namespace jsonCommandsTest {
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The form of a plain reply, a code and a text; code 0 with an empty text means success.
QJsonArray plain(int code, const QString& text)
{
    return QJsonArray{code, text};
}
} // namespace jsonCommandsTest
using namespace jsonCommandsTest;

// The board's own JSON commands as an independent Python client sends
// them to a core on its JSON port (its bus and generator workers left out,
// so their requests find no receiver); the core ticks as results would
// tick it while the client runs.
class tst_PazzikJsonCommands : public QObject
{
    Q_OBJECT

private slots:
    void pythonClient();
};

void tst_PazzikJsonCommands::pythonClient()
{
    PazzikCoreRig rig;
    PazzikConfig config = SimPazzikSeed::configuration(rig.scenario);
    config.disconnectCapable = true;
    config.plcCapable = true;
    QCOMPARE(PazzikSettingsFiles::saveConfig(config).errorCode, 0);
    rig.seed();
    const QString waves = RootPath::resolve(JsonClient::specialWavesFolder);
    QVERIFY(QDir().mkpath(waves));
    writeFile(waves + "/C.harm", "1 0\n");
    // The length is given because the text holds a NUL: 8 characters, the NUL and 20 more make 29.
    // Without it the array would end at the NUL, and the test could not show that a read returns
    // just the first 8.
    writeFile(waves + "/b.wave", QByteArray("0.5 0.25\0hidden after the NUL", 29));
    writeFile(waves + "/.hidden", "x");
    QVERIFY(QDir().mkpath(waves + "/folder"));
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    rig.tick();
    const quint16 port = rig.readOnCore<quint16>([](PazzikCore* core) { return core->jsonServerPort(); });
    QVERIFY(port != 0);

    QProcess python;
    python.start(debianPython(), {qEnvironmentVariable("ORVANE_TEST_SOURCE_DIR")
                                      + "/Pazzik/tests/drivers/pazzik_json_commands.py",
                                  QString::number(port)});
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout,
                     [&] {
                         // Queued, because the core lives on another thread and must handle the
                         // measurement there.
                         QMetaObject::invokeMethod(rig.core, "newFdMeasurement", Qt::QueuedConnection,
                                                   Q_ARG(MetFdResults, MetFdResults()));
                     });
    watchdog.start(20);
    // qWaitFor keeps processing events, so the timer goes on firing; a blocking wait would stop
    // the ticks. After 60 s the script is killed, and the check for an empty object below reports
    // it.
    if (!QTest::qWaitFor([&] { return python.state() == QProcess::NotRunning; }, 60000))
        python.kill();
    const QByteArray printed = python.readAllStandardOutput();
    const QJsonObject seen = QJsonDocument::fromJson(printed).object();
    QVERIFY2(!seen.isEmpty() && !seen.contains("error"),
             qPrintable(printed + python.readAllStandardError()));

    QVERIFY(seen.value("clients").toInt() >= 2);
    QCOMPARE(seen.value("plcFraction").toArray().at(0).toInt(), 306);
    QCOMPARE(seen.value("plcWhole").toArray(), plain(0, ""));
    QCOMPARE(seen.value("plcSeen").toArray(), (QJsonArray{"plc", 230.0, 1.5}));
    QCOMPARE(seen.value("disconnectNoBv").toArray(), plain(4, "Backvoltage must be enabled to drive current"));
    QCOMPARE(seen.value("disconnect").toArray(), plain(0, ""));
    QCOMPARE(seen.value("disconnectSeen").toString(), QStringLiteral("disconnect"));

    // Names are sorted without regard to case, since plain byte order would put C before b. The
    // hidden file and the folder are left out.
    QCOMPARE(seen.value("names").toArray(), (QJsonArray{"b.wave", "C.harm"}));
    QCOMPARE(seen.value("read").toString(), QStringLiteral("0.5 0.25"));
    QCOMPARE(seen.value("readOutside").toArray(), plain(4, "../x.wave does not exist"));
    QCOMPARE(seen.value("writeOutside").toArray().at(0).toInt(), 4);
    // An error reply alone is not enough; nothing may have been created beside the waves folder.
    QVERIFY(!QFileInfo::exists(waves + "/../x.wave"));
    QCOMPARE(seen.value("wavesUnknown").toArray(), plain(304, "Unknown type"));
    QCOMPARE(seen.value("wavesNoType").toArray().at(0).toInt(), 305);

    QCOMPARE(seen.value("saveTestResults").toArray(), plain(304, "Unknown type"));
    QCOMPARE(seen.value("sequenceResults").toArray().size(), 3);
    QVERIFY(seen.value("metrologyFd").toArray().contains("chanAvg"));

    // Elevated commands stay elevated; bus bytes are not cut to 8 bits.
    QVERIFY(seen.value("notElevated").toArray().at(0).toInt() != 0);
    // Cut to 8 bits, 256 would become address 0 and 300 would become 44, and the command would
    // reach the wrong board. They must be refused instead.
    QCOMPARE(seen.value("addr256").toArray(), plain(4, "Invalid addr"));
    QCOMPARE(seen.value("cmd1Negative").toArray(), plain(4, "Invalid cmd1"));
    QCOMPARE(seen.value("relayAddr300").toArray(), plain(4, "Invalid addr"));
    QCOMPARE(seen.value("relayNoRelay").toArray().at(0).toInt(), 305);

    // Each connection goes 5 s after its peer has left.
    const bool gone = QTest::qWaitFor([&] { return !rig.statuses.isEmpty() && rig.statuses.last().numJClients == 0; },
                                      9000);
    // Stopped only now, so that the core kept ticking during the wait. The 9 s allowed leave 4 s
    // beyond the 5 s a connection lingers.
    watchdog.stop();
    QVERIFY2(gone, qPrintable(QString::number(rig.statuses.last().numJClients)));
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikJsonCommands)
#include "tst_PazzikJsonCommands.moc"
