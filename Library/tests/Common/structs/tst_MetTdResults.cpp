/*
 * Checks the MetTdResults records the same way from defaults to JSON text and back, with extra
 * care for the extreme doubles that max and min start from. Full results are changed in one nested
 * value at a time to show that comparison reaches it, and JSON of the wrong shape is fed in to
 * show what is dropped and what becomes a default. The getters for frequency, period and pulse
 * count are then run on hand-made sets of three summaries, where the order of the summaries
 * decides which one is used.
 */
#include "Common/structs/MetTdResults.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/MetWaveform.h"

#include "RecordChecks.h"

#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <limits>

// Needed for the "sums" column of derived_data(), which stores the set in a QVariant.
Q_DECLARE_METATYPE(MetTdPowerSummarySet)

namespace {
// max starts at the smallest positive normal double and min at the largest double. Both are
// written with 17 significant digits, enough to read back as the very same value.
const QByteArray tdChanShared =
    R"("acRms":0,"dc":0,"max":2.2250738585072014e-308,"min":1.7976931348623157e+308,"peakToPeak":0,)"
    R"("dcDistortion":0,"trueRms":0,"seconds":0)";
const QByteArray tdPowerShared =
    R"("vAcRms":0,"iAcRms":0,"realPower":0,"reactivePower":0,"apparentPower":0,"realEnergy":0,)"
    R"("reactiveEnergy":0,"apparentEnergy":0,"pf":0,"vDc":0,"iDc":0,)"
    R"("vMax":2.2250738585072014e-308,"iMax":2.2250738585072014e-308,)"
    R"("vMin":1.7976931348623157e+308,"iMin":1.7976931348623157e+308,"vPeakToPeak":0,"iPeakToPeak":0,)"
    R"("vDcDistortion":0,"iDcDistortion":0,"trueVRms":0,"trueIRms":0,"trueRealPower":0,)"
    R"("trueApparentPower":0,"trueRealEnergy":0,"trueApparentEnergy":0,"seconds":0)";

// cycles goes into numTds, which is a double and may hold a fraction, as the 7.5 in results()
// does.
MetTdPowerSummary tdSummary(double seconds, double cycles, int pulses)
{
    MetTdPowerSummary s;
    s.seconds = seconds;
    s.numTds = cycles;
    s.pulses = pulses;
    return s;
}
}

class tst_MetTdResults : public QObject
{
    Q_OBJECT

private slots:
    void records();
    void defaultExtremesOnTheWire();
    void notANumber();
    void results();
    void readContainers();
    void derived_data();
    void derived();
    void waveform();
};

// Defaults as the wire carries them; every member is written, read back and compared.
void tst_MetTdResults::records()
{
    using namespace RecordChecks;
    // Sample positions and data points belong to the single measurement; the statistic and the
    // summary carry a count instead.
    everyKeyRoundTripsAndCompares<MetTdChan>(
        joined(tdChanShared, R"("startIndex":0,"endIndex":0,"dataPoints":[])"));
    everyKeyRoundTripsAndCompares<MetTdChanStat>(joined(tdChanShared, R"("numSamples":0)"));
    everyKeyRoundTripsAndCompares<MetTdChanSummary>(joined(tdChanShared, R"("numTds":0)"));
    everyKeyRoundTripsAndCompares<MetTdPower>(joined(
        tdPowerShared,
        R"("startIndex":0,"endIndex":0,"nthMeasurement":-1,"powPairF":1,"vDataPoints":[],"iDataPoints":[])"));
    everyKeyRoundTripsAndCompares<MetTdPowerStat>(joined(tdPowerShared, R"("numSamples":0,"powPairF":1)"));
    everyKeyRoundTripsAndCompares<MetTdPowerSummary>(joined(tdPowerShared, R"("numTds":0,"pulses":-1)"));
}

