/*
 * Checks how YarloStatus writes itself as JSON, is built from JSON and compares with another
 * status. Most cases build a status from an object holding a single key, then look at the fields
 * or at what toJsonObj writes back, so a reader's fallback shows up as the written value. The data
 * tables record those fallbacks for unknown names, wrong types and wrong lengths. Separately built
 * defaults carry different times, which is why withClockOf levels the times before such a pair is
 * compared. The slots share no state and can run in any order.
 */
#include "Projects/Yarlo/YarloStatus.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Two defaults differ only in their construction times.
YarloStatus withClockOf(YarloStatus status, const YarloStatus& clock)
{
    // The parameter is a copy, so the caller's status keeps its own times. Once both times match,
    // operator== is decided by the other fields alone.
    status.lastLoginDateTime = clock.lastLoginDateTime;
    status.currentDateTime = clock.currentDateTime;
    return status;
}
}

class tst_YarloStatus : public QObject
{
    Q_OBJECT

private slots:
    void defaultObject();
    void enumerationsByName_data();
    void enumerationsByName();
    void enumerationsOutsideTheirTables();
    void fieldReaders_data();
    void fieldReaders();
    void notAnObject_data();
    void notAnObject();
    void equality();
};

void tst_YarloStatus::defaultObject()
{
    const QJsonObject json = YarloStatus().toJsonObj();
    const QStringList keys{
        "operatingMode", "holdAndMeasureMode", "userInputState", "userInputStateMsg", "boolReplyButtons",
        "lastLoginDateTime", "currentDateTime", "ethernet", "numOfJClients", "numOfHClients", "temperatures",
        "unitTooHot", "needToRampDownFirst", "activeCompStatus", "activeBurdenStatus", "disconnectedBoards",
        "ctInfo", "vtInfo", "ratioIndex", "boraltLive", "boraltAvg", "boraltStd", "boraltSummaryAvg",
        "boraltSummaryStd", "burdenLive", "burdenAvg", "burdenStd", "burdenSummaryAvg", "burdenSummaryStd",
        "thdRef", "thdError", "thdTutMeas", "lowVoltageReference"};
    // Guards the list itself: a key added to or dropped from the JSON form means changing both the
    // list and this number.
    QCOMPARE(keys.size(), 33);
    QStringList written = json.keys();
    QStringList expected = keys;
    // The list above follows no sorted order, so both sides are sorted first. Comparing whole
    // lists then fails on a missing key as well as on an extra one.
    written.sort();
    expected.sort();
    QCOMPARE(written, expected);
    QCOMPARE(json.value("operatingMode"), QJsonValue("normal"));
    QCOMPARE(json.value("holdAndMeasureMode"), QJsonValue("hamIdle"));
    QCOMPARE(json.value("userInputState"), QJsonValue("none"));
    QCOMPARE(json.value("boolReplyButtons"), QJsonValue(QJsonArray{"", ""}));
    QCOMPARE(json.value("ratioIndex"), QJsonValue(-1));
    QCOMPARE(json.value("disconnectedBoards"), QJsonValue(QJsonArray{}));
    QCOMPARE(json.value("temperatures").toObject().value("som"), QJsonValue(-273.15));
    QCOMPARE(json.value("boraltLive").toObject().value("isVt"), QJsonValue(true));
}

// The expected column holds the enumerator's number. A value that is not recognised must end at 0,
// the same number a default status has.
void tst_YarloStatus::enumerationsByName_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("demag") << "operatingMode" << QJsonValue("demag") << 2;
    QTest::newRow("1 A reference") << "operatingMode" << QJsonValue("normal1ARef") << 1;
    QTest::newRow("wrong case") << "operatingMode" << QJsonValue("Demag") << 0;
    QTest::newRow("no such name") << "operatingMode" << QJsonValue("service") << 0;
    // 2 is the number behind "demag", yet it must give 0: modes are read by name and not by
    // number.
    QTest::newRow("number ignored") << "operatingMode" << QJsonValue(2) << 0;
    QTest::newRow("holding") << "holdAndMeasureMode" << QJsonValue("hamHolding") << 3;
    QTest::newRow("waiting for text") << "userInputState" << QJsonValue("waitForString") << 9;
    QTest::newRow("measurement error") << "userInputState" << QJsonValue("measureErrorMsg") << 5;
}

