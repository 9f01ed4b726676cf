/*
 * Tests how user preferences are read from JSON, validated, written and compared. As with the
 * configuration, a rev key marks the current form, which names its enumerations by text; without
 * it the older form applies, with enumerations as numbers and fewer keys. Reading keeps
 * questionable values, turning unrecognised enumerations into an unknown value of -1, and leaves
 * it to isValid() to report the first problem. Wrongly typed values mostly leave the default in
 * place, so they pass validation.
 */
#include "Projects/Yarlo/YarloPreferences.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using P = YarloPreferences;

class tst_YarloPreferences : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void reading_data();
    void reading();
    void validation_data();
    void validation();
    void unknownValuesWriteTheUnknownName();
    void referenceAmps_data();
    void referenceAmps();
    void equalityLeavesOutTheSaveStamp();
};

void tst_YarloPreferences::defaults()
{
    const P prefs;
    QCOMPARE(prefs.isValid(), ErrorCodeString());
    const QJsonObject expected{
        {"rev", "2.0.0r"}, {"avrType", "absoluteValues"}, {"rType", "rcf"}, {"mType", "degrees"},
        {"enableAutoRundown", true}, {"enableAutoPrint", true}, {"enableHttpServer", false}, {"showTcf", false},
        {"useTightTolerance", false}, {"holdAndMeasureSeconds", 3}, {"userName", "ORVANE"}, {"sysName", "YARLO"},
        {"calDueNotifyDays", 30}, {"moduleSerial", ""}, {"refXfrmSerial", ""}, {"insertedBy", ""},
        {"insertedDateTime", ""}};
    // The whole object is compared, so a key added, dropped or renamed fails here as well as a
    // changed default.
    QCOMPARE(prefs.toJsonObj(), expected);
}

void tst_YarloPreferences::reading_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("avrType");
    QTest::addColumn<int>("rType");
    QTest::addColumn<int>("mType");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<bool>("autoPrint");
    QTest::addColumn<QString>("error");
    const QString ok;
    QTest::newRow("current, minutes") << QByteArray(R"({"rev":"2.0.0r","mType":"minutes"})") << 0 << 0 << 2 << 3
                                      << "ORVANE" << true << ok;
    // Names are matched with case. A text that matches nothing becomes -1, not the default, so the
    // mistake shows up in validation.
    QTest::newRow("current, name in other case")
        << QByteArray(R"({"rev":"2.0.0r","mType":"Minutes"})") << 0 << 0 << -1 << 3 << "ORVANE" << true
        << "mType is invalid";
    QTest::newRow("current, unknown name") << QByteArray(R"({"rev":"2.0.0r","mType":"mrad"})") << 0 << 0 << -1 << 3
                                           << "ORVANE" << true << "mType is invalid";
    // A number under the current form is the wrong type, not an unknown name, so the default 0
    // stays and the object validates.
    QTest::newRow("current, number keeps the default")
        << QByteArray(R"({"rev":"2.0.0r","mType":2})") << 0 << 0 << 0 << 3 << "ORVANE" << true << ok;
    // The fractional hold time is cut, not rounded: 7.9 gives 7.
    QTest::newRow("current, all keys") << QByteArray(R"({"rev":"2.0.0r","avrType":"percentRatio","rType":"percentError",
        "userName":"Ana","enableAutoPrint":false,"holdAndMeasureSeconds":7.9})")
                                       << 1 << 1 << 0 << 7 << "Ana" << false << ok;
    QTest::newRow("current, mistyped texts and flags")
        << QByteArray(R"({"rev":"2.0.0r","userName":5,"enableAutoPrint":"no","holdAndMeasureSeconds":"4"})") << 0
        << 0 << 0 << 3 << "ORVANE" << true << ok;
    // The key's presence selects the current form even though its value is no version, which is
    // why this fails where an absent rev would pass.
    QTest::newRow("current, rev as number") << QByteArray(R"({"rev":2})") << 0 << 0 << 0 << 3 << "ORVANE" << true
                                            << "Rev is invalid";
    QTest::newRow("older") << QByteArray(R"({"avrType":1,"rType":0,"mType":2,"holdAndMeasureSeconds":5})") << 1 << 0
                           << 2 << 5 << "ORVANE" << true << ok;
    // A whole number outside the list becomes the unknown value, like an unknown name in the
    // current form.
    QTest::newRow("older, mType out of its list")
        << QByteArray(R"({"avrType":1,"rType":0,"mType":3})") << 1 << 0 << -1 << 3 << "ORVANE" << true
        << "mType is invalid";
    QTest::newRow("older, no mType") << QByteArray(R"({"avrType":1})") << 1 << 0 << 0 << 3 << "ORVANE" << true << ok;
    // Neither a fraction nor a numeric text selects an enumerator: 1.5 is not cut to 1, and "2" is
    // not parsed. Both land on 0.
    QTest::newRow("older, fraction counts as 0") << QByteArray(R"({"rType":1.5,"mType":"2"})") << 0 << 0 << 0 << 3
                                                 << "ORVANE" << true << ok;
    // The older form is read by its own set of keys, so settings that came later keep their
    // defaults even when present.
    QTest::newRow("older, newer keys ignored")
        << QByteArray(R"({"userName":"Ana","enableAutoPrint":false,"enableAutoRundown":false})") << 0 << 0 << 0 << 3
        << "ORVANE" << true << ok;
    // The 12 is stored as read and not clamped to 9; validation reports it.
    QTest::newRow("older, hold time out of range")
        << QByteArray(R"({"holdAndMeasureSeconds":12})") << 0 << 0 << 0 << 12 << "ORVANE" << true
        << "holdAndMeasureSeconds must be 1-9 seconds";
    QTest::newRow("not an object") << QByteArray("[1]") << 0 << 0 << 0 << 3 << "ORVANE" << true << ok;
}

