/*
 * Checks the waveform values a simulated channel computes from a set of harmonics. One data-driven
 * test compares single points with values worked out by hand; the other builds a channel from
 * peak-valued sines and holds it against the sine formula over a whole cycle. Both make their
 * input with the same helper, and give phases in degrees but the evaluated angle in radians.
 */
#include "helpers/TestRegistry.h"

#include "Sim/SimTestChannel.h"

#include <QTest>

#include <cmath>

namespace {
MetHarmonics harmonic(int order, double amplitude, double degrees, double dc = 0)
{
    // The DC part is written first, so an order of 0 would replace it with the amplitude.
    MetHarmonics h;
    h[0] = Complex(dc, 0);
    h[order] = Complex(amplitude, degrees);
    return h;
}

double radians(double degrees)
{
    return degrees * M_PI / 180;
}
}

class tst_SimTestChannel : public QObject
{
    Q_OBJECT

private slots:
    void waveform_data();
    void waveform();
    void peakSinesAreTheSameWave_data();
    void peakSinesAreTheSameWave();
};

void tst_SimTestChannel::waveform_data()
{
    QTest::addColumn<MetHarmonics>("harmonics");
    QTest::addColumn<double>("channelDegrees");
    QTest::addColumn<double>("thetaDegrees");
    QTest::addColumn<double>("value");
    // Amplitudes in these rows are RMS, so 100 peaks at about 141.42.
    const double crest = 100 * M_SQRT2;
    QTest::newRow("RMS cosine: crest at 0") << harmonic(1, 100, 0) << 0.0 << 0.0 << crest;
    // The phase is added to the angle: 270 + 90 = 360 degrees, where the cosine is at its crest.
    QTest::newRow("harmonic phase advances") << harmonic(1, 100, 90) << 0.0 << 270.0 << crest;
    QTest::newRow("channel phase delays") << harmonic(1, 100, 0) << 30.0 << 30.0 << crest;
    // The delay moves harmonic k by k times the channel phase.
    QTest::newRow("third harmonic, delayed") << harmonic(3, 100, 0) << 30.0 << 30.0 << crest;
    // 3 * (90 - 30) = 180 degrees, hence the negative crest.
    QTest::newRow("third harmonic, delayed, half its period on") << harmonic(3, 100, 0) << 30.0 << 90.0 << -crest;
    // The cosine is zero at 90 degrees, which leaves the DC part alone.
    QTest::newRow("dc") << harmonic(1, 100, 0, -7) << 0.0 << 90.0 << -7.0;
}

void tst_SimTestChannel::waveform()
{
    QFETCH(MetHarmonics, harmonics);
    QFETCH(double, channelDegrees);
    QFETCH(double, thetaDegrees);
    QFETCH(double, value);
    const SimTestChannel channel(channelDegrees, harmonics, 0);
    QVERIFY2(std::abs(channel.valueAt(radians(thetaDegrees)) - value) < 1e-9,
             qPrintable(QString::number(channel.valueAt(radians(thetaDegrees)), 'g', 17)));
}

void tst_SimTestChannel::peakSinesAreTheSameWave_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("channelDegrees");
    QTest::newRow("fundamental") << 1 << 1000.0 << 0.0 << 0.0;
    QTest::newRow("phased fundamental, delayed") << 1 << 1000.0 << 45.0 << 20.0;
    QTest::newRow("fifth, delayed") << 5 << 250.0 << -60.0 << 12.5;
}

// A sin(n (theta - phi) + p), point by point over a cycle of 256.
void tst_SimTestChannel::peakSinesAreTheSameWave()
{
    QFETCH(int, order);
    QFETCH(double, peak);
    QFETCH(double, degrees);
    QFETCH(double, channelDegrees);
    const SimTestChannel channel = SimTestChannel::fromPeakSines(channelDegrees, harmonic(order, peak, degrees, 3));
    for (int i = 0; i < 256; ++i) {
        const double theta = 2 * M_PI * i / 256;
        // The delay is multiplied by the order, the sine's own phase is not: for the fifth at
        // theta 0 the angle is 5 * -12.5 - 60 = -122.5 degrees. The 3 is the DC part, expected
        // back unscaled.
        const double sine = 3 + peak * std::sin(order * (theta - radians(channelDegrees)) + radians(degrees));
        QVERIFY2(std::abs(channel.valueAt(theta) - sine) < 1e-9, qPrintable(QString("point %1").arg(i)));
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_SimTestChannel)
#include "tst_SimTestChannel.moc"
