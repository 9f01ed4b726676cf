/*
 * Exercises reading, validation, comparison and writing of the board configuration, and of the
 * fixed configuration that embeds a model. Objects carrying a rev key are read by the current key
 * names, while objects without one go through the older names, with some serial and part numbers
 * converted on the way. Bad serial or part texts are blanked without an error; in the cases here
 * validation complains about the revision alone. The later tests cover which fields take part in
 * equality and how the model's keys are merged into the fixed configuration's JSON.
 */
#include "Projects/Yarlo/YarloConfig.h"
#include "helpers/TestRegistry.h"
#include "Projects/Yarlo/YarloFixedConfig.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
QJsonArray texts(const QStringList& list)
{
    return QJsonArray::fromStringList(list);
}
const QStringList sixEmpty{"", "", "", "", "", ""};
}

class tst_YarloConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void currentKeys_data();
    void currentKeys();
    void olderKeys_data();
    void olderKeys();
    void olderKeysLeaveTheRest();
    void equalityLeavesOutTheSaveStamp();
    void fixedConfigCarriesTheModelFlat();
    void fixedConfigWithoutModelKeys();
};

void tst_YarloConfig::defaults()
{
    const YarloConfig config;
    QCOMPARE(config.isValid(), ErrorCodeString());
    const QJsonObject expected{{"rev", "2.0.0r"},       {"mainBoardSN", ""},           {"relayBoardSN", ""},
                               {"frontEndSN", texts(sixEmpty)}, {"mainBoardPN", ""}, {"relayBoardPN", ""},
                               {"frontEndPN", texts(sixEmpty)}, {"hwRev", ""},       {"SOM", ""},
                               {"insertedBy", ""},      {"insertedDateTime", ""}};
    QCOMPARE(config.toJsonObj(), expected);
}

void tst_YarloConfig::currentKeys_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("mainBoardSN");
    QTest::addColumn<QStringList>("frontEndSN");
    QTest::addColumn<QString>("error");
    const QString ok;
    QTest::newRow("serial as number") << QByteArray(R"({"rev":"2.0.0r","mainBoardSN":5})") << QString() << sixEmpty
                                      << ok;
    QTest::newRow("serial in current form") << QByteArray(R"({"rev":"2.0.0r","mainBoardSN":"12345-67-0890"})")
                                            << "12345-67-0890" << sixEmpty << ok;
    // The last group has three digits. Under the current keys this form is not widened to four but
    // dropped, in contrast to the older front-end keys tested further down.
    QTest::newRow("serial in older form") << QByteArray(R"({"rev":"2.0.0r","mainBoardSN":"12345-67-890"})")
                                          << QString() << sixEmpty << ok;
    // A list of the wrong length is discarded whole: the five well-formed serials do not survive
    // with a blank sixth.
    QTest::newRow("five front ends give six empty")
        << QByteArray(R"({"rev":"2.0.0r","frontEndSN":["11111-11-1111","11111-11-1111","11111-11-1111",
            "11111-11-1111","11111-11-1111"]})")
        << QString() << sixEmpty << ok;
    // With the right length each element is judged alone. The number 7 and the text x turn blank
    // while their neighbours keep their positions.
    QTest::newRow("six front ends")
        << QByteArray(R"({"rev":"2.0.0r","frontEndSN":["11111-11-1111","",7,"22222-22-2222","x","33333-33-3333"]})")
        << QString()
        << QStringList{"11111-11-1111", "", "", "22222-22-2222", "", "33333-33-3333"} << ok;
    // A wrong revision does not stop the read; it is reported later by isValid().
    QTest::newRow("older revision") << QByteArray(R"({"rev":"1.9.0r"})") << QString() << sixEmpty
                                    << "Rev is invalid";
    QTest::newRow("revision as number") << QByteArray(R"({"rev":200})") << QString() << sixEmpty << "Rev is invalid";
}