void tst_YarloPreferences::reading()
{
    QFETCH(QByteArray, json);
    QFETCH(int, avrType);
    QFETCH(int, rType);
    QFETCH(int, mType);
    QFETCH(int, seconds);
    QFETCH(QString, userName);
    QFETCH(bool, autoPrint);
    QFETCH(QString, error);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Guards against a typing error in a row's JSON text, which would otherwise pass as a case of
    // defaults.
    QVERIFY(!document.isNull());
    // A JSON document holds an object or an array, so the array serves as the value that is not an
    // object.
    const P prefs(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
    QCOMPARE(int(prefs.avrType), avrType);
    QCOMPARE(int(prefs.rType), rType);
    QCOMPARE(int(prefs.mType), mType);
    QCOMPARE(prefs.holdAndMeasureSeconds, seconds);
    QCOMPARE(prefs.userName, userName);
    QCOMPARE(prefs.enableAutoPrint, autoPrint);
    QCOMPARE(prefs.isValid(), error.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_BAD_DATA, error));
    // Without a rev key the record takes the current layout's revision, which lets older objects
    // validate.
    if (!document.isObject() || !document.object().contains("rev"))
        QCOMPARE(prefs.rev, P::layoutRev());
}

void tst_YarloPreferences::validation_data()
{
    QTest::addColumn<P>("prefs");
    QTest::addColumn<QString>("error");
    // Applies one change to fresh defaults and returns the result, so a row differs from a valid
    // record just by what its lambda sets.
    const auto with = [](auto change) {
        P prefs;
        change(prefs);
        return prefs;
    };
    const QString seconds = QStringLiteral("holdAndMeasureSeconds must be 1-9 seconds");
    QTest::newRow("0 s") << with([](P& p) { p.holdAndMeasureSeconds = 0; }) << seconds;
    QTest::newRow("10 s") << with([](P& p) { p.holdAndMeasureSeconds = 10; }) << seconds;
    QTest::newRow("30 s") << with([](P& p) { p.holdAndMeasureSeconds = 30; }) << seconds;
    QTest::newRow("1 s") << with([](P& p) { p.holdAndMeasureSeconds = 1; }) << QString();
    QTest::newRow("9 s") << with([](P& p) { p.holdAndMeasureSeconds = 9; }) << QString();
    QTest::newRow("avrType unknown") << with([](P& p) { p.avrType = P::AbsoluteVsRatioUnknown; })
                                     << "avrType is invalid";
    QTest::newRow("rType unknown") << with([](P& p) { p.rType = P::RsultTypeUnknown; }) << "rType is invalid";
    // Two fields are wrong at once and the message names the revision, which fixes the order of
    // the checks. The revision differs from the default by letter case alone.
    QTest::newRow("rev before avrType") << with([](P& p) {
        p.avrType = P::AbsoluteVsRatioUnknown;
        p.rev = Version(2, 0, 0, 'R');
    }) << "Rev is invalid";
    // A negative number of days is a permitted setting, not a range error.
    QTest::newRow("calibration notice off") << with([](P& p) { p.calDueNotifyDays = -1; }) << QString();
}

