/*
 * Checks the time-domain calculations of MetTdCalc against synthetic sines of 256 samples a cycle.
 * The first tests pin single functions to hand-worked numbers: means over windows with fractional
 * ends, extremes and power. The later ones take those single-mean functions as the reference and
 * demand bit-identical results from the combined paths: one channel, a power pair with or without
 * ready channel records, two channels at once, and a group. The tests share no state; each builds
 * its own waves and records.
 */
#include "Linux/workers/MetTdCalc.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {
// Returns count + 1 samples, indices 0 to count. The shift by 0.25 puts the rising zero crossing
// between samples when phase is 0, so a window from 0.25 to 256.25 is exactly one cycle.
std::vector<double> sine(int count, double peak, double offset, double phase = 0)
{
    std::vector<double> samples(size_t(count) + 1);
    for (int k = 0; k <= count; ++k)
        samples[size_t(k)] = offset + peak * std::sin(2 * M_PI * (k - 0.25) / 256 + phase);
    return samples;
}
}

// Equal to the last bit (QCOMPARE of doubles allows a rounding step).
bool sameBits(double a, double b)
{
    // Comparing bytes also tells 0.0 from -0.0 and accepts two NaNs of the same pattern, neither
    // of which == would do.
    if (std::memcmp(&a, &b, sizeof a) == 0)
        return true;
    // 17 significant digits are enough to tell any two different finite doubles apart, so a
    // last-bit difference shows in the log.
    qWarning("%.17g != %.17g", a, b);
    return false;
}

class tst_MetTdCalc : public QObject
{
    Q_OBJECT

private slots:
    void fractionalCycle();
    void trapezoidPieces();
    void extremesOfNegativeWindow();
    void inPhaseGivesNoReactivePower();
    // Qt Test calls the slot with the _data suffix first, then the slot it is named after once for
    // each row.
    void onePassEqualsEachMeanOnItsOwn_data();
    void onePassEqualsEachMeanOnItsOwn();
    void groupEqualsEachChannelOnItsOwn_data();
    void groupEqualsEachChannelOnItsOwn();
};

// A cycle from 0.25 to 256.25 covers 258 samples.
void tst_MetTdCalc::fractionalCycle()
{
    const std::vector<double> x = sine(258, 100, 0);
    MetTdChan result;
    MetTdCalc::computeMetTdChanInst(x.data(), 0.25, 256.25, 15360, result);
    QCOMPARE(result.dataPoints.size(), 258);
    QCOMPARE(result.startIndex, 0.25);
    QCOMPARE(result.endIndex, 256.25);
    // The trapezoid from 0 to 1 counts 0.75 and the one from 256 to 257 counts 0.25. They lie a
    // cycle apart and are equal, so together they make one whole trapezoid and the means are exact
    // but for rounding.
    QVERIFY(std::abs(result.dc) < 1e-9);
    QVERIFY(std::abs(result.acRms - 100 / M_SQRT2) < 1e-9);
    QVERIFY(std::abs(result.trueRms - 100 / M_SQRT2) < 1e-9);
    // Looser than the means, as no sample falls on a peak: the crest is at 64.25, and sample 64 is
    // about 0.0019 below 100. The trough loses as much.
    QVERIFY(std::abs(result.peakToPeak - 200) < 0.01);
    QCOMPARE(result.seconds, 256 / 15360.0);
}

void tst_MetTdCalc::trapezoidPieces()
{
    // The neighbours' means are 1, 3, 6 and 12. A cut trapezoid counts its full mean times the
    // share kept, with no interpolation at the cut: that would make the first piece (0.5 + 2) / 2
    // * 0.75 = 0.9375 instead of 0.75.
    const double d[] = {0, 2, 4, 8, 16};
    // Whole trapezoids only: (1 + 3 + 6) / 3.
    QCOMPARE(MetTdCalc::trapezoidalRule(d, 0, 3), 10.0 / 3);
    // A quarter of the first (1 * 0.75) and half of the last (12 * 0.5).
    QCOMPARE(MetTdCalc::trapezoidalRule(d, 0.25, 3.5), (0.75 + 3 + 6 + 6) / 3.25);
    // The offsets are subtracted before multiplying: (0 - 1)^2 and (2 - 1)^2 are both 1. Added,
    // they would give 1 and 9, a mean of 5.
    QCOMPARE(MetTdCalc::vectorizeWithOffsetTrapezoidalRule(d, 1, d, 1, 0, 1), (1.0 + 1.0) / 2);
}

