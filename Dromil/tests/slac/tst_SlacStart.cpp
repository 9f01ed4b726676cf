#include "SlacBench.h"

#include "helpers/LogLines.h"
#include "helpers/TestRegistry.h"

#include <QTest>

// EVCC::startSlac on the simulated platform: the interface and modem
// checks, the 30 s wait for the run, a force stop, fatal errors of the run
// and a start that meets a run still ending.
class tst_SlacStart : public QObject
{
    Q_OBJECT

private slots:
    void interfaceAndModemChecks_data();
    void interfaceAndModemChecks();
    void silentChargerFailsAfterThirtySeconds();
    void forceStopCancelsTheWait();
    void fatalErrorEndsOnlyTheRun_data();
    void fatalErrorEndsOnlyTheRun();
    void startWaitsForTheStoppedRun();
};

namespace {
const QString noInterface = QStringLiteral("Network interface eth1 doesn't exist. Can't run HPGP communications.");
const QString noModem = QStringLiteral("Failed to communicate with QCA7000. Can't run HPGP communications.");
const QString slacFailed = QStringLiteral("SLAC Failed!");
}

void tst_SlacStart::interfaceAndModemChecks_data()
{
    QTest::addColumn<bool>("interfacePresent");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<int>("toolRuns");
    QTest::addColumn<QString>("error");

    const QString found = QStringLiteral("eth1 00:B0:52:00:00:01 QCA7000 MAC-QCA7000-1.1.0.730\n");
    const QString silent = QStringLiteral("eth1: device did not respond\n");
    QTest::newRow("no eth1") << false << QStringList{found} << 0 << noInterface;
    QTest::newRow("modem silent twice") << true << QStringList{silent, silent} << 2 << noModem;
    QTest::newRow("modem answers the second time") << true << QStringList{silent, found} << 2 << QString();
    QTest::newRow("modem answers at once") << true << QStringList{found} << 1 << QString();
}

void tst_SlacStart::interfaceAndModemChecks()
{
    QFETCH(bool, interfacePresent);
    QFETCH(QStringList, outputs);
    QFETCH(int, toolRuns);
    QFETCH(QString, error);

    SlacBench bench;
    if (!interfacePresent)
        bench.platform->setNetworkInterfaces({{QStringLiteral("eth0"), QStringLiteral("0A:1B:2C:3D:4E:60")}});
    bench.setModemToolOutputs(outputs);
    EVCC evcc(bench.options());

    const ErrorCodeString result = bench.startSlac(evcc);

    QCOMPARE(result.errorString, error);
    QCOMPARE(result.errorCode, error.isEmpty() ? 0 : 2);
    // The modem tool under the path root, with its arguments as they are:
    // no shell ever sees a command line.
    const QVector<SimCommandCall> calls = bench.platform->simRunner().calls();
    QCOMPARE(calls.size(), toolRuns);
    for (const SimCommandCall& call : calls) {
        QCOMPARE(call.program, bench.modemTool());
        QCOMPARE(call.arguments, (QStringList{"-i", "eth1", "-r"}));
    }
    // Only a run that started sends anything.
    QCOMPARE(bench.peer.heard().isEmpty(), !error.isEmpty());
}

void tst_SlacStart::silentChargerFailsAfterThirtySeconds()
{
    SlacBench bench;
    bench.peer.setFault(SimSlacPeer::Fault::SilentCharger);
    EVCC evcc(bench.options());

    qint64 elapsed = 0;
    const ErrorCodeString result = bench.startSlac(evcc, &elapsed);

    QCOMPARE(result.errorString, slacFailed);
    QCOMPARE(result.errorCode, 2);
    QCOMPARE(elapsed, qint64(30000));
    QVERIFY(bench.peer.heard().count(SlacMessages::CM_SLAC_PARAM_REQ) >= 20);
    // Told to stop, the run ends within one read time-out.
    const qint64 stoppedAt = bench.clock.now();
    QTRY_VERIFY(PlcUtils::isFinished());
    QVERIFY(bench.clock.now() - stoppedAt <= 1000);
    QCOMPARE(PlcUtils::lastOutcome(), SlacRun::Outcome::Stopped);
}

