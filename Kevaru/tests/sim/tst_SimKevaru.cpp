#include "helpers/SimUnitFixture.h"
#include "drivers/CtBoardRelayController.h"
#include "sim/SimKevaruPhysics.h"

#include <QJsonDocument>
#include <QTest>

#include <cmath>

namespace {
// The RMS of a channel over the records in the ring, in engineering units.
double ringRms(const M4Shared* shared, int chan, quint32 from, quint32 to)
{
    double sum = 0;
    int n = 0;
    for (quint32 w = from; w + M4Shared::recordWords <= to; w += M4Shared::recordWords) {
        const qint32 counts = qint32(shared->meDataBuffer[w + quint32(chan)] << 8) >> 8;
        const double value = counts * SimKevaruPhysics::unitsPerCount(chan);
        sum += value * value;
        ++n;
    }
    return n ? std::sqrt(sum / n) : 0;
}
}

class tst_SimKevaru : public QObject
{
    Q_OBJECT

private slots:
    void scenarioFile_data();
    void scenarioFile();
    void coreRunsOnceLoaded();
    void convertersGateTheRecords_data();
    void convertersGateTheRecords();
    void relaysRouteTheCurrents();
    void meterRegistersWithItsError();
    void fullRingDropsRecords();
};

void tst_SimKevaru::scenarioFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("currentB");
    QTest::addColumn<double>("kt");
    QTest::newRow("empty object: the defaults") << QByteArray("{}") << 60.0 << 2.5 << 1.8;
    QTest::newRow("partial") << QByteArray(R"({"frequency": 50, "currents": [[1, 0], [3.5, -100]], "meter": {"kt": 7.2}})")
                             << 50.0 << 3.5 << 7.2;
}

void tst_SimKevaru::scenarioFile()
{
    QFETCH(QByteArray, file);
    QFETCH(double, frequency);
    QFETCH(double, currentB);
    QFETCH(double, kt);
    ScratchRoot root;
    root.writeFile("/scenario.json", file);
    ErrorCodeString error;
    const SimKevaruScenario scenario = SimKevaruScenario::fromFile(root.path("/scenario.json"), &error);
    QCOMPARE(error, ErrorCodeString());
    QCOMPARE(scenario.service, QString("4-Wire Wye"));
    QCOMPARE(scenario.frequency, frequency);
    QCOMPARE(scenario.voltages[2].rms, 120.0);
    QCOMPARE(scenario.currents[1].rms, currentB);
    QCOMPARE(scenario.meter.kt, kt);
    QCOMPARE(scenario.meter.errorPercent, 0.20);
    QCOMPARE(scenario.probes[2].model, QString("R57-1946"));
    QVERIFY(scenario.probes[2].calibrated);
    QCOMPARE(SimKevaruScenario::fromJson(scenario.toJson()).toJson(), scenario.toJson());

    root.writeFile("/broken.json", "[1, 2]");
    SimKevaruScenario::fromFile(root.path("/broken.json"), &error);
    QCOMPARE(error.errorCode, qint32(ERR_BAD_DATA));
}

// Nothing moves until the loader has started the core; then the heartbeat
// advances every millisecond of its time.
void tst_SimKevaru::coreRunsOnceLoaded()
{
    SimUnitFixture fixture;
    SimKevaruCompanionCore& core = fixture.unit->companionCore();
    core.advanceMs(100);
    QCOMPARE(core.sharedMemory()->heartbeat_M4, quint64(0));
    fixture.startUp();
    QCOMPARE(fixture.loaded, ErrorCodeString());
    core.advanceMs(20);
    QCOMPARE(core.sharedMemory()->heartbeat_M4, quint64(20));
    core.advanceMs(20);
    QCOMPARE(core.sharedMemory()->heartbeat_M4, quint64(40));
}

void tst_SimKevaru::convertersGateTheRecords_data()
{
    QTest::addColumn<quint8>("control");
    QTest::addColumn<quint8>("divider");
    QTest::addColumn<bool>("meEnabled");
    QTest::addColumn<int>("records");
    QTest::newRow("60 Hz") << quint8(0x18) << quint8(3) << true << 1536;
    QTest::newRow("50 Hz") << quint8(0x18) << quint8(4) << true << 1280;
    QTest::newRow("not started") << quint8(0x10) << quint8(3) << true << 0;
    QTest::newRow("not enabled") << quint8(0x08) << quint8(3) << true << 0;
    QTest::newRow("unknown clock") << quint8(0x18) << quint8(7) << true << 0;
    QTest::newRow("streaming off") << quint8(0x18) << quint8(3) << false << 0;
}

