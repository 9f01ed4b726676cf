#include "helpers/PazzikCoreRig.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/MetTdResults.h"

#include <QTest>

using S = PazzikStatus;

namespace driveModesTest {
// Ticks the core as results do (the watchdog's ticks would report missing
// results once a mode runs) until `done` holds, at most `ticks` times.
PazzikStatus tickUntil(PazzikCoreRig& rig, const std::function<bool(const PazzikStatus&)>& done, int ticks = 20)
{
    PazzikStatus status;
    for (int i = 0; i < ticks; ++i) {
        status = rig.measure();
        if (done(status))
            break;
    }
    return status;
}

ErrorCodeString askMode(PazzikCoreRig& rig, bool pulseAlign, const QString& name, const WfgSetup& setup)
{
    return rig.ask([pulseAlign, name, setup](PazzikCore* core, const eLambda& done) {
        if (pulseAlign)
            core->gotoPulseAlignMode(name, setup, QStringLiteral("Universal"), done);
        else
            core->gotoDriveMode(name, setup, QStringLiteral("Universal"), done);
    });
}
} // namespace driveModesTest
using namespace driveModesTest;

// Drive and pulse align as the window asks for them, on a core whose
// generator and bus workers are left out: each power step is answered at
// once, so what shows is the core's own sequence.
class tst_PazzikDriveModes : public QObject
{
    Q_OBJECT

private slots:
    void driveRunsTheCompletedLoadPoint();
    void pulseAlignCountsThePickUpsPulses();
    void freeSetupOfNothingGoesIdle();
    void idleSwitchesTheGeneratorOff();
    void openCircuit_data();
    void openCircuit();
};

void tst_PazzikDriveModes::driveRunsTheCompletedLoadPoint()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    rig.tick();
    const ErrorCodeString answer = askMode(rig, false, QStringLiteral("FL"), WfgSetup());
    QCOMPARE(answer.errorString, QString());
    QCOMPARE(answer.errorCode, 0);
    const PazzikStatus status = tickUntil(rig, [](const PazzikStatus& s) { return s.activeWfgSetupName == "FL"; });
    QCOMPARE(status.operatingMode, S::PZ_MODE_DRIVE);
    QCOMPARE(status.activeWfgSetupName, QStringLiteral("FL"));
    // The service's full-load point at the meters' test amps.
    QVERIFY(status.activeWfgSetup.rmsVa > 0);
    QCOMPARE(status.activeWfgSetup.rmsIa, 30.0);
}

// PA_COUNT shows the latest summary's pulses plus one: 0 before any.
void tst_PazzikDriveModes::pulseAlignCountsThePickUpsPulses()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    rig.tick();
    QCOMPARE(askMode(rig, true, QStringLiteral("FL"), WfgSetup()).errorCode, 0);
    PazzikStatus status = tickUntil(rig, [](const PazzikStatus& s) { return !s.activeWfgSetupName.isEmpty(); });
    QCOMPARE(status.operatingMode, S::PZ_MODE_PULSE_ALIGN);
    status = tickUntil(rig, [](const PazzikStatus&) { return false; }, 6);
    QCOMPARE(status.pulseAlignModePulses, 0);

    MetTdResults counted;
    counted.powerSum[0].pulses = 7;
    QMetaObject::invokeMethod(rig.core, [c = rig.core, counted] { c->newTdMeasurement(counted); },
                              Qt::QueuedConnection);
    status = rig.measure();
    QCOMPARE(status.pulseAlignModePulses, counted.getNumPulses() + 1);
}

void tst_PazzikDriveModes::freeSetupOfNothingGoesIdle()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    rig.tick();
    QCOMPARE(askMode(rig, false, QStringLiteral("FL"), WfgSetup()).errorCode, 0);
    tickUntil(rig, [](const PazzikStatus& s) { return !s.activeWfgSetupName.isEmpty(); });
    QCOMPARE(askMode(rig, false, QStringLiteral("ADV"), WfgSetup()).errorCode, 0);
    const PazzikStatus status = rig.measure();
    QCOMPARE(status.operatingMode, S::PZ_MODE_IDLE);
}

// Back in idle, the first tick switches the generator off: no setup is left.
void tst_PazzikDriveModes::idleSwitchesTheGeneratorOff()
{
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    rig.tick();
    QCOMPARE(askMode(rig, false, QStringLiteral("FL"), WfgSetup()).errorCode, 0);
    tickUntil(rig, [](const PazzikStatus& s) { return !s.activeWfgSetupName.isEmpty(); });
    QCOMPARE(rig.ask([](PazzikCore* core, const eLambda& done) { core->gotoIdleMode(done); }).errorCode, 0);
    const PazzikStatus status = tickUntil(rig, [](const PazzikStatus& s) { return s.activeWfgSetupName.isEmpty(); });
    QCOMPARE(status.operatingMode, S::PZ_MODE_IDLE);
    QCOMPARE(status.activeWfgSetupName, QString());
    QCOMPARE(status.activeWfgSetup, WfgSetup());
}

void tst_PazzikDriveModes::openCircuit_data()
{
    QTest::addColumn<bool>("pulseAlign");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mode");
    QTest::newRow("drive: the voltage stays") << false << 6003 << int(S::PZ_MODE_DRIVE);
    QTest::newRow("pulse align: drive with the voltage") << true << 6003 << int(S::PZ_MODE_DRIVE);
    QTest::newRow("another error: idle") << false << 6002 << int(S::PZ_MODE_IDLE);
}

// An open current loop while a meter is driven: drive goes on with the
// setup's currents cleared, and the error shows.
void tst_PazzikDriveModes::openCircuit()
{
    QFETCH(bool, pulseAlign);
    QFETCH(int, code);
    QFETCH(int, mode);
    PazzikCoreRig rig;
    rig.seed();
    QVERIFY(rig.start([&](PazzikCore* core) { rig.announceUnit(core); }));
    rig.tick();
    QCOMPARE(askMode(rig, pulseAlign, QStringLiteral("FL"), WfgSetup()).errorCode, 0);
    const PazzikStatus driven = tickUntil(rig, [](const PazzikStatus& s) { return !s.activeWfgSetupName.isEmpty(); });
    const ErrorCodeString error(code, QStringLiteral("Detected an open circuit on IA"));
    rig.report([error](PazzikCore* core) { core->deviceError(error); });
    const PazzikStatus after = tickUntil(rig, [](const PazzikStatus& s) { return s.activeWfgSetupName != "FL"; });
    QCOMPARE(int(after.operatingMode), mode);
    QCOMPARE(after.userInputState, S::PZ_WAIT_ERROR_MSG);
    QCOMPARE(after.userInputStateMsg, error.errorString);
    if (mode == S::PZ_MODE_DRIVE) {
        // The free setup of the voltage alone is the service's creep point.
        QCOMPARE(after.activeWfgSetupName, QStringLiteral("CR"));
        QCOMPARE(after.activeWfgSetup, driven.activeWfgSetup.clearedCurrents());
        QVERIFY(after.activeWfgSetup.rmsVa > 0);
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikDriveModes)
#include "tst_PazzikDriveModes.moc"
