/*
 * Tests the reader that turns Intel HEX text into one continuous binary image. Faulty names,
 * records and spans must give an exact error text with a line number, and the caller's image must
 * stay as it was. Valid input is checked against images worked out by hand, and then against the
 * srec_cat tool where it is installed. The image begins at the lowest address used, not at address
 * 0, and gaps inside it are filled with zeros.
 */
#include "Linux/drivers/serial/IntelHexReader.h"
#include "helpers/TestRegistry.h"

#include "helpers/IntelHexText.h"
#include "helpers/ScratchRoot.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

class tst_IntelHexReader : public QObject
{
    Q_OBJECT

private slots:
    void fileErrors_data();
    void fileErrors();
    void lineErrors_data();
    void lineErrors();
    void images_data();
    void images();
    void matchesSrecCat_data();
    void matchesSrecCat();
    void oversizedSpanIsRefused();
    void failureLeavesTheImage();
};

void tst_IntelHexReader::fileErrors_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::newRow("upper-case extension") << "/home/root/fw/app.HEX" << "File must be a hex file";
    QTest::newRow("other extension") << "/home/root/fw/app.bin" << "File must be a hex file";
    QTest::newRow("extension not at the end") << "/home/root/fw/app.hex.bak" << "File must be a hex file";
    QTest::newRow("missing file") << "/home/root/fw/none.hex" << "Failed to open the hex file";
}

void tst_IntelHexReader::fileErrors()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    ScratchRoot root;
    const QByteArray valid = IntelHexText().data(0, "abcd").end().text;
    // These files exist with valid content, so only their names can be the reason for the refusal.
    for (const char* name : {"/home/root/fw/app.HEX", "/home/root/fw/app.bin", "/home/root/fw/app.hex.bak"})
        root.writeFile(name, valid);
    QByteArray image("untouched");
    QCOMPARE(IntelHexReader::readFile(path, image), ErrorCodeString(ERR_BAD_DATA, text));
    QCOMPARE(image, QByteArray("untouched"));
}

void tst_IntelHexReader::lineErrors_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    const QByteArray good = IntelHexText::record(0, 0, QByteArray::fromHex("abcdef"));
    const QByteArray eof = IntelHexText::record(1, 0, QByteArray());
    QTest::newRow("lower-case hex") << good + good.toLower() + eof << "Format error at line 2";
    QTest::newRow("blank line of spaces counts") << good + "   \n" + good << "Format error at line 2";
    QTest::newRow("empty lines are not counted") << "\n\n" + good + "\n" + good + ":0000\n" << "Format error at line 3";
    QTest::newRow("no colon") << good + good.mid(1) << "Format error at line 2";
    // Nine digits are both too few and an odd number; the format error must win, so the minimum
    // length is checked first.
    QTest::newRow("fewer than five bytes") << QByteArray(":00000001F\n") << "Format error at line 1";
    // Eleven digits pass the minimum of ten, which leaves the odd count as the fault reported.
    QTest::newRow("odd digit count") << QByteArray(":0000000100F\n") << "Must be even number of chars on line 1";
    QTest::newRow("checksum off by one") << good + good + IntelHexText::record(0, 8, "efgh", 1) + eof
                                         << "Checksum error at line 3";
    // The checksum is correct (03 + 61 + 62 = C6, and C6 + 3A = 100), so the only fault is a count
    // of 3 with two data bytes.
    QTest::newRow("count larger than data") << QByteArray(":0300000061623A\n") << "Length error at line 1";
    // An extended address record must carry exactly two bytes.
    QTest::newRow("address record of three bytes") << IntelHexText::record(4, 0, "abc") << "Length error at line 1";
}

void tst_IntelHexReader::lineErrors()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    QByteArray image;
    QCOMPARE(IntelHexReader::parse(text, image), ErrorCodeString(ERR_BAD_DATA, error));
}

void tst_IntelHexReader::images_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("image");

    const QByteArray a = countingBytes(40);
    const QByteArray b = countingBytes(20, 100);
    QTest::newRow("contiguous") << IntelHexText().data(0, a).end().text << a;
    // The first block ends at 40 and the second starts at 64, so 24 zero bytes lie between them.
    QTest::newRow("gap is zero-filled, not closed")
        << IntelHexText().data(0, a).data(0x40, b).end().text << a + QByteArray(0x40 - 40, '\0') + b;
    QTest::newRow("records out of order") << IntelHexText().data(0x40, b).data(0, a).end().text
                                          << a + QByteArray(0x40 - 40, '\0') + b;
    // The first block ends at 0x1028 and the next starts at 0x1030: 8 zeros between them, and none
    // for the 0x1000 bytes below.
    QTest::newRow("image starts at the lowest address")
        << IntelHexText().data(0x1000, a).data(0x1030, b).end().text << a + QByteArray(8, '\0') + b;
    // The record value is the upper half of the address: 1 gives 0x10000, right where the 16 bytes
    // from 0xFFF0 end.
    QTest::newRow("extended linear address")
        << IntelHexText().data(0xFFF0, a.left(16)).extendedLinear(1).data(0, b).end().text << a.left(16) + b;
    // A segment value is multiplied by 16, so 0x100 puts the second block at 0x1000.
    QTest::newRow("extended segment address")
        << IntelHexText().data(0, a).extendedSegment(0x100).data(0, b).end().text
        << a + QByteArray(0x1000 - 40, '\0') + b;
    QTest::newRow("start address and data after EOF ignored")
        << IntelHexText().data(0, a).startLinear(0x08000131).end().data(0x100, b).text << a;
    QTest::newRow("no EOF record") << IntelHexText().data(0, a).text << a;
    QTest::newRow("CRLF line ends") << IntelHexText().data(0, a).end().text.replace("\n", "\r\n") << a;
    QTest::newRow("later record wins where they overlap")
        << IntelHexText().data(0, a).data(4, "XY").end().text << a.left(4) + "XY" + a.mid(6);
    // A file without data records is valid and gives an empty image, not an error.
    QTest::newRow("no data") << IntelHexText().end().text << QByteArray();
}