// Extremes start from the lowest and largest double, not from the records'
// defaults (the smallest positive double for a maximum).
void tst_MetTdCalc::extremesOfNegativeWindow()
{
    // The samples just outside the window would show in the minimum: index 0 would make it -5 and
    // index 3 would make it -9.
    const double d[] = {-5, -3, -4, -9, -1};
    // Samples ceil(start) up to but not including floor(end): 1 and 2.
    QCOMPARE(MetTdCalc::getMaxVal(d, 0.5, 3.5), -3.0);
    QCOMPARE(MetTdCalc::getMinVal(d, 0.5, 3.5), -4.0);
    // ceil(2.2) = 3 lies past floor(2.8) = 2, so the search leaves its starting value unchanged.
    QCOMPARE(MetTdCalc::getMaxVal(d, 2.2, 2.8), -DBL_MAX); // no sample inside
    QCOMPARE(MetTdCalc::getMinVal(d, 2.2, 2.8), DBL_MAX);
}

void tst_MetTdCalc::inPhaseGivesNoReactivePower()
{
    const std::vector<double> v = sine(258, 325, 0, 0.3);
    const std::vector<double> i = sine(258, 7.1, 0, 0.3);
    MetTdPower result;
    MetTdCalc::computeMetTdPowerInst(v.data(), i.data(), 0.25, 256.25, 15360, result);
    // The root of a negative difference would be NaN. QCOMPARE's tolerance is relative, so against
    // 0.0 it accepts nothing but zero.
    QCOMPARE(result.reactivePower, 0.0); // S^2 - P^2 may round below zero
    QVERIFY(std::abs(result.pf - 1) < 1e-12);
    QCOMPARE(result.nthMeasurement, -1.0);
    QCOMPARE(result.vDataPoints.size(), 258);
    QVERIFY(std::abs(result.realEnergy - result.seconds * result.realPower / 3600) < 1e-15);
}

void tst_MetTdCalc::onePassEqualsEachMeanOnItsOwn_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::newRow("whole samples") << 0.0 << 256.0;
    QTest::newRow("partial first") << 0.4 << 256.0;
    QTest::newRow("partial last") << 1.0 << 255.7;
    QTest::newRow("partial both") << 0.25 << 256.25;
    // In these two short windows no whole trapezoid lies between the cut ends. They hold no sample
    // for the extremes either: ceil(3.2) = 4 is not below floor(3.9) = 3 or floor(4.9) = 4.
    QTest::newRow("inside one sample") << 3.2 << 3.9;
    QTest::newRow("across one sample") << 3.2 << 4.9;
}

