#include "helpers/DromilEngineRig.h"
#include "helpers/LogLines.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace {
// The ring word of a frame written from index 0 on.
quint32 frameWord(M4Shared& shared, qint64 frame, int word)
{
    return shared.meDataBuffer[(frame * M4Shared::recordWords + word) % M4Shared::ringWords];
}

qint32 sampleOf(quint32 word)
{
    return qint32(word << 8) >> 8;
}
}

class tst_M4Simulator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void oneSecondOfFrames_data();
    void oneSecondOfFrames();
    void programmedCycle_data();
    void programmedCycle();
    void meterPulseAndSecond();
    void disabledMovesOnlyTheCounter();
    void withoutMappingTouchesNothingAndSaysSoOnce();
    void writerAndReaderOnTwoThreads();

private:
    // The engine's set-up of the ring without the engine: enabled, stride 10.
    void enableRing();
    void step(qint64 ms);

    std::unique_ptr<DromilEngineRig> rig;
};

void tst_M4Simulator::init()
{
    rig = std::make_unique<DromilEngineRig>();
}

void tst_M4Simulator::cleanup()
{
    rig.reset();
}

void tst_M4Simulator::enableRing()
{
    M4Shared& shared = rig->shared();
    shared.meNumChannels = M4Shared::recordWords;
    shared.meWriteDataIndex = 0;
    shared.meReadDataIndex = 0;
    shared.meEnabled = true;
}

void tst_M4Simulator::step(qint64 ms)
{
    for (qint64 t = 0; t < ms; ++t) {
        rig->clock->advance(1);
        rig->simulator->readSpiSim();
    }
}

void tst_M4Simulator::oneSecondOfFrames_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("frames");
    QTest::newRow("no rate source: 60 Hz") << -1.0 << qint64(15360);
    QTest::newRow("divider 3") << 15360.0 << qint64(15360);
    QTest::newRow("divider 4") << 12800.0 << qint64(12800);
}

// 1000 ms of steps write the second's frames, each numbered 0 to 7 in turn.
void tst_M4Simulator::oneSecondOfFrames()
{
    QFETCH(double, rate);
    QFETCH(qint64, frames);
    rig->simulator = std::make_unique<M4Simulator>(rig->clock);
    if (rate > 0)
        rig->simulator->setRateSource([rate] { return rate; });
    enableRing();
    step(1000);
    QCOMPARE(rig->simulator->framesWritten(), frames);
    M4Shared& shared = rig->shared();
    QCOMPARE(shared.meWriteDataIndex, quint32(frames * M4Shared::recordWords % M4Shared::ringWords));
    for (qint64 f = frames - 40; f < frames; ++f) {
        const quint32 status = frameWord(shared, f, 9);
        QCOMPARE((status >> 21) & 7, quint32(f % 8));
        QCOMPARE(status >> 24, 1u);
        QCOMPARE(frameWord(shared, f, 8), 0u);
    }
}

void tst_M4Simulator::programmedCycle_data()
{
    QTest::addColumn<int>("chan");
    QTest::addColumn<double>("phase");
    QTest::addColumn<int>("sample");
    QTest::addColumn<qint32>("value");
    QTest::newRow("dc 100 and 1000 at the crest") << 5 << 0.0 << 64 << qint32(1100);
    QTest::newRow("zero crossing") << 0 << 0.0 << 128 << qint32(100);
    QTest::newRow("a quarter cycle later") << 7 << 90.0 << 128 << qint32(1100);
    QTest::newRow("channel 8 is ignored") << 8 << 0.0 << 64 << qint32(0);
}

void tst_M4Simulator::programmedCycle()
{
    QFETCH(int, chan);
    QFETCH(double, phase);
    QFETCH(int, sample);
    QFETCH(qint32, value);
    rig->simulator = std::make_unique<M4Simulator>(rig->clock);
    MetHarmonics harms;
    harms[0] = Complex(100, 0);
    harms[1] = Complex(1000, 0);
    rig->simulator->setChannelData(quint8(chan), phase, harms, 0);
    enableRing();
    step(20);
    M4Shared& shared = rig->shared();
    for (int c = 0; c < M4Simulator::numChannels; ++c) {
        const quint32 word = frameWord(shared, sample, c);
        QCOMPARE(word >> 24, quint32(c));
        QCOMPARE(sampleOf(word), c == chan ? value : 0);
    }
}

