/*
 * Runs the simulated companion core against the console's own engine: the simulator writes samples
 * into the ring in shared memory, and the engine takes them out and checks their channel tags and
 * counter. In most tests both sides follow one SimClock that the test advances by hand, so the
 * number of samples due can be worked out exactly. The run helper alternates simulator ticks with
 * engine polls and hands each sample set to the test. The tests that call startWorker move the
 * simulator to a thread of its own and have to end that thread before the fixture goes.
 */
#include "workers/M4Simulator.h"
#include "helpers/TestRegistry.h"
#include "helpers/RingEngine.h"
#include "workers/MetrologyEngine.h"
#include "workers/UnitMonitor.h"
#include "Common/drivers/WatchdogGrace.h"

#include "helpers/ConsoleHardware.h"
#include "helpers/LogCapture.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <thread>

namespace {
// The pair in a harmonic is amplitude and phase in degrees, not real and imaginary part. Index 1
// is the line frequency, index 0 the DC part.
MetHarmonics fundamental(double amplitude, double phase = 0)
{
    MetHarmonics h;
    h[1] = Complex(amplitude, phase);
    return h;
}
}

class tst_M4Simulator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cycle_data();
    void cycle();
    void noiseStaysWithinItsLevel();
    void channelSixIsIgnored();
    void statusFlagsWithDefaults_data();
    void statusFlagsWithDefaults();
    void tenSecondsAtTheSampleRate();
    void inputBeyondFullScaleSaturates_data();
    void inputBeyondFullScaleSaturates();
    void sampleRateChangesWithTheClock_data();
    void sampleRateChangesWithTheClock();
    void writerAndReaderInTwoThreads();
    void reEnablingRestartsTheCount();
    void heartbeatRunsWhileDisabled();
    void startedWithoutMappingSaysSoOnce();
    void wakesOnlyEveryFewMilliseconds();
    void startedItWidensTheWatchdogs();
    void faultsByName_data();
    void faultsByName();

private:
    // Simulated milliseconds, the simulator ticking every `tick` ms (a late
    // timer skips some) and the engine polling about every 15 ms; calls
    // `sample` for each sample set the engine takes.
    template<typename F>
    void run(qint64 ms, F sample);
    // For tests that look only at counters, logs or the clock; the samples are still taken, so the
    // ring cannot fill up.
    void run(qint64 ms)
    {
        run(ms, [](const I_MetrologyEngine::AdcData&, const I_MetrologyEngine::StatusData&) {});
    }

    // Stands for the console's devices and holds the shared memory that the engine and the
    // simulator use, so it is created first and destroyed last.
    std::unique_ptr<ConsoleHardware> hw;
    std::shared_ptr<SimClock> clock;
    std::unique_ptr<RingEngine> engine;
    std::unique_ptr<M4Simulator> simulator;
    // The fixed seed makes a whole run repeatable. The generator is not reset between tests, so a
    // test run alone sees other delays than it does after the tests before it.
    std::mt19937 jitter{7};
};

void tst_M4Simulator::initTestCase()
{
    // Info messages of the default category are dropped; warnings and critical messages, which the
    // tests count, still get through.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
}

void tst_M4Simulator::init()
{
    hw = std::make_unique<ConsoleHardware>();
    clock = std::make_shared<SimClock>();
    engine = std::make_unique<RingEngine>(clock);
    // Setting up the ring enables it and puts both indexes at zero. The simulator is created after
    // that, on the same clock, so its count starts with an enabled ring.
    engine->_initializeHardware();
    simulator = std::make_unique<M4Simulator>(clock);
}

void tst_M4Simulator::cleanup()
{
    // The engine's destructor still clears the enabled flag in shared memory, so the hardware has
    // to outlast it.
    simulator.reset();
    engine.reset();
    hw.reset();
}

