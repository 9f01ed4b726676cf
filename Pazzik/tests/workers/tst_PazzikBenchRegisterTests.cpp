#include "helpers/BenchSequenceSteps.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <cmath>

using namespace benchSequenceSteps;
using S = PazzikStatus;

// Register and demand tests on the whole simulated bench: the technician
// reads the simulated meter's own register when the sequence asks.
class tst_PazzikBenchRegisterTests : public QObject
{
    Q_OBJECT

private slots:
    void timedRegisterFromTheMetersRegister();
    void demandFromTheMetersRegister();
};

void tst_PazzikBenchRegisterTests::timedRegisterFromTheMetersRegister()
{
    PazzikBenchRig rig(oneMeter(-0.25));
    QVERIFY(ready(rig));
    SimPazzikCompanionCore& m4 = rig.unit->bench().companionCore();
    const auto reading = [&m4] { return m4.registerKWh(0); };
    QCOMPARE(startSequence(rig, sequenceOf(testOf(TestSetup::MeterTimedRegister, QStringLiteral("FL")))).errorString,
             QString());
    QVERIFY(answerPrompt(rig, "waitForDouble", "Base Reading: Enter meter kWh (kilo-watt hours)", reading));
    QVERIFY(answerPrompt(rig, "waitForDouble", "After Test Reading: Enter meter kWh (kilo-watt hours)", reading));
    const PazzikStatus ended = waitForEnd(rig, 20000);
    const MeterTestResult result = ended.meterSequenceResults.value(0).results.value(0);
    QVERIFY(result.meterMeasured > 0);
    QVERIFY2(std::fabs(result.percentError + 0.25) < 0.05, qPrintable(describe(result)));
}

// The technician resets the demand register, then reads the sub-interval's
// registered energy spread over the demand interval. The reset is read when
// the prompt is answered, the metrology window opens a moment later: a
// wider margin than the register test's.
void tst_PazzikBenchRegisterTests::demandFromTheMetersRegister()
{
    PazzikBenchRig rig(oneMeter(0.4));
    QVERIFY(ready(rig));
    SimPazzikCompanionCore& m4 = rig.unit->bench().companionCore();
    const TestSetup demand = testOf(TestSetup::MeterDemand, QStringLiteral("FL"));
    QCOMPARE(startSequence(rig, sequenceOf(demand)).errorString, QString());
    double reset = 0;
    QVERIFY(answerPrompt(rig, "infoMsg", "Reset the meter's Demand Register."));
    reset = m4.registerKWh(0);
    const auto demandKw = [&] { return (m4.registerKWh(0) - reset) * 3600.0 / demand.mtTargetIntervalSeconds; };
    QVERIFY(answerPrompt(rig, "waitForDouble", "Enter the meters demand register kW (kilo Watt)", demandKw));
    const PazzikStatus ended = waitForEnd(rig, 20000);
    const MeterTestResult result = ended.meterSequenceResults.value(0).results.value(0);
    QVERIFY2(result.intervalMeasured > 0, qPrintable(describe(result)));
    QVERIFY2(std::fabs(result.percentError - 0.4) < 0.1, qPrintable(describe(result)));
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikBenchRegisterTests)
#include "tst_PazzikBenchRegisterTests.moc"
