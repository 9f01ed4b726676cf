#include "helpers/TestRegistry.h"
#include "structs/UnitMonitorStatus.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class tst_UnitMonitorStatus : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void malformedKeysKeepDefaults();
    void roundTrip();
};

void tst_UnitMonitorStatus::defaults()
{
    const UnitMonitorStatus status;
    QVERIFY(status.gpsTimeUTC.isNull());
    QCOMPARE(status.longitude, 0.0);
    QCOMPARE(status.latitude, 0.0);
    QVERIFY(!status.flashDriveAvailable);
    QCOMPARE(status.temperatures, DromilTemperatures());
    QCOMPARE(status.toJsonObj().keys(), (QStringList{"battery", "ethernet", "flashDriveAvailable", "gpsTimeUTC",
                                                     "latitude", "longitude", "temperatures"}));
}

void tst_UnitMonitorStatus::malformedKeysKeepDefaults()
{
    DromilTemperatures warm;
    warm.som = 50;
    const UnitMonitorStatus status(QJsonObject{{"gpsTimeUTC", 1700000000},
                                               {"temperatures", QJsonArray{warm.toJsonObj()}},
                                               {"flashDriveAvailable", 1},
                                               {"latitude", "32.7"}});
    QVERIFY(status == UnitMonitorStatus());
}

void tst_UnitMonitorStatus::roundTrip()
{
    UnitMonitorStatus status;
    status.temperatures.ct[3] = 25.0;
    status.battery.connected = true;
    status.battery.percentCharge = 28.82;
    status.ethernet = Network(192, 168, 1, 20, false);
    status.gpsTimeUTC = QDateTime(QDate(2025, 7, 1), QTime(12, 0, 0, 250), Qt::UTC);
    status.longitude = -97.5;
    status.latitude = 32.25;
    status.flashDriveAvailable = true;
    const UnitMonitorStatus back(status.toJsonObj());
    QVERIFY(back == status);
    UnitMonitorStatus moved = back;
    moved.gpsTimeUTC = moved.gpsTimeUTC.addMSecs(1);
    QVERIFY(moved != status);
}

ORVANE_TEST_GUILESS_MAIN(tst_UnitMonitorStatus)
#include "tst_UnitMonitorStatus.moc"