void tst_YarloStatus::enumerationsByName()
{
    QFETCH(QString, key);
    QFETCH(QJsonValue, value);
    QFETCH(int, expected);
    const YarloStatus status(QJsonObject{{key, value}});
    const int values[] = {status.operatingMode, status.holdAndMeasureMode, status.userInputState};
    // Picks the slot of values that the row's key should change. A key other than the first two
    // lands on 2, so a row for a fourth enumeration needs a new case here.
    const int index = key == "operatingMode" ? 0 : key == "holdAndMeasureMode" ? 1 : 2;
    // Also proves that a key leaves the other two enumerations alone: the row "holding" has index
    // 1 and expects 0, 3, 0.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(values[i], i == index ? expected : 0);
}

void tst_YarloStatus::enumerationsOutsideTheirTables()
{
    YarloStatus status;
    // The casts store numbers that have no name, two of them too high and one negative. The writer
    // must fall back to the first name instead of using such a number as a table position.
    status.operatingMode = YarloStatus::YRL_OPERATING_MODE(7);
    status.holdAndMeasureMode = YarloStatus::YRL_HOLD_AND_MEASURE_MODE(-1);
    status.userInputState = YarloStatus::YRL_USER_INPUT_STATE(12);
    const QJsonObject json = status.toJsonObj();
    QCOMPARE(json.value("operatingMode"), QJsonValue("normal"));
    QCOMPARE(json.value("holdAndMeasureMode"), QJsonValue("hamIdle"));
    QCOMPARE(json.value("userInputState"), QJsonValue("none"));
    // The invalid number is lost in writing, so reading the result gives a valid mode and not 7
    // again.
    QCOMPARE(YarloStatus(json).operatingMode, YarloStatus::YRL_MODE_NORMAL);
}

// Each row gives JSON text with one key and the value expected under that key after reading and
// writing again.
void tst_YarloStatus::fieldReaders_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QJsonValue>("written");
    const QJsonValue unread(-273.15);
    QTest::newRow("buttons") << QByteArray(R"({"boolReplyButtons":["Yes","No"]})") << "boolReplyButtons"
                             << QJsonValue(QJsonArray{"Yes", "No"});
    // A wrong length discards the whole array, so even the valid "Yes" is lost. With the right
    // length, as in the row with ["Yes",2], only the bad element turns into an empty text.
    QTest::newRow("one button") << QByteArray(R"({"boolReplyButtons":["Yes"]})") << "boolReplyButtons"
                                << QJsonValue(QJsonArray{"", ""});
    QTest::newRow("three buttons") << QByteArray(R"({"boolReplyButtons":["a","b","c"]})") << "boolReplyButtons"
                                   << QJsonValue(QJsonArray{"", ""});
    QTest::newRow("buttons as one text") << QByteArray(R"({"boolReplyButtons":"Yes"})") << "boolReplyButtons"
                                         << QJsonValue(QJsonArray{"", ""});
    QTest::newRow("a button not a text") << QByteArray(R"({"boolReplyButtons":["Yes",2]})") << "boolReplyButtons"
                                         << QJsonValue(QJsonArray{"Yes", ""});
    // The fraction is cut off, not rounded: 2.9 gives 2. A text such as "2" is not converted and
    // leaves the default -1.
    QTest::newRow("ratio index truncated") << QByteArray(R"({"ratioIndex":2.9})") << "ratioIndex" << QJsonValue(2);
    QTest::newRow("ratio index as text") << QByteArray(R"({"ratioIndex":"2"})") << "ratioIndex" << QJsonValue(-1);
    QTest::newRow("temperatures as number") << QByteArray(R"({"temperatures":5})") << "temperatures"
                                            << QJsonValue(YarloTemperatures().toJsonObj());
    // Keys absent from the nested object keep their unread marker; only som changes.
    QTest::newRow("temperatures with som only")
        << QByteArray(R"({"temperatures":{"som":40}})") << "temperatures"
        << QJsonValue(QJsonObject{{"adc", QJsonArray{unread, unread, unread, unread, unread, unread}},
                                  {"ct", QJsonArray{unread, unread, unread}},
                                  {"som", 40}});
    // This list has no fixed length. An element that is not a text becomes an empty one and keeps
    // its place, so the count stays 2.
    QTest::newRow("boards") << QByteArray(R"({"disconnectedBoards":["Active Burden",3]})") << "disconnectedBoards"
                            << QJsonValue(QJsonArray{"Active Burden", ""});
    QTest::newRow("boards not an array") << QByteArray(R"({"disconnectedBoards":"Active Burden"})")
                                         << "disconnectedBoards" << QJsonValue(QJsonArray{});
    QTest::newRow("distortion as text") << QByteArray(R"({"thdRef":"0.5"})") << "thdRef" << QJsonValue(0);
    // JSON has no number for NaN, so the text "NaN" stands for it and must come back as the same
    // text, while the numeric text "0.5" above is refused and gives 0.
    QTest::newRow("distortion not a number") << QByteArray(R"({"thdError":"NaN"})") << "thdError"
                                             << QJsonValue("NaN");
    QTest::newRow("flag as number") << QByteArray(R"({"unitTooHot":1})") << "unitTooHot" << QJsonValue(false);
    QTest::newRow("login time") << QByteArray(R"({"lastLoginDateTime":"2024-05-06 07:08:09.010"})")
                                << "lastLoginDateTime" << QJsonValue("2024-05-06 07:08:09.010");
    // An unreadable time is written as an empty text; the time of construction does not remain in
    // its place.
    QTest::newRow("time that does not fit") << QByteArray(R"({"currentDateTime":"yesterday"})") << "currentDateTime"
                                            << QJsonValue("");
    // The expected value comes from YarloBoralt's own reader, so this row checks that the status
    // hands the object on, not how the comparison fills its other fields.
    QTest::newRow("comparison partly given") << QByteArray(R"({"boraltAvg":{"rcfMeasured":1.5}})") << "boraltAvg"
                                             << QJsonValue(YarloBoralt(QJsonObject{{"rcfMeasured", 1.5}}).toJsonObj());
    QTest::newRow("network") << QByteArray(R"({"ethernet":{"ipAddress":"10.1.2.3","DHCP":true}})") << "ethernet"
                             << QJsonValue(QJsonObject{{"ipAddress", "10.1.2.3"}, {"DHCP", true}});
    QTest::newRow("burden board") << QByteArray(R"({"activeBurdenStatus":{"configuredBurdenIndex":12}})")
                                  << "activeBurdenStatus" << [] {
                                         // A statement is needed to set the index, hence a lambda
                                         // that is called on the spot inside the row.
                                         ActiveBurdenStatus s;
                                         s.configuredBurdenIndex = 12;
                                         return QJsonValue(s.toJsonObj());
                                     }();
}