template<typename F>
void tst_M4Simulator::run(qint64 ms, F sample)
{
    I_MetrologyEngine::AdcData adc;
    I_MetrologyEngine::StatusData status;
    // The last tick may pass the end by up to 3 ms. Tests that need the exact duration read the
    // clock again instead of relying on ms.
    const qint64 end = clock->nowMs() + ms;
    qint64 nextPoll = clock->nowMs() + 15;
    while (clock->nowMs() < end) {
        // Mostly on time, now and then up to 4 ms late.
        clock->advance(jitter() % 8 == 0 ? 1 + jitter() % 4 : 1);
        simulator->readSpiSim();
        if (clock->nowMs() >= nextPoll) {
            // At 15360 samples a second, 15 ms bring about 230 samples of 8 words. The ring of
            // 20480 words holds some 166 ms, so a poll at this pace keeps it far from full.
            while (engine->_getNextAdcData(adc, status))
                sample(adc, status);
            nextPoll += 15;
        }
    }
    // Takes what was written since the last poll, so that the engine's counter and the simulator's
    // output agree when run returns.
    while (engine->_getNextAdcData(adc, status))
        sample(adc, status);
}

void tst_M4Simulator::cycle_data()
{
    QTest::addColumn<MetHarmonics>("harmonics");
    QTest::addColumn<double>("channelPhase");
    // Positions in a cycle of 256 points, where 64 is a quarter of a turn.
    QTest::addColumn<QVector<int>>("points");  // indexes
    QTest::addColumn<QVector<double>>("values");

    QTest::newRow("quarter cycle is the crest")
        << fundamental(1000) << 0.0 << QVector<int>{0, 64, 128, 192} << QVector<double>{0, 1000, 0, -1000};
    QTest::newRow("channel phase delays the wave")
        << fundamental(1000) << 90.0 << QVector<int>{64, 128} << QVector<double>{0, 1000};
    QTest::newRow("harmonic phase advances it")
        << fundamental(1000, 90) << 0.0 << QVector<int>{0, 64} << QVector<double>{1000, 0};
    // Worked through for index 96, which is 135 degrees: less the channel's 45 that leaves 90 for
    // the fundamental, its crest of 1000, and 3 * 90 = 270 for the third harmonic, its trough of
    // -100. With 5 of DC the point is 905.
    MetHarmonics third = fundamental(1000);
    third[0] = Complex(5, 0);
    third[3] = Complex(100, 0);
    // The channel phase moves the third harmonic by three times as much.
    QTest::newRow("dc and third harmonic")
        << third << 45.0 << QVector<int>{(45 + 90) * 256 / 360} << QVector<double>{5 + 1000 - 100};
}

void tst_M4Simulator::cycle()
{
    QFETCH(MetHarmonics, harmonics);
    QFETCH(double, channelPhase);
    QFETCH(QVector<int>, points);
    QFETCH(QVector<double>, values);
    simulator->setChannelData(2, channelPhase, harmonics, 0);
    const M4Simulator::Cycle cycle = simulator->channelCycle(2);
    for (int k = 0; k < points.size(); ++k)
        QVERIFY2(std::abs(cycle[size_t(points[k])] - values[k]) < 1e-9,
                 qPrintable(QString("point %1: %2").arg(points[k]).arg(cycle[size_t(points[k])])));
}

void tst_M4Simulator::noiseStaysWithinItsLevel()
{
    simulator->setChannelData(0, 0, fundamental(1000), 3);
    const M4Simulator::Cycle noisy = simulator->channelCycle(0);
    // The same wave without noise on another channel, so the difference of the two cycles is the
    // noise alone.
    simulator->setChannelData(1, 0, fundamental(1000), 0);
    const M4Simulator::Cycle clean = simulator->channelCycle(1);
    int moved = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        const double d = noisy[i] - clean[i];
        QVERIFY(std::abs(d) <= 3 + 1e-9);
        // Noise comes in whole counts, as a converter's would.
        QVERIFY(std::abs(d - std::round(d)) < 1e-9);
        moved += d != 0;
    }
    // Guards against noise that stays within its level by being zero nearly everywhere; the cycle
    // has 256 points.
    QVERIFY(moved > 100);
}

void tst_M4Simulator::channelSixIsIgnored()
{
    for (quint8 chan = 0; chan < 6; ++chan)
        simulator->setChannelData(chan, 0, fundamental(10), 0);
    // Six is the first index past the ADC channels. Had it landed on any of them, that channel's
    // crest at point 64 would read 1000 instead of 10.
    simulator->setChannelData(6, 0, fundamental(1000), 0);
    for (int chan = 0; chan < 6; ++chan)
        QCOMPARE(simulator->channelCycle(chan)[64], 10.0);
}

