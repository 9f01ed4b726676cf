/*
 * Checks the Kevaru preferences: the default JSON form, the validation rules with their codes and
 * messages, the reading of older or malformed JSON, the round trip and the colour lookups. As the
 * rows are functions applied to default preferences, the defaults must themselves be valid, which
 * defaultForm confirms. Reading is more lenient than validation: some values are stored as they
 * come and are refused only when isValid is called.
 */
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

using P = KevaruPreferences1_0_1;
using PreferencesMutation = std::function<void(P&)>;
Q_DECLARE_METATYPE(PreferencesMutation)

namespace {
// The order matters: a is the primary filter, b the second and c the third.
JArray<P::StationFilter, 3> filters(P::StationFilter a, P::StationFilter b, P::StationFilter c)
{
    return std::array<P::StationFilter, 3>{a, b, c};
}
}

class tst_KevaruPreferences : public QObject
{
    Q_OBJECT

private slots:
    void defaultForm();
    void validation_data();
    void validation();
    void reading_data();
    void reading();
    void roundTripAndStamp();
    void colours();
};

void tst_KevaruPreferences::defaultForm()
{
    const P prefs;
    QCOMPARE(prefs.isValid(), ErrorCodeString());
    const QJsonObject object = prefs.toJsonObj();
    QCOMPARE(object.value("rev").toString(), QString("1.0.1r"));
    // Colours are written as numbers and station filters by name. The three phase colours differ,
    // as validation demands.
    QCOMPARE(object.value("colorPHA"), QJsonValue(0));
    QCOMPARE(object.value("colorPHB"), QJsonValue(6));
    QCOMPARE(object.value("colorPHC"), QJsonValue(1));
    QCOMPARE(object.value("stationFilters").toArray(), (QJsonArray{"stationId", "", ""}));
    QCOMPARE(object.value("insertedDateTime"), QJsonValue(QString()));
}

// Both brightness limits are inclusive, 40 and 100. Several rows break more than one rule, and
// their message shows which check comes first.
void tst_KevaruPreferences::validation_data()
{
    QTest::addColumn<PreferencesMutation>("change");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const auto row = [](const char* name, PreferencesMutation change, int code, const char* message) {
        QTest::newRow(name) << change << code << QString::fromLatin1(message);
    };
    row("brightness 40", [](P& p) { p.brightnessLevel = 40; }, 0, "");
    row("brightness 100", [](P& p) { p.brightnessLevel = 100; }, 0, "");
    row("brightness 39.9", [](P& p) { p.brightnessLevel = 39.9; }, 4, "BrightnessLevel cannot be less than 40");
    // Automatic adjustment lifts the lower limit, so the 39.9 refused in the row before passes
    // here.
    row("brightness 39.9, automatic", [](P& p) { p.brightnessLevel = 39.9; p.brightnessAutoAdjust = true; }, 0, "");
    row("brightness 100.1", [](P& p) { p.brightnessLevel = 100.1; }, 4, "BrightnessLevel cannot be more than 100");
    row("one-letter user", [](P& p) { p.userName = "A"; }, 4, "Username should be at least 2 chars");
    // An empty name is also too short, but it gets the message about characters, so that check
    // runs before the one on length.
    row("empty user", [](P& p) { p.userName.clear(); }, 4, "Username can only contain letters and numbers");
    row("dotted user", [](P& p) { p.userName = "J. Doe"; }, 4, "Username can only contain letters and numbers");
    row("colours repeat", [](P& p) { p.colorPHB = P::Red; }, 4, "Colors should be unique");
    // The cast puts a number into the enum unchecked, and isValid then names the phase it belongs
    // to.
    row("colour 8 on B", [](P& p) { p.colorPHB = P::Colors(8); }, 4, "Color for phase B is invalid");
    row("state of another country", [](P& p) { p.defaultState = "ZZ"; }, 4, "Country and|or state is not valid");
    // Repeated labels give 10004 where the other failures give 4, which is why the rows carry the
    // code in a column.
    row("labels repeat", [](P& p) { p.nomSite = p.nomLocID; }, 10004, "Nomenclature values are not unique");
    // Two unset filters do not count as duplicates, and a meter serial is enough on its own. A
    // site name is not, as the next row shows.
    row("meter serial only", [](P& p) { p.stationFilters = filters(P::FilterByMeterSerial, P::FilterNone, P::FilterNone); },
        0, "");
    row("site name alone", [](P& p) { p.stationFilters = filters(P::FilterBySiteName, P::FilterNone, P::FilterNone); }, 4,
        "'Site Name' Primary Station filter should have at least a Second filter");
    row("gap before third", [](P& p) { p.stationFilters = filters(P::FilterByStationID, P::FilterNone, P::FilterByMeterSerial); },
        4, "Must set Secondary Filter");
    row("three station ids", [](P& p) { p.stationFilters = filters(P::FilterByStationID, P::FilterByStationID, P::FilterByStationID); },
        4, "Set Station Filters should be unique");
    // All three entries are the same here too, but the missing primary filter is reported and not
    // a duplicate.
    row("no primary", [](P& p) { p.stationFilters = filters(P::FilterNone, P::FilterNone, P::FilterNone); }, 4,
        "Primary Filter should be set");
}

