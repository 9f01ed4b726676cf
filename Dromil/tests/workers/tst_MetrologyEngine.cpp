/*
 * Runs the metrology engine against the M4 simulator: the simulator writes 10-word frames into a
 * shared ring, the engine takes them out, and the simulated board records register writes and SPI
 * traffic. Time passes when a test advances the rig's clock, so frame counts are exact: at 60 Hz
 * with 256 points a second holds 15,360 frames. Tests that look at writes clear the records left
 * by the start before they act. LogLines has to exist before the messages it is to count.
 */
#include "Sim/SimGpioLines.h"
#include "helpers/DromilEngineRig.h"
#include "helpers/LogLines.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace {
int engineLogLines(const LogLines& log, const QString& text)
{
    return int(log.all().filter(text).size());
}

MetAcquire acquisitionAt(double frequency)
{
    MetAcquire acquire;
    acquire.fundamentalFrequency = frequency;
    acquire.powerPair[0] = MetPowerPair(true, 0, NA, 3, NA, 1);
    return acquire;
}

// Gives each write as register=value, the register in decimal and the value as two hex digits, in
// the order recorded: 255 to register 2 is 2=ff.
QStringList registerWrites(const SimBoardFpga& board)
{
    QStringList list;
    for (const SimBoardFpga::Write& w : board.writes())
        list << QStringLiteral("%1=%2").arg(w.reg).arg(w.value, 2, 16, QLatin1Char('0'));
    return list;
}
}

class tst_MetrologyEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsTheProgrammedCycle();
    void lostSynchronisation_data();
    void lostSynchronisation();
    void frameCounterRestartsAtOne();
    void coreErrorLookedAtOncePer71500Frames();
    void fastPulseDivider_data();
    void fastPulseDivider();
    void samplingRateRefused_data();
    void samplingRateRefused();
    void converterRefusalIsReported();
    void reEnableKeepsTheAcquisitionFrequency_data();
    void reEnableKeepsTheAcquisitionFrequency();
    void fpgaOffPowersTheConvertersDown();
    void manualPulse_data();
    void manualPulse();
    void manualConfigurationHoldsTheSettings();
    void ctTemperaturesWithoutReadings();
    void withoutMappingTouchesNothingAndSaysSoOnce();

private:
    std::unique_ptr<DromilEngineRig> rig;
};

void tst_MetrologyEngine::init()
{
    rig = std::make_unique<DromilEngineRig>();
}

void tst_MetrologyEngine::cleanup()
{
    rig.reset();
}

void tst_MetrologyEngine::readsTheProgrammedCycle()
{
    rig->startEngineAndSimulator();
    MetHarmonics harms;
    harms[0] = Complex(100, 0);
    harms[1] = Complex(1000, 0);
    rig->simulator->setChannelData(3, 0, harms, 0);
    for (int ms = 0; ms < 20; ++ms) {
        rig->clock->advance(1);
        rig->simulator->readSpiSim();
    }
    I_MetrologyEngine::AdcData adc;
    I_MetrologyEngine::StatusData status;
    // adc keeps the frame read last. Sample 64 is a quarter of the 256-point cycle, where the
    // amplitude of 1000 peaks on top of the constant 100: 1100.
    for (int i = 0; i <= 64; ++i)
        QVERIFY(rig->engine->_getNextAdcData(adc, status));
    QCOMPARE(adc[3], 1100);
    QCOMPARE(adc[0], 0);
    QCOMPARE(rig->engine->gotDataCounter(), qint64(65));
    // The frames carry a count from 0 to 7; after frame 64, which carries 0, the engine expects 1.
    QCOMPARE(rig->engine->readCount(), 65 % 8);
}

void tst_MetrologyEngine::lostSynchronisation_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<quint32>("readFrom");
    QTest::addColumn<int>("chanErrors");
    QTest::addColumn<int>("cntErrors");
    QTest::addColumn<qint64>("missing"); // frames written and not delivered
    QTest::newRow("clean stream") << QString() << 0u << 0 << 0 << qint64(0);
    // Word 3 is inside the first 10-word frame: its remaining seven words are slid over with one
    // message and that frame is lost.
    QTest::newRow("a start in the middle of a frame") << QString() << 3u << 1 << 0 << qint64(1);
    QTest::newRow("a stray word") << "slip" << 0u << 1 << 0 << qint64(0);
    QTest::newRow("a lost frame: the next one is kept") << "countGap" << 0u << 0 << 1 << qint64(0);
    // A read index the companion core overwrote: read within the ring, the
    // reader finds the frames again.
    QTest::newRow("a read index beyond the ring") << QString() << 0xFFFFFFF6u << 1 << 0 << qint64(0);
}

