/*
 * Tests the metrology engine on a simulated bench, playing the companion core's part by writing
 * raw words into the shared ring. A frame is built, stored and published by moving the write
 * index; the engine then decodes it and moves the read index, and the tests check the values, both
 * indexes and the log lines. Other tests go through the simulated converters for clocking and
 * power, or through the scratch root for calibration files. Each test and each data row starts
 * with a new rig and engine, so ring positions and counters start afresh.
 */
#include "helpers/PazzikEngineRig.h"
#include "helpers/TestRegistry.h"

#include "Common/PythonOracle.h"
#include "helpers/LogLines.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <memory>

namespace {
constexpr quint32 ringWords = M4Shared::meRingWords;
const QString oldFile = QStringLiteral("/home/root/config/ME_Calibration.bin");
const QString newFile = QStringLiteral("/home/root//Pazzik//MET_Calibration.json");

// The old calibration record from its documented layout: six channels of
// 2624 bytes (flags, offset, gain, phase and engineering terms, then 8 x 16
// points of four floats), then the date, model and serial. Channel 3 has a
// constant term of 0.3 for the sign flip to act on.
constexpr const char* oldCalibrationScript = R"PY(
img = bytearray(15872)
def chan(i): return i * 2624
for i in range(6):
    struct.pack_into('<iiIff', img, chan(i), 1, 0, 1 << 24, 0.0, 1.0)
struct.pack_into('<iiIff', img, chan(0), 1, -12, 1 << 24, 0.25, 1.0)
struct.pack_into('<ffff', img, chan(0) + 64, 120.0, 1.0, 1.001, 0.01)
struct.pack_into('<i', img, 15832, 1500000000)
img[15836:15848] = text('Ludran2', 12)
img[15848:15856] = text('PZ-0042', 8)
CHANGE
print(img.hex())
)PY";

// Puts one Python statement in place of the CHANGE line, so each row can alter the finished image
// just before it is printed. A script that prints nothing and a deliberately empty image both come
// back as an empty array, so the caller has to look at error to tell them apart.
QByteArray oldCalibrationImage(const QString& change, QString* error)
{
    QString script = QString::fromUtf8(oldCalibrationScript);
    script.replace("CHANGE", change);
    const QList<QByteArray> images = PythonOracle::images(script.toUtf8().constData(), error);
    return images.isEmpty() ? QByteArray() : images.first();
}

// One frame as the companion core writes it.
std::array<quint32, 8> frame(qint32 value, quint32 counter, quint32 flags = 0)
{
    std::array<quint32, 8> w{};
    // The tag in the top byte is the word's position in the frame, and the sample fills the lower
    // 24 bits as two's complement. Masking keeps a negative value's sign bits out of the tag: -77
    // in word 0 is 0x00FFFFB3.
    for (quint32 k = 0; k < 6; ++k)
        w[k] = (k << 24) | (quint32(value) & 0xFFFFFF);
    w[6] = 6u << 24;
    // The last word carries the three-bit counter in bits 21 to 23 and the five flags in bits 16
    // to 20. Counter 5 with flags 0 and 2 set gives 0x07A50000. The counter is masked, so 8 would
    // be written as 0.
    w[7] = (7u << 24) | ((counter & 7) << 21) | ((flags & 0x1F) << 16);
    return w;
}

// Stores the words without moving the write index, so a test can leave a frame only partly
// announced. The wrap is applied per word, which lets a frame straddle the end of the ring.
void putAt(M4Shared& ring, quint32 at, const std::array<quint32, 8>& words)
{
    for (quint32 i = 0; i < 8; ++i)
        ring.meDataBuffer[(at + i) % ringWords].store(words[i]);
}

// Writes the frame at the write index and publishes it.
void publish(M4Shared& ring, const std::array<quint32, 8>& words)
{
    // The index moves only after all eight words are stored; moved earlier, it would announce
    // words that are not there yet.
    const quint32 at = ring.meWriteDataIndex.load();
    putAt(ring, at, words);
    ring.meWriteDataIndex.store((at + 8) % ringWords);
}

