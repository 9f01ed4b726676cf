#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "helpers/AwaitedAnswer.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "../drivers/PazzikBusRig.h"
#include "helpers/PazzikBenchRig.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"
#include "helpers/WorkerRequester.h"
#include "sim/SimPazzik.h"
#include "sim/SimPazzikBench.h"
#include "sim/SimPazzikBoards.h"
#include "Sim/SimMcBoard.h"
#include "sim/SimPazzikCalibration.h"
#include "sim/SimPazzikSeed.h"
#include "Common/drivers/RootPath.h"
#include "Linux/workers/WfgCalibrationFile.h"
#include "workers/MetrologyEngine.h"
#include "workers/PazzikCore.h"
#include "workers/PazzikMetaTypes.h"
#include "workers/SerialComm.h"
#include "workers/UnitMonitor.h"
#include "workers/WfgEngine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <memory>

using S = PazzikStatus;

namespace benchDriveTest {
using BenchRig = PazzikBenchRig;

double percentOff(double measured, double wanted)
{
    return wanted != 0 ? 100 * std::abs(measured - wanted) / wanted : 100;
}

// A current's phase against Va's, in -180 to 180 degrees.
double currentAngle(const PazzikStatus& s, int chan = 3)
{
    const double angle =
        std::fmod(s.avgChanResults.value(chan).phase - s.avgChanResults.value(0).phase + 540.0, 360.0);
    return angle - 180.0;
}
// Bypass covers in every socket, VA 3 % low and IA 2 % high.
SimPazzikScenario bypassedBench()
{
    SimPazzikScenario scenario;
    for (SimPazzikScenario::Socket& socket : scenario.sockets)
        socket.content = QStringLiteral("bypass");
    scenario.amplifierGainErrorPercent = {-3.0, 0, 0, 2.0, 0, 0};
    return scenario;
}
} // namespace benchDriveTest
using namespace benchDriveTest;

// The bench driven as the window drives it: the generator's output reaches
// the sockets through the simulated amplifiers, and the engine's
// corrections bring what the metrology measures onto the setup.
class tst_PazzikBenchDrive : public QObject
{
    Q_OBJECT

private slots:
    void fullLoadPointIsCorrectedOntoTheSetup_data();
    void fullLoadPointIsCorrectedOntoTheSetup();
    void pulseAlignShowsThePickUpsPulses();
    void frozenFifoSwitchesTheGeneratorOff();
    void busFaults_data();
    void busFaults();
    void modeAcceptedOnceASilentModuleAnswersAgain();
    void generatorCalibrationFindsTheAmplifierGains();
    void generatorCalibrationThatLostSamplesStoresNothing();
};

void tst_PazzikBenchDrive::fullLoadPointIsCorrectedOntoTheSetup_data()
{
    using Six = QVector<double>;
    QTest::addColumn<Six>("gainErrorPercent");
    QTest::addColumn<Six>("lagDegrees");
    QTest::newRow("amplifiers 3 % low and 2 degrees late") << Six{-3, -3, -3, -3, -3, -3} << Six{2, 2, 2, 2, 2, 2};
    QTest::newRow("current amplifier alone 2 degrees late") << Six{-3, -3, -3, -3, -3, -3} << Six{0, 0, 0, 2, 2, 2};
    // The bench's B and C currents play IA's waveform through amplifiers of
    // their own: each is corrected by what its own loop measures.
    QTest::newRow("each current amplifier off in its own way")
        << Six{0.5, 0, 0, 1.0, -0.5, 0.25} << Six{0, 0, 0, 0.4, 0, 0};
}

