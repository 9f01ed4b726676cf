#include "workers/Ludran3FrameReceiver.h"
#include "helpers/TestRegistry.h"

#include "helpers/BusyHost.h"

#include <QTest>

// The generator unit's frame receiver, byte by byte on given times.
class tst_Ludran3FrameReceiver : public QObject
{
    Q_OBJECT

private slots:
    void frames_data();
    void frames();
    void gapInsideAFrame_data();
    void gapInsideAFrame();
    void gapOnABusyHost_data();
    void gapOnABusyHost();
    void hostWatchedWhileAFrameIsRead();
};

namespace {
// Every byte 1 ms after the previous one; the frames found, "cmd0:length".
QStringList feed(Ludran3FrameReceiver& receiver, const QByteArray& bytes, qint64& nowMs)
{
    QStringList found;
    BppFrame frame;
    for (const char byte : bytes) {
        if (receiver.processByte(quint8(byte), ++nowMs, frame))
            found << QStringLiteral("%1:%2").arg(frame.cmd0).arg(frame.body.size());
    }
    return found;
}

QByteArray withCrc(QByteArray frame, quint16 crc)
{
    frame[frame.size() - 3] = char(crc >> 8);
    frame[frame.size() - 2] = char(crc & 0xFF);
    return frame;
}
}

void tst_Ludran3FrameReceiver::frames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("found");
    const QByteArray body(10, 'x');
    QTest::newRow("for the unit") << BppFrame::encode(170, 9, 0, body) << "9:10";
    QTest::newRow("for the unit, unanswered") << BppFrame::encode(254, 107, 0, body) << "107:10";
    QTest::newRow("for a socket module") << BppFrame::encode(2, 9, 0, body) << "";
    QTest::newRow("for the transformer board, then the unit")
        << BppFrame::encode(175, 200, 0, QByteArray(40, '\0')) + BppFrame::encode(170, 1, 0, QByteArray()) << "1:0";
    QTest::newRow("empty body: CRC 0xFFFF") << withCrc(BppFrame::encode(170, 1, 0, QByteArray()), 0xFFFF) << "1:0";
    QTest::newRow("empty body, CRC 0") << withCrc(BppFrame::encode(170, 1, 0, QByteArray()), 0) << "";
    QTest::newRow("wrong CRC") << withCrc(BppFrame::encode(170, 9, 0, body), 0x1234) << "";
    QByteArray noEtx = BppFrame::encode(170, 9, 0, body);
    noEtx[noEtx.size() - 1] = 0x04;
    QTest::newRow("wrong end byte") << noEtx << "";
    QTest::newRow("4096 bytes") << BppFrame::encode(170, 0, 0, QByteArray(4096, 'a')) << "0:4096";
    QByteArray tooLong = QByteArray::fromHex("02aa00001001");
    QTest::newRow("4097 announced, dropped at the header, then a frame")
        << tooLong + BppFrame::encode(170, 2, 0, QByteArray()) << "2:0";
    QTest::newRow("noise before STX") << QByteArray("\x55\x03\xAA", 3) + BppFrame::encode(170, 3, 0, QByteArray())
                                      << "3:0";
}

void tst_Ludran3FrameReceiver::frames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, found);
    Ludran3FrameReceiver receiver;
    qint64 now = 0;
    QCOMPARE(feed(receiver, bytes, now).join(QLatin1Char(' ')), found);
    QCOMPARE(receiver.state(), Ludran3FrameReceiver::BPP_READING_STX_STATE);
}

// A pause between two bytes of a frame: 30 ms is the line turning round,
// 31 ms a frame cut short.
void tst_Ludran3FrameReceiver::gapInsideAFrame_data()
{
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("found");
    QTest::newRow("30 ms in the header") << 30 << 3 << "9:10";
    QTest::newRow("31 ms in the header") << 31 << 3 << "";
    QTest::newRow("30 ms in the body") << 30 << 10 << "9:10";
    QTest::newRow("31 ms in the body") << 31 << 10 << "";
    QTest::newRow("31 ms before the end byte") << 31 << 18 << "";
}

// The same gaps where simulated devices share a busy host: a stall up to the
// grace keeps the frame, one past it still cuts it; on the instrument (no
// grace) and on a quiet host 31 ms does.
void tst_Ludran3FrameReceiver::gapOnABusyHost_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QString>("found");
    QTest::newRow("instrument, busy host, 31 ms") << qint64(0) << true << 31 << "";
    QTest::newRow("quiet host, 31 ms") << qint64(2000) << false << 31 << "";
    QTest::newRow("busy host, 2030 ms") << qint64(2000) << true << 2030 << "9:10";
    QTest::newRow("busy host, 2031 ms") << qint64(2000) << true << 2031 << "";
}

void tst_Ludran3FrameReceiver::gapOnABusyHost()
{
    QFETCH(qint64, graceMs);
    QFETCH(bool, busy);
    QFETCH(int, gapMs);
    QFETCH(QString, found);
    const BusyHost host(graceMs, busy);
    const QByteArray frame = BppFrame::encode(170, 9, 0, QByteArray(10, 'x'));
    Ludran3FrameReceiver receiver;
    qint64 now = 0;
    QStringList frames = feed(receiver, frame.left(10), now);
    now += gapMs - 1;
    frames += feed(receiver, frame.mid(10), now);
    QCOMPARE(frames.join(QLatin1Char(' ')), found);
}

void tst_Ludran3FrameReceiver::gapInsideAFrame()
{
    QFETCH(int, gapMs);
    QFETCH(int, at);
    QFETCH(QString, found);
    const QByteArray frame = BppFrame::encode(170, 9, 0, QByteArray(10, 'x'));
    Ludran3FrameReceiver receiver;
    qint64 now = 0;
    QStringList frames = feed(receiver, frame.left(at), now);
    now += gapMs - 1;
    frames += feed(receiver, frame.mid(at), now);
    QCOMPARE(frames.join(QLatin1Char(' ')), found);
    // The next frame is whole again.
    QCOMPARE(feed(receiver, BppFrame::encode(170, 1, 0, QByteArray()), now), QStringList{"1:0"});
}

void tst_Ludran3FrameReceiver::hostWatchedWhileAFrameIsRead()
{
    Ludran3FrameReceiver receiver;
    const QByteArray bytes = BppFrame::encode(170, 9, 0, QByteArray(10, 'x'));
    qint64 nowMs = 0;
    BppFrame frame;
    QVERIFY(!receiver.watchesHost());
    receiver.processByte(quint8(bytes[0]), ++nowMs, frame);
    QVERIFY(receiver.watchesHost());
    QCOMPARE(feed(receiver, bytes.mid(1), nowMs), QStringList{QStringLiteral("9:10")});
    QVERIFY(!receiver.watchesHost());
    receiver.processByte(quint8(bytes[0]), ++nowMs, frame);
    receiver.processByte(0x7f, nowMs + Ludran3FrameReceiver::maxGapMs + 1, frame);
    QVERIFY(!receiver.watchesHost());
}

ORVANE_TEST_GUILESS_MAIN(tst_Ludran3FrameReceiver)
#include "tst_Ludran3FrameReceiver.moc"