// A misaligned stretch is slid over word by word with one message, a gap in
// the frame count gives one message and its frame still counts.
void tst_MetrologyEngine::lostSynchronisation()
{
    QFETCH(QString, fault);
    QFETCH(quint32, readFrom);
    QFETCH(int, chanErrors);
    QFETCH(int, cntErrors);
    QFETCH(qint64, missing);
    rig->startEngineAndSimulator();
    rig->shared().meReadDataIndex = readFrom;
    LogLines log;
    // The fault meets a stream already in step. Together with the 700 ms after it this makes
    // 15,360 frames, below the 71,500 at which gotDataCounter restarts, so the two counters can be
    // compared.
    rig->run(300);
    if (!fault.isEmpty())
        QVERIFY(rig->simulator->applyFault(fault));
    rig->run(700);
    QCOMPARE(engineLogLines(log, "ME_ENGINE - Chan error:"), chanErrors);
    QCOMPARE(engineLogLines(log, "ME_ENGINE - CNT error:"), cntErrors);
    QCOMPARE(rig->engine->gotDataCounter(), rig->simulator->framesWritten() - missing);
    QCOMPARE(rig->engine->getNumAvailableData(), 0);
}

void tst_MetrologyEngine::frameCounterRestartsAtOne()
{
    rig->startEngineAndSimulator();
    rig->run(5000);
    QCOMPARE(rig->simulator->framesWritten(), qint64(76800));
    // Five seconds write 76,800 frames. Frame 71,501 sets the counter to 1, so it ends at 5300; a
    // restart at 0 on that frame would give 5299.
    QCOMPARE(rig->engine->gotDataCounter(), qint64(76800 - 71500));
}

// Raised early, the core's code waits until the counter stands at 71,500,
// is logged once then and cleared.
void tst_MetrologyEngine::coreErrorLookedAtOncePer71500Frames()
{
    rig->startEngineAndSimulator();
    LogLines log;
    QVERIFY(rig->simulator->applyFault("detectedError"));
    // 4000 ms are 61,440 frames, short of 71,500, so the code has to stand untouched; the next
    // 1000 ms pass that mark.
    rig->run(4000);
    QCOMPARE(engineLogLines(log, "M4 detected an error:"), 0);
    QCOMPARE(rig->shared().meDetectedError, quint16(1));
    rig->run(1000);
    QCOMPARE(engineLogLines(log, "M4 detected an error:"), 1);
    QCOMPARE(rig->shared().meDetectedError, quint16(0));
}

void tst_MetrologyEngine::fastPulseDivider_data()
{
    QTest::addColumn<qint32>("divisor");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<qint32>("kept");
    QTest::newRow("1") << 1 << int(ERR_BAD_DATA) << QStringList() << 65537;
    QTest::newRow("65538") << 65538 << int(ERR_BAD_DATA) << QStringList() << 65537;
    // The divisor less 2 is written, high byte to register 2 and low byte to register 3: 65537
    // gives 65535 or ffff, and 1000 gives 998 or 03e6. 65537 is thus the largest divisor that fits
    // the two bytes.
    QTest::newRow("65537: 65535 written") << 65537 << 0 << QStringList{"2=ff", "3=ff"} << 65537;
    QTest::newRow("2: 0 written") << 2 << 0 << QStringList{"2=00", "3=00"} << 2;
    QTest::newRow("1000") << 1000 << 0 << QStringList{"2=03", "3=e6"} << 1000;
}

void tst_MetrologyEngine::fastPulseDivider()
{
    QFETCH(qint32, divisor);
    QFETCH(int, code);
    QFETCH(QStringList, writes);
    QFETCH(qint32, kept);
    rig->startEngineAndSimulator();
    QCOMPARE(rig->engine->fastPulseDivisor(), 65537);
    rig->hardware.mainBoard()->clearWrites();
    const ErrorCodeString answer = rig->engine->setFastPulseDivider(divisor, eLambda());
    QCOMPARE(int(answer.errorCode), code);
    if (code != 0)
        QCOMPARE(answer.errorString, QString("The divisor must be between 2 and 65537"));
    QCOMPARE(registerWrites(*rig->hardware.mainBoard()), writes);
    QCOMPARE(rig->engine->fastPulseDivisor(), kept);
}

