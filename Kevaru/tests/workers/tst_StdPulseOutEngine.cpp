/*
 * Drives the FPGA pulse output engine against a simulated board and checks what it writes to the
 * rate and control registers. A tap at the board's I2C address passes the traffic on and collects
 * the increments the generator takes, while the fixture's write log shows whether a result wrote
 * at all. init() builds board, tap and engine anew for each test; feed() then switches the output
 * on, starts the tap's recording and sends results. The arithmetic under test is that an increment
 * is a whole number, so the fraction lost to rounding has to be carried into the next result.
 */
#include "helpers/BoardFixture.h"
#include "helpers/TestRegistry.h"
#include "helpers/DebianPython.h"
#include "helpers/TestMetrologyEngine.h"
#include "Linux/workers/FpgaStdPulseOutEngine.h"
#include "drivers/MBoardFpga.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <functional>

namespace {
// Reads the increments the generator takes: the four rate registers as they
// stand at each inversion of the manual bit while in fast mode.
class IncrementTap : public I_SimI2cDevice
{
public:
    explicit IncrementTap(std::shared_ptr<SimBoardFpga> inner) : inner(std::move(inner)) {}
    bool write(const QByteArray& data) override
    {
        // A register write is three bytes: 1, the register number, the value. Anything else goes
        // to the board without being looked at.
        if (data.size() == 3 && data.at(0) == 1) {
            const quint8 reg = quint8(data.at(1));
            const quint8 value = quint8(data.at(2));
            // Register 4 holds the high byte, so 0x00, 0x00, 0x0A, 0xAB in registers 4 to 7 is the
            // increment 2731.
            if (reg >= 4 && reg <= 7)
                rate[reg - 4] = value;
            // Bit 1 is the manual bit and bit 0 fast mode. Fast mode must be set both before and
            // after the write: control going from 0x1 to 0x3 takes an increment, from 0x0 to 0x3
            // does not. The comparison needs the old control value, so control is updated only
            // afterwards.
            if (reg == 0 && ((value ^ control) & 0x2) && (value & 0x1) && (control & 0x1) && recording)
                taken.append(quint32(rate[0]) << 24 | quint32(rate[1]) << 16 | quint32(rate[2]) << 8 | rate[3]);
            if (reg == 0)
                control = value;
        }
        return inner->write(data);
    }
    QByteArray read(int length) override { return inner->read(length); }

    std::shared_ptr<SimBoardFpga> inner;
    quint8 rate[4] = {};
    quint8 control = 0;
    bool recording = false;
    QVector<quint32> taken;
};

MetCalibration validCalibration()
{
    MetCalibration cal;
    // The revision keeps its default; the tests that want a refusal change only that field.
    cal.chan.resize(10);
    return cal;
}

MetFdResults energies(double a, double b, double c)
{
    MetFdResults results;
    const double values[] = {a, b, c};
    for (int p = 0; p < 3; ++p) {
        // Energy and phase difference get the same number, so one set of results serves the rows
        // for both metrics.
        results.powerInst[p].realEnergy = values[p];
        results.powerInst[p].phaseDiff = values[p];
    }
    return results;
}
}

class tst_StdPulseOutEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void carriesTheResidue();
    void pulsesPerResult_data();
    void pulsesPerResult();
    void offWritesNothing();
    void resultsReachTheOutputWhileItIsOn();
    void refusedCalibrationSwitchesOff();
    void unknownPhaseChangesNothing();
    void accumulatorOverflowsAsOften();

private:
    void feed(int results, const StdPulseParams& params);

    std::unique_ptr<BoardFixture> fixture;
    std::shared_ptr<IncrementTap> tap;
    std::unique_ptr<FpgaStdPulseOutEngine<MBoardFpga>> engine;
};

void tst_StdPulseOutEngine::init()
{
    fixture = std::make_unique<BoardFixture>(MBoardFpga::bus, Version(1, 2, 2, 'r'), "ZVMB");
    tap = std::make_shared<IncrementTap>(fixture->board);
    // The tap answers at the board's address and forwards to the board, so the board still
    // receives each write.
    fixture->platform->i2cBus(MBoardFpga::bus)->addDevice(MBoardFpga::address, tap);
    // Zeroed before the engine is built, so that a test starts from the same register values as
    // the tap's own zeroed copies.
    MBoardFpga(fixture->clock).getWriteOnlyRegs().fill(0);
    engine = std::make_unique<FpgaStdPulseOutEngine<MBoardFpga>>(fixture->clock);
    // A refused calibration switches the output off, so an acceptable one goes in before a test
    // turns it on.
    engine->newMetCal(validCalibration());
}