void tst_M4Simulator::statusFlagsWithDefaults_data()
{
    // The default meter pulse period is 1.5 s; both flags are high for the
    // last quarter of their period, counted in samples of the line.
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("pulsePeriod");
    QTest::addColumn<qint64>("lastQuarterStart");
    QTest::newRow("60 Hz line") << 15360.0 << qint64(23040) << qint64(11519);
    QTest::newRow("50 Hz line") << 12800.0 << qint64(19200) << qint64(9599);
}

void tst_M4Simulator::statusFlagsWithDefaults()
{
    QFETCH(double, rate);
    QFETCH(qint64, pulsePeriod);
    QFETCH(qint64, lastQuarterStart);
    simulator->setSampleRate(rate);
    const qint64 second = qint64(rate);
    qint64 k = 0;
    int wrongPulse = 0;
    int wrongSecond = 0;
    int nonZero = 0;
    // 3.1 s at 15360 samples a second are 47616 samples, enough for two full pulse periods of
    // 23040. Mismatches are counted and compared afterwards, since a failing QCOMPARE in the
    // lambda would leave only the lambda.
    run(3100, [&](const I_MetrologyEngine::AdcData& adc, const I_MetrologyEngine::StatusData& status) {
        // Both flags are held against the same sample number. At 60 Hz the pulse flag is expected
        // high for remainders 11520 to 23039 of its 23040 samples, the one-second flag for 11520
        // to 15359 of its 15360.
        wrongPulse += (status[0].a == 1) != (k % pulsePeriod > lastQuarterStart);
        wrongSecond += (status[3].a == 1) != (k % second > lastQuarterStart);
        // No channel data was set, so the six inputs must read zero throughout.
        for (int c = 0; c < 6; ++c)
            nonZero += adc[c] != 0;
        ++k;
    });
    QVERIFY(k > 2 * pulsePeriod);
    QCOMPARE(wrongPulse, 0);
    QCOMPARE(wrongSecond, 0);
    QCOMPARE(nonZero, 0);
}

void tst_M4Simulator::tenSecondsAtTheSampleRate()
{
    simulator->setChannelData(3, 0, fundamental(500000), 0);
    LogCapture log;
    qint64 wrongValues = 0;
    qint32 expected = 0;
    const M4Simulator::Cycle cycle = simulator->channelCycle(3);
    run(10000, [&](const I_MetrologyEngine::AdcData& adc, const I_MetrologyEngine::StatusData&) {
        // The engine hands out the negated converter value, hence the minus sign. Stepping through
        // the cycle by one per sample also shows any lost or repeated sample, since the values
        // would no longer line up.
        wrongValues += adc[3] != -qint32(std::lround(cycle[size_t(expected)]));
        expected = (expected + 1) % 256;
    });
    const double perSecond = engine->gotDataCounter() / 10.0;
    // No rate was set, so this is the simulator's default of 60 Hz times 256 points. The margin is
    // 76.8 samples a second, while a last tick 3 ms late adds fewer than 5.
    QVERIFY2(std::abs(perSecond - 15360) <= 15360 * 0.005, qPrintable(QString::number(perSecond)));
    QCOMPARE(wrongValues, qint64(0));
    QCOMPARE(log.count("ME_ENGINE - CNT error:"), 0);
    QCOMPARE(log.count("ME_ENGINE - Chan error:"), 0);
}

void tst_M4Simulator::inputBeyondFullScaleSaturates_data()
{
    QTest::addColumn<double>("amplitude"); // counts, peak
    QTest::addColumn<double>("dc");
    QTest::newRow("just inside") << 8388000.0 << 0.0;
    // 1.5 times 8388608. Kept to its low 24 bits, this crest would read as -4194304, and so would
    // the one at 3.5 times; clipped, both stay at 8388607.
    QTest::newRow("at 1.5 times full scale") << 12582912.0 << 0.0;
    QTest::newRow("at 3.5 times full scale") << 29360128.0 << 0.0;
    QTest::newRow("offset beyond the negative end") << 1000.0 << -9000000.0;
}