void tst_MetrologyEngine::samplingRateRefused_data()
{
    QTest::addColumn<double>("fundamental");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("message");
    QTest::newRow("55 Hz") << 55.0 << 256 << "Fundamental frequency can only be 50 or 60 Hz";
    QTest::newRow("128 points") << 60.0 << 128 << "pointsPerCycle must be 256";
}

void tst_MetrologyEngine::samplingRateRefused()
{
    QFETCH(double, fundamental);
    QFETCH(int, points);
    QFETCH(QString, message);
    rig->startEngineAndSimulator();
    rig->hardware.mainBoard()->clearWrites();
    rig->platform->spiBus(2)->clearLog();
    // The check has to come before any hardware access: a refusal may not leave the board or the
    // converters half changed, hence both records must be empty.
    QCOMPARE(rig->engine->_setSamplingRate(fundamental, points), ErrorCodeString(ERR_BAD_DATA, message));
    QVERIFY(rig->hardware.mainBoard()->writes().isEmpty());
    QVERIFY(rig->platform->spiBus(2)->log().isEmpty());
}

// The second converter's bus fails: the answer says so, and the clock and
// the rate the base computes with stay at 60 Hz.
void tst_MetrologyEngine::converterRefusalIsReported()
{
    rig->startEngineAndSimulator();
    rig->hardware.mainBoard()->clearWrites();
    rig->platform->spiBus(2)->setFault(1, SimSpiFault::Vanished);
    rig->engine->setAndStartAcquire(acquisitionAt(50), false, eLambda());
    QCOMPARE(rig->engine->_setSamplingRate(50, 256), ErrorCodeString(ERR_INTERNAL, "Failed to set ADC1"));
    // The ^ ties the match to the register number: no write to register 1 may follow when a
    // converter has refused.
    QVERIFY(registerWrites(*rig->hardware.mainBoard()).filter(QRegularExpression("^1=")).isEmpty());
    // Engine and board have to agree: 60 * 256 = 15,360 on both sides, not the 12,800 that was
    // asked for.
    QCOMPARE(rig->engine->adcSamplingRate, 60.0 * 256);
    QCOMPARE(rig->hardware.frameRate(), 15360.0);
}

void tst_MetrologyEngine::reEnableKeepsTheAcquisitionFrequency_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("rate");
    // 50 * 256 = 12,800. This row shows whether the acquisition's frequency is kept; at 60 Hz a
    // fall back to the start's rate would go unnoticed.
    QTest::newRow("50 Hz") << 50.0 << 12800.0;
    QTest::newRow("60 Hz") << 60.0 << 15360.0;
}

// Power save and the watchdog switch the converters off and on again: the
// clock must still be the acquisition's.
void tst_MetrologyEngine::reEnableKeepsTheAcquisitionFrequency()
{
    QFETCH(double, frequency);
    QFETCH(double, rate);
    rig->startEngineAndSimulator();
    rig->engine->setAndStartAcquire(acquisitionAt(frequency), true, eLambda());
    QCOMPARE(rig->hardware.frameRate(), rate);
    rig->engine->setAdcEnabled(false);
    QCOMPARE(rig->hardware.frameRate(), 0.0);
    rig->engine->setAdcEnabled(true);
    QVERIFY(rig->engine->adcEnabled);
    QCOMPARE(rig->hardware.frameRate(), rate);
    // 100 ms are 1280 or 1536 whole frames, so no part of a frame is carried into the second
    // measured next.
    rig->run(100);
    const qint64 before = rig->simulator->framesWritten();
    rig->run(1000);
    QCOMPARE(rig->simulator->framesWritten() - before, qint64(rate));
}

void tst_MetrologyEngine::fpgaOffPowersTheConvertersDown()
{
    rig->startEngineAndSimulator();
    SimGpioLines::setLevel(SimDromilHardware::fpgaResetGpio, false);
    // Asked to switch on, the engine refuses and also has to leave both converter supplies and
    // their reset line low.
    QCOMPARE(rig->engine->_setAdcEnabled(true), ErrorCodeString(ERR_INTERNAL, "FPGA is off"));
    for (qint32 line : {Ad7768Pair::adc0PowerGpio, Ad7768Pair::adc1PowerGpio, Ad7768Pair::adcResetGpio})
        QVERIFY2(!SimGpioLines::isHigh(line), qPrintable(QString::number(line)));
}

