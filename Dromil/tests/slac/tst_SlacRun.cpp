#include "helpers/BusyHost.h"
#include "helpers/LogLines.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "drivers/deviceDrivers/SlacRun.h"
#include "sim/SimSlacPeer.h"

#include <QTest>

// One SLAC run on the test's thread against the simulated charger: the
// exchange in order, the attenuation judgement and what it logs.
class tst_SlacRun : public QObject
{
    Q_OBJECT

private slots:
    void matchSetsTheKeyHandedOver();
    void attenuationDecidesTheMatch_data();
    void attenuationDecidesTheMatch();
    void noNetworkKeyIsLogged();
    void silentModemOnABusyHost_data();
    void silentModemOnABusyHost();
};

namespace {
const QByteArray configuredKey = QByteArray::fromHex("A4F60C3E9B17D5820E4CB9F3176A5D0C");
const QByteArray chargerKey = QByteArray::fromHex("5C0FFEE05C0FFEE05C0FFEE05C0FFEE0");
const QByteArray chargerNid = QByteArray::fromHex("1122334455667F");

class RunBench
{
public:
    RunBench()
    {
        link->setClock(clock);
        peer.setNetwork(chargerKey, chargerNid);
        root.writeFile("/tmp/plc/orvane_pev_config.ini",
                       "[default]\nnetwork membership key = " + configuredKey.toHex() + "\nsettle time = 2\nattenuation threshold = 50\n");
    }

    // Runs until matched, or stopped once the vehicle probes again after a
    // report it did not take.
    SlacRun::Outcome runOnce()
    {
        SlacRun::Options options;
        options.platform = platform;
        options.clock = clock;
        options.configPath = root.path("/tmp/plc/orvane_pev_config.ini");
        options.stopRequested = [this] { return peer.heard().count(SlacMessages::CM_SLAC_PARAM_REQ) > 1; };
        SlacRun run(options);
        return run.run();
    }

    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::shared_ptr<SimRawEthernetModel> link = platform->rawEthernet("eth1");
    SimSlacPeer peer{link};
};
}

void tst_SlacRun::matchSetsTheKeyHandedOver()
{
    RunBench bench;
    SlacRun::Options options;
    options.platform = bench.platform;
    options.clock = bench.clock;
    options.configPath = bench.root.path("/tmp/plc/orvane_pev_config.ini");
    SlacRun run(options);

    QCOMPARE(run.run(), SlacRun::Outcome::Matched);

    using M = SlacMessages;
    QVector<quint16> expected{M::CM_SET_KEY_REQ, M::CM_SLAC_PARAM_REQ};
    expected << QVector<quint16>(SlacRun::startAttenCharRepeats, M::CM_START_ATTEN_CHAR_IND);
    expected << QVector<quint16>(SimSlacPeer::numSounds, M::CM_MNBC_SOUND_IND);
    expected << M::CM_ATTEN_CHAR_RSP << M::CM_SLAC_MATCH_REQ << M::CM_SET_KEY_REQ;
    QCOMPARE(bench.peer.heard(), expected);
    QCOMPARE(bench.peer.keysSet(), (QVector<QByteArray>{configuredKey, chargerKey}));
    QCOMPARE(run.session().nid, chargerNid);
    // Two settle times of 2 s and ten M-Sound pauses of 20 ms: no wait ran out.
    QCOMPARE(bench.clock->nowMs(), qint64(2000 + 10 * 20 + 2000));
    // Every frame padded to the Ethernet minimum.
    for (const QByteArray& frame : bench.link->sentFrames())
        QVERIFY(frame.size() >= 60);
}

void tst_SlacRun::attenuationDecidesTheMatch_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("noGroups");
    QTest::addColumn<bool>("matches");

    QTest::newRow("below the threshold") << 20 << false << true;
    QTest::newRow("at the threshold") << 50 << false << true;
    QTest::newRow("above the threshold") << 51 << false << false;
    QTest::newRow("a report without groups") << 20 << true << false;
}

void tst_SlacRun::attenuationDecidesTheMatch()
{
    QFETCH(int, level);
    QFETCH(bool, noGroups);
    QFETCH(bool, matches);

    RunBench bench;
    bench.peer.setAttenuation(quint8(level));
    if (noGroups)
        bench.peer.setFault(SimSlacPeer::Fault::NoGroups);

    const SlacRun::Outcome outcome = bench.runOnce();

    QCOMPARE(outcome, matches ? SlacRun::Outcome::Matched : SlacRun::Outcome::Stopped);
    QCOMPARE(bench.peer.heard().contains(SlacMessages::CM_SLAC_MATCH_REQ), matches);
}

void tst_SlacRun::noNetworkKeyIsLogged()
{
    LogLines log;
    RunBench bench;
    QCOMPARE(bench.runOnce(), SlacRun::Outcome::Matched);

    QVERIFY(!log.all().filter("slac: ").isEmpty()); // not vacuous
    for (const QByteArray& key : {configuredKey, chargerKey, chargerNid}) {
        for (const QString& line : log.all()) {
            QVERIFY2(!line.contains(QString::fromLatin1(key.toHex()), Qt::CaseInsensitive), qPrintable(line));
            QVERIFY2(!line.contains(QString::fromLatin1(key.toHex(' ')), Qt::CaseInsensitive), qPrintable(line));
        }
    }
}

// A modem that never confirms the key fails the run after the defined wait
// on the instrument and on a quiet host, after the grace more on a busy one.
void tst_SlacRun::silentModemOnABusyHost_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<qint64>("failsAtMs");
    QTest::newRow("instrument, busy host") << qint64(0) << true << qint64(1000);
    QTest::newRow("quiet host") << qint64(2000) << false << qint64(1000);
    QTest::newRow("busy host") << qint64(2000) << true << qint64(3000);
}

void tst_SlacRun::silentModemOnABusyHost()
{
    QFETCH(qint64, graceMs);
    QFETCH(bool, busy);
    QFETCH(qint64, failsAtMs);
    const BusyHost host(graceMs, busy);
    RunBench bench;
    bench.peer.setFault(SimSlacPeer::Fault::SilentModem);
    QCOMPARE(bench.runOnce(), SlacRun::Outcome::Failed);
    QCOMPARE(bench.clock->nowMs(), failsAtMs);
}

ORVANE_TEST_GUILESS_MAIN(tst_SlacRun)
#include "tst_SlacRun.moc"