void tst_PazzikBenchDrive::fullLoadPointIsCorrectedOntoTheSetup()
{
    QFETCH(QVector<double>, gainErrorPercent);
    QFETCH(QVector<double>, lagDegrees);
    SimPazzikScenario scenario;
    std::copy(gainErrorPercent.cbegin(), gainErrorPercent.cend(), scenario.amplifierGainErrorPercent.begin());
    std::copy(lagDegrees.cbegin(), lagDegrees.cend(), scenario.amplifierPhaseErrorDegrees.begin());
    BenchRig rig(scenario);
    QVERIFY(rig.start());
    // The modules' polls report the scenario's three meters.
    const PazzikStatus idle = rig.waitFor(
        [](const PazzikStatus& s) {
            return s.operatingMode == S::PZ_MODE_IDLE && s.socketMeterStatus.size() == 3
                   && s.socketMeterStatus.count(MTR_INSERTED) == 3;
        },
        20000);
    QCOMPARE(idle.userInputStateMsg, QString());
    QCOMPARE(idle.socketMeterStatus.count(MTR_INSERTED), 3);

    const ErrorCodeString answer = rig.ask([](PazzikCore* core, const eLambda& done) {
        core->gotoDriveMode(QStringLiteral("FL"), WfgSetup(), QStringLiteral("Universal"), done);
    });
    QCOMPARE(answer.errorString, QString());
    const PazzikStatus driving =
        rig.waitFor([](const PazzikStatus& s) { return s.activeWfgSetupName == QLatin1String("FL"); }, 10000);
    const double volts = driving.activeWfgSetup.rmsVa;
    const double amps = driving.activeWfgSetup.rmsIa;
    QCOMPARE(amps, 30.0); // the meters' test amps
    QVERIFY(volts > 0);

    // The series-parallel service drives IA and IC (IC the parallel of IA),
    // each read in phase with VA on an ideal bench.
    QVector<int> currents;
    for (int chan = 3; chan < 6; ++chan) {
        if (driving.activeWfgSetup.chan(chan).rms != 0)
            currents << chan;
    }
    QCOMPARE(currents, (QVector<int>{3, 5}));
    QCOMPARE(driving.activeWfgSetup.rmsIc, amps);

    // Every current as the metrology measures it, against VA.
    const auto onSetup = [&](const PazzikStatus& s) {
        bool on = percentOff(s.avgChanResults.value(0).rmsFund, volts) < 0.01;
        for (int chan : currents)
            on = on && percentOff(s.avgChanResults.value(chan).rmsFund, amps) < 0.01 && std::abs(currentAngle(s, chan)) < 0.01;
        return on;
    };
    const PazzikStatus measured = rig.waitFor(onSetup, 30000);
    QString seen = QStringLiteral("%1 V").arg(measured.avgChanResults.value(0).rmsFund, 0, 'f', 4);
    for (int chan : currents)
        seen += QStringLiteral(", %1 A at %2 degrees")
                    .arg(measured.avgChanResults.value(chan).rmsFund, 0, 'f', 4)
                    .arg(currentAngle(measured, chan), 0, 'f', 4);
    QVERIFY2(onSetup(measured), qPrintable(seen + QStringLiteral("; setup \"") + measured.activeWfgSetupName
                                           + QStringLiteral("\", prompt \"") + measured.userInputStateMsg + "\""));
    QCOMPARE(measured.operatingMode, S::PZ_MODE_DRIVE);
}

// The first socket's meter registers the generator's energy and pulses
// every Kt; pulse align shows as many pulses as the pick-up saw since its
// acquisition began (the count after the first pulse, plus one).
void tst_PazzikBenchDrive::pulseAlignShowsThePickUpsPulses()
{
    BenchRig rig{SimPazzikScenario()};
    QVERIFY(rig.start());
    const PazzikStatus idle = rig.waitFor(
        [](const PazzikStatus& s) {
            return s.operatingMode == S::PZ_MODE_IDLE && s.socketMeterStatus.count(MTR_INSERTED) == 3;
        },
        20000);
    QCOMPARE(idle.socketMeterStatus.count(MTR_INSERTED), 3);
    const ErrorCodeString answer = rig.ask([](PazzikCore* core, const eLambda& done) {
        core->gotoPulseAlignMode(QStringLiteral("FL"), WfgSetup(), QStringLiteral("Universal"), done);
    });
    QCOMPARE(answer.errorString, QString());
    const PazzikStatus powered =
        rig.waitFor([](const PazzikStatus& s) { return s.activeWfgSetupName == QLatin1String("FL"); }, 10000);
    QCOMPARE(powered.operatingMode, S::PZ_MODE_PULSE_ALIGN);
    SimPazzikCompanionCore& m4 = rig.unit->bench().companionCore();
    const qint64 before = m4.pickUpPulses();

    // 7.2 kW on a meter of Kt 1.8 Wh: four pulses a second.
    const PazzikStatus counting = rig.waitFor([](const PazzikStatus& s) { return s.pulseAlignModePulses >= 8; }, 20000);
    const qint64 seen = m4.pickUpPulses() - before;
    QVERIFY2(counting.pulseAlignModePulses >= 8, qPrintable(QString::number(counting.pulseAlignModePulses)));
    QVERIFY2(std::abs(counting.pulseAlignModePulses - seen) <= 1,
             qPrintable(QStringLiteral("shown %1, the pick-up saw %2").arg(counting.pulseAlignModePulses).arg(seen)));
    QCOMPARE(counting.userInputStateMsg, QString());
}