void tst_YarloPreferences::validation()
{
    QFETCH(P, prefs);
    QFETCH(QString, error);
    QCOMPARE(prefs.isValid(), error.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_BAD_DATA, error));
}

void tst_YarloPreferences::unknownValuesWriteTheUnknownName()
{
    P prefs;
    prefs.avrType = P::AbsoluteVsRatioUnknown;
    // Values beyond the enumeration are written under the unknown name too, so the written text
    // never depends on a stray number.
    prefs.rType = P::RsultType(7);
    prefs.mType = P::PhaseType(7);
    const QJsonObject json = prefs.toJsonObj();
    QCOMPARE(json.value("avrType"), QJsonValue("absoluteVsRatioUnknown"));
    QCOMPARE(json.value("rType"), QJsonValue("rsultTypeUnknown"));
    QCOMPARE(json.value("mType"), QJsonValue("phaseTypeUnknown"));
    // The unknown name matches no known value when read, so 7 comes back as the unknown enumerator
    // and not as the default.
    QCOMPARE(P(json).rType, P::RsultTypeUnknown);
}

void tst_YarloPreferences::referenceAmps_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<int>("value");
    QTest::newRow("FiveAmps") << QJsonValue("FiveAmps") << 5;
    QTest::newRow("OneAmp") << QJsonValue("OneAmp") << 1;
    QTest::newRow("lower case") << QJsonValue("fiveAmps") << -1;
    // The target starts at 0, so a result of 0 means the reader did not touch it. A text that
    // fails to match does overwrite it, with -1.
    QTest::newRow("number left alone") << QJsonValue(5) << 0;
}

void tst_YarloPreferences::referenceAmps()
{
    QFETCH(QJsonValue, json);
    QFETCH(int, value);
    P::ReferenceAmps amps = P::ReferenceAmps(0);
    fromQJsonVal(json, amps);
    QCOMPARE(int(amps), value);
    QCOMPARE(toQJsonValue(P::FiveAmps), QJsonValue("FiveAmps"));
    QCOMPARE(toQJsonValue(P::ReferenceAmps(3)), QJsonValue("ReferenceAmpsUnknown"));
}

void tst_YarloPreferences::equalityLeavesOutTheSaveStamp()
{
    P a;
    P b;
    b.insertedBy = QStringLiteral("Ana");
    b.insertedDateTime = QDateTime::currentDateTime();
    // The author and time of saving are left out of the comparison.
    QVERIFY(a == b);
    b.showTcf = true;
    QVERIFY(a != b);
    // The stamp still travels.
    const P stamped(P().toJsonObj());
    // Restores the one real difference, leaving b with defaults plus its stamp.
    b.showTcf = false;
    const P back(b.toJsonObj());
    QCOMPARE(back.insertedBy, QStringLiteral("Ana"));
    // Comparing milliseconds since the epoch ignores how the two values express their time zone,
    // but requires the written text to keep the milliseconds.
    QCOMPARE(back.insertedDateTime.toMSecsSinceEpoch(), b.insertedDateTime.toMSecsSinceEpoch());
    // An unset date must stay unset through the round trip and not turn into some valid time.
    QCOMPARE(stamped.insertedDateTime.isValid(), false);
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloPreferences)
#include "tst_YarloPreferences.moc"
