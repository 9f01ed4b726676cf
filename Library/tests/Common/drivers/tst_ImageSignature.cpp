#include "Common/drivers/ImageSignature.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_ImageSignature : public QObject
{
    Q_OBJECT

private slots:
    void isImage_data();
    void isImage();
};

void tst_ImageSignature::isImage_data()
{
    const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000000100000001080200000090775353");
    const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000");
    const QByteArray gif = QByteArray("GIF89a") + QByteArray::fromHex("0100010000000021");
    // 1 x 1, 24 bits, the pixel right after the 54 header bytes.
    const QByteArray bmp = QByteArray("BM")
        + QByteArray::fromHex("3a000000000000003600000028000000010000000100000001001800"
                              "000000000400000000000000000000000000000000000000ffffff00");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("image");
    QTest::newRow("png") << png << true;
    QTest::newRow("png cut short") << png.left(32) << false;
    QTest::newRow("png without IHDR") << QByteArray(png).replace("IHDR", "IDAT") << false;
    QTest::newRow("png of width 0") << QByteArray(png).replace(16, 4, QByteArray(4, '\0')) << false;
    QTest::newRow("jpeg") << jpeg << true;
    QTest::newRow("jpeg segment beyond data") << jpeg.left(10) << false;
    QTest::newRow("jpeg start only") << QByteArray::fromHex("ffd8ffd9") << false;
    QTest::newRow("gif") << gif << true;
    QTest::newRow("gif87a") << QByteArray(gif).replace("89a", "87a") << true;
    QTest::newRow("gif of height 0") << QByteArray(gif).replace(8, 2, QByteArray(2, '\0')) << false;
    QTest::newRow("bmp") << bmp << true;
    QTest::newRow("bmp with unknown header") << QByteArray(bmp).replace(14, 1, QByteArray(1, char(41))) << false;
    QTest::newRow("bmp data beyond file") << bmp.left(54) << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("two bytes") << QByteArray::fromHex("00ff") << false;
    QTest::newRow("text") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>") << false;
}

void tst_ImageSignature::isImage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, image);
    QCOMPARE(ImageSignature::isImage(bytes), image);
}

ORVANE_TEST_GUILESS_MAIN(tst_ImageSignature)
#include "tst_ImageSignature.moc"
