/*
 * Exercises the Ct and CtLibrary records and their ratio rows: how they are read from JSON and
 * from flat key/value rows, written back, validated, searched and compared. Most tests start from
 * the fixture with two ratios, apply a small JSON patch to it and compare the outcome with an
 * expected error text or flag. Slots ending in _data fill a table, and the slot of the same name
 * runs once per table row. The two kinds share many rules but differ in defaults and in a few
 * limits, so several tables mark rows with a library flag or use a separate table. Validation
 * stops at the first fault found, so rows with two faults pin down the order of the checks.
 */
#include "Common/structs/db/ChildRows.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/CtLibrary.h"

#include "DbRecordChecks.h"
#include "PatchChecks.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using PatchChecks::object;
using PatchChecks::patched;

namespace {
// A JSON fragment without braces, meant to be joined with the keys of one record type to form its
// complete default object. The record key is text, not a number: a number given for a key reads as
// 0, as jsonReading shows for previousKey.
const char* baseKeys = R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)";
// The JSON of a CtRatio as constructed without arguments, secondary 5 included. It is also used as
// a row in the rule tables, where its ctKey of 0 makes it acceptable only while keys are not
// checked.
const char* defaultRatio = R"({"ctKey":"0","ctRatioIndex":0,"priNoml":0,"secNoml":5,"accClass":"0.3",
                               "burdenClass":"0.2","ratingFactor":4,"maxTestBurden":1})";

// A keyed CT with rows (index 3: 200 A to 5 A) and (index 5: 400 A to 5 A), default 5.
Ct twoRatioCt()
{
    // The ratio indices 3 and 5 differ from the list positions 0 and 1 on purpose of the lookups:
    // a search that mixed up position and ctRatioIndex would return the wrong row. Record and rows
    // carry the same key 7, so the CT is also valid when keys are checked.
    return Ct(object(R"({"recordKey":"7","ctSerial":"S1","ctDefaultRatioIndex":5,"ctRatios":[
        {"ctKey":"7","ctRatioIndex":3,"priNoml":200,"secNoml":5,"accClass":"0.3","burdenClass":"B-0.2",
         "ratingFactor":2,"maxTestBurden":0.5},
        {"ctKey":"7","ctRatioIndex":5,"priNoml":400,"secNoml":5,"accClass":"0.15S","burdenClass":"B-1",
         "ratingFactor":4,"maxTestBurden":2}]})"));
}

// Builds a list in which just the length matters. The rows are equal and share index 0, which does
// no harm because reading JSON does not validate.
QJsonArray ratios(int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(CtRatio().toJsonObj());
    return array;
}
}

class tst_Ct : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void jsonReading();
    void rows();
    void receivedRowsBounded();
    void ratioRules_data();
    void ratioRules();
    void ctRules_data();
    void ctRules();
    void libraryRules_data();
    void libraryRules();
    void lookups();
    void missingRatioIsExplicit();
    void majorChange_data();
    void majorChange();
    void sameExceptRatios();
};