// With the default 1.5 s period the meter pulse is low for 11,520 frames and
// high for the next 11,520; the second's pulse is high for its last quarter.
void tst_M4Simulator::meterPulseAndSecond()
{
    rig->simulator = std::make_unique<M4Simulator>(rig->clock);
    enableRing();
    M4Shared& shared = rig->shared();
    // Each frame is looked at as soon as it is written: the ring holds less
    // than half a second.
    qint64 checked = 0;
    while (checked < 24000) {
        step(1);
        for (; checked < rig->simulator->framesWritten(); ++checked) {
            const quint32 status = frameWord(shared, checked, 9);
            const bool meterPulse = (status >> 16) & 1;
            const bool second = (status >> 19) & 1;
            QCOMPARE(meterPulse, checked % 23040 >= 11520);
            QCOMPARE(second, checked % 15360 >= 11520);
            QCOMPARE((status >> 17) & 3, 0u);
            QCOMPARE((status >> 20) & 1, 0u);
        }
    }
}

void tst_M4Simulator::disabledMovesOnlyTheCounter()
{
    rig->simulator = std::make_unique<M4Simulator>(rig->clock);
    M4Shared& shared = rig->shared();
    step(50);
    QCOMPARE(shared.heartbeat_M4, quint64(50));
    QCOMPARE(shared.meWriteDataIndex, 0u);
    QCOMPARE(rig->simulator->framesWritten(), qint64(0));
    // Enabled later, it writes from then on: no burst for the time before.
    enableRing();
    step(10);
    QCOMPARE(rig->simulator->framesWritten(), qint64(153));
}

void tst_M4Simulator::withoutMappingTouchesNothingAndSaysSoOnce()
{
    rig->platform->physicalMemory()->setUnavailable(true);
    LogLines log;
    rig->simulator = std::make_unique<M4Simulator>(rig->clock);
    QVERIFY(!rig->simulator->hasSharedMemory());
    step(10);
    QCOMPARE(log.all().filter("No shared memory").size(), 1);
    QVERIFY(rig->platform->physicalMemory()->writes().isEmpty());
    rig->platform->physicalMemory()->setUnavailable(false);
    QCOMPARE(rig->shared().heartbeat_M4, quint64(0));
}

// The simulator on its own thread in real time, the engine reading on this
// one: every frame the reader takes after the published index is whole (no
// tag or count error), and none is skipped.
void tst_M4Simulator::writerAndReaderOnTwoThreads()
{
    rig->engine = std::make_unique<DromilRingEngine>(rig->clock);
    rig->engine->_initializeHardware();
    rig->engine->setAdcEnabled(true);
    rig->simulator = std::make_unique<M4Simulator>(SteadyClock::shared());
    SimDromilHardware* board = &rig->hardware;
    rig->simulator->setRateSource([board] { return board->frameRate(); });
    MetHarmonics harms;
    harms[1] = Complex(4000000, 0);
    rig->simulator->setChannelData(0, 0, harms, 0);
    LogLines log;
    QVERIFY(rig->simulator->startWorker(true).errorCode == ERR_NONE);
    I_MetrologyEngine::AdcData adc;
    I_MetrologyEngine::StatusData status;
    qint64 taken = 0;
    const auto drain = [&] {
        while (rig->engine->_getNextAdcData(adc, status))
            ++taken;
        return taken;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drain() >= 6000, 10000);
    ThreadedWorker::destroyAndWait(rig->simulator.release());
    drain();
    QCOMPARE(log.all().filter("ME_ENGINE").size(), 0);
    QCOMPARE(rig->engine->gotDataCounter(), taken);
}

ORVANE_TEST_GUILESS_MAIN(tst_M4Simulator)
#include "tst_M4Simulator.moc"
