/*
 * Tests the serial frame format from both ends, and the acknowledgement carried in a frame's body.
 * Encoded frames are compared with known bytes, then fed to the reader in pieces of different
 * sizes, which must find the same fields again. The reader takes bytes until one frame is complete
 * or refused and has to be reset before it takes another. The acknowledgement is a little-endian
 * code with an optional message, although the frame's own length field is big-endian.
 */
#include "Linux/drivers/serial/BppAck.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/serial/BppFrame.h"
#include "Linux/drivers/serial/BppFrameReader.h"

#include <QTest>

class tst_BppFrame : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void readerFindsTheFrame_data();
    void readerFindsTheFrame();
    void readerStopsAtTheFrameEnd();
    void readerAsksOnlyForWhatIsMissing();
    void readerRefusesAnOversizedHeader();
    void ack_data();
    void ack();
    void ackRoundTrip();
};

void tst_BppFrame::encode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("frame");
    // Laid out as STX, address, two command bytes, two length bytes, body, two CRC bytes and ETX.
    // With no body the CRC keeps its start value, ffff.
    QTest::newRow("empty body") << QByteArray() << QByteArray::fromHex("02aac0c10000ffff03");
    // CRC-16/CCITT-FALSE check value of "123456789" is 0x29B1.
    QTest::newRow("check string") << QByteArray("123456789")
                                  << QByteArray::fromHex("02aac0c10009") + "123456789" + QByteArray::fromHex("29b103");
    // 258 bytes is 0x0102. Only the start of the frame is given here, so the CRC isn't compared in
    // this row.
    QTest::newRow("length is big-endian")
        << QByteArray(0x0102, 'x') << QByteArray::fromHex("02aac0c10102") + QByteArray(0x0102, 'x');
}

void tst_BppFrame::encode()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, frame);
    const QByteArray encoded = BppFrame::encode(0xaa, 0xc0, 0xc1, body);
    // Compares just as many bytes as the row supplies; the size check below covers the rest of the
    // length.
    QCOMPARE(encoded.left(frame.size()), frame);
    QCOMPARE(encoded.size(), body.size() + BppFrame::overhead);
}

void tst_BppFrame::readerFindsTheFrame_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<QByteArray>("body");

    const QByteArray frame = BppFrame::encode(7, 2, 3, "abc");
    QTest::newRow("whole") << frame << 100 << QByteArray("abc");
    QTest::newRow("byte by byte") << frame << 1 << QByteArray("abc");
    // The noise includes an ETX but no STX, and with chunks of two its last byte arrives together
    // with the STX.
    QTest::newRow("noise before STX") << QByteArray::fromHex("ff0355") + frame << 2 << QByteArray("abc");
    QTest::newRow("empty body") << BppFrame::encode(7, 2, 3, QByteArray()) << 4 << QByteArray();
    const QByteArray largest(BppFrame::maxBodyLength, '\x02');
    // The body is full of bytes that look like a frame start, so the reader must go by the length
    // and not start over inside it.
    QTest::newRow("largest body of STX bytes") << BppFrame::encode(7, 2, 3, largest) << 1000 << largest;
}

void tst_BppFrame::readerFindsTheFrame()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, chunk);
    QFETCH(QByteArray, body);
    BppFrameReader reader;
    for (int at = 0; at < stream.size(); at += chunk)
        reader.push(stream.mid(at, chunk));
    QCOMPARE(reader.stage(), BppFrameReader::Complete);
    const BppFrame frame = reader.frame();
    QCOMPARE(frame.address, quint8(7));
    QCOMPARE(frame.cmd0, quint8(2));
    QCOMPARE(frame.cmd1, quint8(3));
    QCOMPARE(frame.body, body);
    QVERIFY(frame.crcMatches());
    QCOMPARE(frame.end, BppFrame::etx);
}

