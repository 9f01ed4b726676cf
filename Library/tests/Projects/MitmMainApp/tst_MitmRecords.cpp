#include "Projects/MitmMainApp/MitmProductInfo.h"
#include "Projects/MitmMainApp/MitmStatus.h"
#include "helpers/TestRegistry.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/WireImageCheck.h"

#include "Common/PythonOracle.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {
// Each image twice, built at the documented offsets: pads zero, then 0xEE
// (behind each text's terminator too, as a cable may keep old bytes there).
const char* mitmImagesScript = R"PY(
def status(b):
    b[0:2] = bytes([1, 3])
    struct.pack_into('<4f', b, 4, 31.5, -300.0, 44.25, 3.3)

for pad in (0, 0xEE):
    b = bytearray(20)
    b[2:4] = bytes([pad, pad])
    status(b)
    print(b.hex())

texts = ['846-0550-0001-0B01', 'MT-000123', 'Câbles Nord', 'CN-7/40']
b = bytearray(b'\x01\x00\x00r') + b''.join(text(t, 63) + b'\x00' for t in texts)
print(b.hex())
)PY";

MitmStatus sampleStatus()
{
    MitmStatus s;
    s.btnSimEnabled = true;
    s.cableType = MitmStatus::TESLA_NACS_CABLE;
    s.tempSensors[0] = 31.5f;
    s.tempSensors[2] = 44.25f;
    s.compAvdd = 3.3f;
    return s;
}

MitmProductInfo sampleProduct()
{
    MitmProductInfo p;
    p.setOrvanePartNumber("846-0550-0001-0B01");
    p.setOrvaneSerialNumber("MT-000123");
    p.setCableManufacturer(QString::fromUtf8("Câbles Nord"));
    p.setCableMfgPartNum("CN-7/40");
    return p;
}
}

class tst_MitmRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void statusImage();
    void productImage();
    void jsonRoundTrips_data();
    void jsonRoundTrips();
    void jsonForms();
    void productWithoutRevision();
    void textFields_data();
    void textFields();
    void bytesBehindTheTerminatorCount();
    void temperatures();
    void cableTypeText_data();
    void cableTypeText();

private:
    QList<QByteArray> m_images;
};

void tst_MitmRecords::initTestCase()
{
    QString error;
    m_images = PythonOracle::images(mitmImagesScript, &error);
    QVERIFY2(m_images.size() == 3, qPrintable(error));
}

