#include "helpers/BenchSequenceSteps.h"
#include "helpers/TestRegistry.h"

#include "Common/database/DatabaseHandle.h"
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
    void defaultSequenceRunsToItsEnd();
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
}

// The seed's own sequence on a one-socket bench: every run is recorded
// without error and the sequence result is stored.
void tst_PazzikBenchSequences::defaultSequenceRunsToItsEnd()
{
    // A small Kt keeps the light-load pulses a few seconds apart.
    SimPazzikScenario scenario = oneMeter(0.1);
    scenario.sockets[0].kt = 0.3;
    PazzikBenchRig rig(scenario);
    QVERIFY(ready(rig));
    const Sequence stored = DatabaseHandle(PazzikCore::databaseFile)
                                .getSequence(QStringLiteral("DEFAULT SEQ FL, LL, PF ACCURACY - SP"),
                                             Sequence::PAZZIK_SERIES_PARALLEL);
    QCOMPARE(stored.setups.size(), 3);
    QCOMPARE(startSequence(rig, stored).errorString, QString());
    const PazzikStatus ended = waitForEnd(rig, 120000);
    QCOMPARE(ended.operatingMode, S::PZ_MODE_DRIVE);
    const MeterSequenceResult result = ended.meterSequenceResults.value(0);
    int runs = 0;
    for (const TestSetup& setup : stored.setups)
        runs += setup.testIterations;
    QCOMPARE(result.results.size(), runs);
    for (const MeterTestResult& test : result.results) {
        QCOMPARE(test.testError, QString());
        QVERIFY2(std::fabs(test.percentError - 0.1) < 0.05, qPrintable(describe(test)));
    }
    QCOMPARE(wireName(ended), QStringLiteral("waitForString"));
    QCOMPARE(ended.userInputStateMsg, QStringLiteral("Enter the Post test notes."));
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikBenchSequences)
#include "tst_PazzikBenchSequences.moc"