// An ACK and the reply behind it arrive in one burst: the reply stays.
void tst_BppFrame::readerStopsAtTheFrameEnd()
{
    const QByteArray ack = BppFrame::encode(1, 2, 0, QByteArray(4, '\0'));
    const QByteArray reply = BppFrame::encode(1, 2, 0, "reply");
    BppFrameReader reader;
    // push returns how many bytes it took, so the caller knows where the next frame begins.
    QCOMPARE(reader.push(ack + reply), ack.size());
    QCOMPARE(reader.frame().body, QByteArray(4, '\0'));
    // A complete reader takes nothing more until reset, which keeps the finished frame intact.
    QCOMPARE(reader.push(reply), 0);

    reader.reset();
    QCOMPARE(reader.push(reply), reply.size());
    QCOMPARE(reader.frame().body, QByteArray("reply"));
}

void tst_BppFrame::readerAsksOnlyForWhatIsMissing()
{
    const QByteArray frame = BppFrame::encode(1, 2, 0, "12345");
    BppFrameReader reader;
    QCOMPARE(reader.missing(), 1);
    reader.push(frame.left(1));
    QCOMPARE(reader.stage(), BppFrameReader::Header);
    // The shortest frame has 9 bytes, so after the STX another 8 can be requested without reading
    // past the end.
    QCOMPARE(reader.missing(), 8);
    reader.push(frame.mid(1, 8));
    QCOMPARE(reader.stage(), BppFrameReader::Body);
    QCOMPARE(reader.bodyLength(), 5);
    // The frame has 5 + 9 = 14 bytes and 9 are in, which leaves 5. Those first 9 already hold
    // three body bytes; the last 5 are two body bytes, the CRC and the ETX.
    QCOMPARE(reader.missing(), 5);
    reader.push(frame.mid(9));
    QCOMPARE(reader.missing(), 0);
    QCOMPARE(reader.stage(), BppFrameReader::Complete);
}

void tst_BppFrame::readerRefusesAnOversizedHeader()
{
    BppFrameReader reader;
    // The length bytes 10 01 mean 4097, one more than the reader accepts.
    const QByteArray header = QByteArray::fromHex("0201020010010000");
    QCOMPARE(reader.push(header + QByteArray(100, 'x')), 9);
    QCOMPARE(reader.stage(), BppFrameReader::TooLarge);
    QCOMPARE(reader.bodyLength(), 4097);
    // Nothing is missing, so a caller that reads until this is 0 stops instead of waiting for a
    // body that won't be taken.
    QCOMPARE(reader.missing(), 0);
}

void tst_BppFrame::ack_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("four zero bytes") << QByteArray(4, '\0') << 0 << QString();
    QTest::newRow("empty body") << QByteArray() << 0 << QString();
    // Missing code bytes count as zero: cf becomes cf 00 00 00, which is 207.
    QTest::newRow("short body padded") << QByteArray::fromHex("cf") << 207 << QString();
    // 41 23 read low byte first is 0x2341 = 9025.
    QTest::newRow("little-endian code") << QByteArray::fromHex("41230000") << 9025 << QString();
    QTest::newRow("negative code") << QByteArray::fromHex("feffffff") << -2 << QString();
    // The text starts after the four code bytes and ends at the first zero; the address given to
    // toError goes in front of it.
    QTest::newRow("message to zero") << QByteArray::fromHex("cf000000") + "Rx timeout" + '\0' + "junk" << 207
                                     << "From 170: Rx timeout";
    QTest::newRow("message to end") << QByteArray::fromHex("02000000") + "no zero" << 2 << "From 170: no zero";
    // An empty message must not produce a bare "From 170: " prefix.
    QTest::newRow("zero right away") << QByteArray::fromHex("0200000000") + "hidden" << 2 << QString();
}

void tst_BppFrame::ack()
{
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(BppAck::fromBody(body).toError(170), ErrorCodeString(code, text));
}

void tst_BppFrame::ackRoundTrip()
{
    BppAck ack;
    ack.code = 9002;
    ack.message = "No valid main application";
    const BppAck back = BppAck::fromBody(ack.toBody());
    QCOMPARE(back.code, ack.code);
    QCOMPARE(back.message, ack.message);
    // An acknowledgement without a message is just its four code bytes, with no terminating zero
    // added.
    QCOMPARE(BppAck().toBody(), QByteArray(4, '\0'));
}

ORVANE_TEST_GUILESS_MAIN(tst_BppFrame)
#include "tst_BppFrame.moc"
