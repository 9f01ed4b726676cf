#include "structs/ChargerStatus.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/TestRegistry.h"

#include <QJsonObject>
#include <QTest>

class tst_ChargerStatus : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void jsonRoundTrips();
    void readsWhatIsThereAndOfItsType();
};

void tst_ChargerStatus::defaults()
{
    const ChargerStatus status;
    QCOMPARE(status.origMaxLimitVoltage, 0.0);
    QCOMPARE(status.liveMaxLimitPower, 0.0);
    QVERIFY(status.appProtocol.isEmpty());
    QCOMPARE(status.toJsonObj().size(), 11);
}

void tst_ChargerStatus::jsonRoundTrips()
{
    ChargerStatus status;
    status.origMaxLimitVoltage = 500;
    status.origMaxLimitCurrent = 200;
    status.origMaxLimitPower = 50000;
    status.origMinLimitVoltage = 150;
    status.origMinLimitCurrent = 0.5;
    status.liveMaxLimitVoltage = 920;
    status.liveMaxLimitCurrent = 99.5;
    status.liveMaxLimitPower = 100000;
    status.appProtocol = "ISO 15118";
    const QString mismatch = jsonRoundTripMismatch(status);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void tst_ChargerStatus::readsWhatIsThereAndOfItsType()
{
    const ChargerStatus status(QJsonObject{{"liveMaxLimitCurrent", 125.5},
                                           {"origMaxLimitVoltage", "500"},
                                           {"appProtocol", "DIN 70121"}});
    QCOMPARE(status.liveMaxLimitCurrent, 125.5);
    QCOMPARE(status.origMaxLimitVoltage, 0.0);
    QCOMPARE(status.appProtocol, QString("DIN 70121"));
}

ORVANE_TEST_GUILESS_MAIN(tst_ChargerStatus)
#include "tst_ChargerStatus.moc"
