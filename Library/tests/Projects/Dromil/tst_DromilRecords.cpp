/*
 * Covers the Dromil records together: their defaults, their JSON round trips, the handling of
 * incomplete temperature arrays, and whether a difference inside a nested block makes two fixed
 * configurations unequal. Each test builds its own objects, so the order of the tests does not
 * matter.
 */
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilTemperatures.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

class tst_DromilRecords : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void jsonRoundTrips();
    void temperatureArrays_data();
    void temperatureArrays();
    void fixedConfigComparesPeripheralBlocks();
};

void tst_DromilRecords::defaults()
{
    const DromilPreferences preferences;
    QCOMPARE(preferences.pwrDelToB2Interval, 200);
    QVERIFY(!preferences.skipLoadboxSelfTest);
    QCOMPARE(preferences.dornel5HeaterBoardToUse, quint8(DORNEL5_HEATER_BOARD_ALL));
    const DromilTemperatures temperatures;
    // -300 marks a sensor without a reading; gfci has ten entries and dornel5 has eight.
    QCOMPARE(temperatures.gfci.toQVector(), QVector<double>(10, -300.0));
    QCOMPARE(temperatures.dornel5.toQVector(), QVector<double>(8, -300.0));
    QCOMPARE(DromilFixedConfig().mitmProductInfo.rev.toString(), QString("1.0.0r"));
}

void tst_DromilRecords::jsonRoundTrips()
{
    DromilPreferences preferences;
    // The values set here differ from the defaults, so a key that was lost on the way would show
    // up as a mismatch.
    preferences.pwrDelToB2Interval = 1500;
    preferences.skipLoadboxSelfTest = true;
    preferences.dornel5HeaterBoardToUse = DORNEL5_HEATER_BOARD_5;
    QVERIFY(DromilPreferences(preferences.toJsonObj()) == preferences);

    DromilConfig config;
    config.mainBoardPN = PartNumber("846-0540-0001-0B12");
    QCOMPARE(config.toJsonObj().value("mainBoardPN"), QJsonValue("846-0540-0001-0B12"));
    QVERIFY(DromilConfig(config.toJsonObj()) == config);

    DromilFixedConfig fixed;
    fixed.deviceSerial = "AB-0007";
    // 12.5 is exact in binary, so going from float to a JSON number and back cannot alter it.
    fixed.dornel7CalData.B2R1 = 12.5f;
    fixed.dornel7CalData.calDate = 1700000000;
    fixed.mitmProductInfo.setOrvaneSerialNumber("MT-9");
    QVERIFY(DromilFixedConfig(fixed.toJsonObj()) == fixed);

    DromilTemperatures temperatures;
    // Index 9 is the last of the ten entries, so an array cut short by one would be noticed.
    temperatures.gfci[9] = 41.5;
    temperatures.dornel5[6] = 38;
    QVERIFY(DromilTemperatures(temperatures.toJsonObj()) == temperatures);
}

void tst_DromilRecords::temperatureArrays_data()
{
    QTest::addColumn<QJsonValue>("mitm");
    QTest::addColumn<QVector<double>>("expected");
    // Undefined marks a key to be left out, since JSON itself has no such value.
    QTest::newRow("absent keeps no reading") << QJsonValue(QJsonValue::Undefined) << QVector<double>(3, -300.0);
    QTest::newRow("three numbers") << QJsonValue(QJsonArray{20, 21, 22}) << QVector<double>{20, 21, 22};
    // A wrong length discards the whole array: 20 and 21 are lost too, and the result is zeros,
    // not the -300 of an absent key. One bad entry in an array of the right length costs only that
    // entry.
    QTest::newRow("two of three give zeros") << QJsonValue(QJsonArray{20, 21}) << QVector<double>(3, 0.0);
    QTest::newRow("a text entry gives zero") << QJsonValue(QJsonArray{20, "x", 22}) << QVector<double>{20, 0, 22};
}

void tst_DromilRecords::temperatureArrays()
{
    QFETCH(QJsonValue, mitm);
    QFETCH(QVector<double>, expected);
    QJsonObject json;
    if (!mitm.isUndefined())
        json.insert("mitm", mitm);
    QCOMPARE(DromilTemperatures(json).mitm.toQVector(), expected);
}

void tst_DromilRecords::fixedConfigComparesPeripheralBlocks()
{
    DromilFixedConfig stored;
    DromilFixedConfig fromBoard = stored;
    fromBoard.dornel7CalData.dpt1 = 3;
    QVERIFY(fromBoard != stored);
    // Starting again from the stored copy removes the dpt1 difference, so the next inequality can
    // come only from the revision.
    fromBoard = stored;
    fromBoard.mitmProductInfo.rev = Version();
    QVERIFY(fromBoard != stored);
}

ORVANE_TEST_GUILESS_MAIN(tst_DromilRecords)
#include "tst_DromilRecords.moc"
