/*
 * Checks the Dromil temperature record: its two thermal decisions, how it reads the ct array from
 * JSON, the maximum of each sensor group and the JSON it writes. Each check starts from a default
 * record and sets just the readings it needs. Entries never set hold -300, the mark for no
 * reading, and much of what is expected here follows from that value. thermalRules and ctArray
 * take their inputs from the rows of their _data partners, which Qt Test runs first.
 */
#include "Projects/Dromil/DromilTemperatures.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>

using TemperatureChange = std::function<void(DromilTemperatures&)>;
// Qt Test stores row values in QVariant, so the function type has to be a declared metatype before
// addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(TemperatureChange)

class tst_DromilTemperatures : public QObject
{
    Q_OBJECT

private slots:
    void thermalRules_data();
    void thermalRules();
    void ctArray_data();
    void ctArray();
    void maxima();
    void jsonForm();
};

// Both limits are strict. At 100.0 the record is not yet too hot, at 100.01 it is; at 80.0 it is
// not yet cool enough, at 79.99 it is. Between the limits both answers are false, so a caller can
// keep its present state there.
void tst_DromilTemperatures::thermalRules_data()
{
    QTest::addColumn<TemperatureChange>("change");
    QTest::addColumn<bool>("tooHot");      // cutoff 100
    QTest::addColumn<bool>("coolEnough");  // restore 80
    const auto row = [](const char* name, TemperatureChange change, bool hot, bool cool) {
        QTest::newRow(name) << change << hot << cool;
    };
    // With no reading set, -300 lies below the restore limit, so an empty record counts as cool
    // enough.
    row("no reading anywhere", [](DromilTemperatures&) {}, false, true);
    row("dornel7 100.5", [](DromilTemperatures& t) { t.dornel7[0] = 100.5; }, true, false);
    // 150 is above both limits, yet the answers equal those of the empty record, so neither
    // decision looks at dornel5.
    row("dornel5 150 takes no part", [](DromilTemperatures& t) { t.dornel5[2] = 150; }, false, true);
    row("exactly the cutoff", [](DromilTemperatures& t) { t.gfci[9] = 100.0; }, false, false);
    row("exactly the restore limit", [](DromilTemperatures& t) { t.som = 80.0; }, false, false);
    row("just below the restore limit", [](DromilTemperatures& t) { t.som = 79.99; }, false, true);
    row("DC current sensor", [](DromilTemperatures& t) { t.ct[3] = 101; }, true, false);
    row("battery", [](DromilTemperatures& t) { t.battery = 100.01; }, true, false);
    row("mitm", [](DromilTemperatures& t) { t.mitm[2] = 90; }, false, false);
}

void tst_DromilTemperatures::thermalRules()
{
    QFETCH(TemperatureChange, change);
    QFETCH(bool, tooHot);
    QFETCH(bool, coolEnough);
    DromilTemperatures temps;
    change(temps);
    QCOMPARE(temps.isTooHot(100.0), tooHot);
    QCOMPARE(temps.isCoolEnough(80.0), coolEnough);
}

void tst_DromilTemperatures::ctArray_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QVector<double>>("ct");
    QTest::newRow("absent") << QJsonObject() << QVector<double>(4, -300.0);
    // An array of the wrong length is not taken in part: all four entries become 0, not 20, 21, 22
    // and a rest. Just a missing key leaves them at -300.
    QTest::newRow("three for four") << QJsonObject{{"ct", QJsonArray{20, 21, 22}}} << QVector<double>(4, 0.0);
    // With the right length, an entry that is not a number becomes 0 by itself and its neighbours
    // are kept.
    QTest::newRow("a text entry") << QJsonObject{{"ct", QJsonArray{20, "x", 22, 23}}}
                                  << QVector<double>{20, 0, 22, 23};
    QTest::newRow("not an array") << QJsonObject{{"ct", 5}} << QVector<double>(4, 0.0);
}

void tst_DromilTemperatures::ctArray()
{
    QFETCH(QJsonObject, json);
    QFETCH(QVector<double>, ct);
    QCOMPARE(DromilTemperatures(json).ct.toQVector(), ct);
}

void tst_DromilTemperatures::maxima()
{
    DromilTemperatures temps;
    temps.dornel5 = JArray<double, 8>(std::array<double, 8>{30, 41, 35, 32, 33, 34, 90, 95});
    // The heater maximum is 41, from index 1, so the 90 and 95 at indexes 6 and 7 are left out of
    // it. The overall maximum does count them and gives 95.
    QCOMPARE(temps.getMaxDornel5HeaterTemp(), 41.0);
    QCOMPARE(temps.getMaxDornel5Temp(), 95.0);
    temps.gfci[7] = 55;
    QCOMPARE(temps.getMaxGfciTemp(), 55.0);
    QCOMPARE(temps.getMaxCtTemp(), -300.0);
    // A negative reading must still win over the unset entries at -300. A search that started from
    // 0 would return 0 here.
    temps.mitm[1] = -10;
    QCOMPARE(temps.getMaxMitmTemp(), -10.0);
    temps.dornel7[2] = 25;
    QCOMPARE(temps.getMaxDornel7Temp(), 25.0);
}

void tst_DromilTemperatures::jsonForm()
{
    DromilTemperatures temps;
    temps.som = 48.5;
    temps.gps = 31;
    temps.ct[3] = 27.25;
    temps.gfci[9] = 41.5;
    const QJsonObject json = temps.toJsonObj();
    // QJsonObject returns its keys sorted, so a new field has to be added to this list in
    // alphabetical place.
    QCOMPARE(json.keys(), (QStringList{"adc0", "adc1", "battery", "ct", "dornel5", "dornel7", "gfci", "gps", "mitm",
                                       "som"}));
    QCOMPARE(json.value("dornel5").toArray().size(), 8);
    QCOMPARE(json.value("som"), QJsonValue(48.5));
    QVERIFY(DromilTemperatures(json) == temps);
    DromilTemperatures other = temps;
    other.adc1 = 20;
    QVERIFY(other != temps);
    // Text in a single reading gives -300, unlike text inside the ct array, which gives 0.
    QCOMPARE(DromilTemperatures(QJsonObject{{"som", "hot"}}).som, -300.0);
}

ORVANE_TEST_GUILESS_MAIN(tst_DromilTemperatures)
#include "tst_DromilTemperatures.moc"
