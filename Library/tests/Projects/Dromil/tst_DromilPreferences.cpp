/*
 * Checks the validation rules of DromilPreferences, how it reads odd JSON values, and which
 * members its equality covers. The tables carry functions instead of finished records: a row holds
 * a small change, and the test applies it to a default-constructed object. A row therefore shows
 * just what differs from the defaults, which must themselves be valid for the rule rows to mean
 * anything.
 */
#include "Projects/Dromil/DromilPreferences.h"
#include "helpers/TestRegistry.h"

#include <QJsonObject>
#include <QTest>

#include <functional>

using PreferenceChange = std::function<void(DromilPreferences&)>;
// Lets Qt Test store the function type in a data column.
Q_DECLARE_METATYPE(PreferenceChange)

class tst_DromilPreferences : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void reading_data();
    void reading();
    void writesTwentySixKeys();
    void stampIsNoPartOfIdentity();
};

void tst_DromilPreferences::rules_data()
{
    QTest::addColumn<PreferenceChange>("change");
    QTest::addColumn<QString>("message");
    // The parameter type turns each lambda into a PreferenceChange. Streaming a lambda directly
    // would pass its own closure type, which does not match the column.
    const auto row = [](const char* name, PreferenceChange change, const char* message) {
        QTest::newRow(name) << change << QString(message);
    };
    row("defaults", [](DromilPreferences&) {}, "");
    // Brightness must lie within 40 to 100. The check is skipped while automatic adjustment is on,
    // as the row with level 10 shows.
    row("brightness 39.9", [](DromilPreferences& p) { p.brightnessLevel = 39.9; },
        "BrightnessLevel cannot be less than 40");
    row("brightness 100.1", [](DromilPreferences& p) { p.brightnessLevel = 100.1; },
        "BrightnessLevel cannot be more than 100");
    row("brightness 10 while automatic", [](DromilPreferences& p) {
        p.brightnessAutoAdjust = true;
        p.brightnessLevel = 10;
    }, "");
    row("underscore in user name", [](DromilPreferences& p) { p.userName = "a_b"; },
        "Username can only contain letters and numbers");
    // An empty name gets the message about characters and not the one about length, so the
    // character rule comes first and needs at least one character.
    row("empty user name", [](DromilPreferences& p) { p.userName.clear(); },
        "Username can only contain letters and numbers");
    // In many regular expression dialects a closing $ also matches just before a final line feed.
    // A pattern relying on it would let this name through.
    row("user name ending in a line feed", [](DromilPreferences& p) { p.userName = "abc\n"; },
        "Username can only contain letters and numbers");
    row("two-letter user name", [](DromilPreferences& p) { p.userName = "Al"; },
        "Username should be at least 3 characters");
    row("two-letter system name", [](DromilPreferences& p) { p.sysName = "F1"; },
        "System name should be at least 3 characters");
    // The same message covers both ends: 6 digits are too many and 2 are too few.
    row("6 digits", [](DromilPreferences& p) { p.digitsForKWh = 6; }, "Number of digits for kWh should be at least 3");
    row("2 digits", [](DromilPreferences& p) { p.digitsForKWh = 2; }, "Number of digits for kWh should be at least 3");
    // Country and state are checked as a pair. ON fails with the default country and passes in the
    // next row, where the country is Canada.
    row("state of another country", [](DromilPreferences& p) { p.defaultState = "ON"; },
        "Country and|or state is not valid");
    row("Canada and Ontario", [](DromilPreferences& p) {
        p.defaultCountry = "Canada";
        p.defaultState = "ON";
    }, "");
    // The two tolerances treat zero and negatives in opposite ways: AC accepts 0 and refuses
    // -0.01, DC refuses 0 and accepts -1.
    row("AC tolerance below 0", [](DromilPreferences& p) { p.acTolType = -0.01; }, "Invalid AC tolerance");
    row("AC tolerance 0", [](DromilPreferences& p) { p.acTolType = 0; }, "");
    row("DC tolerance 0", [](DromilPreferences& p) { p.dcTolType = 0; }, "Invalid DC tolerance");
    row("DC tolerance -1", [](DromilPreferences& p) { p.dcTolType = -1; }, "");
    row("ramp period 0", [](DromilPreferences& p) { p.rampRatePeriod = 0; },
        "Ramp rate period should always be positive and never zero");
    // Both protocols have to be switched off for this error.
    row("no DC protocol", [](DromilPreferences& p) {
        p.includeDin70121 = false;
        p.includeIso15118_2 = false;
    }, "No DC Test protocol selected");
    // The interval runs from 100 to 99999 with both ends allowed; these rows sit one step outside
    // and exactly on them.
    row("interval 99", [](DromilPreferences& p) { p.pwrDelToB2Interval = 99; },
        "Invalid Power delivery off to State B2 interval");
    row("interval 100000", [](DromilPreferences& p) { p.pwrDelToB2Interval = 100000; },
        "Invalid Power delivery off to State B2 interval");
    row("interval 100", [](DromilPreferences& p) { p.pwrDelToB2Interval = 100; }, "");
    row("interval 99999", [](DromilPreferences& p) { p.pwrDelToB2Interval = 99999; }, "");
    // Two rules are broken at once and the system name is reported, so the order of the checks in
    // isValid is part of what callers see.
    row("first broken rule wins", [](DromilPreferences& p) {
        p.sysName.clear();
        p.pwrDelToB2Interval = 0;
    }, "System name should be at least 3 characters");
}

