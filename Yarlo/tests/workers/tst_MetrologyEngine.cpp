/*
 * Tests how the engine reads the sample ring, drives the converters through the FPGA, applies
 * temperature corrections and takes over the old binary calibration file. The ring tests play the
 * companion core: they place words in shared memory, move the write index and then ask the engine
 * for a sample. Each sample is eight words tagged 0 to 7, which the engine uses to find the start
 * of a sample and to notice lost ones. Calibration is converted in the engine's constructor, so
 * those tests put the file in place first and then build a new engine.
 */
#include "workers/MetrologyEngine.h"
#include "helpers/TestRegistry.h"
#include "helpers/RingEngine.h"

#include "helpers/ConsoleHardware.h"
#include "helpers/LogCapture.h"

#include "Common/PythonOracle.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>

namespace {
// The read and write indexes count words, not samples, and run from 0 to one less than this.
constexpr quint32 ringWords = M4Shared::meRingWords;

// The old calibration file as the earlier firmware wrote it, built from the
// documented offsets. Channel 0 (voltage) has one row of three points,
// channel 3 (current) one column of two points.
constexpr const char* oldCalibrationScript = R"PY(
img = bytearray(15872)
def chan(i): return i * 2624
def pt(i, row, col, v, a, ac, pc):
    struct.pack_into('<ffff', img, chan(i) + 64 + row * 256 + col * 16, v, a, ac, pc)
for i in range(6):
    struct.pack_into('<iiIff', img, chan(i), 1, 0, 1 << 24, 0.0, 1.0)
struct.pack_into('<iiIff', img, chan(0), 1, -12, 1 << 24, 0.25, 1.0)
pt(0, 0, 0, 120.0, 1.0, 1.001, 0.01)
pt(0, 0, 1, 120.0, 2.0, 1.002, 0.02)
pt(0, 0, 2, 120.0, 3.0, 1.003, 0.03)
struct.pack_into('<iiIff', img, chan(3), 1, 7, 3 << 24, -0.5, 0.5)
pt(3, 0, 0, 10.0, 5.0, 0.999, -0.01)
pt(3, 1, 0, 20.0, 5.0, 0.998, -0.02)
struct.pack_into('<i', img, 15832, 1500000000)
img[15836:15848] = text('Boralt-A1', 12)
img[15848:15856] = text('12345', 8)
BROKEN
print(img.hex())
)PY";

QByteArray oldCalibration(const QString& change, QString* error)
{
    // The change takes the place of the marker line after all fields are written and before the
    // image is printed, so it can add a point or cut the image short. An empty change leaves the
    // image as it is.
    QString script = QString::fromUtf8(oldCalibrationScript);
    script.replace("BROKEN", change);
    const QList<QByteArray> images = PythonOracle::images(script.toUtf8().constData(), error);
    // An empty result means the script gave no image; the reason is then in error, which the
    // callers print.
    return images.isEmpty() ? QByteArray() : images.first();
}

// Ring words as the companion core writes them.
struct Sample
{
    // Plain signed values; words() cuts them to 24 bits.
    std::array<qint32, 6> adc{};
    quint32 status0 = 0; // bits 0-23 of word 6
    quint32 status1 = 0; // bits 0-20 of word 7
    // Only the low three bits reach the ring, so the count goes from 7 back to 0.
    quint32 counter = 0;

    std::array<quint32, 8> words() const
    {
        // The top byte of each word is its place in the sample. A value of -1 on channel 3 becomes
        // 0x03FFFFFF: without the mask, the sign bits would overwrite the tag.
        std::array<quint32, 8> w{};
        for (quint32 c = 0; c < 6; ++c)
            w[c] = (quint32(adc[c]) & 0xFFFFFF) | (c << 24);
        w[6] = (status0 & 0xFFFFFF) | (6u << 24);
        w[7] = (status1 & 0x1FFFFF) | ((counter & 7) << 21) | (7u << 24);
        return w;
    }
};