void tst_MetTdResults::defaultExtremesOnTheWire()
{
    // Compact output puts no space after the colon, which the searches below depend on; the
    // indented form would not match them.
    const QByteArray text = QJsonDocument(MetTdChan().toJsonObj()).toJson(QJsonDocument::Compact);
    QVERIFY2(text.contains(R"("max":2.2250738585072014e-308)"), text.constData());
    QVERIFY2(text.contains(R"("min":1.7976931348623157e+308)"), text.constData());
    QCOMPARE(MetTdChan(QJsonDocument::fromJson(text).object()), MetTdChan());
    // Ties the digits in the text to the C++ limits, so a changed default cannot pass by matching
    // itself on both sides.
    QCOMPARE(MetTdChan().max, std::numeric_limits<double>::min());
    QCOMPARE(MetTdPower().vMin, std::numeric_limits<double>::max());
}

// 0/0 in a result equals its own copy and survives the wire.
void tst_MetTdResults::notANumber()
{
    MetTdResults results;
    // Entry 0 stays at its defaults, so the NaN also has to come back at the right index.
    results.chanInst.resize(2);
    const double zero = 0;
    results.chanInst[1].dcDistortion = zero / zero;
    // Gives minus infinity, whose sign must survive as well for the comparison after the round
    // trip to hold.
    results.powerInst[0].iDcDistortion = -1 / zero;
    const MetTdResults copy = results;
    QCOMPARE(copy, results);

    const QByteArray text = QJsonDocument(results.toJsonObj()).toJson();
    const MetTdResults back(QJsonDocument::fromJson(text).object());
    QCOMPARE(back, results);
    QVERIFY(std::isnan(back.chanInst[1].dcDistortion));

    // The other half of the NaN rule: NaN equals NaN but must still differ from 0, or a lost value
    // would go unnoticed.
    MetTdChan other = results.chanInst[1];
    other.dcDistortion = 0;
    QVERIFY(other != results.chanInst[1]);
}

void tst_MetTdResults::results()
{
    const QJsonObject written = MetTdResults().toJsonObj();
    QCOMPARE(written.value("acquiring"), QJsonValue(false));
    for (const char* key : {"chanInst", "chanAvg", "chanStdev", "chanSum"})
        QCOMPARE(written.value(key), QJsonValue(QJsonArray()));
    QCOMPARE(written.value("powerInst"), MetTdPowerSet().toJsonVal());
    QCOMPARE(written.value("powerSum").toArray().size(), 3);
    // A default of -1 is written out rather than left away, so a reader does not have to know it.
    QCOMPARE(written.value("powerSum").toArray().at(2).toObject().value("pulses"), QJsonValue(-1));
    QCOMPARE(written.size(), 9);
    QCOMPARE(MetTdResults(written), MetTdResults());

    // The flag and all eight containers get a length or value that differs from the default, so
    // one that is dropped on the way makes the comparison fail.
    MetTdResults full;
    full.acquiring = true;
    full.chanInst.resize(10);
    full.chanInst[9].dataPoints = {1, 2, 3};
    full.chanAvg.resize(10);
    full.chanStdev.resize(10);
    full.chanSum.resize(10);
    full.chanSum[3].numTds = 7.5;
    full.powerInst[1].vDataPoints = {-1, 1};
    full.powerAvg[2].powPairF = 2;
    full.powerStdev[0].numSamples = 60;
    full.powerSum[2].pulses = 4;
    const MetTdResults back(QJsonDocument::fromJson(QJsonDocument(full.toJsonObj()).toJson()).object());
    QCOMPARE(back, full);

    MetTdResults changed = full;
    // Changes 2 to 2.5 inside a list inside a record, three levels below the object being
    // compared.
    changed.chanInst[9].dataPoints[1] = 2.5;
    QVERIFY(changed != full);
    // Undoes the change above, so the next inequality can come from numSamples alone.
    changed = full;
    changed.powerStdev[0].numSamples = 59;
    QVERIFY(changed != full);
}