// The two ratio kinds start from different defaults: a CtRatio has secondary 5 and supported
// classes, while a CtLibraryRatio has zeros and empty texts. A default library row therefore fails
// validation, which libraryRules_data relies on in its "default row" case.
void tst_Ct::everyKey()
{
    DbRecordChecks::everyKeyRoundTripsAndCompares<CtRatio>(object(defaultRatio));
    DbRecordChecks::everyKeyRoundTripsAndCompares<CtLibraryRatio>(object(
        R"({"ctLibraryKey":"0","ctRatioIndex":0,"priNoml":0,"secNoml":0,"accClass":"","burdenClass":"",
            "ratingFactor":0,"maxTestBurden":0})"));

    const QJsonObject ctKeys = RecordChecks::joined(
        baseKeys, R"("ctSerial":"","ctModel":"","ctManufacturer":"","ctDefaultRatioIndex":0,"isRef":false,
                     "ctRetired":false,"ctNotes":"","modificationNum":0,"revReason":"","previousKey":"0")");
    QJsonObject ctDefaults = ctKeys;
    // A new Ct already holds one default ratio, whereas a new CtLibrary below starts with an empty
    // list. Changing either default also changes what a missing ctRatios key means when JSON is
    // read.
    ctDefaults.insert("ctRatios", QJsonArray{object(defaultRatio)});
    // Each value here differs from the default row, so a column that was dropped on the way out or
    // back would show up as a default instead of passing unnoticed.
    const QJsonObject rows = object(R"({"ctRatios":[{"ctKey":"9","ctRatioIndex":2,"priNoml":100,"secNoml":1,
        "accClass":"0.6","burdenClass":"B-2","ratingFactor":1.5,"maxTestBurden":0.1}]})");
    // The list is named separately because the flat form of a Ct has no place for child rows; they
    // survive the trip through JSON but not through toKeyValues, as rows() checks.
    DbRecordChecks::everyKeyRoundTripsAndCompares<Ct>(ctDefaults, rows, {"ctRatios"}, DbRecordChecks::RowColumnsOnly);

    QJsonObject libraryDefaults =
        RecordChecks::joined(baseKeys, R"("ctModel":"","ctManufacturer":"","ctDefaultRatioIndex":0)");
    libraryDefaults.insert("ctRatios", QJsonArray());
    const QJsonObject libraryRows = object(R"({"ctRatios":[{"ctLibraryKey":"9","ctRatioIndex":2,"priNoml":100,
        "secNoml":1,"accClass":"0.6","burdenClass":"B-2","ratingFactor":1.5,"maxTestBurden":0.1}]})");
    DbRecordChecks::everyKeyRoundTripsAndCompares<CtLibrary>(libraryDefaults, libraryRows, {"ctRatios"},
                                                             DbRecordChecks::RowColumnsOnly);
}

void tst_Ct::jsonReading()
{
    const Ct ct = twoRatioCt();
    QVERIFY(Ct(ct.toJsonObj()) == ct);
    QCOMPARE(ct.ctRatios.size(), 2);

    // A value of the wrong JSON type is not converted but gives the default: the text "2" reads as
    // 0 for an integer, the number 12 reads as 0 for a key, and 1 is not true. An object in place
    // of the list leaves the single default row.
    const Ct mistyped(object(R"({"ctDefaultRatioIndex":"2","previousKey":12,"isRef":1,"ctRatios":{}})"));
    QCOMPARE(mistyped.ctDefaultRatioIndex, 0);
    QCOMPARE(mistyped.previousKey, qint64(0));
    QVERIFY(!mistyped.isRef);
    QCOMPARE(mistyped.ctRatios, QVector<CtRatio>{CtRatio()});
    // An array element that is not an object is kept as a default row rather than skipped, so the
    // list still has two entries and later rows keep their position. In the second row the absent
    // secNoml falls back to 5.
    const Ct typed(object(R"({"previousKey":"12","isRef":true,"ctRatios":[7, {"priNoml":50}]})"));
    QCOMPARE(typed.previousKey, qint64(12));
    QVERIFY(typed.isRef);
    QCOMPARE(typed.ctRatios.size(), 2);
    QVERIFY(typed.ctRatios.at(0) == CtRatio());
    QCOMPARE(typed.ctRatios.at(1).priNoml, 50.0);
    QCOMPARE(typed.ctRatios.at(1).secNoml, 5.0);

    // An empty array that is actually present clears the default row, unlike a missing or mistyped
    // ctRatios. This is what lets validation see a CT without ratios.
    QVERIFY(Ct(object(R"({"ctRatios":[]})")).ctRatios.isEmpty());
    QVERIFY(CtLibrary(object("{}")).ctRatios.isEmpty());
    QVERIFY(CtRatio(QJsonValue(3)) == CtRatio());
}