void putWord(M4Shared& ring, quint32 at, quint32 word)
{
    // The index may run past the end; it wraps here, so a sample can lie across the end of the
    // ring.
    ring.meDataBuffer[at % ringWords].store(word);
}

// Writes the sample at the write index and publishes it.
void publish(M4Shared& ring, const Sample& sample)
{
    // The index moves only after all eight words are stored. A reader that goes by the index
    // therefore never sees part of a sample.
    const quint32 at = ring.meWriteDataIndex.load();
    const auto words = sample.words();
    for (quint32 i = 0; i < 8; ++i)
        putWord(ring, at + i, words[i]);
    ring.meWriteDataIndex.store((at + 8) % ringWords);
}

void publishGarbage(M4Shared& ring, quint32 words)
{
    for (quint32 i = 0; i < words; ++i) {
        const quint32 at = ring.meWriteDataIndex.load();
        // No word of a sample has 0xEE in its top byte, so the engine cannot take these for any
        // channel. Published one by one, they shift the samples that follow out of step with
        // multiples of eight.
        putWord(ring, at, 0xEE000000 | i);
        ring.meWriteDataIndex.store((at + 1) % ringWords);
    }
}

Sample counted(quint32 counter, qint32 value = 0)
{
    Sample s;
    s.counter = counter;
    // The same value on all six channels, so a test can recognise the sample by any one of them.
    s.adc.fill(value);
    return s;
}
}

class tst_MetrologyEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void availableWords_data();
    void availableWords();
    void sevenWordsAreNotASample();
    void adcValues_data();
    void adcValues();
    void statusFlags();
    void misalignedRingIsReportedOnce_data();
    void misalignedRingIsReportedOnce();
    void counterGapIsLoggedAndUsed();
    void samplingRate_data();
    void samplingRate();
    void enablingKeepsTheAcquisitionFrequency_data();
    void enablingKeepsTheAcquisitionFrequency();
    void fpgaInReset();
    void ringSetUp();
    void withoutSharedMemory();
    void temperaturesPerChannel();
    void oldCalibrationBecomesJson();
    void oldCalibrationThatStays_data();
    void oldCalibrationThatStays();

private:
    // Declared ahead of the engine, so that even without cleanup the engine would be destroyed
    // while the shared memory is still there.
    std::unique_ptr<ConsoleHardware> hw;
    std::unique_ptr<RingEngine> engine;
    I_MetrologyEngine::AdcData adc;
    I_MetrologyEngine::StatusData status;
};

void tst_MetrologyEngine::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
}

void tst_MetrologyEngine::init()
{
    hw = std::make_unique<ConsoleHardware>();
    // Each test gets a new engine on a clock of its own, so the sample counter and the expected
    // count start afresh.
    engine = std::make_unique<RingEngine>(std::make_shared<SimClock>());
    engine->_initializeHardware();
}

void tst_MetrologyEngine::cleanup()
{
    engine.reset();
    hw.reset();
}

void tst_MetrologyEngine::availableWords_data()
{
    QTest::addColumn<quint32>("write");
    QTest::addColumn<quint32>("read");
    QTest::addColumn<qint32>("available");
    // Equal indexes mean empty, so the ring can never hold more than 20479 words; with one more it
    // would look empty again.
    QTest::newRow("empty") << 0u << 0u << 0;
    QTest::newRow("one sample") << 8u << 0u << 8;
    // The writer has passed the end and the reader has not: 20480 - 20000 + 5 = 485 words.
    QTest::newRow("writer wrapped") << 5u << 20000u << 485;
    QTest::newRow("full but one word") << 20471u << 20472u << 20479;
}

void tst_MetrologyEngine::availableWords()
{
    QFETCH(quint32, write);
    QFETCH(quint32, read);
    QFETCH(qint32, available);
    hw->shared().meWriteDataIndex.store(write);
    hw->shared().meReadDataIndex.store(read);
    QCOMPARE(engine->getNumAvailableData(), available);
}

