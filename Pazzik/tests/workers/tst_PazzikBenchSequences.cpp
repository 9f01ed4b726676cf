#include "helpers/BenchSequenceSteps.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/ErrorCodes.h"

#include <QTest>

#include <cmath>

using S = PazzikStatus;

using namespace benchSequenceSteps;

// Sequences on the whole simulated bench: the generator drives the meter,
// its pick-up pulses reach the metrology engine, and the operator's prompts
// are answered from the simulated meter's own register.
class tst_PazzikBenchSequences : public QObject
{
    Q_OBJECT

private slots:
    void accuracyFindsTheMetersError();
};

void tst_PazzikBenchSequences::accuracyFindsTheMetersError()
{
    PazzikBenchRig rig(oneMeter(0.35));
    QVERIFY(ready(rig));
    QCOMPARE(startSequence(rig, sequenceOf(testOf(TestSetup::MeterAccuracy, QStringLiteral("FL")))).errorString,
             QString());
    const PazzikStatus ended = waitForEnd(rig, 60000);
    QCOMPARE(ended.userInputStateMsg, QStringLiteral("Enter the Post test notes."));
    QCOMPARE(ended.operatingMode, S::PZ_MODE_DRIVE);
    const MeterTestResult result = ended.meterSequenceResults.value(0).results.value(0);
    QCOMPARE(result.testError, QString());
    QCOMPARE(result.pulses, 10);
    QVERIFY2(std::fabs(result.percentError - 0.35) < 0.02, qPrintable(describe(result)));
    QVERIFY(result.passed);

    // The meter is adjusted while the bench runs; the redone test finds its new error.
    SimPazzikScenario adjusted = rig.unit->bench().scenario();
    adjusted.sockets[0].errorPercent = -0.6;
    rig.unit->bench().setScenario(adjusted);
    QCOMPARE(rig.ask([](PazzikCore* core, const eLambda& done) { core->redoTest(0, 0, 0, 0, done); }).errorString,
             QString());
    rig.waitFor([](const PazzikStatus& s) { return s.operatingMode == S::PZ_MODE_SEQUENCE; }, 5000);
    const MeterTestResult redone = waitForEnd(rig, 60000).meterSequenceResults.value(0).results.value(0);
    QCOMPARE(redone.pulses, 10);
    QVERIFY2(std::fabs(redone.percentError + 0.6) < 0.02, qPrintable(describe(redone)));
    QVERIFY(!redone.passed);
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikBenchSequences)
#include "tst_PazzikBenchSequences.moc"
