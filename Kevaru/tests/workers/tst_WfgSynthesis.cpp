/*
 * Checks waveform synthesis word for word against a separate Python calculation of the same
 * formulas. Each data row gives one current channel's shape, phase, current and calibration both
 * to WfgSynthesis::synthChanData and, as JSON through runOracle, to the embedded script; amplitude
 * word, peak and data words must then agree exactly. Two narrower tests need no Python: one holds
 * the choice of amplitude code and peak to worked values, the other takes a calibration and a
 * set-up through an engine to see that a parallel channel follows its primary.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "helpers/WfgRig.h"

#include "Linux/workers/WfgSynthesis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cmath>

namespace {
// The synthesis re-derived from its formulas: one channel's amplitude code,
// peak code and data words. Reductions run in order, as the engine's loops
// do, so that every rounding is the same; halves round away from zero.
const char* oracle = R"PY(
import json, math, sys
import numpy as np
case = json.loads(sys.stdin.read())
PPC, OFFSET, MAXW, MASK, WAVEF = 512, 0x7FFF, 0x7FFF, 0xFFFF, 0x10000

def nearest(v):
    f = math.floor(v)
    return int(f) + (1 if v - f >= 0.5 else 0)

phase = math.fmod(math.fmod(case['phase'] + case['phaseCorrection'] + 180, 360) + 360, 360) - 180
harm = case['harm']
kind = case['type']
if kind in (1, 3):
    x = np.zeros(PPC)
    for n in range(1, 51):
        a, b = harm[n]
        if a != 0:
            x += np.array([a * math.sin(b * 2 * math.pi / 360 + 2 * math.pi * n * (i / PPC - phase / 360)) for i in range(PPC)])
elif kind == 2:
    x = np.zeros(PPC)
    for n in range(1, 51):
        a, b = harm[n]
        if a != 0 or b != 0:
            t = [2 * math.pi * n * (i / PPC - phase / 360) for i in range(PPC)]
            x += np.array([a * math.cos(v) + b * math.sin(v) for v in t])
elif kind == 4:
    x = np.array(case['wave'], dtype=np.float64)
    total = 0.0
    for v in x:
        total += v
    x = x - total / len(x)
else:
    x = np.array([math.sin(2 * math.pi * (i / PPC - phase / 360)) for i in range(PPC)])

largest = np.max(np.abs(x))
x = np.nan_to_num(x / largest, nan=0.0)
squares = 0.0
for v in x:
    squares += v * v
ratio = 0.7071067811865476 / math.sqrt(squares / len(x))
ideal = min(ratio * case['rms'] * case['engUnits'], float(MASK))
ceil_code = math.ceil(ideal)
ceil_peak = nearest(ideal / ceil_code * MAXW)
floor_code = math.floor(ideal)
ceil_err = abs(ceil_code / ideal * 100 * ceil_peak / MAXW - 100)
floor_err = abs(floor_code / ideal * 100 - 100)
code, peak = (floor_code, MAXW) if floor_err < ceil_err else (ceil_code, ceil_peak)
words = [WAVEF | nearest(OFFSET + peak * v) for v in x]
print(json.dumps({'code': code, 'peak': peak, 'words': words}))
)PY";

// Returns the script's code, peak and words for one case. The script divides the shape by its
// largest sample, then scales the counts by 0.7071 over the shape's RMS, which allows for a crest
// that falls between two samples. At 2 A and 30 degrees the crest lies a third of a sample off, so
// 19318.04 counts become 19317.88, played as code 19318. A failed run gives an object without
// words, so callers must look for that key before using the rest.
QJsonObject runOracle(const QJsonObject& input, QString* error)
{
    QProcess python;
    python.start(debianPython(), {QStringLiteral("-c"), QString::fromUtf8(oracle)});
    python.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
    // The script reads its input to the end, so it would wait for more until the timeout if the
    // channel stayed open.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    *error = QString::fromUtf8(python.readAllStandardError());
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// Fills only the listed harmonics, indexed by harmonic number; the script sums from 1 to 50 and
// ignores index 0. It reads a pair as amplitude and degrees for types 1 and 3, but as cosine and
// sine parts for type 2.
MetHarmonics harmonics(std::initializer_list<std::tuple<int, double, double>> entries)
{
    MetHarmonics harm;
    for (const auto& [n, a, b] : entries)
        harm[n] = Complex(a, b);
    return harm;
}
}

class tst_WfgSynthesis : public QObject
{
    Q_OBJECT

private slots:
    void buffersMatchTheFormulas_data();
    void buffersMatchTheFormulas();
    void amplitudeChoice_data();
    void amplitudeChoice();
    void parallelChannelDrivesBothAmplifiers();
};

void tst_WfgSynthesis::buffersMatchTheFormulas_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<MetHarmonics>("harm");
    QTest::addColumn<QVector<double>>("wave");
    QTest::addColumn<double>("phase");
    QTest::addColumn<double>("phaseCorrection");
    QTest::addColumn<double>("rms");
    QTest::addColumn<double>("engUnits");

    // Amplitude counts per ampere: 2 A asks for about 19318 of the 65535 that the script allows.
    const double ia = 9659.02107492927;
    QTest::newRow("sine") << int(SynthWaveform::Sinusoidal) << MetHarmonics() << QVector<double>() << 30.0 << 0.0
                          << 2.0 << ia;
    // Only the proportions of the amplitudes matter, because the sum is normalised before it is
    // scaled to the 3 A asked for.
    QTest::newRow("harmonics") << int(SynthWaveform::Harmonic)
                               << harmonics({{1, 1, 0}, {3, 0.25, 45}, {5, 0.1, -30}}) << QVector<double>() << -45.0
                               << 1.5 << 3.0 << ia;
    MetHarmonics fifty;
    for (int n = 1; n <= 50; ++n)
        fifty[n] = Complex(1.0 / n, 7.0 * n);
    // 170 + 20 wraps round to -170.
    QTest::newRow("fifty harmonics, phase wrapping") << int(SynthWaveform::Harmonic) << fifty << QVector<double>()
                                                     << 170.0 << 20.0 << 4.5 << ia;
    // Harmonic 2 has no cosine part and harmonic 7 no sine part, so skipping a harmonic when just
    // one part is zero would show up here.
    QTest::newRow("Fourier") << int(SynthWaveform::Fourier) << harmonics({{1, 0.3, 0.9}, {2, 0, 0.2}, {7, 0.05, 0}})
                             << QVector<double>() << 12.5 << -3.0 << 1.25 << 9711.968955390756;
    QVector<double> points;
    // The offset of 7 has to vanish with the mean. As 512 is not a multiple of 17, the small
    // sawtooth makes the second cycle differ from the first, so playing one cycle twice would not
    // pass.
    for (int i = 0; i < 1024; ++i)
        points << 7 + std::sin(2 * M_PI * i / 512) + 0.3 * std::sin(6 * M_PI * i / 512 + 1) + (i % 17) * 0.01;
    // The script leaves the phase of 45 degrees unused for a point list, so the points must come
    // out unshifted.
    QTest::newRow("point list of two cycles") << int(SynthWaveform::Wave) << MetHarmonics() << points << 45.0 << 0.0
                                              << 1.0 << ia;
    // This asks for about 0.386 of a count. Code 0 would be wrong by 100 %, so code 1 is played
    // with the peak lowered to 12660.
    QTest::newRow("below one amplitude step") << int(SynthWaveform::Sinusoidal) << MetHarmonics() << QVector<double>()
                                              << -120.0 << 0.0 << 0.00004 << ia;
    QTest::newRow("near full scale") << int(SynthWaveform::Sinusoidal) << MetHarmonics() << QVector<double>() << 0.0
                                     << 0.0 << 6.7 << ia;
    // About 72400 counts are asked for and the code stops at 65535, whereas the 6.7 A of the row
    // above needs about 64715 and still fits.
    QTest::newRow("beyond full scale, limited") << int(SynthWaveform::Sinusoidal) << MetHarmonics() << QVector<double>()
                                                << 10.0 << 0.0 << 7.5 << ia;
}

void tst_WfgSynthesis::buffersMatchTheFormulas()
{
    QFETCH(int, type);
    QFETCH(MetHarmonics, harm);
    QFETCH(QVector<double>, wave);
    QFETCH(double, phase);
    QFETCH(double, phaseCorrection);
    QFETCH(double, rms);
    QFETCH(double, engUnits);

    WfgCalibration cal;
    cal.chan.resize(6);
    cal.chan[3].type = WfgCalibration::WfgChanCalibration::WfgCurrentChannel;
    cal.chan[3].engUnits = engUnits;
    cal.chan[3].phaseCorrection = phaseCorrection;
    WfgSetup setup = currents(rms, phase);
    setup.waveformIa.waveformDataType = SynthWaveform::WaveformType(type);
    setup.waveformIa.harm = harm;
    setup.waveformIa.wave = wave;
    // The same set-up is passed for all three arguments, so these rows say nothing about how they
    // differ in use.
    const WfgWaveformSet set = WfgSynthesis::synthChanData(setup, setup, setup, cal, WfgDacLayout());

    QJsonArray harmJson;
    for (const Complex& h : harm)
        harmJson.append(QJsonArray{h.a, h.b});
    QJsonArray waveJson;
    for (double v : wave)
        waveJson.append(v);
    QString error;
    const QJsonObject expected = runOracle({{"type", type}, {"harm", harmJson}, {"wave", waveJson}, {"phase", phase},
                                            {"phaseCorrection", phaseCorrection}, {"rms", rms}, {"engUnits", engUnits}},
                                           &error);
    QVERIFY2(expected.contains("words"), qPrintable(error));
    QCOMPARE(set.dacAmplitudes[3], 0x20000u | quint32(expected.value("code").toInt()));
    QCOMPARE(set.dacPeakWaveform[3], quint32(expected.value("peak").toInt()));
    const QJsonArray words = expected.value("words").toArray();
    const QVector<quint32>& buffer = set.dacDataBuffer[3];
    // The sizes are compared first because the loop indexes both lists; the point list row expects
    // 1024 words where the others expect 512.
    QCOMPARE(buffer.size(), words.size());
    for (int i = 0; i < buffer.size(); ++i)
        QVERIFY2(buffer.at(i) == quint32(words.at(i).toInt()),
                 qPrintable(QStringLiteral("word %1: %2 against %3").arg(i).arg(buffer.at(i), 0, 16).arg(words.at(i).toInt(), 0, 16)));
    // The other channels are off: the bare amplitude flag over a sine.
    QCOMPARE(set.dacAmplitudes[4], 0x20000u);
    QCOMPARE(set.dacDataBuffer[4].size(), 512);
}

void tst_WfgSynthesis::amplitudeChoice_data()
{
    QTest::addColumn<double>("ideal");
    QTest::addColumn<quint32>("word");
    QTest::addColumn<quint32>("peak");
    // Rounding down would give code 0, an error of 100 %; 0.5 x 0x7FFF is
    // 16383.5, which rounds away from zero.
    QTest::newRow("0.5") << 0.5 << 0x20001u << 16384u;
    // Rounding up and down give the same code here, so the peak stays at full scale.
    QTest::newRow("whole number") << 1234.0 << quint32(0x20000 | 1234) << 0x7FFFu;
    // Code 50000 is off by 0.0006 %. Code 50001 would need a peak of 32766.54, which rounds back
    // to 32767 and leaves 0.0014 %, so rounding down wins.
    QTest::newRow("just above a whole number") << 50000.3 << quint32(0x20000 | 50000) << 0x7FFFu;
    // Code 999 would be 0.09 % low. Code 1000 with a peak of 0.9999 x 32767 = 32763.7, rounded to
    // 32764, is within 0.001 %.
    QTest::newRow("just below a whole number") << 999.9 << quint32(0x20000 | 1000) << 32764u;
}

void tst_WfgSynthesis::amplitudeChoice()
{
    QFETCH(double, ideal);
    QFETCH(quint32, word);
    QFETCH(quint32, peak);
    const WfgDacLayout layout;
    // Code and peak work as a pair: code x peak / 0x7FFF comes as near to the ideal count as whole
    // numbers allow.
    const WfgSynthesis::Amplitude amplitude = WfgSynthesis::chooseAmplitude(ideal, layout);
    QCOMPARE(layout.amplitudeWord(amplitude.code), word);
    QCOMPARE(amplitude.peak, peak);
}

// IC doubles IA: asked for 2 A with IA off, both amplifiers get the same 2 A
// waveform (the calibration gives IC its primary's amplitude counts).
void tst_WfgSynthesis::parallelChannelDrivesBothAmplifiers()
{
    // Declared before the engine, which is given its clock, so that it is destroyed after it.
    SimUnitFixture unit;
    TestedWfgEngine engine(unit.clock);
    WfgCalibration cal = engine.getEmptyCalibration();
    cal.calibrated = true;
    cal.chan[3].engUnits = 9659.02107492927;
    cal.chan[5].type = WfgCalibration::WfgChanCalibration::WfgParallelCurrentChannel;
    cal.chan[5].priCurrentChan = 3;
    // Deliberately unlike the primary's value: if it were kept, 2 A would give 10000 counts
    // instead of 19318.
    cal.chan[5].engUnits = 5000;
    QCOMPARE(engine.setCalibration(cal, false, eLambda()), ErrorCodeString());
    QCOMPARE(engine.calibration().chan[5].engUnits, 9659.02107492927);

    const WfgSetup request = currents(0, 0, 0, 0, 2.0, 60);
    QCOMPARE(engine.verifySetup(request, eLambda()), ErrorCodeString());
    // The result is left in the engine's waiting set, which is read below.
    engine.synthChanData(request, request, request);
    const WfgWaveformSet& set = engine.waiting;
    QCOMPARE(set.dacAmplitudes[3], set.dacAmplitudes[5]);
    QCOMPARE(set.dacAmplitudes[3], 0x20000u | 19318u);
    QCOMPARE(set.dacDataBuffer[3], set.dacDataBuffer[5]);
    // The set-up keeps what was asked: IA, off in the target, is off there.
    QCOMPARE(set.adjustedSetup.rmsIa, 0.0);
    QCOMPARE(set.adjustedSetup.rmsIc, 2.0);
}

ORVANE_TEST_GUILESS_MAIN(tst_WfgSynthesis)
#include "tst_WfgSynthesis.moc"