void tst_MetrologyEngine::sevenWordsAreNotASample()
{
    M4Shared& ring = hw->shared();
    const auto words = counted(0).words();
    for (quint32 i = 0; i < 7; ++i)
        putWord(ring, i, words[i]);
    ring.meWriteDataIndex.store(7);
    // A marker value, to show that a refused read leaves the caller's data alone.
    adc.fill(123);
    QVERIFY(!engine->_getNextAdcData(adc, status));
    // The reader must not move on an incomplete sample, or the words taken would be missing when
    // the eighth arrives.
    QCOMPARE(ring.meReadDataIndex.load(), 0u);
    QCOMPARE(adc[0], 123);

    putWord(ring, 7, words[7]);
    ring.meWriteDataIndex.store(8);
    QVERIFY(engine->_getNextAdcData(adc, status));
    QCOMPARE(ring.meReadDataIndex.load(), 8u);
    QCOMPARE(engine->gotDataCounter(), qint64(1));
}

void tst_MetrologyEngine::adcValues_data()
{
    QTest::addColumn<qint32>("raw");
    QTest::addColumn<qint32>("value");
    // The 24-bit word is sign-extended and then negated: 0x800000 is -8388608 and comes out as
    // +8388608, which needs more than 24 bits and so a qint32.
    QTest::newRow("most negative") << qint32(0x800000) << 8388608;
    QTest::newRow("most positive") << qint32(0x7FFFFF) << -8388607;
    QTest::newRow("one") << 1 << -1;
    QTest::newRow("minus one") << qint32(0xFFFFFF) << 1;
    QTest::newRow("zero") << 0 << 0;
}

void tst_MetrologyEngine::adcValues()
{
    QFETCH(qint32, raw);
    QFETCH(qint32, value);
    Sample s;
    // The first and the last channel carry the value, and a channel between them stays zero, so a
    // value read from the wrong word would show.
    s.adc = {raw, 0, 0, 0, 0, raw};
    publish(hw->shared(), s);
    QVERIFY(engine->_getNextAdcData(adc, status));
    QCOMPARE(adc[0], value);
    QCOMPARE(adc[5], value);
    QCOMPARE(adc[1], 0);
}

void tst_MetrologyEngine::statusFlags()
{
    Sample s;
    // Each flag has a byte that gives a fraction in 256ths, read into the imaginary part: 0x80 /
    // 256 is 0.5 and 0x40 / 256 is 0.25. Word 6 holds the bytes of flags 0 to 2, lowest first.
    s.status0 = 0x80u << 16 | 0x40u;      // flag 2 at half a sample, flag 0 at a quarter
    // Word 7 goes on with flag 3 in its low byte, 0xC0 / 256 = 0.75, and flag 4 in the next, 0x20
    // / 256 = 0.125. The levels follow, flag n at bit 16 + n, and become the real part.
    s.status1 = (1u << 18) | (1u << 19) | (1u << 20) | 0x20u << 8 | 0xC0u; // flags 2, 3, 4 high
    publish(hw->shared(), s);
    QVERIFY(engine->_getNextAdcData(adc, status));
    QCOMPARE(status[0], Complex(0, 0.25));
    QCOMPARE(status[1], Complex(0, 0));
    QCOMPARE(status[2], Complex(1, 0.5));
    QCOMPARE(status[3], Complex(1, 0.75));
    QCOMPARE(status[4], Complex(1, 0.125));
}

void tst_MetrologyEngine::misalignedRingIsReportedOnce_data()
{
    QTest::addColumn<int>("before");  // good samples ahead of the damage
    QTest::addColumn<quint32>("extra"); // stray words
    QTest::newRow("ring starts one word off") << 0 << 1u;
    QTest::newRow("three stray words later on") << 5 << 3u;
    // The most words that can be astray without making up a whole sample's length.
    QTest::newRow("seven stray words") << 2 << 7u;
}

