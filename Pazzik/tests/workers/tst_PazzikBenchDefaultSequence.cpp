#include "helpers/BenchSequenceSteps.h"
#include "helpers/TestRegistry.h"

#include "Common/database/DatabaseHandle.h"

#include <QTest>

#include <cmath>

using namespace benchSequenceSteps;
using S = PazzikStatus;

// The seed's default accuracy sequence on the whole simulated bench.
class tst_PazzikBenchDefaultSequence : public QObject
{
    Q_OBJECT

private slots:
    void defaultSequenceRunsToItsEnd();
};

// The seed's own sequence on a one-socket bench: every run is recorded
// without error and the sequence result is stored.
void tst_PazzikBenchDefaultSequence::defaultSequenceRunsToItsEnd()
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

ORVANE_TEST_GUILESS_MAIN(tst_PazzikBenchDefaultSequence)
#include "tst_PazzikBenchDefaultSequence.moc"