// Counts the log lines that contain the text, so a common prefix counts every message of one kind
// and a longer text pins down a single message.
int linesWith(const LogLines& log, const QString& text)
{
    return log.all().filter(text).size();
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
    void frameAtTheRingsEnd();
    void readIndexInsideAFrame();
    void damageBeforeTheFirstFrameIsQuiet();
    void sevenWordsAreNotAFrame();
    void frameValues_data();
    void frameValues();
    void counterCheckFollowsTheFpga_data();
    void counterCheckFollowsTheFpga();
    void samplingRate_data();
    void samplingRate();
    void enablingKeepsTheAcquisitionFrequency();
    void fpgaOff();
    void ringSetUp();
    void temperaturesPerChannel();
    void currentSignFlip_data();
    void currentSignFlip();
    void oldCalibration_data();
    void oldCalibration();

private:
    std::unique_ptr<PazzikEngineRig> rig;
    // Output buffers shared by the tests and not cleared between them; their contents mean
    // something only after _getNextAdcData has returned true.
    I_MetrologyEngine::AdcData adc;
    I_MetrologyEngine::StatusData status;
};

void tst_MetrologyEngine::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
}

void tst_MetrologyEngine::init()
{
    // The rig comes first because it owns the ring, converters and scratch root that the engine
    // works on.
    rig = std::make_unique<PazzikEngineRig>();
    rig->makeEngine(false);
}

void tst_MetrologyEngine::cleanup()
{
    rig.reset();
}

void tst_MetrologyEngine::availableWords_data()
{
    QTest::addColumn<quint32>("write");
    QTest::addColumn<quint32>("read");
    QTest::addColumn<qint32>("available");
    // Equal indexes mean an empty ring, so it can hold at most 20479 of its 20480 words. Otherwise
    // the result is the distance from read to write modulo the ring size: 5 - 20475 + 20480 = 10.
    QTest::newRow("equal indexes") << 300u << 300u << 0;
    QTest::newRow("writer wrapped") << 5u << 20475u << 10;
    QTest::newRow("full but one word") << 20471u << 20472u << 20479;
}

void tst_MetrologyEngine::availableWords()
{
    QFETCH(quint32, write);
    QFETCH(quint32, read);
    QFETCH(qint32, available);
    rig->shared().meWriteDataIndex.store(write);
    rig->shared().meReadDataIndex.store(read);
    QCOMPARE(rig->engine->getNumAvailableData(), available);
}

void tst_MetrologyEngine::frameAtTheRingsEnd()
{
    M4Shared& ring = rig->shared();
    // Four words before the end: the frame fills 20476 to 20479 and goes on at 0 to 3, so both
    // indexes must finish at 4.
    ring.meReadDataIndex.store(20476);
    ring.meWriteDataIndex.store(20476);
    publish(ring, frame(-77, 0));
    QCOMPARE(ring.meWriteDataIndex.load(), 4u);
    QVERIFY(rig->engine->_getNextAdcData(adc, status));
    // The engine reports samples with their sign reversed, so -77 in the ring is read as 77.
    QCOMPARE(adc[0], 77);
    QCOMPARE(adc[5], 77);
    QCOMPARE(ring.meReadDataIndex.load(), 4u);
}

// A good frame first, so that the damage is not the stream's start; then a
// read index on the word tagged 5: tags 5, 6 and 7 fail, one line says so.
void tst_MetrologyEngine::readIndexInsideAFrame()
{
    M4Shared& ring = rig->shared();
    publish(ring, frame(1, 0));
    publish(ring, frame(2, 1));
    publish(ring, frame(3, 2));
    QVERIFY(rig->engine->_getNextAdcData(adc, status));
    // The second frame occupies words 8 to 15, so this points at word 13. The reader has to pass
    // 13, 14 and 15 before it finds tag 0 at 16 and can deliver the third frame.
    ring.meReadDataIndex.store(8 + 5);

    LogLines log;
    QVERIFY(rig->engine->_getNextAdcData(adc, status));
    QCOMPARE(adc[0], -3);
    QCOMPARE(ring.meReadDataIndex.load(), 24u);
    QCOMPARE(linesWith(log, "ME_ENGINE - Chan error:"), 1);
    QCOMPARE(linesWith(log, "ME_ENGINE - Chan error: 1 expecting: 0 got: 5"), 1);
    // Only delivered frames are counted: the first and the third, not the one that was skipped.
    QCOMPARE(rig->engine->gotDataCounter(), qint64(2));
}

