/*
 * Pins how DromilConfig and DromilFixedConfig are read from JSON, written back and compared. In
 * the cases here, reading does not fail on bad input: an unusable value leaves the default or
 * becomes an unknown entry, and DromilConfig reports such entries later through isValid. Equality
 * of DromilConfig ignores who inserted it and when, so the round trip checks those two members on
 * their own.
 */
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using PortTypes = QVector<PortType::PORT_TYPE>;

class tst_DromilConfig : public QObject
{
    Q_OBJECT

private slots:
    void writesSixteenKeys();
    void chargerTypes_data();
    void chargerTypes();
    void stampIsNoPartOfIdentity();
    void roundTrip();
    void fixedConfigConnected_data();
    void fixedConfigConnected();
    void fixedConfigReading();
};

void tst_DromilConfig::writesSixteenKeys()
{
    // The braces matter: with round brackets this line would declare a function instead of
    // building an object. An empty input object still gives the full set of keys on writing.
    const DromilConfig config{QJsonObject()};
    const QJsonObject json = config.toJsonObj();
    QCOMPARE(json.size(), 16);
    QCOMPARE(json.value("rev").toString(), QString("1.0.0r"));
    QCOMPARE(json.value("gfciMicroSwRev").toString(), QString("0.0.0A"));
    // JSON keys are case-sensitive, so a reader looking for the lower-case spelling would find
    // nothing.
    QVERIFY(json.contains("SOM"));
    QVERIFY(!json.contains("som"));
    // The empty list is written as an empty array instead of being left out, and it passes isValid
    // below.
    QCOMPARE(json.value("availableChargerTypes"), QJsonValue(QJsonArray()));
    QCOMPARE(config.isValid().errorCode, qint32(ERR_NONE));
}

void tst_DromilConfig::chargerTypes_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<PortTypes>("read");
    QTest::addColumn<qint32>("code");
    QTest::addColumn<QString>("message");
    const QString invalid = "An invalid charger type is included in availableChargerTypes config param";
    QTest::newRow("three inlets")
        << QJsonValue(QJsonArray{"CCS1_AC", "CCS1_DC", "Tesla_AC", "CHAdeMO"})
        << PortTypes{PortType::CCS1_AC, PortType::CCS1_DC, PortType::TESLA_AC, PortType::CHADEMO} << 0 << QString();
    // An unknown name stays in the list as UNKNOWN instead of being dropped: two entries in, two
    // entries out. That is what lets isValid find it afterwards.
    QTest::newRow("unknown name") << QJsonValue(QJsonArray{"CCS1_AC", "bogus"})
                                  << PortTypes{PortType::CCS1_AC, PortType::UNKNOWN} << 3 << invalid;
    QTest::newRow("a number is no port type, not CCS1 AC")
        << QJsonValue(QJsonArray{0}) << PortTypes{PortType::UNKNOWN} << 3 << invalid;
    QTest::newRow("the text Unknown")
        << QJsonValue(QJsonArray{"Unknown"}) << PortTypes{PortType::UNKNOWN} << 3 << invalid;
    // Duplicates are neither merged nor reported.
    QTest::newRow("same type twice") << QJsonValue(QJsonArray{"Tesla_DC", "Tesla_DC"})
                                     << PortTypes{PortType::TESLA_DC, PortType::TESLA_DC} << 0 << QString();
    // A lone text is not taken as a list of one. The list stays empty and therefore valid, so
    // isValid does not reveal the wrong type.
    QTest::newRow("not an array keeps the empty list") << QJsonValue("CCS1_AC") << PortTypes{} << 0 << QString();
}

void tst_DromilConfig::chargerTypes()
{
    QFETCH(QJsonValue, json);
    QFETCH(PortTypes, read);
    QFETCH(qint32, code);
    QFETCH(QString, message);
    // Construction accepts the bad entries; the error shows up when isValid is called.
    const DromilConfig config(QJsonObject{{"availableChargerTypes", json}});
    QCOMPARE(config.availableChargerTypes, read);
    const ErrorCodeString result = config.isValid();
    QCOMPARE(result.errorCode, code);
    QCOMPARE(result.errorString, message);
}

