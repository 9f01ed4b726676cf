#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "helpers/TestRegistry.h"
#include "Linux/workers/I_MetrologyEngine.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/MetTestSetup.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestMetrologyEngine.h"

#include <QJsonDocument>
#include <QTest>

#include <array>

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

// Synthetic signals through the whole engine, each checked against a plain
// computation on the same samples that the engine reports it used.
namespace {
using Harmonics = QVector<SimAdcSampleSource::Harmonic>;

bool near(double actual, double expected, double relative = 1e-6)
{
    return std::abs(actual - expected) <= relative * std::max(1.0, std::abs(expected));
}

#define VERIFY_NEAR(actual, expected, relative)                                                                  \
    QVERIFY2(near((actual), (expected), (relative)),                                                           \
             qPrintable(QStringLiteral("%1 = %2, expected %3")                                                \
                            .arg(QLatin1String(#actual), QString::number(double(actual), 'g', 17),             \
                                 QString::number(double(expected), 'g', 17))))

// RMS phasor of a harmonic order of a block holding four cycles, by a direct
// DFT at its bin; order 0 is the mean.
std::complex<double> harmonicOf(const QVector<double>& block, int order)
{
    const int n = block.size();
    std::complex<double> sum;
    for (int k = 0; k < n; ++k)
        sum += block.at(k) * std::polar(1.0, -2 * M_PI * 4 * order * k / n);
    return order == 0 ? sum / double(n) : sum * (2.0 / n) / M_SQRT2;
}

struct Reference
{
    double dc = 0;
    double acRms = 0;
    double trueRms = 0;
    double thd = 0;
};

Reference blockReference(const QVector<double>& block)
{
    Reference r;
    r.dc = harmonicOf(block, 0).real();
    double fundamental = 0;
    double upper = 0;
    for (int h = 1; h <= 50; ++h)
        (h == 1 ? fundamental : upper) += std::norm(harmonicOf(block, h));
    r.acRms = std::sqrt(fundamental + upper);
    r.thd = std::sqrt(upper / fundamental);
    r.trueRms = std::sqrt(r.dc * r.dc + r.acRms * r.acRms);
    return r;
}

// Means over [a, b] of the samples' values (x, (x - dc)^2, x^2) joined by
// straight lines: the trapezoidal rule, with the ends cut where they fall.
Reference cycleReference(const QVector<double>& x, double a, double b)
{
    const auto mean = [&](const std::function<double(double)>& f) {
        const auto at = [&](double t) {
            const int k = int(std::floor(t));
            return t == k ? f(x.at(k)) : f(x.at(k)) + (f(x.at(k + 1)) - f(x.at(k))) * (t - k);
        };
        double sum = 0;
        for (double t0 = a; t0 < b;) {
            const double t1 = std::min(std::floor(t0) + 1, b);
            sum += (at(t0) + at(t1)) / 2 * (t1 - t0);
            t0 = t1;
        }
        return sum / (b - a);
    };
    Reference r;
    r.dc = mean([](double v) { return v; });
    r.acRms = std::sqrt(mean([&](double v) { return (v - r.dc) * (v - r.dc); }));
    r.trueRms = std::sqrt(mean([](double v) { return v * v; }));
    return r;
}
}

class tst_MetrologyEnginePipeline : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void channelValues_data();
    void channelValues();
    void harmonicsAtTheirAmplitudes();
    void phaseConvention_data();
    void phaseConvention();
    void oneResultPerCycleAndBlock();
    void phaseCorrectionShiftsReadPosition_data();
    void phaseCorrectionShiftsReadPosition();
    void seriesResistancesAndNeutral();
    void probeOutputShaped_data();
    void probeOutputShaped();
    void shapingBuffers_data();
    void shapingBuffers();
    void negativeSignalsKeepTrueExtremes();
    void summariesWithoutReferencePair();
    void windowOnADcReferenceFromTheStreamStart_data();
    void windowOnADcReferenceFromTheStreamStart();
    void storedPowerRecordsKeepTheirSamples();

private:
    void setCalibration(const MetCalibration& calibration);
    void start(const MetAcquire& acquire, bool acquiring = true);