void tst_Ct::rows()
{
    Ct ct = twoRatioCt();
    // Both quote characters go through the flat form, so any escaping or stripping on the way
    // would make the comparison below fail. The negative previousKey does the same for the sign of
    // a key.
    ct.ctNotes = QStringLiteral("O'Brien's \"tap\"");
    ct.isRef = true;
    ct.modificationNum = 4;
    ct.previousKey = -5;
    Ct expected = ct;
    // The flat row carries no ratios, so the Ct read back has the one default row of a new Ct, not
    // the two it was written from and not an empty list.
    expected.ctRatios = {CtRatio()};
    QVERIFY(Ct(ct.toKeyValues()) == expected);

    KeyValues row = ct.toKeyValues();
    // Flags are numbers in the flat form: the word "true" reads as false, while "2" reads as true
    // because it is not zero. JSON is the opposite, where 1 is refused and a real boolean is
    // needed.
    row.insert("isRef", "true");
    QVERIFY(!Ct(row).isRef);
    row.insert("isRef", "2");
    QVERIFY(Ct(row).isRef);

    for (const CtRatio& ratio : ct.ctRatios)
        QVERIFY(CtRatio(ratio.toKeyValues()) == ratio);
    KeyValues ratioRow = ct.ctRatios.at(0).toKeyValues();
    // An absent column reads as 0 and not as the default 5 that JSON reading would supply. The row
    // is thus caught by isValid instead of passing with a secondary value that nobody stored.
    ratioRow.remove("secNoml");
    const CtRatio withoutSecondary(ratioRow);
    QCOMPARE(withoutSecondary.secNoml, 0.0);
    DbRecordChecks::compareResult(withoutSecondary.isValid(false),
                                  "Secondary nominal value should be greater than 0");

    CtLibrary entry(object(R"({"recordKey":"3","ctModel":"M","ctManufacturer":"Maker","ctDefaultRatioIndex":2,
                               "ctRatios":[{"ctLibraryKey":"3","ctRatioIndex":2,"priNoml":100}]})"));
    // A CtLibrary read from its flat row ends up with no ratios, since its default list is empty;
    // compare the Ct above, which ends up with one.
    CtLibrary entryWithoutRows = entry;
    entryWithoutRows.ctRatios.clear();
    QVERIFY(CtLibrary(entry.toKeyValues()) == entryWithoutRows);
    QVERIFY(CtLibraryRatio(entry.ctRatios.at(0).toKeyValues()) == entry.ctRatios.at(0));
}

// A peer cannot make a CT hold an unbounded list of rows.
void tst_Ct::receivedRowsBounded()
{
    QJsonObject json;
    // A list of exactly maxRows rows is still accepted whole, so the limit is inclusive.
    json.insert("ctRatios", ratios(ChildRows::maxRows));
    QCOMPARE(Ct(json).ctRatios.size(), ChildRows::maxRows);

    // One row above the limit drops the entire list instead of cutting it to size. The warning
    // names 65 rows, which is maxRows + 1 with a limit of 64, so the patterns here must follow if
    // that limit changes.
    json.insert("ctRatios", ratios(ChildRows::maxRows + 1));
    // The expectation has to be set before the record is built, because the warning is raised
    // during construction. Qt Test also fails the test if the announced message never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused 65 rows"));
    const Ct tooMany(json);
    // After a refusal the list is empty and does not fall back to the default row. Otherwise the
    // oversized input would turn into a valid looking CT with a ratio that was never sent.
    QVERIFY(tooMany.ctRatios.isEmpty());
    DbRecordChecks::compareResult(tooMany.isValid(false), "Invalid Ct entry - There should be at least 1 ct ratio!");
    // One call to ignoreMessage covers one message, so the second construction needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused 65 rows"));
    QVERIFY(CtLibrary(json).ctRatios.isEmpty());
}

