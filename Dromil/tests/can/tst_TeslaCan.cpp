/*
 * Checks the vehicle's side of the single-wire bus: decoding of the charger's frames, the request
 * frame sent on each tick, and the online flag that follows traffic. A rig and a link are built
 * for each test; frames go in through the rig, and the link's request frames show when they have
 * been processed. Decoded values are compared with worked examples and, where python3 is
 * installed, with an independent packer. The silence tests run in real time against the link's
 * default time-out, so their bounds depend on it.
 */
#include "drivers/deviceDrivers/TeslaCan.h"
#include "helpers/TestRegistry.h"

#include "CanFrameOracle.h"
#include "CanLinkRig.h"
#include "helpers/BusyHost.h"
#include "helpers/LogCounter.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {
// Leaves out the two multiplexed texts, which are not JSON values; sameStatus compares them
// separately.
QJsonObject statusFields(const TeslaChargerStatus& status)
{
    return {{"currentLimit", status.currentLimit},
            {"pilotState", static_cast<int>(status.pilotState)},
            {"numPhases", status.numPhases},
            {"lineVoltage", status.lineVoltage},
            {"line2Voltage", status.line2Voltage},
            {"line3Voltage", status.line3Voltage},
            {"groundResistance", status.groundResistance},
            {"billingEnergy", status.billingEnergy}};
}

bool sameStatus(const TeslaChargerStatus& a, const TeslaChargerStatus& b)
{
    return statusFields(a) == statusFields(b) && a.fcInfo == b.fcInfo && a.fcSerial == b.fcSerial;
}
}

// The vehicle's end of the single-wire bus: what it sends, how it reads the
// charger's frames and when it calls the charger gone.
class tst_TeslaCan : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void decodesFrames_data();
    void decodesFrames();
    void statusAgreesWithIndependentPacking();
    void multiplexedTexts_data();
    void multiplexedTexts();
    void wrongLengthIsTrafficButNotDecoded_data();
    void wrongLengthIsTrafficButNotDecoded();
    void requestEveryTick();
    void unsentRequestSurvivesFailedSend();
    void onlineFollowsTraffic();
    void silenceOnABusyHost_data();
    void silenceOnABusyHost();
    void freshLinkIsReadyAndOffline();
    void enableFailureStopsTheLink();
    void wrongBitrateHearsNothing();
    void transceiverModePins();

private:
    // Enabled, with the charger's first frame seen so frames are processed.
    void enable();
    void injectAndWait(quint32 id, const QByteArray& data);

    std::unique_ptr<CanLinkRig> rig;
    std::unique_ptr<TeslaCan> link;
};

void tst_TeslaCan::init()
{
    rig = std::make_unique<CanLinkRig>(TeslaCan::bitRate);
    // A short transmit period: each injected frame is awaited by the link's
    // own frames that follow it.
    TeslaCan::Timings timings;
    // The receive time-out keeps its default, on which the silence tests' 500 ms relies.
    timings.txPeriodMs = 10;
    link = std::make_unique<TeslaCan>(203, 40, timings);
}

// The link is destroyed before the rig whose bus it uses.
void tst_TeslaCan::cleanup()
{
    link.reset();
    rig.reset();
}

// Turns the link on and no more: no charger frame has arrived yet, and tests check that isOnline()
// is still false right after.
void tst_TeslaCan::enable()
{
    QCOMPARE(link->setEnable(true), ErrorCodeString());
}

// A frame is processed once two of the link's own frames are on the wire
// after it: the socket's notifier and the timer share the link's event loop.
void tst_TeslaCan::injectAndWait(quint32 id, const QByteArray& data)
{
    rig->inject(id, data);
    // Counted after the injection, so frames sent before it don't end the wait early.
    const int before = rig->sent(TeslaCan::requestId).size();
    QTRY_VERIFY(rig->sent(TeslaCan::requestId).size() > before + 1);
}

