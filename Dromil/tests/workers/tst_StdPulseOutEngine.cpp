/*
 * Checks how the engine turns pulses and line frequency into register writes on a simulated board,
 * and that it writes nothing while disabled. Each test enables the engine, clears the recorded
 * writes, sets a rate and reads what reached the board.
 */
#include "helpers/BoardFixture.h"
#include "helpers/TestRegistry.h"
#include "Linux/workers/FpgaStdPulseOutEngine.h"
#include "drivers/deviceDrivers/MBoardFpga.h"

#include <QTest>

namespace {
// The base's two hooks, called as the base would.
using StdPulseOutEngine = FpgaStdPulseOutEngine<MBoardFpga>;
// The using lines make the two hooks public and inherit the constructor, so the tests can call
// them directly.
class PulseOutHooks : public StdPulseOutEngine
{
public:
    using StdPulseOutEngine::FpgaStdPulseOutEngine;
    using StdPulseOutEngine::_setStdOutPulseEnabled;
    using StdPulseOutEngine::_setStdOutPulseRate;
};
}

class tst_StdPulseOutEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rateReachesTheGenerator_data();
    void rateReachesTheGenerator();
    void outsideFastModeNothingIsWritten();

private:
    std::unique_ptr<BoardFixture> fixture;
    std::unique_ptr<PulseOutHooks> engine;
};

void tst_StdPulseOutEngine::init()
{
    fixture = std::make_unique<BoardFixture>(MBoardFpga::bus, Version(1, 2, 1, 'r'), "EVMB");
    // Clears the remembered register values through a temporary object. A byte equal to the
    // remembered one is not written again, so leftovers from an earlier row would change the
    // expected writes.
    MBoardFpga(fixture->clock).getWriteOnlyRegs().fill(0);
    engine = std::make_unique<PulseOutHooks>(fixture->clock);
}

void tst_StdPulseOutEngine::cleanup()
{
    // The engine was built on the fixture's clock, so it goes first.
    engine.reset();
    fixture.reset();
}

void tst_StdPulseOutEngine::rateReachesTheGenerator_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("pulses");
    QTest::addColumn<QStringList>("writes");
    // Both rows fit 4096 * pulses * frequency / 60. 4096 is 0x1000, and its low byte 00 matches
    // the cleared register 7, so that write is missing. 4096 * 0.5 * 50 / 60 = 1706.67 rounds to
    // 1707, 0x06ab, which needs both bytes.
    QTest::newRow("60 Hz, one pulse: 4096") << 60.0 << 1.0 << QStringList{"6=10", "0=03"};
    QTest::newRow("50 Hz, half a pulse: 1707") << 50.0 << 0.5 << QStringList{"6=06", "7=ab", "0=03"};
}

void tst_StdPulseOutEngine::rateReachesTheGenerator()
{
    QFETCH(double, frequency);
    QFETCH(double, pulses);
    QFETCH(QStringList, writes);
    engine->_setStdOutPulseEnabled(true);
    // Drops the writes made by enabling.
    fixture->board->clearWrites();
    engine->_setStdOutPulseRate(pulses, frequency);
    QCOMPARE(fixture->writes(), writes);
}

void tst_StdPulseOutEngine::outsideFastModeNothingIsWritten()
{
    engine->_setStdOutPulseEnabled(true);
    engine->_setStdOutPulseRate(0.5, 50);
    // Kept to show that a rate set while disabled leaves the carried remainder alone too.
    const double residue = engine->residue();
    engine->_setStdOutPulseEnabled(false);
    fixture->board->clearWrites();
    engine->_setStdOutPulseRate(0.5, 50);
    QVERIFY(fixture->writes().isEmpty());
    QCOMPARE(engine->residue(), residue);
}

ORVANE_TEST_GUILESS_MAIN(tst_StdPulseOutEngine)
#include "tst_StdPulseOutEngine.moc"