void tst_MetTdResults::readContainers()
{
    MetTdResults withSums;
    withSums.powerSum[0].pulses = 3;
    withSums.chanInst.resize(1);
    QJsonObject json = withSums.toJsonObj();

    // insert() replaces the array written from withSums. Two entries are refused whole: 5 and 6
    // are not taken, and the earlier 3 is gone too.
    json.insert("powerSum", QJsonArray{QJsonObject{{"pulses", 5}}, QJsonObject{{"pulses", 6}}});
    const MetTdResults two(json);
    for (const MetTdPowerSummary& s : two.powerSum)
        QCOMPARE(s, MetTdPowerSummary());

    // The null still takes up a position, so the 6 lands at index 2 and does not move up to index
    // 1.
    json.insert("powerSum", QJsonArray{QJsonObject{{"pulses", 5}}, QJsonValue(), QJsonObject{{"pulses", 6}}});
    const MetTdResults withNull(json);
    QCOMPARE(withNull.powerSum[0].pulses, 5);
    QCOMPARE(withNull.powerSum[1], MetTdPowerSummary());
    QCOMPARE(withNull.powerSum[2].pulses, 6);

    // A container of the wrong kind reads as an empty list, although json held one channel here
    // before.
    json.insert("chanInst", QJsonObject());
    QVERIFY(MetTdResults(json).chanInst.isEmpty());
    json.insert("chanInst", QJsonArray{5, QJsonObject()});
    QCOMPARE(MetTdResults(json).chanInst, QVector<MetTdChan>(2));

    // A value that is no object at all gives default results.
    QCOMPARE(MetTdResults(QJsonValue(5)), MetTdResults());
}

void tst_MetTdResults::derived_data()
{
    QTest::addColumn<MetTdPowerSummarySet>("sums");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("pulses");

    // A new set has zero seconds and zero cycles; the expected 0 shows that no division takes
    // place, as 0/0 would be NaN.
    QTest::newRow("defaults") << MetTdPowerSummarySet() << 0.0 << 0.0 << -1;
    // Summary 0 has no time, so summary 1 is used although summary 2 is timed too: 120 cycles / 2
    // s = 60, where summary 2 would give 1 / 4.
    QTest::newRow("summary 1 timed")
        << MetTdPowerSummarySet(std::array<MetTdPowerSummary, 3>{tdSummary(0, 0, -1), tdSummary(2, 120, 5), tdSummary(4, 1, 7)})
        << 60.0 << 2.0 << 5;
    // Summary 0 is timed, so 50 / 1 = 50. Its 0 pulses is a real count and stops the search before
    // the 5.
    QTest::newRow("zero pulses on summary 0 count")
        << MetTdPowerSummarySet(std::array<MetTdPowerSummary, 3>{tdSummary(1, 50, 0), tdSummary(2, 120, 5), tdSummary(0, 0, 7)})
        << 50.0 << 1.0 << 0;
    // The first two summaries hold -1, so the last one's count is returned unchecked, even as -7.
    QTest::newRow("summary 2 taken whatever it holds")
        << MetTdPowerSummarySet(std::array<MetTdPowerSummary, 3>{tdSummary(0, 0, -1), tdSummary(0, 0, -1), tdSummary(0, 0, -7)})
        << 0.0 << 0.0 << -7;
}

void tst_MetTdResults::derived()
{
    // The type and the name must match the column added in derived_data(), or QTest aborts the
    // test.
    QFETCH(MetTdPowerSummarySet, sums);
    QFETCH(double, frequency);
    QFETCH(double, period);
    QFETCH(int, pulses);
    MetTdResults results;
    results.powerSum = sums;
    // QCOMPARE allows doubles a small relative difference, which shrinks to nothing when the
    // expected value is 0.
    QCOMPARE(results.getFrequency(), frequency);
    QCOMPARE(results.getPeriod(), period);
    QCOMPARE(results.getNumPulses(), pulses);
}

void tst_MetTdResults::waveform()
{
    MetWaveform block;
    // 1023 is the last index of a block of 1024 samples.
    block[1023] = 4.5;
    const QVector<double> list = block.toQVector();
    QCOMPARE(list.size(), 1024);
    QCOMPARE(list.last(), 4.5);
    // An array of 2 is not padded: the block stays at 1024 zeros, without the 1 and the 2.
    QCOMPARE(MetWaveform(QJsonValue(QJsonArray{1, 2})).toQVector(), QVector<double>(1024, 0.0));
}

ORVANE_TEST_GUILESS_MAIN(tst_MetTdResults)
#include "tst_MetTdResults.moc"