void tst_M4Simulator::inputBeyondFullScaleSaturates()
{
    // What the engine reads is the input clipped at the 24-bit converter's
    // ends, never a word wrapped round to the other sign.
    QFETCH(double, amplitude);
    QFETCH(double, dc);
    MetHarmonics h = fundamental(amplitude);
    h[0] = Complex(dc, 0);
    simulator->setChannelData(4, 0, h, 0);
    qint64 wrong = 0;
    qint64 k = 0;
    QString first;
    run(100, [&](const I_MetrologyEngine::AdcData& adc, const I_MetrologyEngine::StatusData&) {
        const double input = dc + amplitude * std::sin(2 * M_PI * double(k % 256) / 256);
        // The clipping comes before the negation, so the negative end -8388608 is expected as
        // +8388608, one more than the positive end ever gives.
        const qint32 expected = -qint32(std::clamp(std::lround(input), -8388608L, 8388607L));
        // The counter moves only on a mismatch, and only the first one is described; later ones
        // are mostly its consequences.
        if (adc[4] != expected && wrong++ == 0)
            first = QString("sample %1: %2 instead of %3").arg(k).arg(adc[4]).arg(expected);
        ++k;
    });
    QVERIFY(k > 1000);
    QVERIFY2(wrong == 0, qPrintable(first));
}

void tst_M4Simulator::sampleRateChangesWithTheClock_data()
{
    QTest::addColumn<double>("firstRate");
    QTest::addColumn<double>("secondRate");
    QTest::newRow("60 Hz line") << 15360.0 << 15360.0;
    QTest::newRow("50 Hz line") << 12800.0 << 12800.0;
    QTest::newRow("60 Hz, then 50 Hz") << 15360.0 << 12800.0;
    QTest::newRow("50 Hz, then 60 Hz") << 12800.0 << 15360.0;
}

void tst_M4Simulator::sampleRateChangesWithTheClock()
{
    // Each second at the rate set for it; the change neither drops nor
    // repeats what was due before it.
    QFETCH(double, firstRate);
    QFETCH(double, secondRate);
    LogCapture log;
    const qint64 start = clock->nowMs();
    simulator->setSampleRate(firstRate);
    run(1000);
    // Read from the clock rather than taken as start + 1000, because run may go a few ms further
    // and those belong to the first rate.
    const qint64 changedAt = clock->nowMs();
    simulator->setSampleRate(secondRate);
    QCOMPARE(simulator->sampleRate(), secondRate);
    run(1000);
    // The late ticks at the end of a run may carry it a few ms further.
    const double due = firstRate * double(changedAt - start) / 1000 + secondRate * double(clock->nowMs() - changedAt) / 1000;
    // For 60 Hz, then 50 Hz, about 15360 + 12800 = 28160 samples are due. Two samples leave room
    // for the fractions at the start, the change and the end, but not for a lost millisecond,
    // which would be 12 or more.
    QVERIFY2(std::abs(double(engine->gotDataCounter()) - due) <= 2,
             qPrintable(QString("%1 samples, %2 due").arg(engine->gotDataCounter()).arg(due)));
    QCOMPARE(log.count("ME_ENGINE"), 0);
}

void tst_M4Simulator::writerAndReaderInTwoThreads()
{
    // The simulator fills the ring from its own thread as fast as the ring
    // has room; every sample the engine takes must be whole.
    for (quint8 chan = 0; chan < 6; ++chan)
        simulator->setChannelData(chan, 0, fundamental(1000.0 * (chan + 1), 30.0 * chan), 0);
    // Copied before the writer starts, so that the reading thread never touches the simulator
    // while the other thread ticks it.
    std::array<M4Simulator::Cycle, 6> cycles;
    for (int chan = 0; chan < 6; ++chan)
        cycles[size_t(chan)] = simulator->channelCycle(chan);
    constexpr qint64 total = 200000;
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop.load() && simulator->samplesWritten() < total) {
            // The writer holds back here because the simulator itself is driven by time. 16000 of
            // 20480 words leave room for 560 samples, and one millisecond adds no more than 16.
            if (engine->getNumAvailableData() < 16000) {
                clock->advance(1);
                simulator->readSpiSim();
            } else {
                std::this_thread::yield();
            }
        }
    });

    LogCapture log;
    I_MetrologyEngine::AdcData adc;
    I_MetrologyEngine::StatusData status;
    qint64 wrong = 0;
    // Real time, so that a writer that gets stuck ends in a failed comparison after a minute
    // instead of a test that never returns.
    QElapsedTimer patience;
    patience.start();
    while (engine->gotDataCounter() < total && patience.elapsed() < 60000) {
        if (!engine->_getNextAdcData(adc, status))
            continue;
        // The counter already includes the sample just taken, so its place in the cycle is one
        // less.
        const size_t at = size_t((engine->gotDataCounter() - 1) % 256);
        for (int chan = 0; chan < 6; ++chan)
            wrong += adc[chan] != -qint32(std::lround(cycles[size_t(chan)][at]));
    }
    // No QCOMPARE may stand before the join: it would return on failure and destroy a thread that
    // can still be joined, which terminates the program.
    stop.store(true);
    writer.join();
    QCOMPARE(engine->gotDataCounter(), total);
    QCOMPARE(wrong, qint64(0));
    QCOMPARE(log.count("ME_ENGINE"), 0);
}

