/*
 * Checks that MetFdResults and the channel and power records in it keep their values through JSON
 * text, compare by value down into nested lists, and fall back to defaults when the JSON has the
 * wrong shape. The record checks start from the exact default JSON, put together from two shared
 * fragments. The derived checks first fill the three power summaries and then ask the results for
 * frequency, period and pulse count, so those getters must read whatever the summaries hold at
 * that moment.
 */
#include "Common/structs/MetFdResults.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/MetHarmonics.h"

#include "RecordChecks.h"

#include <QJsonDocument>
#include <QTest>

#include <cmath>

// Lets a QTest data column hold the set and QFETCH read it back. The macro has to stand at global
// scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(MetFdPowerSummarySet)

namespace {
// A fragment without braces, so it is no JSON by itself; records() supplies the keys in which the
// channel records differ.
const QByteArray chanShared =
    R"("acRms":0,"phase":0,"rmsFund":0,"thd":0,"dc":0,"dcDistortion":0,"trueRms":0,"seconds":0)";
// The adjacent literals merge into one text, so the comma that ends a row is what keeps two keys
// apart.
const QByteArray powerShared =
    R"("vAcRms":0,"iAcRms":0,"vPhase":0,"iPhase":0,"phaseDiff":0,"realPower":0,"reactivePower":0,)"
    R"("apparentPower":0,"realEnergy":0,"reactiveEnergy":0,"apparentEnergy":0,"pf":0,"vThd":0,"iThd":0,)"
    R"("vRmsFund":0,"iRmsFund":0,"realPowerFund":0,"reactivePowerFund":0,"apparentPowerFund":0,)"
    R"("realEnergyFund":0,"reactiveEnergyFund":0,"apparentEnergyFund":0,"pfFund":0,"vDc":0,"iDc":0,)"
    R"("vDcDistortion":0,"iDcDistortion":0,"trueVRms":0,"trueIRms":0,"trueRealPower":0,)"
    R"("trueApparentPower":0,"trueRealEnergy":0,"trueApparentEnergy":0,"seconds":0)";

// Members not set here keep their defaults; the getters under test are fed through these three.
MetFdPowerSummary summary(double seconds, double blocks, int pulses)
{
    MetFdPowerSummary s;
    s.seconds = seconds;
    s.numFds = blocks;
    s.pulses = pulses;
    return s;
}

MetFdPowerSummarySet sums(const MetFdPowerSummary& a, const MetFdPowerSummary& b, const MetFdPowerSummary& c)
{
    return MetFdPowerSummarySet(std::array<MetFdPowerSummary, 3>{a, b, c});
}
}

// QTest runs the private slots as tests, and a slot ending in _data fills the table for its
// namesake. Q_OBJECT inside a .cpp is why the .moc is included at the end.
class tst_MetFdResults : public QObject
{
    Q_OBJECT

private slots:
    void records();
    void notANumber();
    void results();
    void readContainers();
    void derived_data();
    void derived();
    void harmonics();
};

void tst_MetFdResults::records()
{
    using namespace RecordChecks;
    everyKeyRoundTripsAndCompares<MetFdChan>(joined(chanShared, R"("harms":[],"dataPoints":[])"));
    everyKeyRoundTripsAndCompares<MetFdChanStat>(joined(chanShared, R"("numSamples":0)"));
    everyKeyRoundTripsAndCompares<MetFdChanSummary>(joined(chanShared, R"("numFds":0,"harms":[])"));
    everyKeyRoundTripsAndCompares<MetFdPower>(joined(
        powerShared,
        R"("nthMeasurement":-1,"powPairF":1,"vHarms":[],"iHarms":[],"vDataPoints":[],"iDataPoints":[])"));
    everyKeyRoundTripsAndCompares<MetFdPowerStat>(joined(powerShared, R"("numSamples":0,"powPairF":1)"));
    everyKeyRoundTripsAndCompares<MetFdPowerSummary>(
        joined(powerShared, R"("numFds":0,"pulses":-1,"powPairF":1,"vHarms":[],"iHarms":[])"));
}

// The thd of a block of zero samples (0/0) equals its own copy, on the wire too.
void tst_MetFdResults::notANumber()
{
    MetFdResults results;
    results.chanInst.resize(1);
    const double zero = 0;
    results.chanInst[0].thd = zero / zero;
    // harms starts out empty; the list from MetHarmonics has 51 entries, which makes index 3
    // valid.
    results.chanInst[0].harms = MetHarmonics().toQVector();
    results.chanInst[0].harms[3] = Complex(zero / zero, 1);
    results.powerSum[1].vHarms = {Complex(1 / zero, 0)};
    // Plain == is false for NaN against itself, so this passes because the records' own comparison
    // counts two NaNs as equal.
    QCOMPARE(MetFdResults(results), results);

    // The detour through text matters: JSON has no number for NaN or infinity, so both need a form
    // of their own there.
    const MetFdResults back(QJsonDocument::fromJson(QJsonDocument(results.toJsonObj()).toJson()).object());
    QCOMPARE(back, results);
    QVERIFY(std::isnan(back.chanInst[0].thd));
    QVERIFY(std::isinf(back.powerSum[1].vHarms[0].a));
}