void tst_MitmRecords::statusImage()
{
    QCOMPARE(m_images.at(0).size(), 20);
    const QString mismatch = wireImageMismatch(sampleStatus(), m_images.at(0), m_images.at(1));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_MitmRecords::productImage()
{
    QCOMPARE(m_images.at(2).size(), 260);
    const QString mismatch = wireImageMismatch(sampleProduct(), m_images.at(2), m_images.at(2));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_MitmRecords::jsonRoundTrips_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("status") << 0;
    QTest::newRow("default status") << 1;
    QTest::newRow("product block") << 2;
    QTest::newRow("default product block") << 3;
}

void tst_MitmRecords::jsonRoundTrips()
{
    QFETCH(int, record);
    QString mismatch;
    switch (record) {
    case 0: mismatch = jsonRoundTripMismatch(sampleStatus()); break;
    case 1: mismatch = jsonRoundTripMismatch(MitmStatus()); break;
    case 2: mismatch = jsonRoundTripMismatch(sampleProduct()); break;
    default: mismatch = jsonRoundTripMismatch(MitmProductInfo()); break;
    }
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_MitmRecords::jsonForms()
{
    QCOMPARE(sampleProduct().toJsonObj().value("cableManufacturer"), QJsonValue(QString::fromUtf8("Câbles Nord")));
    QCOMPARE(sampleProduct().toJsonObj().value("rev"), QJsonValue("1.0.0r"));
    QCOMPARE(MitmStatus().toJsonObj().value("tempSensors").toArray(), QJsonArray({-300, -300, -300}));
}

void tst_MitmRecords::productWithoutRevision()
{
    QJsonObject json = sampleProduct().toJsonObj();
    json.remove("rev");
    const MitmProductInfo read(json);
    QCOMPARE(read.rev.toString(), QString("0.0.0A"));
    QCOMPARE(read.getOrvaneSerialNumber(), QString("MT-000123"));
    QVERIFY(read != sampleProduct());
    QVERIFY(MitmProductInfo(QJsonObject{}) != MitmProductInfo()); // 0.0.0A against 1.0.0r, texts alike

    // Not an object: no revision, four empty fields.
    const MitmProductInfo empty(QJsonValue("846"));
    QCOMPARE(empty.rev.toString(), QString("0.0.0A"));
    QCOMPARE(empty.toWire().mid(4), QByteArray(256, '\0'));
    // A text that is not a string is stored empty.
    QCOMPARE(MitmProductInfo(QJsonObject{{"orvanePartNum", 846}}).getOrvanePartNumber(), QString());
}

void tst_MitmRecords::textFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("read");
    const QString seventy(70, QLatin1Char('7'));
    QTest::newRow("short text, zero-filled") << "AB-1" << QByteArray("AB-1") << "AB-1";
    QTest::newRow("70 characters keep 63") << seventy << QByteArray(63, '7') << seventy.left(63);
    // 62 ASCII bytes and a two-byte character: the character is cut in half.
    const QString cut = QString(62, QLatin1Char('x')) + QString::fromUtf8("é");
    QTest::newRow("cut inside a character")
        << cut << QByteArray(62, 'x') + QByteArray("\xc3") << QString(62, QLatin1Char('x')) + QChar(0xFFFD);
    QTest::newRow("stops at a zero") << QString::fromUtf8("AB\0CD", 5) << QByteArray("AB") << "AB";
}

void tst_MitmRecords::textFields()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, read);
    MitmProductInfo info;
    info.setCableMfgPartNum(QString(10, QLatin1Char('z'))); // overwritten whole
    info.setCableMfgPartNum(text);
    const QByteArray field = info.toWire().mid(196, 64);
    QCOMPARE(field, stored + QByteArray(64 - stored.size(), '\0'));
    QCOMPARE(info.getCableMfgPartNum(), read);
}

void tst_MitmRecords::bytesBehindTheTerminatorCount()
{
    QByteArray image = sampleProduct().toWire();
    image[4 + 40] = 'q'; // behind the part number's terminator
    MitmProductInfo received;
    QCOMPARE(received.fromWire(image), ErrorCodeString());
    QCOMPARE(received.getOrvanePartNumber(), sampleProduct().getOrvanePartNumber());
    QVERIFY(received != sampleProduct());
    // A field without a terminator reads all 64 bytes.
    image.replace(4, 64, QByteArray(64, 'P'));
    QCOMPARE(received.fromWire(image), ErrorCodeString());
    QCOMPARE(received.getOrvanePartNumber(), QString(64, QLatin1Char('P')));
}

void tst_MitmRecords::temperatures()
{
    QCOMPARE(MitmStatus().getMaxTemp(), -300.0);
    QCOMPARE(sampleStatus().getMaxTemp(), 44.25);
    const MitmStatus five(QJsonObject{{"tempSensors", QJsonArray{1, 2, 3, 4, 5}}});
    QCOMPARE(five.tempSensors.toQVector(), (QVector<float>{1, 2, 3}));
    const MitmStatus one(QJsonObject{{"tempSensors", QJsonArray{12}}});
    QCOMPARE(one.tempSensors.toQVector(), (QVector<float>{12, -300, -300}));
    MitmStatus warmer = sampleStatus();
    warmer.tempSensors[1] = 20;
    QVERIFY(warmer != sampleStatus());
}

void tst_MitmRecords::cableTypeText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << 0 << "UNKNOWN CABLE";
    QTest::newRow("CCS1") << 1 << "CCS1 CABLE";
    QTest::newRow("Tesla original") << 2 << "TESLA ORIG CABLE";
    QTest::newRow("Tesla NACS") << 3 << "TESLA NACS CABLE";
    QTest::newRow("no such type") << 7 << "UNKNOWN CABLE";
}

void tst_MitmRecords::cableTypeText()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    MitmStatus status;
    status.cableType = quint8(type);
    QCOMPARE(status.getCableTypeString(), text);
}

ORVANE_TEST_GUILESS_MAIN(tst_MitmRecords)
#include "tst_MitmRecords.moc"