void tst_M4Simulator::reEnablingRestartsTheCount()
{
    for (int ms = 0; ms < 100; ++ms) {
        clock->advance(1);
        simulator->readSpiSim();
    }
    // 100 ms at 15.36 samples per millisecond.
    QCOMPARE(simulator->samplesWritten(), qint64(1536));

    // The simulator notices the change only when it ticks; that tick sets its count to zero.
    hw->shared().meEnabled.store(false);
    simulator->readSpiSim();
    QCOMPARE(simulator->samplesWritten(), qint64(0));
    clock->advance(500);
    // A second tick while still disabled moves the time from which the samples are counted.
    // Without it the 500 ms would be due at once, some 7800 samples for a ring that holds 2560.
    simulator->readSpiSim();

    engine->_initializeHardware();
    clock->advance(10);
    simulator->readSpiSim();
    // 11 ms (the engine waits 1 ms while it sets the ring up) since the
    // simulator last saw the ring disabled, not 511.
    QCOMPARE(simulator->samplesWritten(), qint64(168));
    QCOMPARE(hw->shared().meWriteDataIndex.load(), 168u * 8);
    // The counter bits restart with the count.
    QCOMPARE((hw->shared().meDataBuffer[7].load() >> 21) & 7, 0u);
}

void tst_M4Simulator::heartbeatRunsWhileDisabled()
{
    hw->shared().meEnabled.store(false);
    const quint64 before = hw->shared().heartbeat_M4.load();
    for (int i = 0; i < 5; ++i)
        simulator->readSpiSim();
    // One beat for each call, whether or not samples are written, so the heartbeat tells that the
    // core is alive and not that it is sampling.
    QCOMPARE(hw->shared().heartbeat_M4.load(), before + 5);
    QCOMPARE(hw->shared().meWriteDataIndex.load(), 0u);
}

void tst_M4Simulator::startedWithoutMappingSaysSoOnce()
{
    simulator.reset();
    engine.reset();
    // Has to come before the new simulator is made, and after the objects that use the mapping are
    // gone.
    hw->sim->physicalMemory()->setUnavailable(true);
    LogCapture log;
    auto* unmapped = new M4Simulator(clock);
    unmapped->startWorker(true);
    // A blocking queued call waits for the worker's thread to run the tick, so all three are done
    // before the log is counted. On the worker's own thread such a call would deadlock.
    for (int tick = 0; tick < 3; ++tick)
        QMetaObject::invokeMethod(unmapped, "readSpiSim", Qt::BlockingQueuedConnection);
    QCOMPARE(log.count("writes no samples", QtWarningMsg), 1);

    // Noted before deleteLater, since the worker may be gone right after it. The pointer turns
    // null once the thread object is destroyed, and waiting for that keeps the thread from
    // reaching into the next test's hardware.
    QPointer<QThread> thread = unmapped->thread();
    unmapped->deleteLater();
    QTRY_VERIFY(thread.isNull());
}