// The companion core stops reading the generator's FIFO while a meter is
// driven: the engine reports it once and switches off, the core goes idle
// with the error shown.
void tst_PazzikBenchDrive::frozenFifoSwitchesTheGeneratorOff()
{
    BenchRig rig{SimPazzikScenario()};
    QVERIFY(rig.start());
    const PazzikStatus idle = rig.waitFor(
        [](const PazzikStatus& s) {
            return s.operatingMode == S::PZ_MODE_IDLE && s.socketMeterStatus.count(MTR_INSERTED) == 3;
        },
        20000);
    QCOMPARE(idle.socketMeterStatus.count(MTR_INSERTED), 3);
    QCOMPARE(rig.ask([](PazzikCore* core, const eLambda& done) {
                    core->gotoDriveMode(QStringLiteral("FL"), WfgSetup(), QStringLiteral("Universal"), done);
                }).errorCode,
             0);
    rig.waitFor([](const PazzikStatus& s) { return s.activeWfgSetupName == QLatin1String("FL"); }, 10000);
    rig.unit->bench().companionCore().setFault(SimPazzikCompanionCore::FrozenFifo, true);
    const PazzikStatus stopped =
        rig.waitFor([](const PazzikStatus& s) { return s.userInputState == S::PZ_WAIT_ERROR_MSG; }, 10000);
    QCOMPARE(stopped.userInputStateMsg, QStringLiteral("Critical internal DAC error!"));
    QCOMPARE(stopped.operatingMode, S::PZ_MODE_IDLE);
}

void tst_PazzikBenchDrive::busFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("a silent module") << "silentModule" << "Internal Communication error with socket 1";
    QTest::newRow("a slow bus still serves") << "slowBus" << "";
}

// The scenario's bus faults as the unit's start and its polls meet them.
void tst_PazzikBenchDrive::busFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, prompt);
    SimPazzikScenario scenario;
    const QJsonObject faults{{QStringLiteral("faults"), QJsonArray{fault}}};
    QCOMPARE(scenario.readJson(faults).errorCode, 0);
    BenchRig rig(scenario);
    QVERIFY(rig.start());
    const int meters = prompt.isEmpty() ? 3 : 2;
    const PazzikStatus started = rig.waitFor(
        [meters](const PazzikStatus& s) {
            return s.operatingMode == S::PZ_MODE_IDLE && s.socketMeterStatus.count(MTR_INSERTED) == meters;
        },
        20000);
    QCOMPARE(started.socketMeterStatus.count(MTR_INSERTED), meters);
    QCOMPARE(started.userInputStateMsg, prompt);
}

// A module that stopped answering is a serial error that refuses every
// mode; once it answers again the polls identify it and the unit takes a
// mode without a restart.
void tst_PazzikBenchDrive::modeAcceptedOnceASilentModuleAnswersAgain()
{
    SimPazzikScenario scenario;
    QCOMPARE(scenario.readJson(QJsonObject{{QStringLiteral("faults"), QJsonArray{QStringLiteral("silentModule")}}}).errorCode, 0);
    BenchRig rig(scenario);
    QVERIFY(rig.start());
    const PazzikStatus failed = rig.waitFor(
        [](const PazzikStatus& s) {
            return s.operatingMode == S::PZ_MODE_IDLE && s.socketMeterStatus.count(MTR_INSERTED) == 2
                   && !s.userInputStateMsg.isEmpty();
        },
        20000);
    QCOMPARE(failed.userInputStateMsg, QStringLiteral("Internal Communication error with socket 1"));
    const auto drive = [](PazzikCore* core, const eLambda& done) {
        core->gotoDriveMode(QStringLiteral("FL"), WfgSetup(), QStringLiteral("Universal"), done);
    };
    QCOMPARE(rig.ask(drive).errorString,
             QStringLiteral("Please fix Serial error and try again.\r\n\r\n3: Internal Communication error with socket 1"));

    rig.unit->boards()->socketBoard(0)->clearFaults();
    const PazzikStatus back = rig.waitFor(
        [](const PazzikStatus& s) { return s.socketMeterStatus.count(MTR_INSERTED) == 3; }, 20000);
    QCOMPARE(back.socketMeterStatus.count(MTR_INSERTED), 3);
    QCOMPARE(rig.ask(drive).errorString, QString());
    const PazzikStatus driving =
        rig.waitFor([](const PazzikStatus& s) { return s.activeWfgSetupName == QLatin1String("FL"); }, 10000);
    QCOMPARE(driving.operatingMode, S::PZ_MODE_DRIVE);
}