void tst_MetrologyEngine::damageBeforeTheFirstFrameIsQuiet()
{
    M4Shared& ring = rig->shared();
    // Three words whose top byte is no valid tag shift the frame to words 3 to 10. The reader must
    // find its start there, and log nothing since no frame has been delivered yet.
    for (quint32 i = 0; i < 3; ++i)
        ring.meDataBuffer[i].store(0xEE000000 | i);
    ring.meWriteDataIndex.store(3);
    publish(ring, frame(9, 4));
    LogLines log;
    QVERIFY(rig->engine->_getNextAdcData(adc, status));
    QCOMPARE(adc[0], -9);
    QCOMPARE(linesWith(log, "ME_ENGINE"), 0);
}

void tst_MetrologyEngine::sevenWordsAreNotAFrame()
{
    M4Shared& ring = rig->shared();
    putAt(ring, 0, frame(5, 0));
    // All eight words are in the ring, but only seven are announced. The reader must go by the
    // index and leave its own where it is, so that the same frame can be read whole once the
    // eighth is announced.
    ring.meWriteDataIndex.store(7);
    QVERIFY(!rig->engine->_getNextAdcData(adc, status));
    QCOMPARE(ring.meReadDataIndex.load(), 0u);
    ring.meWriteDataIndex.store(8);
    QVERIFY(rig->engine->_getNextAdcData(adc, status));
    QCOMPARE(ring.meReadDataIndex.load(), 8u);
}

void tst_MetrologyEngine::frameValues_data()
{
    QTest::addColumn<quint32>("word0");
    QTest::addColumn<quint32>("word6");
    QTest::addColumn<quint32>("word7");
    QTest::addColumn<qint32>("adc0");
    QTest::addColumn<QVector<Complex>>("flags");
    const Complex off(0, 0);
    // The 24-bit minimum is -8388608. Its negation no longer fits 24 bits, so it must be formed in
    // the wider type and neither wrap nor be clamped.
    QTest::newRow("most negative sample") << 0x00800000u << 0x06000000u << 0x07000000u << 8388608
                                          << QVector<Complex>{off, off, off, off, off};
    QTest::newRow("minus one") << 0x00FFFFFFu << 0x06000000u << 0x07000000u << 1
                               << QVector<Complex>{off, off, off, off, off};
    QTest::newRow("counter 5, flags 0 and 2") << 0u << 0x06000000u << 0x07A50000u << 0
                                              << QVector<Complex>{{1, 0}, off, {1, 0}, off, off};
    // The real part is the flag bit and the imaginary part is a byte divided by 256. Word 6 holds
    // channels 0 to 2 from its low byte up: 0x20, 0x40 and 0x80 give 0.125, 0.25 and 0.5. Word 7
    // holds channels 3 and 4 in its two low bytes: 0x10 and 0xC0 give 0.0625 and 0.75.
    QTest::newRow("sub-sample positions") << 0u << 0x06804020u << 0x0701C010u << 0
                                          << QVector<Complex>{{1, 0.125}, {0, 0.25}, {0, 0.5}, {0, 0.0625},
                                                              {0, 0.75}};
}

void tst_MetrologyEngine::frameValues()
{
    QFETCH(quint32, word0);
    QFETCH(quint32, word6);
    QFETCH(quint32, word7);
    QFETCH(qint32, adc0);
    QFETCH(QVector<Complex>, flags);
    // Words 1 to 5 keep valid tags and zero samples. The replaced words must bring their own tags,
    // or the frame would be rejected as damaged.
    std::array<quint32, 8> words = frame(0, 0);
    words[0] = word0;
    words[6] = word6;
    words[7] = word7;
    publish(rig->shared(), words);
    QVERIFY(rig->engine->_getNextAdcData(adc, status));
    QCOMPARE(adc[0], adc0);
    for (int k = 0; k < 5; ++k)
        QVERIFY2(status[k] == flags[k], qPrintable(QString("status channel %1").arg(k)));
}