void tst_Ct::ratioRules_data()
{
    QTest::addColumn<bool>("library");
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    // Rows inside the loop are added once for each kind and must have the same outcome for both.
    // Rules on which the kinds disagree are listed after the loop with an explicit library flag.
    for (bool library : {false, true}) {
        auto row = [library](const char* name) -> QTestData& { return PatchChecks::kindRow(library, name); };
        row("valid") << QByteArray("{}") << true << "";
        // The patch sets the key names of both kinds, so the same row works for either one. The
        // expected text says ctKey for the library kind too.
        row("key 0") << QByteArray(R"({"ctKey":"0","ctLibraryKey":"0"})") << true << "ctKey should not be zero!";
        row("key 0 unchecked") << QByteArray(R"({"ctKey":"0","ctLibraryKey":"0"})") << false << "";
        row("index -1") << QByteArray(R"({"ctRatioIndex":-1})") << false << "ctRatioIndex must not be negative!";
        // Class names are matched exactly, including case: "0.3s" is refused although the fixture
        // with "0.15S" is valid. The burden rows below show the same for spelling, where "B-1"
        // passes and "B-1.0" does not.
        row("accuracy lower case") << QByteArray(R"({"accClass":"0.3s"})") << false
                                   << "Unsupported accuracy class '0.3s'!";
        row("accuracy 0.15E") << QByteArray(R"({"accClass":"0.15E"})") << false << "";
        row("burden B-1") << QByteArray(R"({"burdenClass":"B-1"})") << false << "";
        row("burden 0.1") << QByteArray(R"({"burdenClass":"0.1"})") << false << "";
        row("burden B-1.0") << QByteArray(R"({"burdenClass":"B-1.0"})") << false
                            << "Unsupported burden class 'B-1.0'!";
        row("burden E-0.4") << QByteArray(R"({"burdenClass":"E-0.4"})") << false
                            << "Unsupported burden class 'E-0.4'!";
        row("burden EXT") << QByteArray(R"({"burdenClass":"EXT"})") << false << "Unsupported burden class 'EXT'!";
        // Zero is the boundary on which two neighbouring fields differ: a rating factor of 0 is
        // allowed and -0.1 is not, while a test burden of 0 is already refused.
        row("rating factor 0") << QByteArray(R"({"ratingFactor":0})") << false << "";
        row("rating factor below 0") << QByteArray(R"({"ratingFactor":-0.1})") << false
                                     << "Rating factor should be greater than or equal to 0!";
        row("test burden 0") << QByteArray(R"({"maxTestBurden":0})") << false
                             << "Max. Test Burden cannot be less than or equal to 0!";
        row("secondary not a number") << QByteArray(R"({"secNoml":"NaN","maxTestBurden":"NaN"})") << false << "";
        // Both the index and the class are wrong here, and the index must be the one reported.
        // Swapping those two checks would break this row.
        row("index before class") << QByteArray(R"({"ctRatioIndex":-1,"accClass":"x"})") << false
                                  << "ctRatioIndex must not be negative!";
    }
    // A primary of 0 is accepted for a CtRatio, whose own default is 0, but refused for a library
    // row. Below zero both refuse, each with its own wording.
    QTest::newRow("primary 0") << false << QByteArray(R"({"priNoml":0})") << false << "";
    QTest::newRow("library primary 0") << true << QByteArray(R"({"priNoml":0})") << false
                                       << "priNoml should not be negative!";
    QTest::newRow("primary below 0") << false << QByteArray(R"({"priNoml":-1})") << false
                                     << "Primary nominal value should not be less than 0";
    QTest::newRow("library primary below 0") << true << QByteArray(R"({"priNoml":-1})") << false
                                             << "priNoml should not be negative!";
    QTest::newRow("secondary 0") << false << QByteArray(R"({"secNoml":0})") << false
                                 << "Secondary nominal value should be greater than 0";
    QTest::newRow("library secondary 0") << true << QByteArray(R"({"secNoml":0})") << false
                                         << "secNoml should not be negative!";
}

void tst_Ct::ratioRules()
{
    QFETCH(bool, library);
    QFETCH(QByteArray, patch);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    // A row that is valid for both kinds, with each key name set to 9. The patch changes single
    // fields on top of it, so a failure can be put down to the field named in the table.
    const QJsonObject valid = object(R"({"ctKey":"9","ctLibraryKey":"9","ctRatioIndex":0,"priNoml":400,"secNoml":5,
        "accClass":"0.3","burdenClass":"B-0.2","ratingFactor":2,"maxTestBurden":0.5})");
    const ErrorCodeString result = library ? patched(CtLibraryRatio(valid), patch).isValid(checkRecordKey)
                                           : patched(CtRatio(valid), patch).isValid(checkRecordKey);
    DbRecordChecks::compareResult(result, message);
}

