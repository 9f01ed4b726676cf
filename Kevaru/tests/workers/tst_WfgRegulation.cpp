#include "helpers/WfgRig.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <cmath>

namespace {
using State = I_WfgEngine::State;

SynthWaveform storedSine(const QString& name)
{
    SynthWaveform waveform;
    waveform.waveformName = name;
    waveform.waveformDataType = SynthWaveform::Wave;
    waveform.waveformChannelType = SynthWaveform::Current;
    for (int i = 0; i < 512; ++i)
        waveform.wave.append(100 + 50 * std::sin(2 * M_PI * i / 512));
    return waveform;
}

double phaseError(double measured, double expected)
{
    double error = std::fmod(measured - expected + 540, 360) - 180;
    return error;
}
}

// The generator's current as the metrology engine measures it, with the
// simulated amplifier's own gain and lag between them: regulation brings a
// 3 % low, 2 degree late amplifier onto its target, and leaves alone what
// it must not correct.
class tst_WfgRegulation : public QObject
{
    Q_OBJECT

private slots:
    void measuredCurrent_data();
    void measuredCurrent();
    void noCorrectionWhileAChannelErrs();
};

void tst_WfgRegulation::measuredCurrent_data()
{
    QTest::addColumn<double>("gainPercent");
    QTest::addColumn<double>("lagDegrees");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("corrections");
    QTest::addColumn<double>("expectedRatio");
    QTest::addColumn<double>("expectedDegrees");
    QTest::addColumn<int>("minRounds");
    QTest::addColumn<int>("maxRounds");
    QTest::addColumn<double>("vaDegrees");
    QTest::addColumn<double>("noiseAmps");
    // The line lock starts each cycle at phase A's zero crossing: a set-up
    // phase reads as itself.
    QTest::newRow("ideal amplifier") << 0.0 << 0.0 << false << false << 1.0 << 30.0 << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("ideal amplifier, VA at 40 degrees") << 0.0 << 0.0 << false << false << 1.0 << 30.0 << 0 << 0 << 40.0 << 0.0;
    QTest::newRow("3 % low, 2 degrees late") << -3.0 << 2.0 << false << false << 0.97 << 32.0 << 0 << 0 << 0.0 << 0.0;
    QTest::newRow("3 % low, 2 degrees late, corrected") << -3.0 << 2.0 << false << true << 1.0 << 30.0 << 1 << 2 << 0.0 << 0.0;
    // Differences within three standard deviations of the noise are no error.
    QTest::newRow("noisy ideal amplifier") << 0.0 << 0.0 << false << true << 1.0 << 30.0 << 0 << 0 << 0.0 << 0.05;
    // A stored point list plays as it is, whatever the amplifier does.
    QTest::newRow("point list never corrected") << -3.0 << 2.0 << true << true << 0.97 << 2.0 << 0 << 0 << 0.0 << 0.0;
}

void tst_WfgRegulation::measuredCurrent()
{
    QFETCH(double, gainPercent);
    QFETCH(double, lagDegrees);
    QFETCH(bool, stored);
    QFETCH(bool, corrections);
    QFETCH(double, expectedRatio);
    QFETCH(double, expectedDegrees);
    QFETCH(int, minRounds);
    QFETCH(int, maxRounds);
    QFETCH(double, vaDegrees);
    QFETCH(double, noiseAmps);

    SimKevaruScenario scenario;
    for (auto& voltage : scenario.voltages)
        voltage.degrees += vaDegrees;
    scenario.amplifiers[0].gainErrorPercent = gainPercent;
    scenario.amplifiers[0].phaseErrorDegrees = lagDegrees;
    scenario.amplifiers[0].noiseAmps = noiseAmps;
    WfgRig rig(scenario, true);
    rig.drive({0});
    QVERIFY(rig.settle(State::Off));
    WfgSetup setup = currents(2.0, stored ? 0 : 30);
    if (stored)
        setup.waveformIa = storedSine(QStringLiteral("sine.wave"));
    QCOMPARE(rig.wfg->powerOnNow(setup, true, corrections), ErrorCodeString());
    QVERIFY(rig.settle(State::On));

    int rounds = 0;
    State previous = State::On;
    rig.betweenTicks = [&] {
        const State now = rig.wfg->state();
        rounds += now == State::Correcting && previous != State::Correcting;
        previous = now;
    };
    rig.run(7);
    rig.betweenTicks = nullptr;

    const MetFdChan& ia = rig.met->fdSeen.back().chanInst[3];
    const QString seen = QStringLiteral("%1 A at %2 degrees after %3 rounds").arg(ia.acRms, 0, 'f', 5).arg(ia.phase, 0, 'f', 4).arg(rounds);
    QVERIFY2(std::abs(ia.acRms / (2.0 * expectedRatio) - 1) < (corrections ? 0.01 : 0.001), qPrintable(seen));
    QVERIFY2(std::abs(phaseError(ia.phase, expectedDegrees)) < (corrections ? 0.1 : 0.02), qPrintable(seen));
    QVERIFY2(rounds >= minRounds && rounds <= maxRounds, qPrintable(seen));
    QVERIFY(rig.wfg->errors.empty());
}

// While a channel's error count is not zero no correction is made, even
// where another channel is off its target.
void tst_WfgRegulation::noCorrectionWhileAChannelErrs()
{
    WfgCalibration cal;
    cal.calibrated = true;
    cal.chan.resize(6);
    for (int c = 3; c < 6; ++c) {
        cal.chan[c].type = WfgCalibration::WfgChanCalibration::WfgCurrentChannel;
        cal.chan[c].engUnits = 10000;
    }
    WfgWaveformSet set;
    set.targetSetup = currents(2.0, 0, 2.0, 0);
    set.adjustedSetup = set.targetSetup;
    set.dacAmplitudes.fill(0x20000);
    set.dacAmplitudes[3] = set.dacAmplitudes[4] = 0x20000 | 20000;
    const WfgLimits limits;
    const WfgDacLayout layout;
    const WfgFeedback::Playing playing{set, cal, limits, layout, 0};

    MetTdResults td;
    td.chanInst.resize(10);
    td.chanInst[3].acRms = 1.9;  // 5 % low: to be corrected
    MetFdResults fd;
    fd.chanInst.resize(10);
    for (const bool erring : {false, true}) {
        WfgFeedback feedback;
        feedback.reset(false);
        td.chanInst[4].acRms = erring ? 0.5 : 2.0; // far out of its limits, or on target
        for (int n = 0; n < 60; ++n) {
            feedback.feedRms(td);
            feedback.checkForRmsErrors(td, playing, WfgFeedback::defaultMaxErrors);
            feedback.tdSeen();
        }
        for (int n = 0; n < 30; ++n) {
            feedback.feedPhase(fd);
            feedback.fdSeen();
        }
        QCOMPARE(feedback.anyChannelError(), erring);
        const WfgFeedback::Correction correction = feedback.checkForCorrections(playing, true, true);
        QCOMPARE(correction.inSpec, erring);
        QCOMPARE(correction.setup.rmsIa == 2.0, erring);
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_WfgRegulation)
#include "tst_WfgRegulation.moc"
