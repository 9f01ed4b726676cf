/*
 * Reads firmware images from the program's Qt resources and checks that each one decodes from
 * Intel HEX without an error, to the expected length and with its identity text at the front. Qt
 * Test calls initTestCase once, then images once for each row that images_data adds.
 */
#include "Linux/drivers/serial/IntelHexReader.h"
#include "helpers/TestRegistry.h"
#include "structs/ChargeParameter.h"

#include <QFile>
#include <QTest>

class tst_PeripheralFirmware : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void images_data();
    void images();
};

// Using a class from that library ties this executable to it, and its resources are registered
// when it loads. If this check fails, Qt Test runs none of the rows.
void tst_PeripheralFirmware::initTestCase()
{
    // The images live in the program's library: load it.
    QVERIFY(ChargeParameter().withDin70121);
}

void tst_PeripheralFirmware::images_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("identity");
    QTest::addColumn<int>("size");
    // The size is that of the whole decoded image: 0x0C00 is 3072 bytes for a boot loader, 0x2000
    // is 8192 for a main application.
    QTest::newRow("GFCI boot loader, XL") << ":/GFCI_BootLoader/Objects/GFCI_BootLoader_XL.hex" << QByteArray("GFCI-BL 1.1.0r") << 0x0C00;
    QTest::newRow("GFCI boot loader, HD") << ":/GFCI_BootLoader/Objects/GFCI_BootLoader_HD.hex" << QByteArray("GFCI-BL 1.1.0r") << 0x0C00;
    // The worker names the XL main application with a doubled slash.
    QTest::newRow("GFCI main app, XL") << ":/GFCI_MainApp/Objects//GFCI_MainApp_XL.hex" << QByteArray("GFCI-MA 1.1.13r") << 0x2000;
    QTest::newRow("GFCI main app, HD") << ":/GFCI_MainApp/Objects/GFCI_MainApp_HD.hex" << QByteArray("GFCI-MA 1.1.13r") << 0x2000;
    QTest::newRow("Dornel7 main app") << ":/Dornel7_MainApp/Objects/Dornel7_MainApp.hex" << QByteArray("Dornel7-MA 1.2.1r") << 0x2000;
    QTest::newRow("Dornel7 boot loader") << ":/Dornel7_BootLoader/Objects/Dornel7_BootLoader.hex" << QByteArray("Dornel7-BL 1.0.0r") << 0x0C00;
    QTest::newRow("Dornel5 main app") << ":/Dornel5_MainApp/Objects/Dornel5_MainApp.hex" << QByteArray("Dornel5-MA 1.0.4r") << 0x2000;
    QTest::newRow("Dornel5 boot loader") << ":/Dornel5_BootLoader/Objects/Dornel5_BootLoader.hex" << QByteArray("Dornel5-BL 1.0.0r") << 0x0C00;
    QTest::newRow("MITM main app") << ":/MITM_MainApp/Objects/MITM_MainApp.hex" << QByteArray("MITM-MA 1.0.3r") << 0x2000;
    QTest::newRow("MITM boot loader") << ":/MITM_BootLoader/Objects/MITM_BootLoader.hex" << QByteArray("MITM-BL 1.0.0r") << 0x0C00;
}

void tst_PeripheralFirmware::images()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, identity);
    QFETCH(int, size);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QByteArray image;
    QCOMPARE(IntelHexReader::readFile(path, image), ErrorCodeString());
    QCOMPARE(image.size(), size);
    // The added space closes the version, so an image starting with 1.1.0r2 does not pass for
    // 1.1.0r.
    QVERIFY(image.startsWith(identity + ' '));
}

ORVANE_TEST_GUILESS_MAIN(tst_PeripheralFirmware)
#include "tst_PeripheralFirmware.moc"