void tst_StdPulseOutEngine::cleanup()
{
    // Reverse order of construction: the engine uses the fixture's clock and the tap forwards to
    // the fixture's board.
    engine.reset();
    tap.reset();
    fixture.reset();
}

void tst_StdPulseOutEngine::feed(int results, const StdPulseParams& params)
{
    QCOMPARE(engine->setStdOutPulse(params, eLambda()), ErrorCodeString());
    // Set after the switch-on, so that only increments caused by results are collected.
    tap->recording = true;
    // MetricTime gives a fixed rate, so zero energies still produce pulses.
    const MetFdResults result = energies(0, 0, 0);
    for (int i = 0; i < results; ++i) {
        engine->newFdMeasurement(result);
        // Keeps the bus log from growing through the 100,000 results of the overflow test.
        if (i % 1000 == 0)
            fixture->platform->i2cBus(MBoardFpga::bus)->clearLog();
    }
}

void tst_StdPulseOutEngine::carriesTheResidue()
{
    feed(4, StdPulseParams(10, StdPulseParams::MetricTime, 3));
    // Each result asks for 10 * 4 / 60 = 2/3 of a pulse, an increment of 2/3 * 4096 = 2730.67. It
    // is written as 2731 and leaves -0.33; the next, 2730.33, becomes 2730 and leaves +0.33; the
    // third is exactly 2731, and the cycle starts again. Three results add up to 8192, two whole
    // pulses.
    QCOMPARE(tap->taken, (QVector<quint32>{2731, 2730, 2731, 2731}));
}

void tst_StdPulseOutEngine::pulsesPerResult_data()
{
    QTest::addColumn<StdPulseParams>("params");
    QTest::addColumn<MetFdResults>("results");
    QTest::addColumn<double>("pulses");
    const MetFdResults mixed = energies(2, -5, 1);
    // A negative constant is a fixed rate whatever the metric: 5 * 4 / 60 = 1/3. The energies play
    // no part.
    QTest::newRow("fixed rate, any metric") << StdPulseParams(-5, StdPulseParams::MetricVAh, 1) << mixed << 1.0 / 3;
    QTest::newRow("fixed rate, phase sum") << StdPulseParams(-5, StdPulseParams::MetricWh, 3) << mixed << 1.0 / 3;
    // The phases are summed before the sign is looked at: 2 - 5 + 1 = -2, so the positive metric
    // gets nothing although two phases are positive, and the negative one gets 2 / 0.5 = 4.
    QTest::newRow("positive energy of a negative sum") << StdPulseParams(0.5, StdPulseParams::MetricWhp, 3) << mixed << 0.0;
    QTest::newRow("negative energy of a negative sum") << StdPulseParams(0.5, StdPulseParams::MetricWhn, 3) << mixed << 4.0;
    // Phases count from 0, so phase 1 is the -5, and its magnitude is used: 5 / 0.5 = 10.
    QTest::newRow("one phase") << StdPulseParams(0.5, StdPulseParams::MetricWh, 1) << mixed << 10.0;
    QTest::newRow("phase differences summed") << StdPulseParams(1, StdPulseParams::MetricPhase, 3) << mixed << 2.0;
}

void tst_StdPulseOutEngine::pulsesPerResult()
{
    QFETCH(StdPulseParams, params);
    QFETCH(MetFdResults, results);
    QFETCH(double, pulses);
    QCOMPARE(I_StdPulseOutEngine::pulsesFor(params, results, 60), pulses);
}

void tst_StdPulseOutEngine::offWritesNothing()
{
    feed(1, StdPulseParams(10, StdPulseParams::MetricTime, 3));
    const double residue = engine->residue();
    engine->setStdOutPulse(StdPulseParams(0, StdPulseParams::MetricTime, 3), eLambda());
    // Cleared after switching off, so that writes made by the switch itself do not count against
    // the result.
    fixture->board->clearWrites();
    engine->newFdMeasurement(energies(1, 1, 1));
    QVERIFY(fixture->writes().isEmpty());
    QCOMPARE(engine->residue(), residue);
}

