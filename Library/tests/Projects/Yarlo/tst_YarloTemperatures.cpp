/*
 * Checks the overheating limits of YarloTemperatures, its defaults and its JSON form. The limits
 * are tested with sets of readings that sit on, above, below and between them, since isTooHot and
 * isCoolEnough can both be false at once. The reading cases separate a key that is absent, which
 * keeps the unread marker -273.15, from an array of the wrong shape, which turns into zeros.
 */
#include "Projects/Yarlo/YarloTemperatures.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Gives every sensor of a group the same value, so a test can then change one element and know
// that it alone decides the result.
YarloTemperatures readings(double adc, double ct, double som)
{
    YarloTemperatures t;
    t.adc.fill(adc);
    t.ct.fill(ct);
    t.som = som;
    return t;
}
}

class tst_YarloTemperatures : public QObject
{
    Q_OBJECT

private slots:
    void thermalGuard_data();
    void thermalGuard();
    void defaults();
    void reading_data();
    void reading();
    void roundTrip();
};

void tst_YarloTemperatures::thermalGuard_data()
{
    QTest::addColumn<YarloTemperatures>("temperatures");
    QTest::addColumn<bool>("tooHot");
    QTest::addColumn<bool>("coolEnough");
    // The odd readings sit at the first, a middle and the last position (adc[0], ct[1], adc[5]),
    // so a loop that skips an end of the array is noticed.
    YarloTemperatures oneHot = readings(25, 25, 25);
    oneHot.ct[1] = 90.5;
    YarloTemperatures atCutoff = readings(25, 25, 25);
    atCutoff.adc[5] = 90;
    YarloTemperatures atRestore = readings(25, 25, 25);
    atRestore.adc[0] = 70;
    YarloTemperatures unread = YarloTemperatures();
    unread.adc[2] = 40;
    unread.ct[0] = 40;
    // The marker -273.15 lies below both limits, so a unit without readings counts as cool enough
    // and not as too hot.
    QTest::newRow("never read") << YarloTemperatures() << false << true;
    QTest::newRow("one reading above the cutoff") << oneHot << true << false;
    // Both limits are strict: 90 is not above 90, and in the next row 70 is not below 70.
    QTest::newRow("reading at the cutoff") << atCutoff << false << false;
    QTest::newRow("reading at the restore level") << atRestore << false << false;
    // 75 lies between the limits, so neither answer is true. A caller that acts on both answers
    // keeps its state there instead of switching back and forth.
    QTest::newRow("module core still warm") << readings(40, 40, 75) << false << false;
    QTest::newRow("module core cooled") << readings(40, 40, 69.9) << false << true;
    QTest::newRow("unread beside read") << unread << false << true;
}

void tst_YarloTemperatures::thermalGuard()
{
    QFETCH(YarloTemperatures, temperatures);
    QFETCH(bool, tooHot);
    QFETCH(bool, coolEnough);
    QCOMPARE(temperatures.isTooHot(90), tooHot);
    QCOMPARE(temperatures.isCoolEnough(70), coolEnough);
}

void tst_YarloTemperatures::defaults()
{
    const QJsonObject json = YarloTemperatures().toJsonObj();
    QCOMPARE(json, (QJsonObject{{"adc", QJsonArray{-273.15, -273.15, -273.15, -273.15, -273.15, -273.15}},
                                {"ct", QJsonArray{-273.15, -273.15, -273.15}},
                                {"som", -273.15}}));
}

void tst_YarloTemperatures::reading_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<QJsonArray>("adc");
    QTest::addColumn<QJsonArray>("ct");
    QTest::addColumn<double>("som");
    const QJsonArray unreadAdc{-273.15, -273.15, -273.15, -273.15, -273.15, -273.15};
    const QJsonArray unreadCt{-273.15, -273.15, -273.15};
    QTest::newRow("not an object") << QJsonValue(3) << unreadAdc << unreadCt << -273.15;
    // An array that is present but has 3 elements instead of 6 loses all its values and gives
    // zeros, not the unread marker. In the next row the length fits, so only the text "6" becomes
    // 0.
    QTest::newRow("adc of three gives zeros")
        << QJsonValue(QJsonObject{{"adc", QJsonArray{1, 2, 3}}}) << QJsonArray{0, 0, 0, 0, 0, 0} << unreadCt
        << -273.15;
    QTest::newRow("a text inside adc gives 0")
        << QJsonValue(QJsonObject{{"adc", QJsonArray{1, 2, 3, 4, 5, "6"}}}) << QJsonArray{1, 2, 3, 4, 5, 0}
        << unreadCt << -273.15;
    QTest::newRow("ct not an array") << QJsonValue(QJsonObject{{"ct", "hot"}}) << unreadAdc << QJsonArray{0, 0, 0}
                                     << -273.15;
    // Unlike the arrays, a som of the wrong type keeps -273.15 and does not become 0.
    QTest::newRow("som as text is ignored") << QJsonValue(QJsonObject{{"som", "40"}}) << unreadAdc << unreadCt
                                            << -273.15;
    QTest::newRow("som alone") << QJsonValue(QJsonObject{{"som", 40}}) << unreadAdc << unreadCt << 40.0;
}

void tst_YarloTemperatures::reading()
{
    QFETCH(QJsonValue, json);
    QFETCH(QJsonArray, adc);
    QFETCH(QJsonArray, ct);
    QFETCH(double, som);
    const YarloTemperatures t(json);
    QCOMPARE(t.adc.toJsonArray(), adc);
    QCOMPARE(t.ct.toJsonArray(), ct);
    QCOMPARE(t.som, som);
}

void tst_YarloTemperatures::roundTrip()
{
    YarloTemperatures t = readings(31.25, 28.5, 55.125);
    // Puts an unread sensor among real readings; the marker has to survive the text form
    // unchanged.
    t.adc[3] = -273.15;
    const QByteArray text = QJsonDocument(t.toJsonObj()).toJson();
    QCOMPARE(YarloTemperatures(QJsonDocument::fromJson(text).object()), t);
    YarloTemperatures other = t;
    // Changes only the last ct element, from 28.5 to 28.75, so the comparison must reach the end
    // of the array.
    other.ct[2] = 28.75;
    QVERIFY(other != t);
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloTemperatures)
#include "tst_YarloTemperatures.moc"