    std::unique_ptr<ScratchRoot> root;
    std::shared_ptr<SimPlatformFactory> platform;
    std::unique_ptr<StartedEngine> engine;
    TestMetrologyEngine* e = nullptr;
};

void tst_MetrologyEnginePipeline::init()
{
    root = std::make_unique<ScratchRoot>();
    platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    root->writeFile("/home/root/Test/MET_Calibration.json",
                    QJsonDocument(MetTestSetup::calibration().toJsonObj()).toJson());
    engine = std::make_unique<StartedEngine>("/home/root/Test/MET_Calibration.json");
    e = engine->get();
}

void tst_MetrologyEnginePipeline::cleanup()
{
    engine.reset();
    PlatformFactory::set(nullptr);
    platform.reset();
    root.reset();
}

void tst_MetrologyEnginePipeline::setCalibration(const MetCalibration& calibration)
{
    e->inEngine([&] { e->setCalibration(calibration, false, eLambda()); });
}

void tst_MetrologyEnginePipeline::start(const MetAcquire& acquire, bool acquiring)
{
    e->inEngine([&] { e->setAndStartAcquire(acquire, acquiring, eLambda()); });
}

void tst_MetrologyEnginePipeline::channelValues_data()
{
    QTest::addColumn<double>("dc");
    QTest::addColumn<int>("window");
    QTest::addColumn<double>("frequency");
    QTest::newRow("100 V, Hanning") << 0.0 << int(Windowing::wHanning) << 60.0;
    QTest::newRow("100 V and 5 V DC, Hanning") << 5.0 << int(Windowing::wHanning) << 60.0;
    QTest::newRow("100 V and 5 V DC, Hamming") << 5.0 << int(Windowing::wHamming) << 60.0;
    QTest::newRow("100 V and 5 V DC, rectangle") << 5.0 << int(Windowing::wRectangle) << 60.0;
    QTest::newRow("100 V at 50 Hz") << 0.0 << int(Windowing::wHanning) << 50.0;
}

void tst_MetrologyEnginePipeline::channelValues()
{
    QFETCH(double, dc);
    QFETCH(int, window);
    QFETCH(double, frequency);
    e->source.setSignalFrequency(frequency);
    e->source.setChannel(0, MetTestSetup::sine(100, 17, dc));
    MetAcquire acquire = MetTestSetup::acquire(frequency);
    acquire.window = Windowing::WindowType(window);
    start(acquire, false);
    e->feed(6000);
    QVERIFY(e->fdSeen.size() >= 5 && e->tdSeen.size() >= 20);

    const MetFdChan& fd = e->fdSeen.back().chanInst.at(0);
    const Reference block = blockReference(fd.dataPoints);
    VERIFY_NEAR(fd.acRms, block.acRms, 1e-9);
    VERIFY_NEAR(fd.dc, block.dc, 1e-9);
    VERIFY_NEAR(fd.trueRms, block.trueRms, 1e-9);
    VERIFY_NEAR(fd.acRms, 100, 1e-6);
    VERIFY_NEAR(fd.dc, dc, 1e-6);
    VERIFY_NEAR(fd.trueRms, std::sqrt(100 * 100 + dc * dc), 1e-6);
    // Zero but for the converters' rounding.
    QVERIFY(std::abs(fd.thd - block.thd) < 1e-9);
    QVERIFY(std::abs(fd.thd) < 1e-7);
    VERIFY_NEAR(fd.seconds, 1024 / (frequency * 256), 1e-12);

    const MetTdChan& td = e->tdSeen.back().chanInst.at(0);
    const Reference cycle = cycleReference(td.dataPoints, td.startIndex, td.endIndex);
    VERIFY_NEAR(td.endIndex - td.startIndex, 256, 1e-6);
    VERIFY_NEAR(td.acRms, cycle.acRms, 1e-6);
    VERIFY_NEAR(td.dc, cycle.dc, 1e-6);
    VERIFY_NEAR(td.trueRms, cycle.trueRms, 1e-6);
    VERIFY_NEAR(td.acRms, 100, 1e-6);
    VERIFY_NEAR(td.dc, dc, 1e-6);
    VERIFY_NEAR(td.trueRms, std::sqrt(100 * 100 + dc * dc), 1e-6);
}