void tst_MetrologyEngine::counterCheckFollowsTheFpga_data()
{
    QTest::addColumn<QString>("fpgaRev"); // empty: no configuration yet
    QTest::addColumn<int>("lines");
    QTest::newRow("before the configuration") << QString() << 0;
    QTest::newRow("1.3.2r counts no frames") << "1.3.2r" << 0;
    QTest::newRow("1.3.3r does") << "1.3.3r" << 1;
    QTest::newRow("2.0.0r does") << "2.0.0r" << 1;
}

// Counters 6, 7, 0, then 2: one frame lost; 16 words waited when it came.
void tst_MetrologyEngine::counterCheckFollowsTheFpga()
{
    QFETCH(QString, fpgaRev);
    QFETCH(int, lines);
    if (!fpgaRev.isEmpty())
        configureEngine(*rig->engine, false, fpgaRev);
    // Going from 7 to 0 is the normal three-bit wrap and no error. After the gap, 3 follows 2 as
    // expected, so one lost frame produces one line, not one for each later frame.
    for (quint32 counter : {6u, 7u, 0u, 2u, 3u})
        publish(rig->shared(), frame(0, counter));
    LogLines log;
    for (int i = 0; i < 5; ++i)
        QVERIFY(rig->engine->_getNextAdcData(adc, status));
    QCOMPARE(linesWith(log, "ME_ENGINE - CNT error:"), lines);
    // Three frames, 24 of the 40 words, have been read when the gap shows, which leaves 16 of
    // 20480 words: 0.078 %.
    QVERIFY2(linesWith(log, "ME_ENGINE - CNT error: 3 expecting: 1 got 2 buffer: 0.078%") == lines,
             qPrintable(log.all().join('\n')));
    // The expected count follows what came, checked or not.
    QCOMPARE(rig->engine->readCount(), 4);
    QCOMPARE(rig->engine->gotDataCounter(), qint64(5));
}

void tst_MetrologyEngine::samplingRate_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<int>("points");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::addColumn<double>("clockedFor"); // the converters start at 60 Hz
    const ErrorCodeString ok;
    QTest::newRow("50 Hz") << 50.0 << 256 << ok << 50.0;
    QTest::newRow("60 Hz") << 60.0 << 256 << ok << 60.0;
    // A refused rate must leave the converters' clock alone, hence the starting 60 Hz in both
    // refused rows.
    QTest::newRow("55 Hz") << 55.0 << 256
                           << ErrorCodeString(ERR_BAD_DATA, "Fundamental frequency can only be 50 or 60 Hz") << 60.0;
    QTest::newRow("512 points") << 50.0 << 512 << ErrorCodeString(ERR_BAD_DATA, "pointsPerCycle must be 256")
                                << 60.0;
}

void tst_MetrologyEngine::samplingRate()
{
    QFETCH(double, frequency);
    QFETCH(int, points);
    QFETCH(ErrorCodeString, result);
    QFETCH(double, clockedFor);
    QCOMPARE(rig->engine->_setSamplingRate(frequency, points), result);
    QCOMPARE(rig->bench->converters()->clockedLineHz(), clockedFor);
}

// The base sets the clock again only when an acquisition changes the rate:
// a restart of the converters must keep the rate it set.
void tst_MetrologyEngine::enablingKeepsTheAcquisitionFrequency()
{
    MetAcquire acquire;
    acquire.fundamentalFrequency = 50;
    acquire.referenceChannel = 0;
    acquire.useMeteringPhasors = false;
    rig->engine->setAndStartAcquire(acquire, false, {});
    QCOMPARE(rig->bench->converters()->clockedLineHz(), 50.0);
    rig->engine->setAdcEnabled(false);
    rig->engine->setAdcEnabled(true);
    QVERIFY(rig->bench->converters()->adcsEnabled());
    // 50 cycles of 256 points make 12800 records a second; falling back to 60 Hz would show as
    // 15360.
    QCOMPARE(rig->bench->converters()->recordRate(), 12800.0);
}