// The records' means and extremes, taken together in one pass over the
// window, are bit for bit those of the single-mean functions.
void tst_MetTdCalc::onePassEqualsEachMeanOnItsOwn()
{
    QFETCH(double, start);
    QFETCH(double, end);
    std::vector<double> v = sine(258, 325, 1.5, 0.3);
    std::vector<double> i = sine(258, 7.1, -0.02, 1.1);
    for (size_t k = 0; k < v.size(); k += 7)
        v[k] += 0.3 * double(k % 5); // not a pure sine: sums that round
    MetTdChan chan;
    MetTdCalc::computeMetTdChanInst(v.data(), start, end, 15360, chan);
    // This mean is also the offset for the AC terms below, so a last-bit difference here would
    // carry into them.
    const double dc = MetTdCalc::trapezoidalRule(v.data(), start, end);
    QVERIFY(sameBits(chan.dc, dc));
    QVERIFY(sameBits(chan.acRms, std::sqrt(MetTdCalc::vectorizeWithOffsetTrapezoidalRule(v.data(), dc, v.data(), dc, start, end))));
    QVERIFY(sameBits(chan.trueRms, std::sqrt(MetTdCalc::vectorizeWithOffsetTrapezoidalRule(v.data(), 0, v.data(), 0, start, end))));
    QVERIFY(sameBits(chan.max, MetTdCalc::getMaxVal(v.data(), start, end)));
    QVERIFY(sameBits(chan.min, MetTdCalc::getMinVal(v.data(), start, end)));

    MetTdPower power;
    MetTdCalc::computeMetTdPowerInst(v.data(), i.data(), start, end, 15360, power);
    const double iDc = MetTdCalc::trapezoidalRule(i.data(), start, end);
    // With the DC values as offsets this gives the AC mean square or power; with zeros, the true
    // one including DC.
    const auto mean = [&](const std::vector<double>& a, double aDc, const std::vector<double>& b, double bDc) {
        return MetTdCalc::vectorizeWithOffsetTrapezoidalRule(a.data(), aDc, b.data(), bDc, start, end);
    };
    QVERIFY(sameBits(power.vDc, dc));
    QVERIFY(sameBits(power.iDc, iDc));
    QVERIFY(sameBits(power.vAcRms, std::sqrt(mean(v, dc, v, dc))));
    QVERIFY(sameBits(power.iAcRms, std::sqrt(mean(i, iDc, i, iDc))));
    QVERIFY(sameBits(power.trueVRms, std::sqrt(mean(v, 0, v, 0))));
    QVERIFY(sameBits(power.trueIRms, std::sqrt(mean(i, 0, i, 0))));
    QVERIFY(sameBits(power.realPower, mean(v, dc, i, iDc)));
    QVERIFY(sameBits(power.trueRealPower, mean(v, 0, i, 0)));
    QVERIFY(sameBits(power.vMax, MetTdCalc::getMaxVal(v.data(), start, end)));
    QVERIFY(sameBits(power.iMin, MetTdCalc::getMinVal(i.data(), start, end)));

    // Given the channels' records, the same power record.
    MetTdChan chanI;
    MetTdCalc::computeMetTdChanInst(i.data(), start, end, 15360, chanI);
    MetTdPower fromChannels;
    // The channel records passed in cover the same samples and window, which the comparison with
    // the standalone record relies on.
    MetTdCalc::computeMetTdPowerInst(v.data(), i.data(), start, end, 15360, fromChannels, &chan, &chanI);
    for (double I_MetTdPower::*field :
         {&I_MetTdPower::vDc, &I_MetTdPower::iDc, &I_MetTdPower::vAcRms, &I_MetTdPower::iAcRms,
          &I_MetTdPower::trueVRms, &I_MetTdPower::trueIRms, &I_MetTdPower::realPower, &I_MetTdPower::reactivePower,
          &I_MetTdPower::trueRealPower, &I_MetTdPower::vMax, &I_MetTdPower::iMax, &I_MetTdPower::vMin,
          &I_MetTdPower::iMin, &I_MetTdPower::pf, &I_MetTdPower::vDcDistortion, &I_MetTdPower::iDcDistortion})
        QVERIFY(sameBits(fromChannels.*field, power.*field));
    QCOMPARE(fromChannels.vDataPoints, power.vDataPoints);

    // Two channels at once, each the record computed on its own.
    MetTdChan pairV;
    MetTdChan pairI;
    MetTdCalc::computeMetTdChanInstPair(v.data(), i.data(), start, end, 15360, pairV, pairI);
    for (const auto& [together, alone] : {std::make_pair(&pairV, &chan), std::make_pair(&pairI, &chanI)}) {
        for (double I_MetTdChan::*field :
             {&I_MetTdChan::dc, &I_MetTdChan::acRms, &I_MetTdChan::trueRms, &I_MetTdChan::max, &I_MetTdChan::min,
              &I_MetTdChan::peakToPeak, &I_MetTdChan::seconds, &I_MetTdChan::dcDistortion})
            QVERIFY(sameBits(together->*field, alone->*field));
        QVERIFY(sameBits(together->startIndex, alone->startIndex));
        QVERIFY(sameBits(together->endIndex, alone->endIndex));
        QCOMPARE(together->dataPoints, alone->dataPoints);
    }
}