void tst_YarloConfig::currentKeys()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, mainBoardSN);
    QFETCH(QStringList, frontEndSN);
    QFETCH(QString, error);
    const YarloConfig config(QJsonDocument::fromJson(json).object());
    QCOMPARE(config.mainBoardSN.toString(), mainBoardSN);
    // Comparing through the JSON form checks the six elements and their order in one step.
    QCOMPARE(config.toJsonObj().value("frontEndSN"), QJsonValue(texts(frontEndSN)));
    QCOMPARE(config.isValid(), error.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_BAD_DATA, error));
    // The rejected revision must be kept as read, not replaced by the current one, or validation
    // would have nothing to report.
    if (json.contains("1.9.0r"))
        QCOMPARE(config.rev.toString(), QStringLiteral("1.9.0r"));
}

void tst_YarloConfig::olderKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("converted");
    // Conversion pads the last group with a leading zero: 890 becomes 0890.
    QTest::newRow("three-digit front-end serial") << "frontEndSerialNum3" << QJsonValue("12345-67-890")
                                                  << "frontEndSN3" << "12345-67-0890";
    QTest::newRow("current front-end serial") << "frontEndSerialNum3" << QJsonValue("12345-67-0890") << "frontEndSN3"
                                              << "12345-67-0890";
    // The digit count fits the older form but the groups are 4-3-3 instead of 5-2-3, so nothing is
    // converted.
    QTest::newRow("misplaced hyphens") << "frontEndSerialNum3" << QJsonValue("1234-567-890") << "frontEndSN3" << "";
    QTest::newRow("serial not a text") << "frontEndSerialNum5" << QJsonValue(12345670890.0) << "frontEndSN5" << "";
    // Letters in the two middle groups become zeros and digits stay in place: AB1C gives 0010 and
    // 0D2E gives 0020. The first and last groups pass unchanged.
    QTest::newRow("letters in part groups") << "frontEndBoardPartNum0" << QJsonValue("123-AB1C-0D2E-4567")
                                            << "frontEndPN0" << "123-0010-0020-4567";
    // A text already in the current form is taken as it is, so the letters in its last group
    // survive.
    QTest::newRow("current part with letter revision")
        << "frontEndBoardPartNum0" << QJsonValue("123-4567-8901-AB12") << "frontEndPN0" << "123-4567-8901-AB12";
    // Padding applies to front-end serials; the same three-digit text under the main board key is
    // blanked.
    QTest::newRow("main board three-digit serial") << "mainBoardSerialNum" << QJsonValue("12345-67-890")
                                                   << "mainBoardSN" << "";
    QTest::newRow("main board serial") << "mainBoardSerialNum" << QJsonValue("12345-67-0890") << "mainBoardSN"
                                       << "12345-67-0890";
    // The part text that is converted for a front end is likewise refused for the main board.
    QTest::newRow("main board part not converted")
        << "mainBoardPartNum" << QJsonValue("123-AB1C-0D2E-4567") << "mainBoardPN" << "";
    QTest::newRow("relay board part") << "relayBoardPartNum" << QJsonValue("123-4567-8901-AB12") << "relayBoardPN"
                                      << "123-4567-8901-AB12";
    QTest::newRow("relay board serial") << "relayBoardSerialNum" << QJsonValue("54321-76-0001") << "relayBoardSN"
                                        << "54321-76-0001";
}

void tst_YarloConfig::olderKeys()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, text);
    QFETCH(QString, field);
    QFETCH(QString, converted);
    const YarloConfig config(QJsonObject{{key, text}});
    const QJsonObject json = config.toJsonObj();
    const bool element = field.startsWith("frontEnd");
    // An element name ends in its index: frontEndSN3 splits into the array frontEndSN and position
    // 3. This works for single-digit indexes, which is enough for six front ends.
    const QJsonValue value = element ? json.value(field.chopped(1)).toArray().at(field.right(1).toInt())
                                     : json.value(field);
    QCOMPARE(value.toString(), converted);
    // Even rows whose text was refused must validate, since an unreadable older number counts as
    // absent.
    QCOMPARE(config.isValid(), ErrorCodeString());
}