void tst_MetFdResults::results()
{
    const QJsonObject written = MetFdResults().toJsonObj();
    QCOMPARE(written.value("acquiring"), QJsonValue(false));
    for (const char* key : {"chanInst", "chanAvg", "chanStdev", "chanSum"})
        QCOMPARE(written.value(key), QJsonValue(QJsonArray()));
    QCOMPARE(written.value("powerAvg"), MetFdPowerStatSet().toJsonVal());
    QCOMPARE(written.value("powerSum"), MetFdPowerSummarySet().toJsonVal());
    // A key added or dropped shows up here even if no line above names it.
    QCOMPARE(written.size(), 9);
    QCOMPARE(MetFdResults(written), MetFdResults());

    MetFdResults full;
    full.acquiring = true;
    // chanAvg and chanStdev stay empty beside two lists of 10, so the length has to survive per
    // list.
    full.chanInst.resize(10);
    full.chanInst[4].harms = MetHarmonics(Complex(1, -1)).toQVector();
    full.chanSum.resize(10);
    full.chanSum[2].trueRms = 230;
    full.chanSum[2].harms = QVector<Complex>(51);
    full.powerInst[2].iDataPoints = QVector<double>(1024, 0.5);
    full.powerSum[0].iHarms = QVector<Complex>(51, Complex(0, 2));
    const MetFdResults back(QJsonDocument::fromJson(QJsonDocument(full.toJsonObj()).toJson()).object());
    QCOMPARE(back, full);

    MetFdResults changed = full;
    changed.chanSum[2].trueRms = 230.0000001;
    QVERIFY(changed != full);
    // Start again from full; with the earlier change still in place the next check would pass
    // without testing the harmonic.
    changed = full;
    changed.powerSum[0].iHarms[50].b = 2.5;
    QVERIFY(changed != full);
}

void tst_MetFdResults::readContainers()
{
    QJsonObject json = MetFdResults().toJsonObj();
    // Two entries do not fill a power set of three, so the array is dropped as a whole and neither
    // 1 nor 2 arrives.
    json.insert("powerAvg", QJsonArray{QJsonObject{{"vAcRms", 1}}, QJsonObject{{"vAcRms", 2}}});
    for (const MetFdPowerStat& s : MetFdResults(json).powerAvg)
        QCOMPARE(s, MetFdPowerStat());

    // With three entries the array is taken, and the null in the middle reads as a default
    // summary, pulses -1.
    json.insert("powerSum", QJsonArray{QJsonObject{{"pulses", 5}}, QJsonValue(), QJsonObject()});
    const MetFdResults withNull(json);
    QCOMPARE(withNull.powerSum[0].pulses, 5);
    QCOMPARE(withNull.powerSum[1].pulses, -1);
    QCOMPARE(withNull.powerSum[1], MetFdPowerSummary());

    json.insert("chanSum", QJsonObject());
    QVERIFY(MetFdResults(json).chanSum.isEmpty());
    // A list keeps its length of 2: the 5, which is no object, becomes a default record in its
    // place.
    json.insert("chanSum", QJsonArray{5, QJsonObject()});
    const MetFdResults two(json);
    QCOMPARE(two.chanSum, QVector<MetFdChanSummary>(2));
    QVERIFY(two.chanSum[1].harms.isEmpty());
}

void tst_MetFdResults::derived_data()
{
    QTest::addColumn<MetFdPowerSummarySet>("sums");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("period");
    QTest::addColumn<int>("pulses");

    // With no time recorded the frequency is 0, not the NaN that 0/0 would give.
    QTest::newRow("defaults") << MetFdPowerSummarySet() << 0.0 << 0.0 << -1;
    // Summary 0 has no seconds, so summary 1 is used: 30 blocks in 2 s give 60, four per block (4
    // * 30 / 2).
    QTest::newRow("summary 1 timed") << sums(summary(0, 0, -1), summary(2, 30, 5), summary(3, 9, 8))
                                     << 60.0 << 2.0 << 5;
    // Time and pulses are picked separately: the time comes from summary 2 (4 * 50 / 4 = 50),
    // while the 0 pulses of summary 0 already count, as just -1 stands for none.
    QTest::newRow("zero pulses on summary 0 count") << sums(summary(0, 0, 0), summary(0, 0, 5), summary(4, 50, 8))
                                                    << 50.0 << 4.0 << 0;
}

void tst_MetFdResults::derived()
{
    QFETCH(MetFdPowerSummarySet, sums);
    QFETCH(double, frequency);
    QFETCH(double, period);
    QFETCH(int, pulses);
    MetFdResults results;
    results.powerSum = sums;
    QCOMPARE(results.getFrequency(), frequency);
    QCOMPARE(results.getPeriod(), period);
    QCOMPARE(results.getNumPulses(), pulses);
}

void tst_MetFdResults::harmonics()
{
    MetHarmonics h;
    h[0] = Complex(5, 0);
    h[50] = Complex(0.1, 0.2);
    const QVector<Complex> list = h.toQVector();
    QCOMPARE(list.size(), 51);
    QCOMPARE(list.first(), Complex(5, 0));
    QCOMPARE(list.last(), Complex(0.1, 0.2));
    QCOMPARE(MetHarmonics(h.toJsonVal()), h);
    // One pair instead of 51 is refused as a whole, leaving the default harmonics rather than a
    // partly filled block.
    QCOMPARE(MetHarmonics(QJsonValue(QJsonArray{QJsonArray{1, 2}})), MetHarmonics());
}

ORVANE_TEST_GUILESS_MAIN(tst_MetFdResults)
#include "tst_MetFdResults.moc"