void tst_Ct::ctRules_data()
{
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("reason");
    // Turns the keyed fixture back into something like a new Ct: no record key, no serial and one
    // unkeyed default row. It is valid unchecked and fails once keys are checked.
    const QByteArray defaultCt = R"({"recordKey":"0","ctSerial":"","ctDefaultRatioIndex":0,"ctRatios":[)"
        + QByteArray(defaultRatio) + "]}";
    QTest::newRow("keyed") << QByteArray("{}") << true << "";
    QTest::newRow("default unchecked") << defaultCt << false << "";
    // Three things are wrong when keys are checked: the record key, the serial and the key of the
    // row. The record key has to be reported first.
    QTest::newRow("default checked") << defaultCt << true << "RecordKey should not be empty!";
    QTest::newRow("empty serial") << QByteArray(R"({"ctSerial":""})") << true << "ctSerialNum should not be empty!";
    QTest::newRow("empty serial unchecked") << QByteArray(R"({"ctSerial":""})") << false << "";
    // The default index is set to 0 along with the row, whose index is 0. With the fixture's
    // default of 5 the patch would hold a second fault, and the row would no longer isolate the
    // missing key.
    QTest::newRow("rows not keyed") << QByteArray(R"({"ctDefaultRatioIndex":0,"ctRatios":[)" + QByteArray(defaultRatio)
                                                  + "]}")
                                    << true << "One or more ctRatio is invalid: ctKey should not be zero!";
    // The negative index is reported before the empty list, although both are present.
    QTest::newRow("default -1 before rows") << QByteArray(R"({"ctDefaultRatioIndex":-1,"ctRatios":[]})") << false
                                            << "ctDefaultRatioIndex should not be less than 0!";
    QTest::newRow("no rows") << QByteArray(R"({"ctRatios":[]})") << false << "There should be at least 1 ct ratio!";
    // The default index is looked up among the ctRatioIndex values of the rows. Index 2 matches
    // neither 0 nor 1, so it is refused even though the rows themselves are valid.
    QTest::newRow("default not found")
        << QByteArray(R"({"ctDefaultRatioIndex":2,"ctRatios":[{"ctRatioIndex":0},{"ctRatioIndex":1}]})") << false
        << "ctDefaultRatioIndex not found in ctRatio list!";
    // The first row has a bad secondary value and the second a bad class. Only the fault of the
    // first is passed on, with the text of the row's own isValid appended.
    QTest::newRow("first invalid row reported")
        << QByteArray(R"({"ctRatios":[{"ctRatioIndex":5,"secNoml":0},{"ctRatioIndex":5,"accClass":"x"}]})") << false
        << "One or more ctRatio is invalid: Secondary nominal value should be greater than 0";
}

void tst_Ct::ctRules()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, reason);
    const ErrorCodeString result = patched(twoRatioCt(), patch).isValid(checkRecordKey);
    // The table holds the reason without its lead, which is why the type name is passed along.
    // receivedRowsBounded shows a whole message, "Invalid Ct entry - " followed by the reason.
    DbRecordChecks::compareReason(result, "Ct", reason);
}

void tst_Ct::libraryRules_data()
{
    // Unlike ctRules, the column holds the complete JSON of the entry and not a patch, so a key
    // left out of a row takes the default of a new CtLibrary.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("reason");
    const QByteArray valid = R"({"recordKey":"3","ctDefaultRatioIndex":1,"ctRatios":[{"ctLibraryKey":"3",
        "ctRatioIndex":1,"priNoml":400,"secNoml":5,"accClass":"0.3","burdenClass":"B-0.2","ratingFactor":2,
        "maxTestBurden":0.5}]})";
    QTest::newRow("valid") << valid << true << "";
    // Empty JSON fails here even without key checks, because a new library entry has no ratios.
    // The same JSON for a Ct would leave one default row.
    QTest::newRow("default") << QByteArray("{}") << false << "There should be at least 1 ct ratio!";
    QTest::newRow("default checked") << QByteArray("{}") << true << "RecordKey should not be empty!";
    QTest::newRow("default row") << QByteArray(R"({"ctRatios":[{}]})") << false
                                 << "One or more ctRatio is invalid: priNoml should not be negative!";
    // The row has no index and the entry no default index, so both read 0 and match. That leaves
    // the missing row key as the fault to be reported.
    QTest::newRow("row not keyed") << QByteArray(R"({"recordKey":"3","ctRatios":[{"priNoml":400,"secNoml":5,
        "accClass":"0.3","burdenClass":"B-0.2","ratingFactor":2,"maxTestBurden":0.5}]})")
                                   << true << "One or more ctRatio is invalid: ctKey should not be zero!";
    QTest::newRow("default -1") << QByteArray(R"({"ctDefaultRatioIndex":-1})") << false
                                << "ctDefaultRatioIndex should not be less than 0!";
    // QByteArray::replace changes the array it is called on, so each case works on a copy of the
    // constant valid text.
    QTest::newRow("default not found") << QByteArray(valid).replace(R"("ctDefaultRatioIndex":1)",
                                                                    R"("ctDefaultRatioIndex":4)")
                                       << true << "ctDefaultRatioIndex not found in ctRatio list!";
    // With the key cut out of the text the class reads as empty, which is why the expected message
    // quotes nothing between the two marks.
    QTest::newRow("burden class missing") << QByteArray(valid).replace(R"("burdenClass":"B-0.2",)", "") << true
                                          << "One or more ctRatio is invalid: Unsupported burden class ''!";
}