void tst_YarloStatus::fieldReaders()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    QFETCH(QJsonValue, written);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // A typing error in a row would give an empty object and so a default status, and the rows
    // that expect defaults would pass without testing anything.
    QVERIFY(document.isObject());
    QCOMPARE(YarloStatus(document.object()).toJsonObj().value(key), written);
}

void tst_YarloStatus::notAnObject_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::newRow("array") << QJsonValue(QJsonArray{1, 2});
    QTest::newRow("text") << QJsonValue("status");
    QTest::newRow("null") << QJsonValue();
}

void tst_YarloStatus::notAnObject()
{
    QFETCH(QJsonValue, json);
    const YarloStatus read(json);
    // The reference default is built later than read, so it borrows read's times; the remaining
    // fields must then equal the defaults.
    QVERIFY(read == withClockOf(YarloStatus(), read));
}

void tst_YarloStatus::equality()
{
    YarloStatus a;
    // Infinity and NaN are chosen on purpose: NaN is unequal to itself under plain ==, so a field
    // by field comparison without special care would make a differ from its own copy.
    a.boraltLive = YarloBoralt(5, 0, 0, 0, 0, false); // open secondary: infinite RCF
    a.burdenLive = YarloBurden(1, 0, 0);             // NaN reactance
    YarloStatus b = a;
    QVERIFY(a == b);

    b.metResults.chanInst.append(MetFdChan());
    QVERIFY(a != b);
    // The metrology result does not travel.
    QVERIFY(YarloStatus(b.toJsonObj()) != b);
    // Dropping the appended channel makes the status equal to a again, which also shows that the
    // infinite and NaN values and both times survive the JSON form.
    QVERIFY(YarloStatus(b.toJsonObj()) == a);

    // Starting again from a before each change leaves a single differing field, so that field
    // alone must make the two unequal. One millisecond is enough for the time.
    b = a;
    b.currentDateTime = a.currentDateTime.addMSecs(1);
    QVERIFY(a != b);
    b = a;
    b.disconnectedBoards = QStringList{"Active Compensation"};
    QVERIFY(a != b);
    b = a;
    b.activeCompStatus.compRlyEnabled = true;
    QVERIFY(a != b);
}

// The class with Q_OBJECT lives in a .cpp, so its generated .moc has to be included after the
// class.
ORVANE_TEST_GUILESS_MAIN(tst_YarloStatus)
#include "tst_YarloStatus.moc"