void tst_YarloConfig::olderKeysLeaveTheRest()
{
    // These are current key names, but without rev the object is read as an older one and they are
    // ignored. The revision is still filled in with the current layout's.
    const YarloConfig config(QJsonObject{{"hwRev", "C"}, {"SOM", "iMX7"}, {"insertedBy", "Ana"},
                                         {"insertedDateTime", "2020-01-02 03:04:05.006"}});
    QCOMPARE(config.rev, YarloConfig::layoutRev());
    QCOMPARE(config.hwRev, QString());
    QCOMPARE(config.SOM, QString());
    QCOMPARE(config.insertedBy, QString());
    QVERIFY(!config.insertedDateTime.isValid());
}

void tst_YarloConfig::equalityLeavesOutTheSaveStamp()
{
    YarloConfig a;
    a.frontEndPN[2] = PartNumber("123-4567-8901-AB12");
    YarloConfig b = a;
    b.insertedBy = QStringLiteral("Ana");
    b.insertedDateTime = QDateTime::currentDateTime();
    // Who saved the record and when do not count as a difference.
    QVERIFY(a == b);
    // Changing the last element shows that the comparison reaches the end of the array.
    b.frontEndSN[5] = SerialNumber("12345-67-0890");
    QVERIFY(a != b);
}

void tst_YarloConfig::fixedConfigCarriesTheModelFlat()
{
    YarloFixedConfig fixed;
    fixed.softwareRev = Version(2, 0, 1, 'r');
    fixed.linuxRev = QStringLiteral("5.4.70");
    fixed.mbFpgaRev = Version(1, 3, 0, 'r');
    fixed.deviceModel = QStringLiteral("Boralt-A1X");
    fixed.deviceSerial = QStringLiteral("12345-67-0890");
    // The date is given as UTC but stored as local time, so the text expected below shows that the
    // writer converts back to UTC whatever the machine's time zone.
    fixed.deviceCalDate = QDateTime(QDate(2024, 3, 1), QTime(9, 30, 15, 250), Qt::UTC).toLocalTime();
    fixed.activeCompDevInfo.addr = 194;
    fixed.activeCompDevInfo.mainAppSwName = QStringLiteral("ActiveComp");
    fixed.activeBurdenDevInfo.addr = 193;
    fixed.model = YarloModel(QStringLiteral("Boralt-A1X"));
    fixed.buildDate = QStringLiteral("Mar  1 2024");
    fixed.buildTime = QStringLiteral("09:30:15");

    const QJsonObject json = fixed.toJsonObj();
    QCOMPARE(json.value("model"), QJsonValue("Boralt-A1X"));
    QCOMPARE(json.value("borxType"), QJsonValue("CurrentComparator"));
    QCOMPARE(json.value("softwareRev"), QJsonValue("2.0.1r"));
    QCOMPARE(json.value("deviceCalDate"), QJsonValue("2024-03-01 09:30:15.250"));
    // Ten keys come from the fixed configuration's own members and fourteen from the model, whose
    // fields sit at the top level beside them.
    QCOMPARE(json.size(), 10 + 14);
    // Nested objects are allowed just for the two device-info members; another one would mean the
    // model was written as a sub-object.
    for (auto it = json.constBegin(); it != json.constEnd(); ++it)
        QVERIFY2(!it.value().isObject() || it.key().endsWith("DevInfo"), qPrintable(it.key()));

    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Compact);
    QCOMPARE(YarloFixedConfig(QJsonDocument::fromJson(text).object()), fixed);
    YarloFixedConfig other = fixed;
    other.buildTime = QStringLiteral("09:30:16");
    QVERIFY(other != fixed);
}

void tst_YarloConfig::fixedConfigWithoutModelKeys()
{
    YarloFixedConfig fixed;
    fixed.model = YarloModel(QStringLiteral("Boralt-E1"));
    // The deviceModel text does not fill in the model, which is read from its own keys and stays
    // at its default here. A number for softwareRev gives a default version.
    const YarloFixedConfig read(QJsonObject{{"deviceModel", "Boralt-E1"}, {"softwareRev", 2}});
    QCOMPARE(read.model, YarloModel());
    QCOMPARE(read.deviceModel, QStringLiteral("Boralt-E1"));
    QCOMPARE(read.softwareRev, Version());
    // A value that is not an object yields plain defaults.
    QCOMPARE(YarloFixedConfig(QJsonValue(7)), YarloFixedConfig());
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloConfig)
#include "tst_YarloConfig.moc"