void tst_DromilConfig::stampIsNoPartOfIdentity()
{
    DromilConfig a;
    DromilConfig b;
    b.insertedBy = "tech";
    b.insertedDateTime = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);
    QVERIFY(a == b);
    // The positive case: a member that does count must break the equality, or the check above
    // would prove little.
    b.availableChargerTypes = {PortType::CHADEMO};
    QVERIFY(a != b);
}

void tst_DromilConfig::roundTrip()
{
    DromilConfig config;
    config.mainBoardSN = SerialNumber("MB-00017");
    config.mainBoardPN = PartNumber("846-0540-0001-0B12");
    config.model = "Fexo1";
    config.gfciMicroSwRev = Version(1, 1, 13, 'r');
    config.SOM = "iMX7";
    config.availableChargerTypes = {PortType::CCS1_DC, PortType::TESLA_AC};
    config.insertedBy = "tech";
    // The 678 ms show that the JSON form keeps milliseconds.
    config.insertedDateTime = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 678), Qt::UTC);
    const DromilConfig back(config.toJsonObj());
    // Equality skips the insertion stamp, so a lost stamp would pass here; the next two
    // comparisons catch it.
    QVERIFY(back == config);
    QCOMPARE(back.insertedBy, config.insertedBy);
    QCOMPARE(back.insertedDateTime, config.insertedDateTime);
    QCOMPARE(back.toJsonObj(), config.toJsonObj());
}

void tst_DromilConfig::fixedConfigConnected_data()
{
    QTest::addColumn<Version>("bootLoader");
    QTest::addColumn<Version>("mainApp");
    QTest::addColumn<bool>("connected");
    // A board counts as connected once either version differs from a default Version, so a board
    // that reports just its boot loader is still found.
    QTest::newRow("nothing reported") << Version() << Version() << false;
    QTest::newRow("main application only") << Version() << Version(1, 0, 0, 'A') << true;
    QTest::newRow("boot loader only") << Version(1, 0, 0, 'r') << Version() << true;
}

void tst_DromilConfig::fixedConfigConnected()
{
    QFETCH(Version, bootLoader);
    QFETCH(Version, mainApp);
    QFETCH(bool, connected);
    SerialMcDeviceInfo info;
    info.bootLoaderVersion = bootLoader;
    info.mainAppVersion = mainApp;
    DromilFixedConfig fixed;
    // One device info goes into the four board blocks, so a row checks the four queries against
    // the same expected answer.
    fixed.gfciDevInfo = fixed.dornel7DevInfo = fixed.dornel5DevInfo = fixed.mitmDevInfo = info;
    QCOMPARE(fixed.hasGfciBoardConnected(), connected);
    QCOMPARE(fixed.hasDornel7BoardConnected(), connected);
    QCOMPARE(fixed.hasDornel5BoardConnected(), connected);
    QCOMPARE(fixed.hasMitmBoardConnected(), connected);
}

void tst_DromilConfig::fixedConfigReading()
{
    const DromilFixedConfig defaults;
    QCOMPARE(defaults.thermalCutoff, 100.0);
    QCOMPARE(defaults.thermalRestore, 80.0);
    QCOMPARE(defaults.toJsonObj().size(), 17);
    // DromilConfig writes a rev key, this record does not.
    QVERIFY(!defaults.toJsonObj().contains("rev"));

    // The text cannot serve as a number, so thermalCutoff keeps its default of 100, while the
    // number 75 replaces the default of 80.
    const DromilFixedConfig fromText(QJsonObject{{"thermalCutoff", "hot"}, {"thermalRestore", 75}});
    QCOMPARE(fromText.thermalCutoff, 100.0);
    QCOMPARE(fromText.thermalRestore, 75.0);

    DromilFixedConfig built = defaults;
    // The copy differs in buildTime alone at this point, so the inequality shows that this member
    // takes part in the comparison.
    built.buildTime = "12:00:01";
    QVERIFY(built != defaults);
    // These members add versions, a date with milliseconds and a nested device block to the round
    // trip below.
    built.softwareRev = Version(2, 0, 3, 'r');
    built.deviceCalDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10), Qt::UTC);
    built.gfciDevInfo.mainAppVersion = Version(1, 1, 13, 'r');
    QVERIFY(DromilFixedConfig(built.toJsonObj()) == built);
}

ORVANE_TEST_GUILESS_MAIN(tst_DromilConfig)
#include "tst_DromilConfig.moc"