void tst_MetrologyEngine::fpgaOff()
{
    // A refused call must also leave the converters disabled. Once the FPGA is on again the same
    // engine accepts the call, so the refusal leaves nothing behind that blocks it.
    rig->bench->converters()->setFpgaOn(false);
    QCOMPARE(rig->engine->_setAdcEnabled(true), ErrorCodeString(ERR_INTERNAL, "FPGA is off"));
    QVERIFY(!rig->bench->converters()->adcsEnabled());
    rig->bench->converters()->setFpgaOn(true);
    QCOMPARE(rig->engine->_setAdcEnabled(true), ErrorCodeString());
    QVERIFY(rig->bench->converters()->adcsEnabled());
}

void tst_MetrologyEngine::ringSetUp()
{
    M4Shared& ring = rig->shared();
    // Puts the ring into a state unlike the expected one first, so the checks cannot pass on what
    // making the engine had already set.
    ring.meEnabled.store(false);
    ring.meWriteDataIndex.store(1000);
    ring.meReadDataIndex.store(2000);
    rig->engine->_initializeHardware();
    QVERIFY(ring.meEnabled.load());
    QCOMPARE(ring.meWriteDataIndex.load(), 0u);
    QCOMPARE(ring.meReadDataIndex.load(), 0u);
    QCOMPARE(ring.meWordSize, 27u);
    QCOMPARE(ring.meNumChannels, 8u);
    // Destroying the engine must clear the enable flag. The ring belongs to the rig and can still
    // be read afterwards.
    rig->engine.reset();
    QVERIFY(!ring.meEnabled.load());
}

void tst_MetrologyEngine::temperaturesPerChannel()
{
    MetCalibration cal = SimPazzikCalibration::unitCalibration();
    // Every channel gets the same two points, with the cold one left at its default amplitude
    // correction. The expected values need that default to be 1: the line from 1 at 0 degrees to 2
    // at 100 gives 1.30 at 30.
    for (int c = 0; c < 6; ++c) {
        MetCalibration::MetTempCor cold;
        cold.temp = 0;
        MetCalibration::MetTempCor hot;
        hot.temp = 100;
        hot.amplCorr = 2;
        cal.chan[c].ctTempPts = {cold, hot};
    }
    rig->engine->setCalibration(cal, false, {});
    PazzikTemperatures temps;
    // Differs from all the CT readings, so an engine that used the converter temperature by
    // mistake would give 1.25 and fail.
    temps.adc = JArray<double, 6>(std::array<double, 6>{25, 25, 25, 25, 25, 25});
    temps.adcCt = JArray<double, 3>(std::array<double, 3>{30, 31, 32});
    rig->engine->newTemperatures(temps);
    // Channels 0 to 2 have no CT: their CT reading is "never taken".
    const std::array<double, 6> expected{1, 1, 1, 1.30, 1.31, 1.32};
    for (int c = 0; c < 6; ++c)
        QVERIFY2(qAbs(rig->engine->tmpAmplitudeCorrections[size_t(c)] - expected[size_t(c)]) < 1e-12,
                 qPrintable(QString("channel %1").arg(c)));
}

void tst_MetrologyEngine::currentSignFlip_data()
{
    QTest::addColumn<bool>("flip");
    QTest::addColumn<QVector<double>>("constants"); // channels 3 to 5, set
    QTest::addColumn<QVector<double>>("taken");     // as the engine runs them
    QTest::addColumn<int>("calibrations");          // taken on, the flip's included
    // Only a constant above zero is negated: 0.3 becomes -0.3, while -0.2 and 0.0 stay. The change
    // is announced as a second calibration, hence the 2; with nothing to flip there is just the
    // one that was set.
    QTest::newRow("flip: only the positive ones") << true << QVector<double>{0.3, -0.2, 0.0}
                                                  << QVector<double>{-0.3, -0.2, 0.0} << 2;
    QTest::newRow("flip: nothing positive") << true << QVector<double>{-0.3, -0.2, 0.0}
                                            << QVector<double>{-0.3, -0.2, 0.0} << 1;
    QTest::newRow("no flip") << false << QVector<double>{0.3, 0.2, 0.1} << QVector<double>{0.3, 0.2, 0.1} << 1;
}

