/*
 * Checks the Vt record, the VtLibrary entry and the ratio rows of both: JSON and row round trips,
 * validity rules, ratio lookups, and the comparisons between two versions of a VT. Many cases take
 * a valid record, often twoRatioVt, and lay a small JSON patch over it, so a table row names only
 * the fields that matter to it. Slots with a _data partner run once per table row. The row form of
 * a VT or library entry holds no ratios, which is why the lists get separate treatment throughout.
 */
#include "Common/structs/db/Vt.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/VtLibrary.h"

#include "DbRecordChecks.h"
#include "PatchChecks.h"

#include <QJsonArray>
#include <QTest>

using PatchChecks::object;
using PatchChecks::patched;

namespace {
// A fragment without braces, to be joined with the keys of a type. Record keys travel as JSON
// text, since a JSON number is commonly read as a double and loses whole numbers beyond 2^53.
const char* vtBaseKeys = R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)";
// These are the values of a newly made VtRatio, so the text serves both as an expected default and
// as a patch that brings a row back to it.
const char* defaultRatio =
    R"({"vtKey":"0","vtRatioIndex":0,"priNoml":0,"secNoml":120,"accClass":"0.3","burdenClass":"W"})";
// The indexes 3 and 5 differ from the list positions 0 and 1 on purpose: a lookup that mixed up
// the two would be noticed.
const char* twoRows = R"({"vtRatios":[
    {"vtKey":"7","vtRatioIndex":3,"priNoml":4800,"secNoml":120,"accClass":"0.3","burdenClass":"X"},
    {"vtKey":"7","vtRatioIndex":5,"priNoml":7200,"secNoml":120,"accClass":"0.6","burdenClass":"ZZ"}]})";

// A keyed VT with rows (index 3: 4800 V to 120 V) and (index 5: 7200 V to 120 V), default 5.
Vt twoRatioVt()
{
    return patched(Vt(object(R"({"recordKey":"7","vtSerial":"V1","vtDefaultRatioIndex":5})")), twoRows);
}
}

class tst_Vt : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void referenceFlagKept();
    void jsonReading();
    void rows();
    void ratioRules_data();
    void ratioRules();
    void vtRules_data();
    void vtRules();
    void libraryRules_data();
    void libraryRules();
    void lookups();
    void majorChange_data();
    void majorChange();
    void sameExceptRatios();
};

void tst_Vt::everyKey()
{
    DbRecordChecks::everyKeyRoundTripsAndCompares<VtRatio>(object(defaultRatio));
    // A library ratio has its own key name and other nominal defaults, 200 to 5 where a VT's ratio
    // starts at 0 to 120.
    DbRecordChecks::everyKeyRoundTripsAndCompares<VtLibraryRatio>(object(
        R"({"vtLibraryKey":"0","vtRatioIndex":0,"priNoml":200,"secNoml":5,"accClass":"0.3","burdenClass":"W"})"));

    QJsonObject vtDefaults = RecordChecks::joined(
        vtBaseKeys, R"("vtSerial":"","vtModel":"","vtManufacturer":"","vtDefaultRatioIndex":0,"isRef":false,
                     "vtNotes":"","vtRetired":false,"modificationNum":0,"revReason":"","previousKey":"0")");
    // A new VT starts with one default ratio, while a new library entry below starts with an empty
    // list.
    vtDefaults.insert("vtRatios", QJsonArray{object(defaultRatio)});
    const QJsonObject rows = object(R"({"vtRatios":[{"vtKey":"9","vtRatioIndex":2,"priNoml":14400,"secNoml":120,
        "accClass":"1.2","burdenClass":"M"}]})");
    // The ratio list is named separately because a VT's row has no column for it; rows() shows
    // what reading such a row gives.
    DbRecordChecks::everyKeyRoundTripsAndCompares<Vt>(vtDefaults, rows, {"vtRatios"}, DbRecordChecks::RowColumnsOnly);

    QJsonObject libraryDefaults =
        RecordChecks::joined(vtBaseKeys, R"("vtModel":"","vtManufacturer":"","vtDefaultRatioIndex":0)");
    libraryDefaults.insert("vtRatios", QJsonArray());
    const QJsonObject libraryRows = object(R"({"vtRatios":[{"vtLibraryKey":"9","vtRatioIndex":2,"priNoml":14400,
        "secNoml":120,"accClass":"1.2","burdenClass":"M"}]})");
    DbRecordChecks::everyKeyRoundTripsAndCompares<VtLibrary>(libraryDefaults, libraryRows, {"vtRatios"},
                                                             DbRecordChecks::RowColumnsOnly);
}