void tst_SlacStart::forceStopCancelsTheWait()
{
    SlacBench bench;
    bench.peer.setFault(SimSlacPeer::Fault::SilentCharger);
    EVCC evcc(bench.options());
    bench.clock.at(5000, [&evcc] { evcc.forceStop(); });

    qint64 elapsed = 0;
    const ErrorCodeString result = bench.startSlac(evcc, &elapsed);

    QCOMPARE(result.errorString, QStringLiteral("Forced to cancel communication!"));
    QCOMPARE(result.errorCode, 2);
    QVERIFY2(elapsed >= 5000 && elapsed <= 5100, qPrintable(QString::number(elapsed)));
    QVERIFY(!evcc.isForceStopRaised());
    QVERIFY(PlcUtils::isStopRequested());
    QTRY_VERIFY(PlcUtils::isFinished());
}

void tst_SlacStart::fatalErrorEndsOnlyTheRun_data()
{
    QTest::addColumn<int>("linkFault");
    QTest::addColumn<int>("peerFault");
    QTest::addColumn<QString>("logged");

    QTest::newRow("channel not opened") << int(SimRawEthernetFault::OpenFails) << int(SimSlacPeer::Fault::None)
                                        << "slac: run: Can't open channel on eth1";
    QTest::newRow("send fails") << int(SimRawEthernetFault::SendFails) << int(SimSlacPeer::Fault::None)
                                << "slac: setKey: Send timeout or network error";
    QTest::newRow("modem refuses the key") << int(SimRawEthernetFault::None) << int(SimSlacPeer::Fault::KeyRefused)
                                           << "slac: run: Can't set key";
    QTest::newRow("modem never answers") << int(SimRawEthernetFault::None) << int(SimSlacPeer::Fault::SilentModem)
                                         << "slac: run: Can't set key";
}

void tst_SlacStart::fatalErrorEndsOnlyTheRun()
{
    QFETCH(int, linkFault);
    QFETCH(int, peerFault);
    QFETCH(QString, logged);

    SlacBench bench;
    LogLines log;
    bench.link->setFault(SimRawEthernetFault(linkFault));
    bench.peer.setFault(SimSlacPeer::Fault(peerFault));
    EVCC evcc(bench.options());

    qint64 elapsed = 0;
    const ErrorCodeString result = bench.startSlac(evcc, &elapsed);

    // At the first poll after the run ended (a key wait is one read time-out), not after 30 s.
    QCOMPARE(result.errorString, slacFailed);
    QVERIFY2(elapsed <= 1100, qPrintable(QString::number(elapsed)));
    QVERIFY(PlcUtils::isFinished());
    QCOMPARE(PlcUtils::lastOutcome(), SlacRun::Outcome::Failed);
    QCOMPARE(log.all().filter(logged).size(), 1);

    // The program goes on: with the fault gone the next start matches.
    bench.link->setFault(SimRawEthernetFault::None);
    bench.peer.setFault(SimSlacPeer::Fault::None);
    QCOMPARE(bench.startSlac(evcc).errorString, QString());
}

void tst_SlacStart::startWaitsForTheStoppedRun()
{
    SlacBench bench;
    LogLines log;
    // The first run settles for 40 s after its first key: it is still in
    // that sleep when its start gives up, and, the start still polling,
    // stays there until the second start polls.
    bench.root.writeFile(SlacConfig::filePath(), "[default]\nsettle time = 40\n");
    EVCC evcc(bench.options());
    QCOMPARE(bench.startSlac(evcc, nullptr, true).errorString, slacFailed);
    QVERIFY(!PlcUtils::isFinished());
    QVERIFY(!PlcUtils::startPevSlac(bench.options().run));

    bench.root.writeFile(SlacConfig::filePath(), "[default]\nsettle time = 2\n");
    qint64 elapsed = 0;
    QCOMPARE(bench.startSlac(evcc, &elapsed).errorString, QString());
    // The second run started once the first ended at 40 s, then took its
    // 4.2 s; a poll falling on the same instant as a run's end may see it
    // one poll later.
    QVERIFY2(elapsed >= 10000 + 4200 && elapsed <= 10000 + 4200 + 2 * SlacStarter::pollMs, qPrintable(QString::number(elapsed)));

    QStringList runs;
    for (const QString& line : log.all()) {
        if (line.contains("pev_slac running") || line.contains("pev_slac stopped"))
            runs << line.section(' ', -2);
    }
    QCOMPARE(runs, (QStringList{"pev_slac running", "pev_slac stopped", "pev_slac running", "pev_slac stopped"}));
}

ORVANE_TEST_GUILESS_MAIN(tst_SlacStart)
#include "tst_SlacStart.moc"