void tst_MetrologyEngine::currentSignFlip()
{
    QFETCH(bool, flip);
    QFETCH(QVector<double>, constants);
    QFETCH(QVector<double>, taken);
    QFETCH(int, calibrations);
    // The flip has to be configured before the calibration is set, since it acts as the
    // calibration is taken on. The spy is attached afterwards, so it counts only signals from
    // setCalibration onwards.
    configureEngine(*rig->engine, flip, QStringLiteral("1.3.3r"));
    QSignalSpy newCals(rig->engine.get(), &I_MetrologyEngine::newMetCal);
    MetCalibration cal = SimPazzikCalibration::unitCalibration();
    for (int c = 0; c < 3; ++c)
        cal.chan[3 + c].engCoef[0] = constants[c];
    rig->engine->setCalibration(cal, false, {});
    QCOMPARE(newCals.size(), calibrations);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(rig->engine->calStruct.chan[3 + c].engCoef[0], taken[c]);
    // Neither calibration was saved.
    QVERIFY(!rig->root.exists(newFile));
}

void tst_MetrologyEngine::oldCalibration_data()
{
    QTest::addColumn<QString>("change"); // to the Python image
    QTest::addColumn<bool>("converted");
    // The record needs at least 15872 bytes. Extra bytes are ignored, but even one missing byte
    // refuses the whole file instead of converting part of it.
    QTest::newRow("whole record") << QString() << true;
    QTest::newRow("a longer file: its tail is not read") << "img += b'\\xff' * 100" << true;
    QTest::newRow("one byte short") << "img = img[:15871]" << false;
    QTest::newRow("half a record") << "img = img[:7936]" << false;
    QTest::newRow("empty") << "img = bytearray()" << false;
}

void tst_MetrologyEngine::oldCalibration()
{
    QFETCH(QString, change);
    QFETCH(bool, converted);
    QString error;
    const QByteArray image = oldCalibrationImage(change, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The conversion happens while an engine is being made. The one from init is dropped so that
    // the old file is in place before the next engine looks for it.
    rig->engine.reset();
    rig->root.writeFile(oldFile, image);
    rig->root.makeDir("/home/root/Pazzik"); // the core's folder

    LogLines log;
    rig->makeEngine(false);
    // The old file disappears only when it was converted; after a refusal it must still be there
    // and no new file may exist.
    QVERIFY2(rig->root.exists(oldFile) != converted, qPrintable(log.all().join('\n')));
    QCOMPARE(rig->root.exists(newFile), converted);
    if (!converted) {
        QCOMPARE(linesWith(log, "Old calibration needs 15872 bytes, the file has " + QString::number(image.size())),
                 1);
        return;
    }
    const QJsonObject json = QJsonDocument::fromJson(rig->root.readFile(newFile)).object();
    QCOMPARE(json.value("model").toString(), QString("Ludran2"));
    QCOMPARE(json.value("serialNo").toString(), QString("PZ-0042"));
    // The record stores seconds since the epoch, 1500000000 here, and the text is that moment in
    // UTC, whatever the machine's time zone.
    QCOMPARE(json.value("calDate").toString(), QString("2017-07-14 02:40:00.000"));
    const QJsonArray chans = json.value("chan").toArray();
    QCOMPARE(chans.size(), 6);
    // The old integer offset becomes the constant term of the engineering coefficients; the 0.25
    // below comes from the float after the gain.
    QCOMPARE(chans.at(0)["engCoef"].toArray().at(0).toDouble(), -12.0);
    QCOMPARE(chans.at(0)["phaseCorr"].toDouble(), 0.25);
    // The engine runs on what it wrote.
    QCOMPARE(rig->engine->calStruct, MetCalibration(json));
}

ORVANE_TEST_GUILESS_MAIN(tst_MetrologyEngine)
#include "tst_MetrologyEngine.moc"