// Bypass covers in every socket: the calibration drives the amplifiers at
// a quarter of the DAC range, and the gains it stores are the amplifiers'
// own, errors included.
void tst_PazzikBenchDrive::generatorCalibrationFindsTheAmplifierGains()
{
    BenchRig rig(bypassedBench());
    QVERIFY(rig.start());
    const PazzikStatus idle = rig.waitFor(
        [](const PazzikStatus& s) {
            return s.operatingMode == S::PZ_MODE_IDLE && s.socketMeterStatus.count(MTR_BYPASS) == 3;
        },
        20000);
    QCOMPARE(idle.socketMeterStatus.count(MTR_BYPASS), 3);
    const ErrorCodeString answer = rig.ask([](PazzikCore* core, const eLambda& done) { core->gotoWfgCalMode(done); });
    QCOMPARE(answer.errorString, QString());
    const PazzikStatus done = rig.waitFor(
        [](const PazzikStatus& s) { return s.operatingMode == S::PZ_MODE_IDLE && !s.userInputStateMsg.isEmpty(); },
        40000);
    QCOMPARE(done.userInputStateMsg, QStringLiteral("WFG calibration finished successfully"));
    const WfgCalibration stored = WfgCalibrationFile::read(RootPath::resolve(WfgEngine::calibrationFile));
    QVERIFY(stored.calibrated);
    QCOMPARE(stored.chan.size(), 6);
    const double volts = SimPazzikCalibration::generatorCountsPerVolt / 0.97;
    const double amps = SimPazzikCalibration::generatorCountsPerAmp / 1.02;
    QVERIFY2(percentOff(stored.chan[0].engUnits, volts) < 0.1, qPrintable(QString::number(stored.chan[0].engUnits)));
    QVERIFY2(percentOff(stored.chan[3].engUnits, amps) < 0.1, qPrintable(QString::number(stored.chan[3].engUnits)));
}

// Records lost while the calibration measures: it fails with its reason,
// the stored calibration stays as it was, and a new calibration runs
// without a restart.
void tst_PazzikBenchDrive::generatorCalibrationThatLostSamplesStoresNothing()
{
    BenchRig rig(bypassedBench());
    QVERIFY(rig.start());
    rig.waitFor([](const PazzikStatus& s) { return s.socketMeterStatus.count(MTR_BYPASS) == 3; }, 20000);
    const QString file = RootPath::resolve(WfgEngine::calibrationFile);
    const auto stored = [&file] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    const QByteArray before = stored();
    QVERIFY(!before.isEmpty());
    const auto calibrate = [](PazzikCore* core, const eLambda& done) { core->gotoWfgCalMode(done); };

    QCOMPARE(rig.ask(calibrate).errorString, QString());
    // Driven: the measurement's five seconds have begun.
    rig.waitFor([](const PazzikStatus& s) { return s.activeWfgSetupName == QLatin1String("ADV"); }, 20000);
    rig.unit->bench().companionCore().loseRecords(3);
    const PazzikStatus failed = rig.waitFor(
        [](const PazzikStatus& s) { return s.operatingMode == S::PZ_MODE_IDLE && !s.userInputStateMsg.isEmpty(); },
        20000);
    QCOMPARE(failed.userInputState, S::PZ_WAIT_ERROR_MSG);
    QCOMPARE(failed.userInputStateMsg,
             QStringLiteral("WFG calibration failed: metrology samples were lost. Nothing was stored."));
    QCOMPARE(stored(), before);

    QCOMPARE(rig.ask([](PazzikCore* core, const eLambda& done) { core->errorPopupClosed(done); }).errorString, QString());
    QCOMPARE(rig.ask(calibrate).errorString, QString());
    rig.waitFor([](const PazzikStatus& s) { return s.operatingMode == S::PZ_MODE_WFG_CALIBRATION; }, 10000);
    const PazzikStatus done = rig.waitFor(
        [](const PazzikStatus& s) {
            return s.operatingMode == S::PZ_MODE_IDLE && s.userInputStateMsg.startsWith(QLatin1String("WFG calibration"));
        },
        40000);
    QCOMPARE(done.userInputStateMsg, QStringLiteral("WFG calibration finished successfully"));
    QVERIFY(stored() != before);
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikBenchDrive)
#include "tst_PazzikBenchDrive.moc"