// A reference VT stays one through its JSON form and its row ("isRef").
void tst_Vt::referenceFlagKept()
{
    Vt vt = twoRatioVt();
    vt.isRef = true;
    QVERIFY(Vt(vt.toJsonObj()) == vt);
    QCOMPARE(vt.toJsonObj().value("isRef"), QJsonValue(true));
    QCOMPARE(vt.toKeyValues().value("isRef"), QStringLiteral("1"));
    QVERIFY(Vt(vt.toKeyValues()).isRef);
    // Only a JSON boolean sets the flag; the number 1 reads as false, and so does a row without
    // the column.
    QVERIFY(!Vt(object(R"({"isRef":1})")).isRef);
    QVERIFY(!Vt(KeyValues{}).isRef);
}

void tst_Vt::jsonReading()
{
    // Values of the wrong type fall back to their defaults instead of being converted: the index
    // given as text becomes 0, the key given as a number becomes 0, and the unreadable list
    // becomes a single default ratio.
    const Vt mistyped(object(R"({"vtDefaultRatioIndex":"2","previousKey":12,"vtRatios":"x"})"));
    QCOMPARE(mistyped.vtDefaultRatioIndex, 0);
    QCOMPARE(mistyped.previousKey, qint64(0));
    QCOMPARE(mistyped.vtRatios, QVector<VtRatio>{VtRatio()});
    // A list element that is not an object still yields a default ratio, so the 5 keeps its place
    // and the list has two entries. The second element lacks secNoml and gets 120.
    const Vt typed(object(R"({"previousKey":"12","vtRatios":[5,{"priNoml":240}]})"));
    QCOMPARE(typed.previousKey, qint64(12));
    QCOMPARE(typed.vtRatios.size(), 2);
    QVERIFY(typed.vtRatios.at(0) == VtRatio());
    QCOMPARE(typed.vtRatios.at(1).secNoml, 120.0);
    // An empty list is a valid reading and stays empty, unlike the unreadable one above.
    QVERIFY(Vt(object(R"({"vtRatios":[]})")).vtRatios.isEmpty());

    const VtLibrary entry(object(R"({"vtRatios":[{"priNoml":7200}]})"));
    QCOMPARE(entry.vtDefaultRatioIndex, 0);
    QCOMPARE(entry.vtRatios.at(0).burdenClass, QStringLiteral("W"));
    DbRecordChecks::compareResult(entry.vtRatios.at(0).isValid(false), "");
    QVERIFY(VtLibrary(object("{}")).vtRatios.isEmpty());
}

void tst_Vt::rows()
{
    Vt vt = twoRatioVt();
    vt.vtNotes = QStringLiteral("'quoted' \"notes\"");
    vt.vtRetired = true;
    vt.modificationNum = 2;
    Vt expected = vt;
    // Reading a VT's row yields one default ratio in place of the two that were there, so the real
    // ratios have to be read from rows of their own, as the loop below does.
    expected.vtRatios = {VtRatio()};
    QVERIFY(Vt(vt.toKeyValues()) == expected);
    for (const VtRatio& ratio : vt.vtRatios)
        QVERIFY(VtRatio(ratio.toKeyValues()) == ratio);

    KeyValues ratioRow = vt.vtRatios.at(0).toKeyValues();
    // A column missing from a row does not get the default of 120 that JSON reading supplies, and
    // the ratio fails its check.
    ratioRow.remove("secNoml");
    DbRecordChecks::compareResult(VtRatio(ratioRow).isValid(false), "secNoml should be greater than 0!");

    const VtLibrary entry(object(R"({"recordKey":"4","vtModel":"M","vtDefaultRatioIndex":2,"vtRatios":[{}]})"));
    // A library entry read from its row has no ratios at all, where a VT would get one default
    // ratio.
    VtLibrary withoutRows = entry;
    withoutRows.vtRatios.clear();
    QVERIFY(VtLibrary(entry.toKeyValues()) == withoutRows);
    QVERIFY(VtLibraryRatio(entry.vtRatios.at(0).toKeyValues()) == entry.vtRatios.at(0));

    // A real-typed column hands an integer back as "2.0".
    const QPair<QString, int> indexTexts[] = {{"2.0", 2}, {"2", 2}, {"abc", 0}, {"2.5", 0}, {"", 0}, {"1e10", 0}};
    for (const auto& text : indexTexts)
        QCOMPARE(VtLibrary(KeyValues{{"vtDefaultRatioIndex", text.first}}).vtDefaultRatioIndex, text.second);
}