void tst_MetTdCalc::groupEqualsEachChannelOnItsOwn_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    // Groups of four, then a pair, then one alone: every way a count splits.
    QTest::newRow("one") << 1 << 0.25 << 256.25;
    QTest::newRow("a pair") << 2 << 0.4 << 256.0;
    QTest::newRow("a pair and one") << 3 << 1.0 << 255.7;
    QTest::newRow("four") << 4 << 0.25 << 256.25;
    QTest::newRow("four and one") << 5 << 3.2 << 3.9;
    QTest::newRow("four and a pair") << 6 << 3.2 << 4.9;
    // The end at 257.3 cuts the trapezoid from 257 to 258, so it needs sample 258, the last one
    // the waves hold.
    QTest::newRow("eight and a pair") << 10 << 0.7 << 257.3;
}

// Several channels at once, each the record computed on its own, to the
// bit: different waves in every lane, none of them a pure sine.
void tst_MetTdCalc::groupEqualsEachChannelOnItsOwn()
{
    QFETCH(int, channels);
    QFETCH(double, start);
    QFETCH(double, end);
    std::vector<std::vector<double>> waves;
    for (int c = 0; c < channels; ++c) {
        // Amplitude, offset and phase all depend on the channel, so results swapped between lanes
        // cannot match.
        waves.push_back(sine(258, 10.0 + 31 * c, 0.5 * c - 1, 0.7 * c));
        // Start and stride differ too: channel 0 changes samples 0, 5, 10 and channel 2 changes 2,
        // 9, 16, by -0.9 to 0.9.
        for (size_t k = size_t(c); k < waves.back().size(); k += 5 + size_t(c))
            waves.back()[k] += 0.3 * double(k % 7) - 0.9;
    }
    // A window of all negative samples: its extremes are negative too.
    if (channels > 2)
        for (double& x : waves[2])
            x = -std::abs(x) - 1;
    std::vector<const double*> samples;
    // Sized before any address is taken: growing the vector later could move the records and leave
    // the pointers in results dangling.
    std::vector<MetTdChan> together(static_cast<size_t>(channels));
    std::vector<MetTdChan*> results;
    for (int c = 0; c < channels; ++c) {
        samples.push_back(waves[size_t(c)].data());
        results.push_back(&together[size_t(c)]);
    }
    MetTdCalc::computeMetTdChanInstGroup(samples.data(), channels, start, end, 15360, results.data());
    for (int c = 0; c < channels; ++c) {
        MetTdChan alone;
        // The single-channel path is the reference here; the test above ties it to the separate
        // mean functions.
        MetTdCalc::computeMetTdChanInst(samples[size_t(c)], start, end, 15360, alone);
        for (double I_MetTdChan::*field :
             {&I_MetTdChan::dc, &I_MetTdChan::acRms, &I_MetTdChan::trueRms, &I_MetTdChan::max, &I_MetTdChan::min,
              &I_MetTdChan::peakToPeak, &I_MetTdChan::seconds, &I_MetTdChan::dcDistortion})
            QVERIFY2(sameBits(together[size_t(c)].*field, alone.*field), qPrintable(QString("channel %1").arg(c)));
        QCOMPARE(together[size_t(c)].dataPoints, alone.dataPoints);
        QCOMPARE(together[size_t(c)].startIndex, alone.startIndex);
        QCOMPARE(together[size_t(c)].endIndex, alone.endIndex);
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_MetTdCalc)
#include "tst_MetTdCalc.moc"