void tst_MetrologyEnginePipeline::harmonicsAtTheirAmplitudes()
{
    SimAdcSampleSource::Channel channel = MetTestSetup::sine(100);
    channel.harmonics.append({3, 10, 45});
    channel.harmonics.append({5, 3, -60});
    channel.harmonics.append({50, 1, 0});
    e->source.setChannel(0, channel);
    start(MetTestSetup::acquire(), false);
    e->feed(4000);

    const MetFdChan& fd = e->fdSeen.back().chanInst.at(0);
    QCOMPARE(fd.harms.size(), 51);
    for (int order : {1, 2, 3, 4, 5, 50}) {
        const double reference = std::abs(harmonicOf(fd.dataPoints, order));
        VERIFY_NEAR(std::hypot(fd.harms.at(order).a, fd.harms.at(order).b), reference, 1e-6);
    }
    VERIFY_NEAR(std::hypot(fd.harms.at(3).a, fd.harms.at(3).b), 10, 1e-6);
    VERIFY_NEAR(std::hypot(fd.harms.at(5).a, fd.harms.at(5).b), 3, 1e-6);
    VERIFY_NEAR(std::hypot(fd.harms.at(50).a, fd.harms.at(50).b), 1, 1e-6);
    VERIFY_NEAR(fd.thd, std::sqrt(100.0 + 9 + 1) / 100, 1e-6);
    VERIFY_NEAR(fd.acRms, std::sqrt(10000.0 + 100 + 9 + 1), 1e-6);
    // Each harmonic keeps its phase relative to the fundamental's.
    const double fundamental = std::atan2(fd.harms.at(1).b, fd.harms.at(1).a);
    const double third = std::atan2(fd.harms.at(3).b, fd.harms.at(3).a);
    VERIFY_NEAR(std::remainder(third - 3 * fundamental - M_PI / 4, 2 * M_PI), 0, 1e-6);
}

void tst_MetrologyEnginePipeline::phaseConvention_data()
{
    QTest::addColumn<bool>("metering");
    QTest::addColumn<double>("currentPhase");
    QTest::newRow("metering phasors off") << false << 330.0;
    QTest::newRow("metering phasors on") << true << 30.0;
}

// A current lagging its voltage by 30 degrees.
void tst_MetrologyEnginePipeline::phaseConvention()
{
    QFETCH(bool, metering);
    QFETCH(double, currentPhase);
    e->source.setChannel(0, MetTestSetup::sine(100, 10));
    e->source.setChannel(3, MetTestSetup::sine(5, 10 - 30));
    MetAcquire acquire = MetTestSetup::acquire();
    acquire.useMeteringPhasors = metering;
    acquire.seconds = 1;
    start(acquire);
    e->feed(15360 + 5000);

    const MetFdResults& fd = e->fdSeen.back();
    const MetFdPower& power = fd.powerInst[0];
    const double s = 100.0 * 5;
    VERIFY_NEAR(power.reactivePower, s * 0.5, 1e-6);
    VERIFY_NEAR(power.realPower, s * std::cos(M_PI / 6), 1e-6);
    VERIFY_NEAR(power.apparentPower, s, 1e-6);
    VERIFY_NEAR(power.vPhase, 0, 1e-9);
    VERIFY_NEAR(power.iPhase, currentPhase, 1e-6);
    VERIFY_NEAR(power.phaseDiff, currentPhase, 1e-6);
    VERIFY_NEAR(fd.chanInst.at(0).phase, 0, 1e-9);
    VERIFY_NEAR(fd.chanInst.at(3).phase, currentPhase, 1e-6);
    // The window's summary keeps the same sense.
    QVERIFY(!fd.acquiring);
    VERIFY_NEAR(fd.powerSum[0].phaseDiff, currentPhase, 1e-6);
    VERIFY_NEAR(fd.powerSum[0].reactivePower, s * 0.5, 1e-6);
    VERIFY_NEAR(fd.chanSum.at(3).phase, currentPhase, 1e-6);

    // The time domain has no sign for Q.
    const MetTdPower& td = e->tdSeen.back().powerInst[0];
    VERIFY_NEAR(td.reactivePower, s * 0.5, 1e-6);
    VERIFY_NEAR(td.realPower, s * std::cos(M_PI / 6), 1e-6);
    VERIFY_NEAR(td.pf, std::cos(M_PI / 6), 1e-6);
}