void tst_Ct::libraryRules()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, reason);
    const ErrorCodeString result = CtLibrary(object(json)).isValid(checkRecordKey);
    DbRecordChecks::compareReason(result, "CtLibrary", reason);
}

void tst_Ct::lookups()
{
    Ct ct = twoRatioCt();
    // getRatioIndex returns the position in the list, here 1, while the row found there has a
    // ctRatioIndex of 5. The two numbers are not interchangeable.
    QCOMPARE(ct.getRatioIndex(400, 5), 1);
    QCOMPARE(ct.getCtRatio(400.0, 5.0).ctRatioIndex, 5);
    QCOMPARE(ct.getCtRatio(3).priNoml, 200.0);
    // 1 is a valid position but no row has that ctRatioIndex, so the lookup misses and hands back
    // a default row instead of failing.
    QVERIFY(ct.getCtRatio(1) == CtRatio());
    // Nominal values are matched without rounding: a secondary that is off by 0.0000001 is a miss,
    // reported as -1 by position and as a default row by value. NaN below equals nothing and
    // misses as well.
    QCOMPARE(ct.getRatioIndex(400, 5.0000001), -1);
    QVERIFY(ct.getCtRatio(400.0, 5.0000001) == CtRatio());
    QCOMPARE(ct.getRatioIndex(std::nan(""), 5), -1);
    QCOMPARE(ct.getDefaultRatio().priNoml, 400.0);
    // The misses above must not have added rows to the list.
    QCOMPARE(ct.ctRatios.size(), 2);

    // Both rows now have index 5, and the first in the list wins in both lookup methods. The
    // result therefore depends on row order when indices repeat.
    ct.ctRatios[0].ctRatioIndex = 5;
    QCOMPARE(ct.getCtRatio(5).priNoml, 200.0);
    QCOMPARE(ct.findCtRatio(5)->priNoml, 200.0);

    // A default index without a matching row gives a default ratio rather than the first row, so
    // callers see 0 to 5 and not 200 to 5.
    ct.ctDefaultRatioIndex = 9;
    QVERIFY(ct.getDefaultRatio() == CtRatio());
    ct.ctRatios.clear();
    QVERIFY(ct.getCtRatio(0) == CtRatio());
    QCOMPARE(ct.getRatioIndex(0, 5), -1);
}

// A stored row that equals the default row is still found.
void tst_Ct::missingRatioIsExplicit()
{
    // A new Ct holds one default row with index 0 and ratio 0 to 5. getCtRatio gives the same
    // answer for that hit as for a miss, so code that must know the difference needs the optional
    // from findCtRatio.
    const Ct ct;
    QVERIFY(ct.getCtRatio(0) == CtRatio());
    QVERIFY(ct.findCtRatio(0).has_value());
    QVERIFY(ct.findCtRatio(0.0, 5.0).has_value());
    QVERIFY(!ct.findCtRatio(1).has_value());
    // The primary 0 matches but the secondary 1 does not; both values have to agree for a hit.
    QVERIFY(!ct.findCtRatio(0.0, 1.0).has_value());
}