void tst_DromilPreferences::rules()
{
    QFETCH(PreferenceChange, change);
    QFETCH(QString, message);
    // The defaults satisfy the rules, so an error can come only from the row's change.
    DromilPreferences preferences;
    change(preferences);
    const ErrorCodeString result = preferences.isValid();
    // An empty message in the table marks a valid row; broken rules share one error code and
    // differ in their text.
    QCOMPARE(result.errorCode, message.isEmpty() ? qint32(ERR_NONE) : qint32(ERR_BAD_DATA));
    QCOMPARE(result.errorString, message);
}

void tst_DromilPreferences::reading_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<PreferenceChange>("expected");
    // The expected lambdas are wrapped explicitly because the column holds PreferenceChange. The
    // fraction is cut off, not rounded: 4.9 becomes 4.
    QTest::newRow("digits truncated") << QJsonObject{{"digitsForKWh", 4.9}}
                                      << PreferenceChange([](DromilPreferences& p) { p.digitsForKWh = 4; });
    // An expected change that does nothing means that the value is ignored and the default stays.
    QTest::newRow("0 is no boolean") << QJsonObject{{"beeperSound", 0}} << PreferenceChange([](DromilPreferences&) {});
    QTest::newRow("revision kept as read") << QJsonObject{{"rev", "0.9.0r"}}
                                           << PreferenceChange([](DromilPreferences& p) { p.rev = Version(0, 9, 0, 'r'); });
    // Unlike the wrongly typed values that leave a default in place, a revision of the wrong type
    // is replaced by an empty Version.
    QTest::newRow("revision not a text") << QJsonObject{{"rev", 1}}
                                         << PreferenceChange([](DromilPreferences& p) { p.rev = Version(); });
    QTest::newRow("heater board as a number") << QJsonObject{{"dornel5HeaterBoardToUse", 3}}
                                              << PreferenceChange([](DromilPreferences& p) {
                                                     p.dornel5HeaterBoardToUse = 3;
                                                 });
    QTest::newRow("name not a text") << QJsonObject{{"userName", 5}} << PreferenceChange([](DromilPreferences&) {});
}

void tst_DromilPreferences::reading()
{
    QFETCH(QJsonObject, json);
    QFETCH(PreferenceChange, expected);
    DromilPreferences wanted;
    expected(wanted);
    const DromilPreferences read(json);
    QVERIFY(read == wanted);
    // Equality leaves out the insertion stamp, so the written forms are compared as well.
    QCOMPARE(read.toJsonObj(), wanted.toJsonObj());
}

void tst_DromilPreferences::writesTwentySixKeys()
{
    DromilPreferences preferences;
    // The 890 ms have to survive the round trip checked at the end of this test.
    preferences.insertedDateTime = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
    preferences.use50HzFreq = true;
    preferences.rampRateValue = 2.25;
    const QJsonObject json = preferences.toJsonObj();
    QCOMPARE(json.size(), 26);
    QCOMPARE(json.value("rev").toString(), QString("1.0.0r"));
    // The heater board is written as a number, matching the numeric form that the reading test
    // accepts.
    QCOMPARE(json.value("dornel5HeaterBoardToUse"), QJsonValue(0));
    const DromilPreferences back(json);
    QVERIFY(back == preferences);
    // Needed on its own, because the equality above would hold even with a different time.
    QCOMPARE(back.insertedDateTime, preferences.insertedDateTime);
}

void tst_DromilPreferences::stampIsNoPartOfIdentity()
{
    DromilPreferences a;
    DromilPreferences b;
    b.insertedDateTime = QDateTime::currentDateTimeUtc();
    b.insertedBy = "tech";
    QVERIFY(a == b);
    // A tolerance that differs from the default has to make the objects unequal.
    b.acTolType = 0.2;
    QVERIFY(a != b);
}

ORVANE_TEST_GUILESS_MAIN(tst_DromilPreferences)
#include "tst_DromilPreferences.moc"