void tst_MetrologyEnginePipeline::oneResultPerCycleAndBlock()
{
    e->source.setChannel(0, MetTestSetup::sine(100));
    start(MetTestSetup::acquire(), false);
    // The ring lags the newest sample by 20: the first block ends with sample 1044.
    const qint64 samples = 20 + 1 + 1024 * 12;
    e->feed(samples);
    QCOMPARE(int(e->fdSeen.size()), 12);
    // 48 rising crossings: the first, 182 samples in, is nearer than 251 to
    // the ring's start and is skipped, the second opens the first cycle.
    QCOMPARE(int(e->tdSeen.size()), 46);
    for (const MetTdResults& cycle : e->tdSeen)
        VERIFY_NEAR(cycle.chanInst.at(0).endIndex - cycle.chanInst.at(0).startIndex, 256, 1e-6);

    // A reference without crossings still closes one cycle per block.
    e->tdSeen.clear();
    e->source.setChannel(0, SimAdcSampleSource::Channel{MetTestSetup::unitsPerCount, 2.0, {}, 0});
    e->feed(1024 * 8);
    QVERIFY(e->tdSeen.size() >= 6 && e->tdSeen.size() <= 8);
    VERIFY_NEAR(e->tdSeen.back().chanInst.at(0).endIndex - e->tdSeen.back().chanInst.at(0).startIndex, 1024,
                1e-12);
}

void tst_MetrologyEnginePipeline::phaseCorrectionShiftsReadPosition_data()
{
    QTest::addColumn<bool>("metering");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("shift"); // samples toward newer ones
    QTest::addColumn<int>("reference"); // the cycle search's channel, -1 none
    QTest::newRow("plain phasors") << false << 3.515625 << 2.5 << -1;
    QTest::newRow("metering phasors") << true << 3.515625 << -2.5 << -1;
    QTest::newRow("newest raw sample read") << false << 12.65625 << 9.0 << -1;
    QTest::newRow("shifted reference") << false << 3.515625 << 2.5 << 1;
    QTest::newRow("far behind") << false << -421.875 << -300.0 << -1;
    QTest::newRow("far behind, reference") << false << -421.875 << -300.0 << 1;
    QTest::newRow("beyond half the ring") << false << -3515.625 << -2500.0 << -1;
}

// Whether the engineering samples are written one at a time or a stretch
// at a time, each reads the raw samples its own position names.
void tst_MetrologyEnginePipeline::phaseCorrectionShiftsReadPosition()
{
    QFETCH(bool, metering);
    QFETCH(double, degrees);
    QFETCH(double, shift);
    QFETCH(int, reference);
    MetCalibration calibration = MetTestSetup::calibration(metering);
    calibration.chan[1].phaseCorr = degrees;
    setCalibration(calibration);
    if (reference >= 0) {
        MetAcquire acquire = MetTestSetup::acquire();
        acquire.referenceChannel = reference;
        start(acquire, true);
    }
    SimAdcSampleSource::Channel channel = MetTestSetup::sine(100);
    channel.harmonics.append({7, 20, 0});
    e->source.setChannel(1, channel);
    // Past the end of the rings, so both wrap within the samples checked.
    e->feed(5000);
    e->inEngine([&] {
        const qint64 newest = e->vecCounter - 1;
        for (qint64 n = newest - 1200; n <= newest; ++n) {
            const int eng = int((n - 20) & 4095);
            const double p = (n - 10) + shift;
            const qint64 k = qint64(std::floor(p));
            const double r0 = e->rawDataBuffer[1][size_t(k & 4095)];
            const double r1 = e->rawDataBuffer[1][size_t((k + 1) & 4095)];
            const double expected = (r0 + (r1 - r0) * (p - k)) * MetTestSetup::unitsPerCount;
            QVERIFY2(near(e->chanDataBuffer[1][size_t(eng)], expected, 1e-12), qPrintable(QString::number(n)));
        }
    });
}