void tst_KevaruPreferences::validation()
{
    QFETCH(PreferencesMutation, change);
    QFETCH(int, code);
    QFETCH(QString, message);
    P prefs;
    change(prefs);
    const ErrorCodeString result = prefs.isValid();
    QCOMPARE(int(result.errorCode), code);
    QCOMPARE(result.errorString, message);
}

void tst_KevaruPreferences::reading_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<PreferencesMutation>("expect");
    // Both meter labels feed nomMeterSN, and the nested object wins over the top level.
    // QJsonObject sorts "Meter SN" before "Meter Serial", so "newer" does not win by its place in
    // the object. The number under "Site ID" empties nomSite instead of keeping the default.
    QTest::newRow("older labels, later row wins over the top level")
        << QJsonObject{{"nomMeterSN", "top"},
                       {"userNomenclature", QJsonObject{{"Meter Serial", "old"}, {"Meter SN", "newer"}, {"Site ID", 5}}}}
        << PreferencesMutation([](P& p) { p.nomMeterSN = "newer"; p.nomSite = QString(); });
    // The result carries revision 1.0.1, not the 1.0.0 of the file. KevaruConfig_2_0_0 does the
    // opposite and keeps an older revision.
    QTest::newRow("a 1.0.0 file keeps the 1.0.1 defaults")
        << QJsonObject{{"rev", "1.0.0r"}, {"userName", "Tech 7"}} << PreferencesMutation([](P& p) { p.userName = "Tech 7"; });
    // A single name fills all three places. isValid would refuse that as duplicates, so such
    // preferences load but do not validate.
    QTest::newRow("filters as a string")
        << QJsonObject{{"stationFilters", "stationId"}}
        << PreferencesMutation([](P& p) { p.stationFilters = filters(P::FilterByStationID, P::FilterByStationID, P::FilterByStationID); });
    // A number is taken as the enum value, here 1 for the station ID, and an unknown name becomes
    // FilterNone.
    QTest::newRow("filter names, a number and an unknown name")
        << QJsonObject{{"stationFilters", QJsonArray{"siteName", 1, "bogus"}}}
        << PreferencesMutation([](P& p) { p.stationFilters = filters(P::FilterBySiteName, P::FilterByStationID, P::FilterNone); });
    // 2.5 is not cut down to 2 but gives Red, while 8 is stored as it is and left for isValid to
    // refuse.
    QTest::newRow("colour with a fraction, colour out of range")
        << QJsonObject{{"colorPHA", 2.5}, {"colorPHB", 8}}
        << PreferencesMutation([](P& p) { p.colorPHA = P::Red; p.colorPHB = P::Colors(8); });
    QTest::newRow("wrong types keep the defaults") << QJsonObject{{"brightnessLevel", "70"}, {"beeperSound", 0}}
                                                   << PreferencesMutation([](P&) {});
}

void tst_KevaruPreferences::reading()
{
    QFETCH(QJsonObject, json);
    QFETCH(PreferencesMutation, expect);
    P expected;
    expect(expected);
    const P read(json);
    QCOMPARE(read.toJsonObj(), expected.toJsonObj());
}

void tst_KevaruPreferences::roundTripAndStamp()
{
    P prefs;
    prefs.colorPHC = P::Purple;
    prefs.captureTestNotes = true;
    prefs.stdPulseParams.metric = StdPulseParams::MetricVAh;
    prefs.insertedBy = QStringLiteral("Tech");
    prefs.insertedDateTime = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
    const P back(prefs.toJsonObj());
    // Compared as JSON because equality ignores the stamp: insertedDateTime is part of the written
    // object, so losing it on reading would show here.
    QCOMPARE(back.toJsonObj(), prefs.toJsonObj());
    P restamped = prefs;
    restamped.insertedBy = QStringLiteral("Other");
    restamped.insertedDateTime = QDateTime();
    // A different name and a cleared time leave the preferences equal, so a new stamp alone is not
    // a change.
    QCOMPARE(restamped, prefs);
}

void tst_KevaruPreferences::colours()
{
    QCOMPARE(P::getColorName(P::Orange), QString("orange"));
    QCOMPARE(P::getRgb(P::Green), 0xFF00B500u);
    QCOMPARE(P::getLightRgb(P::Brown), 0xFFD79671u);
    // Values outside the enum, above or below, must not index past a table. They give an empty
    // name and opaque black, 0xFF000000, in both shades.
    QCOMPARE(P::getColorName(P::Colors(12)), QString());
    QCOMPARE(P::getRgb(P::Colors(12)), 0xFF000000u);
    QCOMPARE(P::getLightRgb(P::Colors(-1)), 0xFF000000u);
    QCOMPARE(P::getAvailableColors().size(), 8);
}

ORVANE_TEST_GUILESS_MAIN(tst_KevaruPreferences)
#include "tst_KevaruPreferences.moc"