void tst_TeslaCan::decodesFrames_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QJsonObject>("expected");

    // Byte 0, 0x50 or 80, reads as 40 A. Bytes 2 and 3 are 240 directly, whereas bytes 4 and 5 are
    // 0x01E0 or 480, which is 240 shifted up by one bit.
    QTest::newRow("status: 40 A, idle, 1 phase, 240 V, 240 V")
        << 0x31Cu << QByteArray::fromHex("5005F000E0010000")
        << QJsonObject{{"currentLimit", 40}, {"pilotState", int(PILOT_STATE_IDLE)}, {"numPhases", 1},
                       {"lineVoltage", 240}, {"line2Voltage", 240}, {"line3Voltage", 0}, {"groundResistance", 0}};
    // Bytes 6 and 7 are 0x7FF8, and shifted down by three bits that is 0xFFF or 4095. The low
    // three bits are clear, so the third line's voltage must stay 0.
    QTest::newRow("status: ground resistance at its 12-bit top")
        << 0x31Cu << QByteArray::fromHex("000000000000F87F")
        << QJsonObject{{"groundResistance", 4095}, {"line3Voltage", 0}, {"line2Voltage", 0}};
    // The value is in bytes 1 to 3, low byte first: 0x002710 is 10000 tenths, or 1000.0. The FF
    // bytes around it must not leak in.
    QTest::newRow("billing: 10000 tenths") << 0x536u << QByteArray::fromHex("FF102700FFFFFFFF")
                                           << QJsonObject{{"billingEnergy", 1000.0}};
    // The largest value, 0xFFFFFF or 16777215 tenths, shows that the top byte counts too.
    QTest::newRow("billing: all three bytes") << 0x536u << QByteArray::fromHex("00FFFFFF00000000")
                                              << QJsonObject{{"billingEnergy", 1677721.5}};
}

void tst_TeslaCan::decodesFrames()
{
    QFETCH(quint32, id);
    QFETCH(QByteArray, data);
    QFETCH(QJsonObject, expected);

    enable();
    injectAndWait(id, data);
    const QJsonObject decoded = statusFields(link->getChargerStatus());
    // Just the fields named in the row are compared. One is added to both sides because
    // qFuzzyCompare doesn't work against zero.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QVERIFY2(qFuzzyCompare(1 + decoded.value(it.key()).toDouble(), 1 + it.value().toDouble()),
                 qPrintable(it.key() + " " + QString::number(decoded.value(it.key()).toDouble())));
}

void tst_TeslaCan::statusAgreesWithIndependentPacking()
{
    if (!CanFrameOracle::available())
        QSKIP("python3 not installed");
    const QJsonArray frames = CanFrameOracle::random("tesla_status", 40, 7);
    // Fails when the script gave no frames, since the loop would otherwise check nothing.
    QCOMPARE(frames.size(), 40);
    enable();
    for (const QJsonValue& value : frames) {
        const QJsonObject fields = value.toObject();
        injectAndWait(TeslaCan::statusId, QByteArray::fromHex(fields.value("data").toString().toLatin1()));
        const QJsonObject decoded = statusFields(link->getChargerStatus());
        // billingEnergy is not in the list, as it comes from the 0x536 frame and not from the
        // status frame.
        for (const char* key : {"currentLimit", "pilotState", "numPhases", "lineVoltage", "line2Voltage",
                                   "line3Voltage", "groundResistance"})
            QVERIFY2(decoded.value(key).toDouble() == fields.value(key).toDouble(),
                     qPrintable(QLatin1String(key) + " of " + fields.value("data").toString()));
    }
}

// The first byte selects the part of the text the other seven belong to: 0x19 and 0x1A for the
// information, 0 and 1 for the serial. One further value per identifier is ignored without a
// warning, while an unexpected one is ignored with a warning.
void tst_TeslaCan::multiplexedTexts_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<int>("firstMultiplexer");
    QTest::addColumn<int>("secondMultiplexer");
    QTest::addColumn<int>("silentMultiplexer");
    QTest::addColumn<int>("unexpectedMultiplexer");
    QTest::addColumn<QString>("warning");

    QTest::newRow("information 0x504") << 0x504u << 0x19 << 0x1A << 0x11 << 0x20
                                       << "Unexpected multiplixer value found for FC_info [0x504]:";
    QTest::newRow("serial 0x514") << 0x514u << 0 << 1 << 2 << 3
                                  << "Unexpected multiplixer value found for FC_serial [0x514]:";
}

void tst_TeslaCan::multiplexedTexts()
{
    QFETCH(quint32, id);
    QFETCH(int, firstMultiplexer);
    QFETCH(int, secondMultiplexer);
    QFETCH(int, silentMultiplexer);
    QFETCH(int, unexpectedMultiplexer);
    QFETCH(QString, warning);

    const auto text = [&](const TeslaChargerStatus& status) {
        return id == TeslaCan::infoId ? status.fcInfo : status.fcSerial;
    };
    enable();
    LogCounter warnings(warning);
    // A char added in front of a QByteArray becomes its first byte, even when it is 0, so the
    // frame has the full eight bytes.
    injectAndWait(id, char(firstMultiplexer) + QByteArray("ABCDEFG"));
    injectAndWait(id, char(secondMultiplexer) + QByteArray("HIJKLMN"));
    const auto full = text(link->getChargerStatus());
    // Compared as 14 raw bytes, two parts of seven; swapped or overlapping parts would change the
    // order of the letters.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(full.data()), 14), QByteArray("ABCDEFGHIJKLMN"));

    injectAndWait(id, char(silentMultiplexer) + QByteArray("zzzzzzz"));
    QCOMPARE(text(link->getChargerStatus()), full);
    // Checked before the unexpected value is sent, so the count of 1 below belongs to that frame
    // alone.
    QCOMPARE(warnings.seen(), 0);

    injectAndWait(id, char(unexpectedMultiplexer) + QByteArray("zzzzzzz"));
    QCOMPARE(text(link->getChargerStatus()), full);
    QCOMPARE(warnings.seen(), 1);
}