void tst_IntelHexReader::images()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, image);
    QByteArray read;
    QCOMPARE(IntelHexReader::parse(text, read), ErrorCodeString());
    // Compared as hex so that a failure prints readable bytes.
    QCOMPARE(read.toHex(), image.toHex());
}

void tst_IntelHexReader::matchesSrecCat_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("srecOptions");

    const QByteArray big = countingBytes(5000);
    QTest::newRow("contiguous") << IntelHexText().data(0, big).end().text << QStringList();
    QTest::newRow("gapped") << IntelHexText().data(0, big.left(300)).data(0x800, big.mid(300, 700)).data(0x1400, "z").end().text
                            << QStringList();
    // The second block fills 0xFF00 to 0xFFFF and the third continues at 0x10000, so only the gap
    // after "start" needs filling.
    QTest::newRow("over a 64 KiB boundary")
        << IntelHexText().data(0, "start").data(0xFF00, big.left(256)).extendedLinear(1).data(0, big.mid(256, 1000)).end().text
        << QStringList();
    QTest::newRow("segments") << IntelHexText().data(0, big.left(64)).extendedSegment(0x0800).data(0x10, big.mid(64, 64)).end().text
                              << QStringList();
    // The image starts at the segment: the wrapped bytes are its lowest.
    QTest::newRow("record wraps inside its segment")
        << IntelHexText().extendedSegment(0x1000).data(0xFFF8, big.left(16)).end().text
        << QStringList{"-offset", "-0x10000"};
    // Four bytes go to 0xFFFFC and the other twelve wrap to 0xF0000, below the "z" at 0xF0010.
    // Without the wrap they would run past the top of the 1 MiB segment range.
    QTest::newRow("record wraps in the top segment")
        << IntelHexText().extendedSegment(0xF000).data(0xFFFC, big.left(16)).data(0x10, "z").end().text
        << QStringList{"-offset", "-0xF0000"};
    // Unlike in a segment, the address carries on: the 16 bytes run from 0x1FFF8 to 0x20007 and
    // stay in one piece.
    QTest::newRow("linear record runs on past 64 KiB")
        << IntelHexText().extendedLinear(1).data(0xFFF8, big.left(16)).end().text
        << QStringList{"-offset", "-0x1FFF8"};
    // srec_cat counts its binary output from address 0, so the offset moves the lowest address
    // there, where the reader's image begins by itself.
    QTest::newRow("based at 0x08004000")
        << IntelHexText().extendedLinear(0x0800).data(0x4000, big.left(2000)).data(0x5000, big.mid(2000, 10)).end().text
        << QStringList{"-offset", "-0x08004000"};
}

void tst_IntelHexReader::matchesSrecCat()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, srecOptions);
    const QString srecCat = QStandardPaths::findExecutable("srec_cat");
    if (srecCat.isEmpty())
        QSKIP("srec_cat (package srecord) is not installed");

    ScratchRoot root;
    // One file for both sides: srec_cat is given its real location on the host, the reader its
    // path inside the scratch root.
    root.writeFile("/in.hex", text);
    QProcess process;
    process.start(srecCat, QStringList{root.path("/in.hex"), "-intel"} + srecOptions
                               + QStringList{"-o", root.path("/out.bin"), "-binary"});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);

    QByteArray image;
    QCOMPARE(IntelHexReader::readFile("/in.hex", image), ErrorCodeString());
    const QByteArray expected = root.readFile("/out.bin");
    // Without this, a case where both results were empty would pass and prove nothing.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(image.size(), expected.size());
    QVERIFY(image == expected);
}

void tst_IntelHexReader::oversizedSpanIsRefused()
{
    QByteArray image;
    // The second byte lies at 0x100000, so the span would be 1048577 bytes, although there are
    // only two bytes of data. The limit applies to the span, gaps included.
    const QByteArray text = IntelHexText().data(0, "a").extendedLinear(0x0010).data(0, "b").end().text;
    QCOMPARE(IntelHexReader::parse(text, image),
             ErrorCodeString(ERR_BAD_DATA, "Image too large at line 3"));
    // One address lower, at 0xFFFFF, the span is 1048576 bytes, exactly the maximum, and is still
    // accepted.
    const QByteArray fits = IntelHexText().data(0, "a").extendedLinear(0x000F).data(0xFFFF, "b").end().text;
    QCOMPARE(IntelHexReader::parse(fits, image), ErrorCodeString());
    QCOMPARE(image.size(), int(IntelHexReader::maxImageSize));
}

void tst_IntelHexReader::failureLeavesTheImage()
{
    QByteArray image("kept");
    // A good record comes before the broken one, so data has already been parsed when the error
    // occurs; none of it may reach the caller's image.
    QVERIFY(IntelHexReader::parse(IntelHexText().data(0, "abc").raw(":zz\n").text, image).errorCode != 0);
    QCOMPARE(image, QByteArray("kept"));
}

ORVANE_TEST_GUILESS_MAIN(tst_IntelHexReader)
#include "tst_IntelHexReader.moc"