void tst_MetrologyEnginePipeline::seriesResistancesAndNeutral()
{
    MetCalibration calibration = MetTestSetup::calibration();
    calibration.neutralCurrentChans = {3, 4, 5};
    calibration.chan[0].seriesResistanceLine = 0.1;
    calibration.chan[0].calPtsChan = 3;
    calibration.chan[1].seriesResistanceNeutral = 0.2;
    calibration.chan[4].seriesResistanceNeutral = 0.1; // a current channel too
    calibration.chan[3].seriesResistanceLine = 5;      // only voltages take the line drop
    setCalibration(calibration);
    const auto dcOf = [](double value) {
        return SimAdcSampleSource::Channel{MetTestSetup::unitsPerCount, value, {}, 0};
    };
    e->source.setChannel(0, dcOf(100));
    e->source.setChannel(1, dcOf(50));
    e->source.setChannel(3, dcOf(10));
    e->source.setChannel(4, dcOf(2));
    e->source.setChannel(5, dcOf(3));
    e->feed(300);
    e->inEngine([&] {
        const size_t at = size_t((e->vecCounter - 1 - 20) & 4095);
        QVERIFY(near(e->neutralCurrent[at], -15, 1e-12));
        QVERIFY(near(e->chanDataBuffer[0][at], 101, 1e-12));
        QVERIFY(near(e->chanDataBuffer[1][at], 53, 1e-12));
        QVERIFY(near(e->chanDataBuffer[3][at], 10, 1e-12));
        QVERIFY(near(e->chanDataBuffer[4][at], 3.5, 1e-12));
    });
}

void tst_MetrologyEnginePipeline::probeOutputShaped_data()
{
    QTest::addColumn<int>("measureType");
    QTest::newRow("integrating probe: derived") << int(ProbeCalImage::CurrentIntegral);
    QTest::newRow("differentiating probe: integrated") << int(ProbeCalImage::VoltageDerivative);
}

// Over the phase angle, the derivative and the integral of a sine keep its
// amplitude; every sample of the window is shaped, the first and last too.
void tst_MetrologyEnginePipeline::probeOutputShaped()
{
    QFETCH(int, measureType);
    ProbeCalStruct_1_1_1 probe;
    probe.ranges[0].conversionFactor = 1;
    probe.measureType = ProbeCalImage::MeasureType(measureType);
    probe.updateCRC16();
    QVERIFY(probe.isStructValid());
    e->inEngine([&] { e->probeConnected(6, probe); });
    e->source.setChannel(6, MetTestSetup::sine(10, 33));
    start(MetTestSetup::acquire(), false);
    e->feed(5000);

    const MetFdChan& fd = e->fdSeen.back().chanInst.at(6);
    VERIFY_NEAR(fd.acRms, 10, 1e-4);
    // An integral keeps the offset that the window's trapezoidal mean leaves.
    QVERIFY(std::abs(fd.dc) < 0.02);
    // A smooth continuation at both ends: no raw sample left in the window.
    const QVector<double>& d = fd.dataPoints;
    const double step = 10 * M_SQRT2 * 2 * M_PI / 256;
    QVERIFY(std::abs(d[0] - (2 * d[1] - d[2])) < step);
    QVERIFY(std::abs(d[1023] - d[1022]) < step);
}

void tst_MetrologyEnginePipeline::shapingBuffers_data()
{
    QTest::addColumn<bool>("derive");
    QTest::addColumn<QVector<double>>("input");
    QTest::addColumn<QVector<double>>("output");
    const double step = 2 * M_PI / 256;
    QTest::newRow("derivative of a ramp, every sample")
        << true << QVector<double>{0, 1, 2, 3, 4} << QVector<double>(5, 1 / step);
    QTest::newRow("derivative of one sample") << true << QVector<double>{7} << QVector<double>{0};
    QTest::newRow("integral of a constant") << false << QVector<double>(6, 3.0) << QVector<double>(6, 0.0);
    QTest::newRow("integral of a step")
        << false << QVector<double>{-1, -1, 1, 1}
        << QVector<double>{-1 - 0.25 * step, -1 - 0.25 * step, 1 + 0.75 * step - 2, 1 + 1.75 * step - 2};
}