void tst_MetrologyEngine::manualPulse_data()
{
    QTest::addColumn<bool>("fpgaRuns");
    QTest::addColumn<bool>("fastMode");
    QTest::addColumn<ErrorCodeString>("answer");
    QTest::addColumn<QStringList>("writes");
    QTest::newRow("level high") << true << false << ErrorCodeString() << QStringList{"0=08"};
    QTest::newRow("FPGA off") << false << false << ErrorCodeString(ERR_WRONG_STATE, "FPGA is off") << QStringList();
    QTest::newRow("fast pulse mode") << true << true
                                     << ErrorCodeString(ERR_WRONG_STATE, "FPGA is in fast pulse mode") << QStringList();
}

void tst_MetrologyEngine::manualPulse()
{
    QFETCH(bool, fpgaRuns);
    QFETCH(bool, fastMode);
    QFETCH(ErrorCodeString, answer);
    QFETCH(QStringList, writes);
    rig->startEngineAndSimulator();
    // The mode is set through a second MBoardFpga, so the engine has to find it out without having
    // been asked to set it itself.
    MBoardFpga fpga(rig->clock);
    if (fastMode)
        fpga.setStdOutMode(true);
    SimGpioLines::setLevel(SimDromilHardware::fpgaResetGpio, fpgaRuns);
    rig->hardware.mainBoard()->clearWrites();
    QCOMPARE(rig->engine->setManaulPulse(true, eLambda()), answer);
    QCOMPARE(registerWrites(*rig->hardware.mainBoard()), writes);
}

void tst_MetrologyEngine::manualConfigurationHoldsTheSettings()
{
    rig->startEngineAndSimulator();
    QCOMPARE(rig->engine->manuallyConfigureAdcs(4, AD7768_Adc::FST_POWER_MODE, AD7768_Adc::DCLK_MCLK_DIV_4,
                                                AD7768_Adc::DECIMATION_128, eLambda()),
             ErrorCodeString());
    QVERIFY(rig->engine->isManualAdcsMode());
    rig->hardware.mainBoard()->clearWrites();
    rig->platform->spiBus(2)->clearLog();
    // 55 Hz and 128 points are refused in samplingRateRefused. In manual mode they answer without
    // error, as does switching off, and neither register writes nor SPI traffic may result, or the
    // settings made by hand could be lost.
    QCOMPARE(rig->engine->_setSamplingRate(55, 256), ErrorCodeString());
    QCOMPARE(rig->engine->_setSamplingRate(60, 128), ErrorCodeString());
    QCOMPARE(rig->engine->_setAdcEnabled(false), ErrorCodeString());
    QVERIFY(rig->hardware.mainBoard()->writes().isEmpty());
    QVERIFY(rig->platform->spiBus(2)->log().isEmpty());
}

// The records' "no reading" (-300) and the drivers' (-273.15) both leave the
// current channels uncorrected; a reading on the DC sensor reaches ID.
void tst_MetrologyEngine::ctTemperaturesWithoutReadings()
{
    rig->startEngineAndSimulator();
    rig->engine->applyCtTemperatures(JArray<double, 4>(std::array<double, 4>{-300.0, -273.15, -300.0, -300.0}));
    // A factor of 1.0 and a phase shift of 0.0 change nothing. The one -273.15 among the -300
    // values shows that both marks are recognised in one call.
    for (int c = 0; c < MetrologyEngine::dromilAdcChannels; ++c) {
        QCOMPARE(rig->engine->tmpAmplitudeCorrections[size_t(c)], 1.0);
        QCOMPARE(rig->engine->tmpPhaseCorrections[size_t(c)], 0.0);
    }
}

void tst_MetrologyEngine::withoutMappingTouchesNothingAndSaysSoOnce()
{
    // Has to come before the engine is built and set up, as does LogLines; the test therefore
    // builds its own engine instead of starting the rig's.
    rig->platform->physicalMemory()->setUnavailable(true);
    LogLines log;
    DromilRingEngine engine(rig->clock);
    engine._initializeHardware();
    QCOMPARE(engineLogLines(log, "Failed to open /dev/mem"), 1);
    QCOMPARE(engineLogLines(log, "No shared memory"), 1);
    I_MetrologyEngine::AdcData adc;
    I_MetrologyEngine::StatusData status;
    // With no ring mapped, reading has to answer false and the count 0, without a write reaching
    // the simulated memory.
    QVERIFY(!engine._getNextAdcData(adc, status));
    QCOMPARE(engine.getNumAvailableData(), 0);
    QVERIFY(rig->platform->physicalMemory()->writes().isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(tst_MetrologyEngine)
#include "tst_MetrologyEngine.moc"
