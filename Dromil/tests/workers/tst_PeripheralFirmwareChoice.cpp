#include "workers/PeripheralFirmware.h"

#include "helpers/TestRegistry.h"

#include <QTest>

// Which early units get a part number: their number read from the unit's
// serial, the main board and the board's application.
class tst_PeripheralFirmwareChoice : public QObject
{
    Q_OBJECT

private slots:
    void unitNumber_data();
    void unitNumber();
    void gfciPartNumberRepair_data();
    void gfciPartNumberRepair();
};

void tst_PeripheralFirmwareChoice::unitNumber_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<qint32>("number");

    QTest::newRow("letters and dash") << "AB-0007" << 7;
    QTest::newRow("digits only") << "9" << 9;
    QTest::newRow("letters between digits") << "A1B2" << 12;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("a space is no digit") << "AB 7" << 0;
    QTest::newRow("too long for a number") << "99999999999" << 0;
}

void tst_PeripheralFirmwareChoice::unitNumber()
{
    QFETCH(QString, serial);
    QFETCH(qint32, number);
    QCOMPARE(PeripheralFirmware::unitNumber(serial), number);
}

void tst_PeripheralFirmwareChoice::gfciPartNumberRepair_data()
{
    QTest::addColumn<QString>("mainBoard");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("gfciPartNumber");
    QTest::addColumn<bool>("repaired");

    QTest::newRow("unit 1, 1.0.0r") << "846-0540-0001-0B00" << "1" << "1.0.0r" << "" << true;
    QTest::newRow("unit 8, 1.0.2r") << "846-0540-0001-0B99" << "AB-0008" << "1.0.2r" << "" << true;
    QTest::newRow("unit 0") << "846-0540-0001-0B12" << "AB-0000" << "1.0.1r" << "" << false;
    QTest::newRow("unit 9") << "846-0540-0001-0B12" << "AB-0009" << "1.0.1r" << "" << false;
    QTest::newRow("application 1.0.3r") << "846-0540-0001-0B12" << "AB-0007" << "1.0.3r" << "" << false;
    QTest::newRow("part number present") << "846-0540-0001-0B12" << "AB-0007" << "1.0.1r" << "846-0541-0001-0B01"
                                         << false;
    QTest::newRow("later main board") << "846-0540-0001-0C12" << "AB-0007" << "1.0.1r" << "" << false;
}

void tst_PeripheralFirmwareChoice::gfciPartNumberRepair()
{
    QFETCH(QString, mainBoard);
    QFETCH(QString, serial);
    QFETCH(QString, app);
    QFETCH(QString, gfciPartNumber);
    QFETCH(bool, repaired);

    McDeviceData gfci;
    gfci.mainAppInfo.appRevName = McSwRevName("GFCI-MA", Version(app));
    if (!gfciPartNumber.isEmpty())
        gfci.partNumber = PartNumber(gfciPartNumber);
    QCOMPARE(PeripheralFirmware::gfciNeedsPartNumber(PartNumber(mainBoard), serial, gfci), repaired);
}

ORVANE_TEST_GUILESS_MAIN(tst_PeripheralFirmwareChoice)
#include "tst_PeripheralFirmwareChoice.moc"
