#include "Linux/structs/MetFdChanStatsHelper.h"
#include "helpers/TestRegistry.h"
#include "Linux/structs/MetFdPowerStatsHelper.h"
#include "Linux/structs/MetTdChanStatsHelper.h"
#include "Linux/structs/MetTdPowerStatsHelper.h"

#include <QTest>

#include <cmath>

class tst_MetStatsHelpers : public QObject
{
    Q_OBJECT

private slots:
    void channelValuesOverTheRing();
    void anglesAverageAsVectors();
    void powerFactorRidesAlong();
    void resizeEmpties();
};

// A ring of three fed four cycles keeps the last three.
void tst_MetStatsHelpers::channelValuesOverTheRing()
{
    MetTdChanStatsHelper helper(3);
    for (double v : {1.0, 2.0, 3.0, 4.0}) {
        MetTdChan cycle;
        cycle.acRms = v;
        cycle.max = -v;
        cycle.seconds = 1.0 / 60;
        helper.computeStats(cycle);
    }
    const MetTdChanStat average = helper.getAverage();
    const MetTdChanStat stdev = helper.getStdev();
    QCOMPARE(average.acRms, 3.0);
    QCOMPARE(average.max, -3.0);
    QCOMPARE(stdev.acRms, 1.0);
    QCOMPARE(average.numSamples, 3.0);
    QCOMPARE(stdev.numSamples, 3.0);
    QVERIFY(stdev.seconds < 1e-9); // equal values, up to the sums' rounding
}

void tst_MetStatsHelpers::anglesAverageAsVectors()
{
    MetFdChanStatsHelper helper(15);
    for (double phase : {359.0, 1.0}) {
        MetFdChan block;
        block.phase = phase;
        block.acRms = phase;
        helper.computeStats(block);
    }
    QVERIFY(std::abs(std::remainder(helper.getAverage().phase, 360.0)) < 1e-9);
    QCOMPARE(helper.getAverage().acRms, 180.0);
    QVERIFY(std::abs(helper.getStdev().phase - 1.4142) < 1e-3); // two degrees apart

    MetFdPowerStatsHelper power(4);
    for (double angle : {350.0, 10.0}) {
        MetFdPower block;
        block.vPhase = angle;
        block.iPhase = angle + 30;
        block.phaseDiff = 30;
        power.computeStats(block);
    }
    const MetFdPowerStat average = power.getAverage();
    QVERIFY(std::abs(std::remainder(average.vPhase, 360.0)) < 1e-9);
    QVERIFY(std::abs(average.iPhase - 30) < 1e-9);
    QVERIFY(std::abs(average.phaseDiff - 30) < 1e-9);
}

void tst_MetStatsHelpers::powerFactorRidesAlong()
{
    MetTdPowerStatsHelper helper(60);
    for (double f : {2.0, 4.0}) {
        MetTdPower cycle;
        cycle.powPairF = f;
        cycle.trueVRms = 230;
        cycle.realPower = 100 * f;
        cycle.seconds = 1.0 / 60;
        helper.computeStats(cycle);
    }
    const MetTdPowerStat average = helper.getAverage();
    QCOMPARE(average.powPairF, 3.0);
    QCOMPARE(average.realPower, 300.0);
    QCOMPARE(average.trueVRms, 0.0); // no calculator for it
    QCOMPARE(average.numSamples, 2.0);
    QCOMPARE(helper.getStdev().powPairF, std::sqrt(2.0));
}

void tst_MetStatsHelpers::resizeEmpties()
{
    MetFdPowerStatsHelper helper(1);
    MetFdPower block;
    block.vAcRms = 5;
    block.seconds = 0.06;
    helper.computeStats(block);
    helper.computeStats(block);
    QCOMPARE(helper.getAverage().numSamples, 1.0);
    helper.resizeBuffer(10);
    QCOMPARE(helper.getAverage().numSamples, 0.0);
    QCOMPARE(helper.getAverage().vAcRms, 0.0);
    helper.computeStats(block);
    helper.computeStats(block);
    QCOMPARE(helper.getAverage().numSamples, 2.0);
    helper.clearStats();
    QCOMPARE(helper.getAverage().numSamples, 0.0);
}

ORVANE_TEST_GUILESS_MAIN(tst_MetStatsHelpers)
#include "tst_MetStatsHelpers.moc"