void tst_TeslaCan::wrongLengthIsTrafficButNotDecoded_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("warning");

    QTest::newRow("status, 7 bytes") << 0x31Cu << QByteArray::fromHex("5005F000E00100")
                                     << "Wrong frame size for CC_chgStatus [0x31C]: 7";
    QTest::newRow("information, 7 bytes") << 0x504u << QByteArray::fromHex("19414243444546")
                                          << "Wrong frame size for FC_info [0x504]:  7";
    QTest::newRow("serial, 2 bytes") << 0x514u << QByteArray::fromHex("0041")
                                     << "Wrong frame size for FC_serial [0x514]: 2";
    // Bytes 1 to 3 already hold the whole energy value, yet the frame is refused: the full length
    // counts, not just the bytes needed.
    QTest::newRow("billing, 4 bytes") << 0x536u << QByteArray::fromHex("00102700")
                                      << "Wrong frame size for FC_evseBilling2 [0x536]: 4";
}

void tst_TeslaCan::wrongLengthIsTrafficButNotDecoded()
{
    QFETCH(quint32, id);
    QFETCH(QByteArray, data);
    QFETCH(QString, warning);

    enable();
    QVERIFY(!link->isOnline());
    LogCounter warnings(warning);
    injectAndWait(id, data);
    QCOMPARE(warnings.seen(), 1);
    // Equal to a default status, so nothing of the frame was stored, although its arrival alone
    // puts the link online.
    QVERIFY(sameStatus(link->getChargerStatus(), TeslaChargerStatus()));
    QVERIFY(link->isOnline());
}

void tst_TeslaCan::requestEveryTick()
{
    enable();
    QTRY_VERIFY(rig->sent(TeslaCan::requestId).size() >= 2);
    link->setEvseRequest(true);
    QVERIFY(link->hasUnsentRequest());
    // Taken right after setting the request: frames below this index must carry 0 and those from
    // it on must carry 1. With before at 2, frames 0 and 1 are checked for 0 and frame 2 onwards
    // for 1.
    const int before = rig->sent(TeslaCan::requestId).size();
    QTRY_VERIFY(rig->sent(TeslaCan::requestId).size() >= before + 2);
    QVERIFY(!link->hasUnsentRequest());

    const QVector<QByteArray> frames = rig->sent(TeslaCan::requestId);
    if (!CanFrameOracle::available())
        QSKIP("python3 not installed");
    for (int i = 0; i < frames.size(); ++i) {
        const QJsonObject decoded = CanFrameOracle::decode(TeslaCan::requestId, frames[i]);
        QCOMPARE(decoded.value("length").toInt(), 1);
        QCOMPARE(decoded.value("request").toInt(), i < before ? 0 : 1);
    }
}

void tst_TeslaCan::unsentRequestSurvivesFailedSend()
{
    enable();
    rig->bus->setFault(SimCanFault::SendFails);
    LogCounter failures("Failed to send the request frame: \"Failed to send CAN frame!\"");
    link->setEvseRequest(true);
    QTRY_VERIFY(failures.seen() >= 1);
    // The flag falls once a send has succeeded, not when one is attempted, so the request isn't
    // lost with the failed frame.
    QVERIFY(link->hasUnsentRequest());

    rig->bus->setFault(SimCanFault::None);
    // Frames that failed to send are not on the wire, so the first one found here was sent after
    // the fault was lifted.
    QTRY_VERIFY(!rig->sent(TeslaCan::requestId).isEmpty());
    QVERIFY(!link->hasUnsentRequest());
}