void tst_MetrologyEngine::misalignedRingIsReportedOnce()
{
    QFETCH(int, before);
    QFETCH(quint32, extra);
    M4Shared& ring = hw->shared();
    for (int i = 0; i < before; ++i)
        publish(ring, counted(quint32(i)));
    publishGarbage(ring, extra);
    // Carries on with the count the engine expects, so the damage shows in the channel tags alone
    // and the counter check has to stay silent.
    publish(ring, counted(quint32(before), 42));
    publish(ring, counted(quint32(before + 1), 43));

    LogCapture log;
    for (int i = 0; i < before; ++i)
        QVERIFY(engine->_getNextAdcData(adc, status));
    // A single call has to step over the stray words and still return the next whole sample.
    QVERIFY(engine->_getNextAdcData(adc, status));
    QCOMPARE(adc[0], -42);
    QVERIFY(engine->_getNextAdcData(adc, status));
    QCOMPARE(adc[0], -43);
    // Two samples were published after the damage and two were taken, so the search for the start
    // used up none of them.
    QVERIFY(!engine->_getNextAdcData(adc, status));
    QCOMPARE(log.count("ME_ENGINE - Chan error:", QtCriticalMsg), 1);
    QCOMPARE(log.count("ME_ENGINE - CNT error:"), 0);
}

void tst_MetrologyEngine::counterGapIsLoggedAndUsed()
{
    M4Shared& ring = hw->shared();
    // The first sample may carry any count.
    for (quint32 counter : {3u, 4u, 5u, 0u, 1u, 2u})
        publish(ring, counted(counter));
    LogCapture log;
    // Used, and told: a comparison over the gap is no measurement.
    QSignalSpy lost(engine.get(), &SampleRingMetrologyEngine::samplesLost);
    for (int i = 0; i < 6; ++i)
        QVERIFY(engine->_getNextAdcData(adc, status));
    QCOMPARE(log.count("ME_ENGINE - CNT error:"), 1);
    // The engine goes by the full three-bit count: after 5 it expects 6, and the 0 that came
    // instead means at least two samples are missing.
    QCOMPARE(log.count("expecting: 6 got 0"), 1);
    QCOMPARE(lost.count(), 1);
    // The count expected next. The last sample carried 2, so the engine has taken up the new
    // sequence after the gap, which is why the gap is logged only once.
    QCOMPARE(engine->readCount(), 3);
    QCOMPARE(engine->gotDataCounter(), qint64(6));
}

void tst_MetrologyEngine::samplingRate_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("points");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::addColumn<double>("converterRate"); // after the call; the FPGA starts at 60 Hz

    const ErrorCodeString ok;
    const ErrorCodeString badFrequency(ERR_BAD_DATA, "Fundamental frequency can only be 50 or 60 Hz");
    const ErrorCodeString badPoints(ERR_BAD_DATA, "pointsPerCycle must be 256");
    QTest::newRow("50 Hz") << 50.0 << 256 << ok << 12800.0;
    QTest::newRow("60 Hz") << 60.0 << 256 << ok << 15360.0;
    // A refused setting must leave the converters as they were, at 60 * 256 = 15360, and not half
    // changed.
    QTest::newRow("55 Hz") << 55.0 << 256 << badFrequency << 15360.0;
    QTest::newRow("128 points") << 50.0 << 128 << badPoints << 15360.0;
    QTest::newRow("512 points") << 50.0 << 512 << badPoints << 15360.0;
}

void tst_MetrologyEngine::samplingRate()
{
    QFETCH(double, frequency);
    QFETCH(int, points);
    QFETCH(ErrorCodeString, result);
    QFETCH(double, converterRate);
    QCOMPARE(engine->_setSamplingRate(frequency, points), result);
    QCOMPARE(hw->devices.fpga()->converterSampleRate(), converterRate);
}

void tst_MetrologyEngine::enablingKeepsTheAcquisitionFrequency_data()
{
    QTest::addColumn<double>("frequency");
    // The telling row, since the FPGA starts at 60 Hz: a restart that fell back to that default
    // would pass with 60 and fail here.
    QTest::newRow("50 Hz") << 50.0;
    QTest::newRow("60 Hz") << 60.0;
}