void tst_Ct::majorChange_data()
{
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("major");
    // Repeats the rows of twoRatioCt word for word, so that a single text replacement is the only
    // difference from the fixture. The copies must be kept in step.
    const QByteArray rows = R"({"ctRatios":[
        {"ctKey":"7","ctRatioIndex":3,"priNoml":200,"secNoml":5,"accClass":"0.3","burdenClass":"B-0.2",
         "ratingFactor":2,"maxTestBurden":0.5},
        {"ctKey":"7","ctRatioIndex":5,"priNoml":400,"secNoml":5,"accClass":"0.15S","burdenClass":"B-1",
         "ratingFactor":4,"maxTestBurden":2}]})";
    // An empty patch still compares key 7 with key 3, for the record and for its rows. That
    // difference alone must not count as a major change.
    QTest::newRow("rows re-keyed only") << QByteArray("{}") << false;
    QTest::newRow("model") << QByteArray(R"({"ctModel":"M2"})") << false;
    QTest::newRow("notes") << QByteArray(R"({"ctNotes":"n"})") << false;
    QTest::newRow("retired") << QByteArray(R"({"ctRetired":true})") << false;
    QTest::newRow("reference") << QByteArray(R"({"isRef":true})") << false;
    QTest::newRow("default index") << QByteArray(R"({"ctDefaultRatioIndex":3})") << false;
    QTest::newRow("revision") << QByteArray(R"({"modificationNum":2,"previousKey":"3"})") << false;
    QTest::newRow("serial") << QByteArray(R"({"ctSerial":"S2"})") << true;
    // The search text occurs in the second row only, as the first has 0.5, so one field of one row
    // changes from 2 to 3.
    QTest::newRow("test burden") << QByteArray(rows).replace(R"("maxTestBurden":2)", R"("maxTestBurden":3)") << true;
    // The same two rows in the other order count as a major change, so the lists are compared
    // position by position.
    QTest::newRow("rows swapped") << QByteArray(R"({"ctRatios":[
        {"ctKey":"7","ctRatioIndex":5,"priNoml":400,"secNoml":5,"accClass":"0.15S","burdenClass":"B-1",
         "ratingFactor":4,"maxTestBurden":2},
        {"ctKey":"7","ctRatioIndex":3,"priNoml":200,"secNoml":5,"accClass":"0.3","burdenClass":"B-0.2",
         "ratingFactor":2,"maxTestBurden":0.5}]})") << true;
    // The closing "]}" occurs once, at the end of the text, so the replacement slips a third row
    // in before it.
    QTest::newRow("one row more") << QByteArray(rows).replace("]}", R"(,{"ctKey":"7","ctRatioIndex":6}]})") << true;
    // Row keys are not ignored outright: rows with key 0 under a record with key 7 do count as a
    // change, unlike rows that carry the key of their own record.
    QTest::newRow("rows not keyed") << QByteArray(rows).replace(R"("ctKey":"7")", R"("ctKey":"0")") << true;
}

void tst_Ct::majorChange()
{
    QFETCH(QByteArray, patch);
    QFETCH(bool, major);
    // The previous revision has another key, and its rows carry it.
    Ct previous = twoRatioCt();
    // Keys are changed on the record and on each row together. Changing the record alone would
    // leave rows that do not belong to it.
    previous.recordKey = 3;
    for (CtRatio& ratio : previous.ctRatios)
        ratio.ctKey = 3;
    QCOMPARE(patched(twoRatioCt(), patch).hasMajorChangeWith(previous), major);
}

void tst_Ct::sameExceptRatios()
{
    const Ct ct = twoRatioCt();
    // Despite the name more than the rows is left out of this comparison: the default index and
    // the modification number may differ too, and so may the record key and the revision reason
    // below.
    QVERIFY(ct.isSameExceptRatios(patched(ct, R"({"ctDefaultRatioIndex":3,"modificationNum":5,"ctRatios":[]})")));
    QVERIFY(ct.isSameExceptRatios(patched(ct, R"({"recordKey":"99","revReason":"r"})")));
    // isRef counts here although hasMajorChangeWith ignores it, so the two comparisons cannot
    // stand in for each other.
    QVERIFY(!ct.isSameExceptRatios(patched(ct, R"({"isRef":true})")));
    QVERIFY(!ct.isSameExceptRatios(patched(ct, R"({"ctManufacturer":"X"})")));
}

// The generated moc file is included after this because the Q_OBJECT class is declared in a source
// file; without it the meta-object code of the class would be missing at link time.
ORVANE_TEST_GUILESS_MAIN(tst_Ct)
#include "tst_Ct.moc"