void tst_MetrologyEnginePipeline::shapingBuffers()
{
    QFETCH(bool, derive);
    QFETCH(QVector<double>, input);
    QFETCH(QVector<double>, output);
    if (!derive && input.size() == 4) {
        // Mean removed, running sum over the phase angle, new mean removed.
        const double step = 2 * M_PI / 256;
        QVector<double> d{-1, -1, 1, 1};
        for (int k = 1; k < 4; ++k)
            d[k] = d[k - 1] + d[k] * step;
        const double mean = (0.5 * d[0] + d[1] + d[2] + 0.5 * d[3]) / 3;
        for (double& v : d)
            v -= mean;
        output = d;
    }
    QVector<double> data = input;
    if (derive)
        TestMetrologyEngine::deriveBuffer(data.data(), data.size());
    else
        TestMetrologyEngine::integrateBuffer(data.data(), data.size());
    for (int k = 0; k < data.size(); ++k)
        QVERIFY2(near(data[k], output[k], 1e-12), qPrintable(QString::number(k)));
}

// Extremes of a window that never reaches zero start from the lowest and the
// largest double, not from the records' defaults.
void tst_MetrologyEnginePipeline::negativeSignalsKeepTrueExtremes()
{
    e->source.setChannel(0, MetTestSetup::sine(100));
    e->source.setChannel(2, MetTestSetup::sine(10, 0, -50));
    e->source.setChannel(4, MetTestSetup::sine(1, 0, -3));
    MetAcquire acquire = MetTestSetup::acquire();
    acquire.powerPair[1] = MetPowerPair(true, 2, NA, 4, NA, 1.0);
    acquire.seconds = 1;
    start(acquire);
    e->feed(15360 + 4000);
    const MetTdResults& td = e->tdSeen.back();
    const double vPeak = -50 + 10 * M_SQRT2;
    QVERIFY(!td.acquiring);
    VERIFY_NEAR(td.chanInst.at(2).max, vPeak, 1e-4);
    VERIFY_NEAR(td.chanSum.at(2).max, vPeak, 1e-4);
    VERIFY_NEAR(td.chanSum.at(2).min, -50 - 10 * M_SQRT2, 1e-4);
    VERIFY_NEAR(td.powerSum[1].vMax, vPeak, 1e-4);
    VERIFY_NEAR(td.powerSum[1].iMax, -3 + M_SQRT2, 1e-4);
    VERIFY_NEAR(td.chanSum.at(0).max, 100 * M_SQRT2, 1e-4);
}

// With no power pair enabled the reference pair's count never grows; the
// window's means must still weigh every cycle and block.
void tst_MetrologyEnginePipeline::summariesWithoutReferencePair()
{
    e->source.setChannel(0, MetTestSetup::sine(100));
    MetAcquire acquire;
    acquire.referenceChannel = 0;
    acquire.seconds = 2;
    start(acquire);
    e->feed(1025 + 15360);
    e->source.setChannel(0, MetTestSetup::sine(200));
    e->feed(15360 + 3000);
    const MetTdResults& td = e->tdSeen.back();
    const MetFdResults& fd = e->fdSeen.back();
    QVERIFY(!td.acquiring && !fd.acquiring);
    VERIFY_NEAR(td.chanSum.at(0).numTds, 120, 1e-9);
    VERIFY_NEAR(fd.chanSum.at(0).numFds, 30, 1e-12);
    VERIFY_NEAR(td.chanSum.at(0).seconds, 2, 1e-12);
    VERIFY_NEAR(td.chanSum.at(0).acRms, 150, 0.02);
    VERIFY_NEAR(fd.chanSum.at(0).acRms, 150, 0.02);
}

void tst_MetrologyEnginePipeline::windowOnADcReferenceFromTheStreamStart_data()
{
    QTest::addColumn<double>("rms");
    QTest::newRow("DC: the first cycle opens at a block's end") << 0.0;
    QTest::newRow("AC") << 100.0;
}