void tst_MetrologyEngine::enablingKeepsTheAcquisitionFrequency()
{
    QFETCH(double, frequency);
    MetAcquire acquire;
    acquire.fundamentalFrequency = frequency;
    acquire.referenceChannel = 0;
    acquire.useMeteringPhasors = false;
    engine->setAndStartAcquire(acquire, false, {});
    QCOMPARE(hw->devices.fpga()->lineFrequency(), frequency);

    // A mode change or a threshold crossing restarts the converters.
    for (int restart = 0; restart < 2; ++restart) {
        // Called twice, so that both the first restart and one that finds the converters already
        // on have to keep the frequency.
        engine->setAdcEnabled(true);
        QVERIFY(SimGpioLines::isHigh(YarloFpga::adcEnableGpio));
        QCOMPARE(hw->devices.fpga()->lineFrequency(), frequency);
        QCOMPARE(hw->devices.fpga()->converterSampleRate(), frequency * 256);
    }
}

void tst_MetrologyEngine::fpgaInReset()
{
    SimGpioLines::setLevel(YarloFpga::adcEnableGpio, true);
    // A low level holds the FPGA in reset. The engine looks at this line before it switches
    // anything and refuses the call.
    SimGpioLines::setLevel(YarloFpga::resetGpio, false);
    QCOMPARE(engine->_setAdcEnabled(true), ErrorCodeString(ERR_INTERNAL, "FPGA is off"));
    // Nothing was switched.
    QVERIFY(SimGpioLines::isHigh(YarloFpga::adcEnableGpio));

    // Out of reset the same function works again, so the refusal leaves nothing behind in the
    // engine.
    SimGpioLines::setLevel(YarloFpga::resetGpio, true);
    QCOMPARE(engine->_setAdcEnabled(false), ErrorCodeString());
    QVERIFY(!SimGpioLines::isHigh(YarloFpga::adcEnableGpio));
}

void tst_MetrologyEngine::ringSetUp()
{
    M4Shared& ring = hw->shared();
    // The fixture has set the ring up already, so it is put into a state that a second set-up has
    // to correct.
    ring.meEnabled.store(false);
    ring.meWriteDataIndex.store(1000);
    ring.meReadDataIndex.store(2000);
    engine->_initializeHardware();
    QVERIFY(ring.meEnabled.load());
    QCOMPARE(ring.meWriteDataIndex.load(), 0u);
    QCOMPARE(ring.meReadDataIndex.load(), 0u);
    QCOMPARE(ring.meWordSize, 27u);
    QCOMPARE(ring.meNumChannels, 8u);
    QCOMPARE(hw->root.readFile("/sys/class/gpio/gpio46/direction"), QByteArray("in"));
    // The line is an input that signals on its rising edge.
    QCOMPARE(hw->root.readFile("/sys/class/gpio/gpio46/edge"), QByteArray("rising"));

    engine.reset();
    // On its way out the engine disables the ring, which tells the companion core to stop writing.
    QVERIFY(!ring.meEnabled.load());
}

void tst_MetrologyEngine::withoutSharedMemory()
{
    engine.reset();
    hw->sim->physicalMemory()->setUnavailable(true);
    // Has to exist before the engine is made, as the constructor already tries to map the memory
    // and logs the failure.
    LogCapture log;
    RingEngine unmapped(std::make_shared<SimClock>());
    QCOMPARE(log.count("Failed to open /dev/mem", QtCriticalMsg), 1);
    unmapped._initializeHardware();
    QCOMPARE(log.count("No shared memory", QtCriticalMsg), 1);
    // Without a ring the calls report no data instead of reaching through a missing mapping.
    QCOMPARE(unmapped.getNumAvailableData(), 0);
    QVERIFY(!unmapped._getNextAdcData(adc, status));

    // With the converters on and no samples the base reports the engine dead.
    QSignalSpy errors(&unmapped, &I_MetrologyEngine::metrologyError);
    unmapped.setAdcEnabled(true);
    // The poll is called directly in place of its timer. The slot is looked up by its name as
    // text, so the spelling must match the method exactly; a difference shows only at run time.
    for (int poll = 0; poll < 4; ++poll)
        QMetaObject::invokeMethod(&unmapped, "checkForAvaiableData", Qt::DirectConnection);
    // One error for all four polls: a dead engine is reported once, not at every poll.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<ErrorCodeString>(),
             ErrorCodeString(ERR_INTERNAL, "Critical internal ADC error!"));
}

