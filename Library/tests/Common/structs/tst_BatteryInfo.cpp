/*
 * Checks how BatteryInfo is written to and read from JSON, with the struct's own comparison
 * operators as the yardstick. The defaults come first because the reading rows lean on them: a
 * field that is absent or of the wrong JSON type must end up as in a fresh struct. The round trip
 * goes through document text, not just a JSON object in memory.
 */
#include "Common/structs/BatteryInfo.h"
#include "helpers/TestRegistry.h"

#include <QJsonDocument>
#include <QTest>

class tst_BatteryInfo : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void reading_data();
    void reading();
    void roundTrip();
};

void tst_BatteryInfo::defaults()
{
    const QJsonObject expected = QJsonDocument::fromJson(
        R"({"connected":false,"charging":false,"voltage":-1,"current":-1,
            "percentCharge":-1,"timeToFull":-1,"timeToEmpty":-1})").object();
    QCOMPARE(BatteryInfo().toJsonObj(), expected);
}

void tst_BatteryInfo::reading_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<double>("voltage");
    QTest::newRow("only connected") << QByteArray(R"({"connected":true})") << true << -1.0;
    // Nothing is coerced: the text "12.5" leaves voltage at -1. In the next row the number 1
    // leaves connected false, yet the valid voltage beside it is still taken.
    QTest::newRow("number as text") << QByteArray(R"({"voltage":"12.5"})") << false << -1.0;
    QTest::newRow("flag as number") << QByteArray(R"({"connected":1,"voltage":12.5})") << false << 12.5;
}

void tst_BatteryInfo::reading()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, connected);
    QFETCH(double, voltage);
    BatteryInfo expected;
    expected.connected = connected;
    expected.voltage = voltage;
    QCOMPARE(BatteryInfo(QJsonDocument::fromJson(json).object()), expected);
}

void tst_BatteryInfo::roundTrip()
{
    BatteryInfo info;
    info.connected = true;
    info.charging = true;
    info.voltage = 16.42;
    info.current = 0.731;
    info.percentCharge = 87.5;
    info.timeToFull = 41;
    info.timeToEmpty = -1;
    const QByteArray text = QJsonDocument(info.toJsonObj()).toJson();
    QCOMPARE(BatteryInfo(QJsonDocument::fromJson(text).object()), info);
    // The text still holds -1 here, so this one change shows that the comparison covers
    // timeToEmpty.
    info.timeToEmpty = 0;
    QVERIFY(BatteryInfo(QJsonDocument::fromJson(text).object()) != info);
}

ORVANE_TEST_GUILESS_MAIN(tst_BatteryInfo)
#include "tst_BatteryInfo.moc"