// A wake-up costs far more than the samples it writes; the heartbeat counts
// the wake-ups. A late tick may be followed at once by the next one, hence
// the two spared.
void tst_M4Simulator::wakesOnlyEveryFewMilliseconds()
{
    simulator.reset();
    // Made without the simulated clock, because real wake-ups are measured against real time here.
    auto* running = new M4Simulator();
    running->startWorker(true);
    std::atomic<quint64>& heartbeat = hw->shared().heartbeat_M4;
    QElapsedTimer elapsed;
    elapsed.start();
    const quint64 start = heartbeat.load();
    QTRY_VERIFY(heartbeat.load() >= start + 6);
    const qint64 ticks = qint64(heartbeat.load() - start);
    const qint64 ms = elapsed.elapsed();
    // Six beats must have taken at least 5 * (6 - 2) = 20 ms; a timer of 1 ms would be through in
    // about 6. The beats are read before the elapsed time, so a delay between the two can only add
    // to the time.
    QVERIFY2(ms >= 5 * (ticks - 2), qPrintable(QString("%1 wake-ups in %2 ms").arg(ticks).arg(ms)));

    QPointer<QThread> thread = running->thread();
    running->deleteLater();
    QTRY_VERIFY(thread.isNull());
}

// The unit monitor and the engine's poll stay quiet through a busy host's
// delays of the simulator's thread, while the simulator runs.
void tst_M4Simulator::startedItWidensTheWatchdogs()
{
    QCOMPARE(WatchdogGrace::graceMs(), qint64(0));
    simulator->startWorker(true);
    // The grace is raised after startWorker has returned, at a moment the test does not control,
    // so it is waited for.
    QTRY_COMPARE(WatchdogGrace::graceMs(), WatchdogGrace::hostPacedCoreMs);
    // The number of missed checks allowed, times the period between them, has to span the whole
    // grace.
    QVERIFY(WatchdogGrace::checksForOutage(3, UnitMonitor::heartbeatPeriodMs) * UnitMonitor::heartbeatPeriodMs
            >= WatchdogGrace::hostPacedCoreMs);
    QPointer<QThread> thread = simulator->thread();
    // The fixture gives up ownership, as the object has to be deleted in its own thread; cleanup
    // then finds a null pointer and does nothing.
    simulator.release()->deleteLater();
    QTRY_VERIFY(thread.isNull());
    // The grace is shared by the whole process. Left in place, it would loosen the watchdogs of
    // whatever runs next.
    QCOMPARE(WatchdogGrace::graceMs(), qint64(0));
}

void tst_M4Simulator::faultsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("samplesFlow");
    QTest::addColumn<bool>("heartbeatMoves");
    QTest::addColumn<QString>("logged");
    // A stalled core still beats, and a frozen heartbeat does not stop the samples, so the two
    // have to be watched separately.
    QTest::newRow("stall") << "stall" << true << false << true << "";
    QTest::newRow("frozen heartbeat") << "frozenHeartbeat" << true << true << false << "";
    QTest::newRow("slip") << "slip" << true << true << true << "ME_ENGINE - Chan error:";
    QTest::newRow("count gap") << "countGap" << true << true << true << "ME_ENGINE - CNT error:";
    // The console's ring has no word for a fault the core detects.
    QTest::newRow("detected error") << "detectedError" << false << true << true << "";
    QTest::newRow("unknown") << "wfgStall" << false << true << true << "";
}

// The companion core's named faults, as the field tester's simulated core has
// them, seen by the console's engine and heartbeat.
void tst_M4Simulator::faultsByName()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(bool, samplesFlow);
    QFETCH(bool, heartbeatMoves);
    QFETCH(QString, logged);
    // Healthy running first: the engine settles on channel order and count, and the ring is
    // drained, so whatever follows comes from the fault.
    run(100);
    LogCapture log;
    // A name that is not known returns false and must leave both samples and heartbeat running, as
    // the last two rows expect.
    QCOMPARE(M4Simulator::faultFromName(name, simulator.get()), known);
    const qint64 samples = engine->gotDataCounter();
    const quint64 heartbeat = hw->shared().heartbeat_M4.load();
    run(100);
    QCOMPARE(engine->gotDataCounter() > samples, samplesFlow);
    QCOMPARE(hw->shared().heartbeat_M4.load() > heartbeat, heartbeatMoves);
    // Counts every engine message, so a slip that also upset the sample counter, or an error
    // repeated for each sample, would fail here.
    QCOMPARE(log.count("ME_ENGINE"), logged.isEmpty() ? 0 : 1);
    if (!logged.isEmpty())
        QCOMPARE(log.count(logged, QtCriticalMsg), 1);
}

ORVANE_TEST_GUILESS_MAIN(tst_M4Simulator)
#include "tst_M4Simulator.moc"