void tst_Vt::ratioRules_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    // These rules hold for both kinds of ratio, so each is entered twice. The key patches set
    // vtKey and vtLibraryKey together, which lets one text serve either type; the reason says
    // vtKey for both.
    for (bool library : {false, true}) {
        // The return type has to be spelled out: a lambda would otherwise deduce a plain
        // QTestData, which cannot be copied.
        auto row = [library](const char* name) -> QTestData& { return PatchChecks::kindRow(library, name); };
        row("valid") << QByteArray("{}") << true << "";
        row("key 0") << QByteArray(R"({"vtKey":"0","vtLibraryKey":"0"})") << true << "vtKey should not be zero!";
        row("key 0 unchecked") << QByteArray(R"({"vtKey":"0","vtLibraryKey":"0"})") << false << "";
        row("index -1") << QByteArray(R"({"vtRatioIndex":-1})") << false << "vtRatioIndex must not be negative!";
        row("primary below 0") << QByteArray(R"({"priNoml":-1})") << false << "priNoml should not be negative!";
        row("secondary 0.5") << QByteArray(R"({"secNoml":0.5})") << false << "";
        row("accuracy 0.15") << QByteArray(R"({"accClass":"0.15"})") << false << "Unsupported accuracy class '0.15'!";
        row("burden lower case") << QByteArray(R"({"burdenClass":"w"})") << false << "Unsupported burden class 'w'!";
        // JSON has no literal for NaN, so it is sent as text; neither limit rejects the outcome.
        row("not a number") << QByteArray(R"({"priNoml":"NaN","secNoml":"NaN"})") << false << "";
    }
    // From here the kinds differ, so the rows stand outside the loop. A primary of 0 passes for a
    // VT's ratio and is refused for a library ratio, and the two word their secondary limit
    // differently.
    QTest::newRow("primary 0") << false << QByteArray(R"({"priNoml":0})") << false << "";
    QTest::newRow("library primary 0") << true << QByteArray(R"({"priNoml":0})") << false
                                       << "priNoml should not be negative!";
    QTest::newRow("secondary 0") << false << QByteArray(R"({"secNoml":0})") << false
                                 << "secNoml should be greater than 0!";
    QTest::newRow("secondary -1") << false << QByteArray(R"({"secNoml":-1})") << false
                                  << "secNoml should be greater than 0!";
    QTest::newRow("library secondary 0") << true << QByteArray(R"({"secNoml":0})") << false
                                         << "secNoml should not be negative!";
}

void tst_Vt::ratioRules()
{
    QFETCH(bool, library);
    QFETCH(QByteArray, patch);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    // Both key names are present so that one object can build either type with a key that is not
    // zero.
    const QJsonObject valid = object(R"({"vtKey":"9","vtLibraryKey":"9","vtRatioIndex":0,"priNoml":7200,
                                         "secNoml":120,"accClass":"0.3","burdenClass":"Y"})");
    const ErrorCodeString result = library ? patched(VtLibraryRatio(valid), patch).isValid(checkRecordKey)
                                           : patched(VtRatio(valid), patch).isValid(checkRecordKey);
    DbRecordChecks::compareResult(result, message);
}