void tst_TeslaCan::onlineFollowsTraffic()
{
    enable();
    // An identifier the link does not decode still shows the charger is there.
    rig->inject(0x123, QByteArray::fromHex("01"));
    QTRY_VERIFY(link->isOnline());
    QElapsedTimer silence;
    silence.start();
    QTRY_VERIFY_WITH_TIMEOUT(!link->isOnline(), 3000);
    // The clock starts a little after the frame arrived, so 20 ms less than the 500 ms time-out is
    // accepted.
    QVERIFY2(silence.elapsed() >= 480, qPrintable(QString::number(silence.elapsed())));

    // Status values outlive the charger's silence and a restart of the link.
    injectAndWait(TeslaCan::statusId, QByteArray::fromHex("5005F000E0010000"));
    QCOMPARE(link->setEnable(false), ErrorCodeString());
    enable();
    QCOMPARE(link->getChargerStatus().currentLimit, 40.0);
}

// The charger's silence follows the busy-host rule: gone after the defined
// time on the instrument and on a quiet host, up to the grace later on a busy one.
void tst_TeslaCan::silenceOnABusyHost_data()
{
    // The grace counts only if the host is busy: 500 + 800 gives 1300 ms in the last row, while a
    // quiet host stays at 500 despite its grace, and so does a busy one with no grace.
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("goneAfterMs");
    QTest::newRow("instrument, busy host") << qint64(0) << true << 500;
    QTest::newRow("simulated, quiet host") << qint64(800) << false << 500;
    QTest::newRow("simulated, busy host") << qint64(800) << true << 1300;
}

void tst_TeslaCan::silenceOnABusyHost()
{
    QFETCH(qint64, graceMs);
    QFETCH(bool, busy);
    QFETCH(int, goneAfterMs);
    const BusyHost host(graceMs, busy);
    enable();
    rig->inject(0x123, QByteArray::fromHex("01"));
    QTRY_VERIFY(link->isOnline());
    QElapsedTimer silence;
    silence.start();
    QTRY_VERIFY_WITH_TIMEOUT(!link->isOnline(), 5000);
    const qint64 gone = silence.elapsed();
    // The windows don't overlap: 440 to 1100 ms without the grace and 1240 to 1900 ms with it, so
    // one case can't pass for the other.
    QVERIFY2(gone >= goneAfterMs - 60, qPrintable(QString::number(gone)));
    QVERIFY2(gone < goneAfterMs + 600, qPrintable(QString::number(gone)));
}

void tst_TeslaCan::freshLinkIsReadyAndOffline()
{
    QCOMPARE(link->getChargerStatus().pilotState, PILOT_STATE_READY);
    QVERIFY(!link->isOnline());
    QVERIFY(!link->hasUnsentRequest());
    // Building a link leaves the bus down; setEnable brings it up.
    QVERIFY(!rig->bus->isUp());
}

void tst_TeslaCan::enableFailureStopsTheLink()
{
    // The failure comes from the bind, a later step than opening the socket, so the link has more
    // to undo.
    rig->bus->setFault(SimCanFault::BindFails);
    const ErrorCodeString result = link->setEnable(true);
    QCOMPARE(result.errorCode, 800);
    QCOMPARE(result.errorString, QStringLiteral("Error in socket bind!"));

    // Once the bus works again a fresh enable runs; the failed one left no timer behind.
    rig->bus->setFault(SimCanFault::None);
    enable();
    QTRY_VERIFY(!rig->sent(TeslaCan::requestId).isEmpty());
    QCOMPARE(link->setEnable(false), ErrorCodeString());
    QVERIFY(!rig->bus->isUp());
}

void tst_TeslaCan::wrongBitrateHearsNothing()
{
    rig->bus->setNodeBitrate(500000);
    enable();
    // The link set its own rate of 33300, while the charger's side of the wire runs at 500000.
    QCOMPARE(rig->bus->bitrate(), 33300);
    rig->inject(TeslaCan::statusId, QByteArray::fromHex("5005F000E0010000"));
    QTest::qWait(300); // the wire drops the frame: no event marks its absence
    QVERIFY(!link->isOnline());
    // The link's own request frames are missing from the log as well, not just the injected one.
    QVERIFY(rig->bus->log().isEmpty());
}

void tst_TeslaCan::transceiverModePins()
{
    // A second link on another pair of pins; the rig's own link is never enabled here, so it
    // doesn't compete for the bus.
    TeslaCan board0B(118, 176);
    QCOMPARE(board0B.setEnable(true), ErrorCodeString());
    // The two files are read as one string, "11" when enabled and "00" when disabled; a line the
    // link never wrote would still show its "x".
    QCOMPARE(rig->pin(118) + rig->pin(176), QByteArray("11"));
    QCOMPARE(board0B.setEnable(false), ErrorCodeString());
    QCOMPARE(rig->pin(118) + rig->pin(176), QByteArray("00"));
}

ORVANE_TEST_GUILESS_MAIN(tst_TeslaCan)
#include "tst_TeslaCan.moc"