// The metrology engine's results are linked while the output is on: on,
// off and on again, each result then writes the rate or nothing.
void tst_StdPulseOutEngine::resultsReachTheOutputWhileItIsOn()
{
    TestMetrologyEngine met(fixture->root.path("/met.json"));
    engine->takeResultsFrom(&met);
    QCoreApplication::processEvents();
    const auto resultWrites = [&] {
        fixture->board->clearWrites();
        // The writes are checked straight after the emit with no event loop turn between, so the
        // result has to reach the engine within the emit.
        emit met.fdMeasured(energies(1, 1, 1));
        return !fixture->writes().isEmpty();
    };
    const StdPulseParams on(10, StdPulseParams::MetricTime, 3);
    const StdPulseParams off(0, StdPulseParams::MetricTime, 3);
    for (const StdPulseParams& params : {off, on, off, on}) {
        QCOMPARE(engine->setStdOutPulse(params, eLambda()), ErrorCodeString());
        QCOMPARE(resultWrites(), params.pulseConstant != 0);
    }
    // The output is still on from the last round, so the silence that follows comes from the
    // refused calibration.
    MetCalibration refused = validCalibration();
    refused.rev = Version(9, 9, 9, 'r');
    engine->newMetCal(refused);
    QVERIFY(!resultWrites());
}

void tst_StdPulseOutEngine::refusedCalibrationSwitchesOff()
{
    feed(1, StdPulseParams(10, StdPulseParams::MetricTime, 3));
    MetCalibration broken = validCalibration();
    broken.rev = Version(9, 9, 9, 'r');
    engine->newMetCal(broken);
    // Read through a separate driver object, so the board's state is checked and not just the
    // engine's.
    QVERIFY(!MBoardFpga(fixture->clock).isStdOutFastPulseMode());
    fixture->board->clearWrites();
    engine->newFdMeasurement(energies(1, 1, 1));
    QVERIFY(fixture->writes().isEmpty());
}

void tst_StdPulseOutEngine::unknownPhaseChangesNothing()
{
    fixture->board->clearWrites();
    // 0 to 2 are single phases and 3 is their sum, which makes 4 the first value to be refused.
    const ErrorCodeString result = engine->setStdOutPulse(StdPulseParams(1, StdPulseParams::MetricWh, 4), eLambda());
    QCOMPARE(result.errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(result.errorString, QString("Unknown phase"));
    QVERIFY(fixture->writes().isEmpty());
}

// A 32-bit accumulator (Python's own arithmetic) fed every increment for one
// result's 1,048,576 generator ticks at 60 Hz overflows exactly as many
// times as the results asked for pulses.
void tst_StdPulseOutEngine::accumulatorOverflowsAsOften()
{
    const QString python = debianPython();
    if (python.isEmpty())
        QSKIP("python3 not installed");
    const int results = 100000;
    feed(results, StdPulseParams(10, StdPulseParams::MetricTime, 3));
    QCOMPARE(tap->taken.size(), results);
    QByteArray lines;
    for (quint32 increment : tap->taken)
        lines += QByteArray::number(increment) + '\n';
    QProcess process;
    // An increment times 1,048,576 ticks is added in one go; the bits above 32 are the overflows
    // and the rest stays in the accumulator. The expected count uses exact fractions, so no
    // rounding enters it.
    process.start(python, {"-c", "import sys\n"
                                 "from fractions import Fraction\n"
                                 "ticks = 15728640 * 4 // 60\n"
                                 "acc = overflows = n = 0\n"
                                 "for line in sys.stdin:\n"
                                 "    acc += int(line) * ticks\n"
                                 "    overflows += acc >> 32\n"
                                 "    acc &= 0xFFFFFFFF\n"
                                 "    n += 1\n"
                                 "expected = Fraction(4 * 10, 60) * n\n"
                                 "print(overflows, expected.numerator // expected.denominator)\n"});
    QVERIFY(process.waitForStarted());
    process.write(lines);
    // The script reads until end of input, so without this it would never print its counts and the
    // wait below would time out.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QStringList counts = QString::fromLatin1(process.readAllStandardOutput()).simplified().split(' ');
    QCOMPARE(counts.size(), 2);
    QCOMPARE(counts[0], counts[1]);
    // 100,000 results at 2/3 of a pulse make 66,666.67; the unfinished pulse is not counted.
    QCOMPARE(counts[0].toInt(), 66666);
}

ORVANE_TEST_GUILESS_MAIN(tst_StdPulseOutEngine)
#include "tst_StdPulseOutEngine.moc"