void tst_MetrologyEngine::temperaturesPerChannel()
{
    MetCalibration cal;
    cal.chan.resize(6);
    for (int c = 0; c < 6; ++c) {
        MetCalibration::MetChanCalibration& chan = cal.chan[c];
        chan.chanType = MetCalibration::MetCurrentChannel;
        chan.calPtsChan = c;
        // Left at its default amplitude correction of 1, so between 0 and 100 degrees the
        // correction runs from 1 to 2: 30 degrees give 1.30.
        MetCalibration::MetTempCor cold;
        cold.temp = 0;
        MetCalibration::MetTempCor hot;
        hot.temp = 100;
        hot.amplCorr = 2;
        chan.ctTempPts = {cold, hot};
    }
    engine->setCalibration(cal, false, {});

    YarloTemperatures temperatures;
    // No correction points were given for the ADC temperature, so these 25 degrees must not change
    // the result.
    temperatures.adc.fill(25);
    // Three readings for the six channels: the first belongs to channel 3, the last to channel 5.
    temperatures.ct = JArray<double, 3>(std::array<double, 3>{30, 31, 32});
    engine->updateTemperatures(temperatures);
    // Channels 0 to 2 have no CT: their CT reading is "never taken".
    const std::array<double, 6> expected{1, 1, 1, 1.30, 1.31, 1.32};
    for (int c = 0; c < 6; ++c)
        QVERIFY2(qAbs(engine->tmpAmplitudeCorrections[size_t(c)] - expected[size_t(c)]) < 1e-12,
                 qPrintable(QString("channel %1").arg(c)));
}

void tst_MetrologyEngine::oldCalibrationBecomesJson()
{
    QString error;
    const QByteArray image = oldCalibration(QString(), &error);
    QVERIFY2(image.size() == 15872, qPrintable(error));
    // The conversion runs when an engine is constructed, so the one from init has to make way and
    // the file must be there before the next.
    engine.reset();
    hw->root.writeFile("/home/root/Yarlo/ME_Calibration.bin", image);

    engine = std::make_unique<RingEngine>(std::make_shared<SimClock>());
    // The old file goes once the new one is written, so that the next start does not convert it
    // again over a newer calibration.
    QVERIFY(!hw->root.exists("/home/root/Yarlo/ME_Calibration.bin"));
    const QJsonObject json
        = QJsonDocument::fromJson(hw->root.readFile("/home/root/Yarlo/MET_Calibration.json")).object();
    QCOMPARE(json.value("rev").toString(), QString("3.0.0r"));
    // The image holds 1500000000 seconds since 1970, which is this time in UTC.
    QCOMPARE(json.value("calDate").toString(), QString("2017-07-14 02:40:00.000"));
    QCOMPARE(json.value("technician").toString(), QString("ORVANE"));
    QCOMPARE(json.value("model").toString(), QString("Boralt-A1"));
    QCOMPARE(json.value("serialNo").toString(), QString("12345"));
    QCOMPARE(json.value("standardModel").toString(), QString("Fluke"));
    QCOMPARE(json.value("standardSerialNo").toString(), QString("Unknown"));

    const QJsonArray chans = json.value("chan").toArray();
    QCOMPARE(chans.size(), 6);
    const QStringList types{"voltage", "voltage", "voltage", "current", "current", "current"};
    // Each voltage channel is paired with the current channel three further on, and the other way
    // round.
    const QList<int> companions{3, 4, 5, 0, 1, 2};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(chans.at(c)["chanType"].toString(), types.at(c));
        QCOMPARE(chans.at(c)["calPtsChan"].toInt(), companions.at(c));
    }
    const QJsonObject v = chans.at(0).toObject();
    // The second coefficient is the gain and the first the offset, which the image holds as the
    // integer -12.
    QCOMPARE(v["engCoef"].toArray().at(1).toDouble(), 1.0);
    QCOMPARE(v["engCoef"].toArray().at(0).toDouble(), -12.0);
    QCOMPARE(v["phaseCorr"].toDouble(), 0.25);
    const QJsonArray vRanges = v["pwlPts"].toArray();
    QCOMPARE(vRanges.size(), 1);
    QCOMPARE(vRanges.at(0).toArray().size(), 3);
    // On a voltage channel, x is the first value of a point and y the second: the third point was
    // written as 120 and 3.
    QCOMPARE(vRanges.at(0)[2]["rmsX"].toDouble(), 120.0);
    QCOMPARE(vRanges.at(0)[2]["rmsY"].toDouble(), 3.0);

    const QJsonObject i = chans.at(3).toObject();
    // The gain is a product of two fields: 3 << 24, taken as 3 in units of 1 << 24, times 0.5.
    QCOMPARE(i["engCoef"].toArray().at(1).toDouble(), 1.5);
    const QJsonArray iRanges = i["pwlPts"].toArray();
    // The image has this channel's two points in one column, over two rows. They become one range
    // of two points, so rows and columns change places for a current channel.
    QCOMPARE(iRanges.size(), 1);
    QCOMPARE(iRanges.at(0).toArray().size(), 2);
    // x and y are swapped as well: the point written as 10 and 5 has x = 5, and the next, written
    // as 20 and 5, has y = 20.
    QCOMPARE(iRanges.at(0)[0]["rmsX"].toDouble(), 5.0);
    QCOMPARE(iRanges.at(0)[1]["rmsY"].toDouble(), 20.0);

    // The engine runs on what it wrote.
    QCOMPARE(engine->calStruct, MetCalibration(json));
}