// The VT's own reasons carry no table prefix; the base rule's does.
void tst_Vt::vtRules_data()
{
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    // This patch goes over twoRatioVt, so it must set back the key, serial, default index and
    // ratios one by one to arrive at the state of a new VT.
    const QByteArray defaultVt = R"({"recordKey":"0","vtSerial":"","vtDefaultRatioIndex":0,"vtRatios":[)"
        + QByteArray(defaultRatio) + "]}";
    QTest::newRow("keyed") << QByteArray("{}") << true << "";
    // The empty serial and the ratio's zero key pass here because both are looked at only when
    // checkRecordKey is true.
    QTest::newRow("default unchecked") << defaultVt << false << "";
    // With the check on, the record key is reported ahead of the empty serial and the unkeyed
    // ratio.
    QTest::newRow("default checked") << defaultVt << true << "Invalid Vt entry - RecordKey should not be empty!";
    QTest::newRow("empty serial") << QByteArray(R"({"vtSerial":""})") << true << "vtSerial should not be empty!";
    QTest::newRow("rows not keyed") << QByteArray(R"({"vtDefaultRatioIndex":0,"vtRatios":[{}]})") << true
                                    << "One or more VtRatio is invalid: vtKey should not be zero!";
    // Both the index and the empty list are wrong; the index is reported, so it is checked first.
    QTest::newRow("default -1 before rows") << QByteArray(R"({"vtDefaultRatioIndex":-1,"vtRatios":[]})") << false
                                            << "vtDefaultRatioIndex should be positive";
    QTest::newRow("no rows") << QByteArray(R"({"vtRatios":[]})") << false << "There should be at least 1 vt ratio!";
    QTest::newRow("default not found")
        << QByteArray(R"({"vtDefaultRatioIndex":2,"vtRatios":[{"vtRatioIndex":0},{"vtRatioIndex":1}]})") << false
        << "vtDefaultRatioIndex not found in VtRatio list!";
    // Both ratios are invalid, for different reasons, and the reason of the earlier one is passed
    // on behind the VT's own words.
    QTest::newRow("first invalid row reported")
        << QByteArray(R"({"vtRatios":[{"vtRatioIndex":5,"accClass":"2.4"},{"vtRatioIndex":5,"secNoml":0}]})")
        << false << "One or more VtRatio is invalid: Unsupported accuracy class '2.4'!";
}

void tst_Vt::vtRules()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(patched(twoRatioVt(), patch).isValid(checkRecordKey), message);
}

void tst_Vt::libraryRules_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("reason");
    // Unlike a new VT, a new library entry is not valid even without the key check, because it has
    // no ratio yet.
    QTest::newRow("default") << QByteArray("{}") << false << "There should be at least 1 pt ratio!";
    QTest::newRow("one default row") << QByteArray(R"({"vtRatios":[{}]})") << false << "";
    // The entry's key 5 is not handed down to its ratios: the ratio still has key 0 and fails. The
    // next row sets it explicitly and passes.
    QTest::newRow("one default row checked") << QByteArray(R"({"recordKey":"5","vtRatios":[{}]})") << true
                                             << "One or more ptRatio is invalid: vtKey should not be zero!";
    QTest::newRow("keyed row") << QByteArray(R"({"recordKey":"5","vtRatios":[{"vtLibraryKey":"5"}]})") << true << "";
    // The ratio list is missing as well, so this also shows that the index is checked before the
    // list.
    QTest::newRow("default -1") << QByteArray(R"({"vtDefaultRatioIndex":-1})") << false
                                << "ptDefaultRatioIndex should not be less than 0!";
    QTest::newRow("default not found") << QByteArray(R"({"vtDefaultRatioIndex":1,"vtRatios":[{}]})") << false
                                       << "ptDefaultRatioIndex not found in ptRatio list!";
    QTest::newRow("primary 0") << QByteArray(R"({"vtRatios":[{"priNoml":0}]})") << false
                               << "One or more ptRatio is invalid: priNoml should not be negative!";
}

void tst_Vt::libraryRules()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, reason);
    const ErrorCodeString result = VtLibrary(object(json)).isValid(checkRecordKey);
    // The type's name goes along here, unlike in vtRules, whose own reasons carry no table prefix.
    DbRecordChecks::compareReason(result, "VtLibrary", reason);
}