// An acquisition asked for as the stream starts, before the reference has a
// cycle open: its window still summarises all its seconds, not a ring of
// samples less.
void tst_MetrologyEnginePipeline::windowOnADcReferenceFromTheStreamStart()
{
    QFETCH(double, rms);
    e->source.setChannel(0, MetTestSetup::sine(rms, 0, 100));
    MetAcquire acquire;
    acquire.referenceChannel = 0;
    acquire.seconds = 2;
    start(acquire);
    e->feed(2 * 15360 + 5000);
    const MetTdResults& td = e->tdSeen.back();
    QVERIFY(!td.acquiring);
    VERIFY_NEAR(td.chanSum.at(0).seconds, 2, 1e-9);
    VERIFY_NEAR(td.chanSum.at(0).dc, 100, 1e-6);
}

namespace {
std::vector<double> copied(const QVector<double>& list)
{
    return std::vector<double>(list.cbegin(), list.cend());
}
}

// A power record stored while a measurement summarises keeps the samples of
// its own cycle or block, whether a side shares its channel's lists (one
// channel) or has its own (the sum of two): no list is rewritten while a
// stored record holds it, and as the rings of records go round (512 cycles,
// 128 blocks) the storage they let go of is taken from no record still held.
void tst_MetrologyEnginePipeline::storedPowerRecordsKeepTheirSamples()
{
    SimAdcSampleSource::Channel voltage = MetTestSetup::sine(100);
    voltage.noiseRms = 0.5; // every cycle's samples differ
    SimAdcSampleSource::Channel current = MetTestSetup::sine(5, -30);
    current.noiseRms = 0.05;
    e->source.setChannel(0, voltage);
    e->source.setChannel(1, voltage);
    e->source.setChannel(3, current);
    MetAcquire acquire = MetTestSetup::acquire();
    acquire.powerPair[1] = MetPowerPair(true, 0, 1, 3, NA, 1.0);
    // What each record held when it was signalled, copied element by element.
    std::vector<std::array<std::vector<double>, 3>> cycles;
    std::vector<std::array<std::vector<double>, 3>> blocks;
    connect(e, &I_MetrologyEngine::tdMeasured, e, [&](const MetTdResults& r) {
        cycles.push_back({copied(r.powerInst[0].vDataPoints), copied(r.powerInst[0].iDataPoints),
                          copied(r.powerInst[1].vDataPoints)});
    }, Qt::DirectConnection);
    connect(e, &I_MetrologyEngine::fdMeasured, e, [&](const MetFdResults& r) {
        blocks.push_back({copied(r.powerInst[0].vDataPoints), copied(r.powerInst[0].iDataPoints),
                          copied(r.powerInst[1].vDataPoints)});
    }, Qt::DirectConnection);
    start(acquire);
    e->feed(1025 + 600 * 256);
    QVERIFY(cycles.size() > 530 && blocks.size() > 140);

    const auto check = [](const auto& ring, qint32 next, const auto& seen, qint32 count) {
        for (qint32 k = 0; k < count; ++k) {
            const qint32 slot = (next - 1 - k + qint32(ring[0].size())) % qint32(ring[0].size());
            const auto& held = seen[seen.size() - 1 - size_t(k)];
            if (copied(ring[0][slot].vDataPoints) != held[0] || copied(ring[0][slot].iDataPoints) != held[1]
                || copied(ring[1][slot].vDataPoints) != held[2])
                return k;
        }
        return count;
    };
    // The newest records intact, counted back until the first that is not.
    qint32 cyclesIntact = 0;
    qint32 blocksIntact = 0;
    e->inEngine([&] {
        cyclesIntact = check(e->tdPowerBuffer, e->tdPowerBufferIndex, cycles, I_MetrologyEngine::tdPowerBufferSize);
        blocksIntact = check(e->fdPowerBuffer, e->fdPowerBufferIndex, blocks, I_MetrologyEngine::fdPowerBufferSize);
    });
    QCOMPARE(cyclesIntact, I_MetrologyEngine::tdPowerBufferSize);
    QCOMPARE(blocksIntact, I_MetrologyEngine::fdPowerBufferSize);
    QVERIFY(cycles.back()[0] != cycles[cycles.size() - 2][0]);
}

ORVANE_TEST_GUILESS_MAIN(tst_MetrologyEnginePipeline)
#include "tst_MetrologyEnginePipeline.moc"