void tst_MetrologyEngine::oldCalibrationThatStays_data()
{
    QTest::addColumn<QString>("change"); // to the Python image
    QTest::addColumn<bool>("jsonBlocked");
    QTest::addColumn<QString>("reason");
    // One byte less than the 15872 of a whole image.
    QTest::newRow("short file") << "img = img[:15871]" << false << "4: ";
    // Row 0 has three points and row 1 gets a single one, so the rows differ in length.
    QTest::newRow("grid that is not rectangular")
        << "pt(0, 1, 0, 130.0, 1.0, 1.0, 0.0)" << false << "PWL must be a square";
    QTest::newRow("calibration cannot be written") << "" << true << ": Failed to ";
}

void tst_MetrologyEngine::oldCalibrationThatStays()
{
    QFETCH(QString, change);
    QFETCH(bool, jsonBlocked);
    QFETCH(QString, reason);
    QString error;
    const QByteArray image = oldCalibration(change, &error);
    QVERIFY2(!image.isEmpty(), qPrintable(error));
    engine.reset();
    hw->root.writeFile("/home/root/Yarlo/ME_Calibration.bin", image);
    // Writing a file below that path makes the calibration's own name a folder, which cannot be
    // opened for writing.
    if (jsonBlocked) // a folder where the calibration file should go
        hw->root.writeFile("/home/root/Yarlo/MET_Calibration.json/occupied", "x");

    LogCapture log;
    engine = std::make_unique<RingEngine>(std::make_shared<SimClock>());
    // Whatever the reason, the old file has to survive byte for byte, as it is still the only copy
    // of the calibration.
    QCOMPARE(hw->root.readFile("/home/root/Yarlo/ME_Calibration.bin"), image);
    // Asks for a file and not for mere existence, since in the blocked case a folder of that name
    // is there.
    QVERIFY(!QFileInfo(hw->root.path("/home/root/Yarlo/MET_Calibration.json")).isFile());
    QCOMPARE(log.count("not converted:", QtWarningMsg), 1);
    QCOMPARE(log.count(reason), 1);
}

ORVANE_TEST_GUILESS_MAIN(tst_MetrologyEngine)
#include "tst_MetrologyEngine.moc"