void tst_Vt::lookups()
{
    Vt vt = twoRatioVt();
    // The result is the position in the list, here 1, and not the vtRatioIndex of that ratio,
    // which is 5.
    QCOMPARE(vt.getRatioIndex(7200, 120), 1);
    QCOMPARE(vt.getvtRatio(7200.0, 120.0).vtRatioIndex, 5);
    // Nominal values must match exactly; a difference of 0.0000001 already gives -1.
    QCOMPARE(vt.getRatioIndex(7200, 120.0000001), -1);
    // getvtRatio answers a miss with a default ratio, which looks the same as a stored default
    // one. Callers that must tell the two apart need findVtRatio, which returns an empty optional.
    QVERIFY(vt.getvtRatio(4) == VtRatio());
    QVERIFY(!vt.findVtRatio(4).has_value());
    QCOMPARE(vt.getDefaultRatio().priNoml, 7200.0);

    // Now both ratios have index 3, and the first in the list is returned.
    vt.vtRatios[1].vtRatioIndex = 3;
    QCOMPARE(vt.getvtRatio(3).priNoml, 4800.0);
    // No ratio has index 9, so the default lookup falls back to a new VtRatio, not to the first
    // stored ratio.
    vt.vtDefaultRatioIndex = 9;
    const VtRatio fallback = vt.getDefaultRatio();
    QVERIFY(fallback == VtRatio());
    QCOMPARE(fallback.secNoml, 120.0);
    QCOMPARE(fallback.burdenClass, QStringLiteral("W"));

    // A stored row that equals the default row is still found.
    const Vt defaultVt;
    QVERIFY(defaultVt.findVtRatio(0).has_value());
    QVERIFY(defaultVt.findVtRatio(0.0, 120.0).has_value());
    QVERIFY(!defaultVt.findVtRatio(0.0, 240.0).has_value());
}

void tst_Vt::majorChange_data()
{
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("major");
    QTest::newRow("rows re-keyed only") << QByteArray("{}") << false;
    QTest::newRow("model") << QByteArray(R"({"vtModel":"M2"})") << false;
    QTest::newRow("notes") << QByteArray(R"({"vtNotes":"n"})") << false;
    QTest::newRow("default index") << QByteArray(R"({"vtDefaultRatioIndex":3})") << false;
    QTest::newRow("reference") << QByteArray(R"({"isRef":true})") << false;
    QTest::newRow("serial") << QByteArray(R"({"vtSerial":"V2"})") << true;
    // The text "]}" occurs once in twoRows, at its end, so the replacement appends a third ratio
    // and leaves the first two alone.
    QTest::newRow("one row more") << QByteArray(twoRows).replace("]}", R"(,{"vtKey":"7","vtRatioIndex":6}]})")
                                  << true;
    // The same two ratios in another order count as a major change, so lists are compared position
    // by position.
    QTest::newRow("rows swapped") << QByteArray(R"({"vtRatios":[
        {"vtKey":"7","vtRatioIndex":5,"priNoml":7200,"secNoml":120,"accClass":"0.6","burdenClass":"ZZ"},
        {"vtKey":"7","vtRatioIndex":3,"priNoml":4800,"secNoml":120,"accClass":"0.3","burdenClass":"X"}]})") << true;
    // Only the first ratio has class "X"; the closing quote in the pattern keeps it to that one,
    // and a single changed field is enough.
    QTest::newRow("class") << QByteArray(twoRows).replace(R"("burdenClass":"X")", R"("burdenClass":"Y")") << true;
}

void tst_Vt::majorChange()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, major);
    // The earlier version has key 3 in the record and its ratios, the current one has 7. Since the
    // unpatched case must not be major, the comparison has to leave these keys out.
    Vt previous = twoRatioVt();
    previous.recordKey = 3;
    for (VtRatio& ratio : previous.vtRatios)
        ratio.vtKey = 3;
    QCOMPARE(patched(twoRatioVt(), patch).hasMajorChangeWith(previous), major);
}

void tst_Vt::sameExceptRatios()
{
    const Vt vt = twoRatioVt();
    // The default index and the modification number are ignored along with the ratios. The
    // reference and retired flags do count here, although changing the reference flag is no major
    // change.
    QVERIFY(vt.isSameExceptRatios(patched(vt, R"({"vtDefaultRatioIndex":3,"modificationNum":5,"vtRatios":[]})")));
    QVERIFY(!vt.isSameExceptRatios(patched(vt, R"({"isRef":true})")));
    QVERIFY(!vt.isSameExceptRatios(patched(vt, R"({"vtRetired":true})")));
}

ORVANE_TEST_GUILESS_MAIN(tst_Vt)
#include "tst_Vt.moc"
