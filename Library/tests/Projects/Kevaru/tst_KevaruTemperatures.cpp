#include "Projects/Kevaru/KevaruTemperatures.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

using T = KevaruTemperatures;

class tst_KevaruTemperatures : public QObject
{
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
    void reading_data();
    void reading();
    void roundTrip();
};

void tst_KevaruTemperatures::limits_data()
{
    QTest::addColumn<double>("adc1");
    QTest::addColumn<double>("ctB");
    QTest::addColumn<bool>("tooHot");
    QTest::addColumn<bool>("coolEnough");
    QTest::newRow("nothing read") << T::notRead << T::notRead << false << true;
    QTest::newRow("at the cut-off") << 100.0 << T::notRead << false << false;
    QTest::newRow("above the cut-off") << 100.01 << T::notRead << true << false;
    QTest::newRow("at the restore limit") << 25.0 << 80.0 << false << false;
    QTest::newRow("below the restore limit") << 25.0 << 79.99 << false << true;
}

void tst_KevaruTemperatures::limits()
{
    QFETCH(double, adc1);
    QFETCH(double, ctB);
    QFETCH(bool, tooHot);
    QFETCH(bool, coolEnough);
    T temps;
    temps.adc1 = adc1;
    temps.ct[1] = ctB;
    QCOMPARE(temps.isTooHot(100.0), tooHot);
    QCOMPARE(temps.isCoolEnough(80.0), coolEnough);
}

void tst_KevaruTemperatures::reading_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<double>("som");
    QTest::addColumn<QVector<double>>("ct");
    QTest::newRow("ct of two") << QJsonValue(QJsonObject{{"ct", QJsonArray{30, 31}}}) << T::notRead
                               << QVector<double>{0, 0, 0};
    QTest::newRow("text in the middle") << QJsonValue(QJsonObject{{"ct", QJsonArray{30, "x", 32}}, {"som", 41.5}})
                                        << 41.5 << QVector<double>{30, 0, 32};
    QTest::newRow("no ct") << QJsonValue(QJsonObject{{"som", "hot"}}) << T::notRead
                           << QVector<double>{T::notRead, T::notRead, T::notRead};
    QTest::newRow("not an object") << QJsonValue(QJsonArray{1, 2}) << T::notRead
                                   << QVector<double>{T::notRead, T::notRead, T::notRead};
}

void tst_KevaruTemperatures::reading()
{
    QFETCH(QJsonValue, json);
    QFETCH(double, som);
    QFETCH(QVector<double>, ct);
    const T temps(json);
    QCOMPARE(temps.som, som);
    QCOMPARE(temps.ct.toQVector(), ct);
}

void tst_KevaruTemperatures::roundTrip()
{
    T temps;
    temps.som = 52.25;
    temps.battery = 29;
    temps.ct[2] = -5.5;
    QCOMPARE(T(temps.toJsonObj()), temps);
}

ORVANE_TEST_GUILESS_MAIN(tst_KevaruTemperatures)
#include "tst_KevaruTemperatures.moc"