void tst_SimKevaru::convertersGateTheRecords()
{
    QFETCH(quint8, control);
    QFETCH(quint8, divider);
    QFETCH(bool, meEnabled);
    QFETCH(int, records);
    SimUnitFixture fixture;
    fixture.startUp();
    MBoardFpga fpga(fixture.clock);
    fpga.setMClkDivider(divider);
    fpga.writeReg(MBoardFpga::controlReg, control);
    M4Shared* shared = fixture.unit->companionCore().sharedMemory();
    shared->meEnabled = meEnabled;
    fixture.unit->companionCore().advanceMs(100);
    QCOMPARE(fixture.unit->companionCore().recordsWritten(), qint64(records));
    QCOMPARE(shared->meWriteDataIndex, quint32(records * 12));
}

// Closing a phase's relays onto the instrument's drive takes the customer's
// secondary off that current channel; the others keep theirs.
void tst_SimKevaru::relaysRouteTheCurrents()
{
    SimUnitFixture fixture;
    fixture.startUp();
    MBoardFpga fpga(fixture.clock);
    fpga.setMClkDivider(3);
    fpga.writeReg(MBoardFpga::controlReg, 0x18);
    M4Shared* shared = fixture.unit->companionCore().sharedMemory();
    shared->meEnabled = true;
    fixture.unit->companionCore().advanceMs(100);
    QVERIFY(std::abs(ringRms(shared, 4, 0, shared->meWriteDataIndex) - 2.5) < 1e-3);
    const quint32 mark = shared->meWriteDataIndex;

    CtBoardRelayController relays(fixture.clock);
    relays.getWriteOnlyRegs().fill(0);
    QCOMPARE(relays.enterRelayState(CtBoardFpga::RLY_STATE_CUSTOMER_LOAD, CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX,
                                    CtBoardFpga::RLY_STATE_CUSTOMER_LOAD, false),
             ErrorCodeString());
    fixture.unit->companionCore().advanceMs(100);
    QCOMPARE(ringRms(shared, 4, mark, shared->meWriteDataIndex), 0.0);
    QVERIFY(std::abs(ringRms(shared, 3, mark, shared->meWriteDataIndex) - 2.5) < 1e-3);
    QVERIFY(std::abs(ringRms(shared, 7, mark, shared->meWriteDataIndex) * 1000 - 100) < 0.05);
}

// 900 W for 60 s is 15 Wh; the meter registers 0.20 % more and pulses at
// every 1.8 Wh of its own register.
void tst_SimKevaru::meterRegistersWithItsError()
{
    SimKevaruPhysics physics{SimKevaruScenario()};
    const double rate = 15360;
    const std::array<quint8, 3> customer{0, 0, 0};
    SimKevaruPhysics::Sample sample;
    int rises = 0;
    bool high = false;
    for (int k = 1; k <= 60 * int(rate); ++k) {
        physics.sample(k / rate, 1 / rate, customer, sample);
        const bool now = sample.levels & 1;
        rises += now && !high;
        high = now;
    }
    QVERIFY(std::abs(physics.meterRegisteredWh() / (15 * 1.002) - 1) < 1e-6);
    QCOMPARE(physics.meterPulses(), qint64(8));
    QCOMPARE(rises, 8);
}

void tst_SimKevaru::fullRingDropsRecords()
{
    SimUnitFixture fixture;
    fixture.startUp();
    MBoardFpga fpga(fixture.clock);
    fpga.setMClkDivider(3);
    fpga.writeReg(MBoardFpga::controlReg, 0x18);
    fixture.unit->companionCore().sharedMemory()->meEnabled = true;
    fixture.unit->companionCore().advanceMs(1000);
    QCOMPARE(fixture.unit->companionCore().recordsWritten(), qint64(39679 / 12));
    QCOMPARE(fixture.unit->companionCore().recordsDropped(), qint64(15360 - 39679 / 12));
}

QTEST_GUILESS_MAIN(tst_SimKevaru)
#include "tst_SimKevaru.moc"
