/*
 * Saves, replaces and deletes trees of test results through DatabaseHandle and checks the rows
 * left in a SQLite file. ResultTreeBuilder makes the trees; what was stored is then read in up to
 * three ways: row counts per table, the handle's getters, and the output of the sqlite3 shell,
 * which does not depend on the handle's own reading code. The counts rest on stationRows, the rows
 * of one built station, so a change to the builder's tree has to be followed there and in the
 * numbers derived from it. Expected warnings are announced with ignoreMessage before the call that
 * logs them.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/Meter.h"

#include "helpers/DbTestFiles.h"
#include "helpers/ResultTables.h"
#include "helpers/ResultTreeBuilder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using Counts = QMap<QString, int>;

// A slot whose name ends in _data fills the table for the test of the same name, which then runs
// once for each row.
class tst_DbResultWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void stationTreeIsStoredRowByRow();
    void savingAgainReplacesTheStoredTree();
    void aPartWithoutTestsIsNotStored();
    void eachRunTypeIsSavedReadAndDeleted();
    void anInvalidElementStopsTheWholeVector();
    void refusedSavesAreLoggedAndWriteNothing_data();
    void refusedSavesAreLoggedAndWriteNothing();
    void deletingAStationLeavesEquipmentAndOtherResults();
    void deletingAKeyNotStoredSucceeds();
    void failedWritesReportFailure();
    void aVectorStoresWhatSavesOneByOneStore_data();
    void aVectorStoresWhatSavesOneByOneStore();
    void textsAreStoredAsTheirUtf8_data();
    void textsAreStoredAsTheirUtf8();

private:
    // Declared before db, so that on destruction the handle goes first and the directory with its
    // file after it.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

namespace {
// Rows of the builder's station: a meter run with 3 tests (each with a target
// and a snapshot), CT runs in slots A and C with 2 tests of 3 points each, a
// VT run in slot B with 1 test of 2 points, 1 site scan with a snapshot and 2
// channels.
const Counts stationRows = {{"MeterStationSequenceResult", 1},
                            {"MeterSequenceResult", 1},
                            {"MeterTestResult", 3},
                            {"WfgTarget", 3},
                            {"MetrologyResult", 4},
                            {"CtSequenceResult", 2},
                            {"CtTestResult", 4},
                            {"CtBurdenAndRatioMeasurement", 12},
                            {"VtSequenceResult", 1},
                            {"VtTestResult", 1},
                            {"VtBurdenAndRatioMeasurement", 2},
                            {"SiteScanTestResult", 1},
                            {"SiteScanChanResult", 2}};

// Every row of the result tables as the sqlite3 shell prints them, table by
// table in key order: an independent reading of what the handle stored.
QString shellDump(const QString& path)
{
    // Only the tables named in stationRows are dumped, so charger results would not appear here.
    // The rows are sorted by key, which makes the dumps of two files comparable as text whatever
    // order the rows were written in.
    QStringList sql;
    // QMap iterates in key order, so the tables come in the same order in each dump. The table
    // name is selected as the first column and marks which table a line came from.
    for (auto it = stationRows.cbegin(); it != stationRows.cend(); ++it)
        sql << QStringLiteral("SELECT '%1', * FROM %1 ORDER BY recordKey;").arg(it.key());
    // Runs on a file that the handle still has open, hence the read-only option.
    QProcess shell;
    shell.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
                {QStringLiteral("-batch"), QStringLiteral("-readonly"), path, sql.join(QLatin1Char(' '))});
    // A failure is returned as text, not reported. Two dumps that fail in the same way would be
    // equal, so callers must check that the text really holds rows.
    if (!shell.waitForFinished(10000) || shell.exitCode() != 0)
        return QStringLiteral("shell failed: ") + QString::fromUtf8(shell.readAllStandardError());
    return QString::fromUtf8(shell.readAllStandardOutput());
}

// Adds two counts table by table. A table missing in a starts at 0 through operator[], and a is a
// copy, so the caller's map stays as it is. Two stations give 3 + 3 = 6 meter tests, for example.
Counts plus(Counts a, const Counts& b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        a[it.key()] += it.value();
    return a;
}
}

// Runs before each test and each data row, so the row counts start from the seed file alone.
void tst_DbResultWriter::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

void tst_DbResultWriter::stationTreeIsStoredRowByRow()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult station = builder.station();
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
    QCOMPARE(ResultTables::rowCounts(*db), stationRows);

    const MeterStationSequenceResult read = db->getMeterStationSequenceResult(station.recordKey);
    // The built tree holds fields that the tables do not keep; they are taken out of the expected
    // side before comparing.
    QVERIFY(read == withoutJsonOnly(station));
    // QCOMPARE needs the same type on both sides, hence the cast of the enum value.
    QCOMPARE(read.ctSequenceResult[PHASE_C].results.at(0).phase, quint8(PHASE_C));
    // Each part is also a result of its own.
    QVERIFY(db->getMeterSequenceResult(station.meterSequenceResult.recordKey)
            == withoutJsonOnly(station).meterSequenceResult);
    QVERIFY(db->getVtSequenceResult(station.vtSequenceResult[PHASE_B].recordKey) == station.vtSequenceResult[PHASE_B]);
}

// The second save uses the same record key with a smaller tree. Writing over the rows that still
// exist would not be enough: the rows of removed tests and channels have to go too, or they would
// be read back as part of the new tree.
void tst_DbResultWriter::savingAgainReplacesTheStoredTree()
{
    ResultTreeBuilder builder;
    MeterStationSequenceResult station = builder.station();
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());

    // The summary page removes a test, a CT run loses its tests, a scan is redone.
    station.meterSequenceResult.results.removeLast();
    station.ctSequenceResult[PHASE_C].results.clear();
    station.ssResults[0].chanResults.removeFirst();
    station.postTestNotes = QStringLiteral("redone");
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());

    // One meter test less takes one target and one snapshot with it: 3 to 2, and 4 to 3 with the
    // snapshot of the site scan. CT slot C loses its run, 2 tests and 6 points. The tables not
    // listed here keep their counts.
    Counts expected = stationRows;
    expected["MeterTestResult"] = 2;
    expected["WfgTarget"] = 2;
    expected["MetrologyResult"] = 3;
    expected["CtSequenceResult"] = 1;
    expected["CtTestResult"] = 2;
    expected["CtBurdenAndRatioMeasurement"] = 6;
    expected["SiteScanChanResult"] = 1;
    QCOMPARE(ResultTables::rowCounts(*db), expected);
    const MeterStationSequenceResult read = db->getMeterStationSequenceResult(station.recordKey);
    QCOMPARE(read.postTestNotes, QStringLiteral("redone"));
    // The emptied slot keeps its link in the record but reads as no run.
    station.ctSequenceResult[PHASE_C] = CtSequenceResult();
    QVERIFY(read == withoutJsonOnly(station));
}

// A meter, CT or VT run without tests gets no row, although the station around it is stored.
void tst_DbResultWriter::aPartWithoutTestsIsNotStored()
{
    ResultTreeBuilder builder;
    MeterStationSequenceResult station = builder.station();
    station.meterSequenceResult.results.clear();
    station.vtSequenceResult[PHASE_B].results.clear();
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
    const Counts counts = ResultTables::rowCounts(*db);
    // MetrologyResult is left out of this list on purpose: the site scan still stores its own
    // snapshot there.
    for (const char* table : {"MeterSequenceResult", "MeterTestResult", "WfgTarget", "VtSequenceResult", "VtTestResult",
                              "VtBurdenAndRatioMeasurement"})
        QVERIFY2(!counts.contains(table), table);
    // Only the emptied parts are skipped; both CT runs are stored as usual.
    QCOMPARE(counts.value("CtSequenceResult"), 2);
    const MeterStationSequenceResult read = db->getMeterStationSequenceResult(station.recordKey);
    // A part that was not stored reads back as a default run, recognised by its record key 0.
    QCOMPARE(read.meterSequenceResult.recordKey, qint64(0));
    QCOMPARE(read.vtSequenceResult[PHASE_B].recordKey, qint64(0));
}

// Each kind of run can also be stored without a station around it, and its delete method removes
// the rows below it as well.
void tst_DbResultWriter::eachRunTypeIsSavedReadAndDeleted()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult station = withoutJsonOnly(builder.station());
    const MeterSequenceResult meter = station.meterSequenceResult;
    const CtSequenceResult ct = station.ctSequenceResult[PHASE_A];
    const VtSequenceResult vt = station.vtSequenceResult[PHASE_B];
    const EvseSequenceResult evse = builder.evseRun();

    QCOMPARE(db->saveMeterSequenceResult(meter), ErrorCodeString());
    QCOMPARE(db->saveCtSequenceResult(ct), ErrorCodeString());
    QCOMPARE(db->saveVtSequenceResult(vt), ErrorCodeString());
    QCOMPARE(db->saveEvseSequenceResult(evse), ErrorCodeString());
    // Extra parentheses hide the commas of the list from the macro. There are 3 snapshots here and
    // not 4, because no site scan is saved.
    QCOMPARE(ResultTables::rowCounts(*db),
             (Counts{{"MeterSequenceResult", 1}, {"MeterTestResult", 3}, {"WfgTarget", 3}, {"MetrologyResult", 3},
                     {"CtSequenceResult", 1}, {"CtTestResult", 2}, {"CtBurdenAndRatioMeasurement", 6},
                     {"VtSequenceResult", 1}, {"VtTestResult", 1}, {"VtBurdenAndRatioMeasurement", 2},
                     {"EvseSequenceResult", 1}, {"EvseTestResult", 2}}));
    QVERIFY(db->getMeterSequenceResult(meter.recordKey) == meter);
    QVERIFY(db->getCtSequenceResult(ct.recordKey) == ct);
    QVERIFY(db->getVtSequenceResult(vt.recordKey) == vt);
    QVERIFY(db->getEvseSequenceResult(evse.recordKey) == evse);

    QCOMPARE(db->deleteMeterSequenceResult(meter.recordKey), ErrorCodeString());
    QCOMPARE(db->deleteCtSequenceResult(ct.recordKey), ErrorCodeString());
    QCOMPARE(db->deleteVtSequenceResult(vt.recordKey), ErrorCodeString());
    QCOMPARE(db->deleteEvseSequenceResult(evse.recordKey), ErrorCodeString());
    // Empty only if tests, targets, snapshots and points went together with their runs; a row left
    // behind would show up under its table.
    QCOMPARE(ResultTables::rowCounts(*db), Counts());
}

// All elements have to pass their check before the first is written; otherwise the valid first
// station would be stored although the call reports an error.
void tst_DbResultWriter::anInvalidElementStopsTheWholeVector()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult first = builder.station(QStringLiteral("ST-1"));
    MeterStationSequenceResult second = builder.station(QStringLiteral("ST-2"));
    second.userName.clear();
    // Has to come before the call. Qt Test also fails the test if an announced message is never
    // logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("username should not be empty"));
    const ErrorCodeString result = db->saveMeterStationSequenceResult(QVector<MeterStationSequenceResult>{first, second});
    QCOMPARE(result.errorCode, ERR_BAD_DATA);
    QCOMPARE(ResultTables::rowCounts(*db), Counts());

    // With the name restored the same two trees are accepted, which shows that the empty name was
    // the only obstacle and that the refused call left nothing in the way.
    second.userName = QStringLiteral("tech");
    QCOMPARE(db->saveMeterStationSequenceResult(QVector<MeterStationSequenceResult>{first, second}), ErrorCodeString());
    QCOMPARE(ResultTables::rowCounts(*db), plus(stationRows, stationRows));
}

// The patterns are anchored at both ends, so they fix the whole warning: the signature of the
// overload that was called, the error code and its text. Changing a method's signature or an error
// text therefore breaks these rows.
void tst_DbResultWriter::refusedSavesAreLoggedAndWriteNothing_data()
{
    QTest::addColumn<bool>("emptyVector");
    // The codes are cast to int when the rows are filled, because the type of the data must match
    // the type of the column exactly.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no key") << false << int(ERR_BAD_DATA)
                            << "^ErrorCodeString DatabaseHandle::saveMeterStationSequenceResult\\(const "
                               "MeterStationSequenceResult&\\) 4: Invalid MeterStationSequenceResult entry - "
                               "RecordKey should not be empty!$";
    QTest::newRow("empty vector") << true << int(ERR_DB_EMPTY_QUERY)
                                  << "^ErrorCodeString DatabaseHandle::saveMeterStationSequenceResult\\(const "
                                     "QVector<MeterStationSequenceResult>&\\) 1111: Empty SQL string$";
}

void tst_DbResultWriter::refusedSavesAreLoggedAndWriteNothing()
{
    QFETCH(bool, emptyVector);
    QFETCH(int, code);
    QFETCH(QString, logged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    ResultTreeBuilder builder;
    MeterStationSequenceResult station = builder.station();
    // Only the single save sees this station; in the row for the empty vector it plays no part.
    station.recordKey = 0;
    const ErrorCodeString result = emptyVector ? db->saveMeterStationSequenceResult(QVector<MeterStationSequenceResult>())
                                               : db->saveMeterStationSequenceResult(station);
    QCOMPARE(result.errorCode, code);
    QCOMPARE(ResultTables::rowCounts(*db), Counts());
}

// Deleting a station result removes its own tree only. The meter it was measured on and the tree
// of another station stay.
void tst_DbResultWriter::deletingAStationLeavesEquipmentAndOtherResults()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult station = builder.station(QStringLiteral("ST-1"));
    const MeterStationSequenceResult other = builder.station(QStringLiteral("ST-2"));
    // A meter row with the same key and serial as in the run, so a deletion that followed this
    // link would be noticed.
    Meter meter;
    meter.recordKey = station.meterSequenceResult.meterKey;
    meter.meterSerial = station.meterSequenceResult.meterSerial;
    meter.insertedBy = QStringLiteral("tech");
    meter.insertedDateTime = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    QCOMPARE(db->querySqlite3(DatabaseHandle::genInsertRecordQuery(meter)), ErrorCodeString());
    QCOMPARE(db->saveMeterStationSequenceResult(QVector<MeterStationSequenceResult>{station, other}), ErrorCodeString());

    QCOMPARE(db->deleteMeterStationSequenceResult(station.recordKey), ErrorCodeString());
    // Two trees were stored, so what is left must be exactly the rows of one.
    QCOMPARE(ResultTables::rowCounts(*db), stationRows);
    QCOMPARE(db->getNumTableRecords(QStringLiteral("Meter")), 1);
    QCOMPARE(db->getMeterStationSequenceResult(station.recordKey).recordKey, qint64(0));
    QVERIFY(db->getMeterStationSequenceResult(other.recordKey) == withoutJsonOnly(other));
}

// Deleting what is not there counts as success, so callers need not look up a key first.
void tst_DbResultWriter::deletingAKeyNotStoredSucceeds()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult station = builder.station();
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
    // Covers 0, which is also the key of an empty part, a negative key and a positive one that is
    // not in use. None of them may touch the stored tree.
    for (const qint64 key : {qint64(0), qint64(-1), qint64(987654321)}) {
        QCOMPARE(db->deleteMeterStationSequenceResult(key), ErrorCodeString());
        QCOMPARE(db->deleteMeterSequenceResult(key), ErrorCodeString());
        QCOMPARE(db->deleteEvseSequenceResult(key), ErrorCodeString());
    }
    QCOMPARE(ResultTables::rowCounts(*db), stationRows);
}

// A write that could not happen is never answered with success.
void tst_DbResultWriter::failedWritesReportFailure()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult station = builder.station();
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());
    // A second, read-only handle on the same file. The first one stays writable and is used at the
    // end to count the rows.
    DatabaseHandle readOnly(db->getDbPath(), true);
    // A failed write logs two warnings, one containing DB_ERR and one naming the public method, so
    // two messages are announced before each call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DB_ERR"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^ErrorCodeString DatabaseHandle::deleteMeterStationSequenceResult\\("
                                            "qint64\\) 1008: "));
    // Errors from SQLite are reported as ERR_DB_MODIFIER plus the SQLite code. SQLITE_READONLY is
    // 8, which gives the 1008 in the patterns.
    QCOMPARE(readOnly.deleteMeterStationSequenceResult(station.recordKey).errorCode, ERR_DB_MODIFIER + SQLITE_READONLY);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("DB_ERR"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("saveMeterStationSequenceResult.* 1008: "));
    QCOMPARE(readOnly.saveMeterStationSequenceResult(station).errorCode, ERR_DB_MODIFIER + SQLITE_READONLY);
    // The refused save would have replaced the tree and the refused delete removed it; the full
    // counts show that neither was done in part.
    QCOMPARE(ResultTables::rowCounts(*db), stationRows);
}

// stations is the number of trees built, storedBefore how many of them are already in the file,
// and keyTwice adds the first key once more at the end of the vector.
void tst_DbResultWriter::aVectorStoresWhatSavesOneByOneStore_data()
{
    QTest::addColumn<int>("stations");
    QTest::addColumn<int>("storedBefore");
    QTest::addColumn<bool>("keyTwice");
    QTest::newRow("new keys") << 3 << 0 << false;
    QTest::newRow("over stored trees") << 3 << 3 << false;
    // The later element replaces the earlier one, as two saves in turn do.
    QTest::newRow("a key twice") << 3 << 3 << true;
    // The stored keys are looked up a batch at a time: stored and new keys
    // on both sides of a batch's end, the first key again in a later batch.
    QTest::newRow("more keys than one look-up") << 450 << 300 << true;
}

// A vector stores the rows of saving each element on its own, in order,
// whatever the file held under its keys before.
void tst_DbResultWriter::aVectorStoresWhatSavesOneByOneStore()
{
    QFETCH(int, stations);
    QFETCH(int, storedBefore);
    QFETCH(bool, keyTwice);
    // Checked first, because without the shell shellDump could only return its failure text for
    // both files.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 shell is needed to read the rows back");
    // One builder makes the trees for both files, so they carry the same keys and the dumps can be
    // compared as text.
    ResultTreeBuilder builder;
    QVector<MeterStationSequenceResult> before;
    for (int i = 1; i <= stations; ++i)
        before << withoutJsonOnly(builder.station(QStringLiteral("ST-%1").arg(i)));
    // The same keys with other trees: a test fewer, a CT run emptied, new notes.
    QVector<MeterStationSequenceResult> after = before;
    for (MeterStationSequenceResult& station : after) {
        station.meterSequenceResult.results.removeLast();
        station.ctSequenceResult[PHASE_C].results.clear();
        station.postTestNotes = QStringLiteral("redone ") + station.meterStationId;
    }
    if (keyTwice) {
        // Copied after the loop above, so the tree has already lost its last meter test. Without
        // the first one too, only the middle test of three remains.
        MeterStationSequenceResult again = after.first();
        again.postTestNotes = QStringLiteral("saved last");
        again.meterSequenceResult.results.removeFirst();
        after << again;
    }
    // Cut down only now, since the vector after was copied from the full list.
    before.resize(storedBefore);
    DatabaseHandle oneByOne(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("b.db"))));
    for (DatabaseHandle* handle : {db.data(), &oneByOne}) {
        // Saving an empty vector is refused with an error, so nothing is saved when the case
        // starts with no stored trees.
        if (!before.isEmpty())
            QCOMPARE(handle->saveMeterStationSequenceResult(before), ErrorCodeString());
    }
    // The same elements in the same order: in one call here, in separate calls for the other file.
    QCOMPARE(db->saveMeterStationSequenceResult(after), ErrorCodeString());
    for (const MeterStationSequenceResult& station : after)
        QCOMPARE(oneByOne.saveMeterStationSequenceResult(station), ErrorCodeString());

    const QString stored = shellDump(db->getDbPath());
    // Guards against equal but useless dumps. A changed tree has 25 rows, or 22 for the one saved
    // twice, so three stations give at least 72 lines where more than 60 are required.
    QVERIFY2(stored.count(QLatin1Char('\n')) > stations * 20, qPrintable(stored.left(2000)));
    QCOMPARE(stored, shellDump(oneByOne.getDbPath()));
    // The notes of the repeated element must have survived, which shows that the later one won and
    // not merely that both files agree.
    QCOMPARE(stored.contains(QLatin1String("saved last")), keyTwice);
}

// The cases differ in how many bytes a character takes in UTF-8 and in where the first character
// beyond ASCII stands.
void tst_DbResultWriter::textsAreStoredAsTheirUtf8_data()
{
    QTest::addColumn<QString>("text");
    // A null QString has to be stored as text of length 0, so typeof must answer text and not
    // null.
    QTest::newRow("empty, not NULL") << QString();
    QTest::newRow("plain") << QStringLiteral("redone after the fault");
    QTest::newRow("latin") << QStringLiteral("Z\u00fcrich Stra\u00dfe 5");
    QTest::newRow("plain, then other") << QStringLiteral("meter 5 \u03a9 burden");
    // One character made of two UTF-16 units, which must become the four bytes F0 9F 94 8C and not
    // two separately encoded halves.
    QTest::newRow("outside the basic plane") << QStringLiteral("probe \U0001F50C ok");
    // 2000 characters of two bytes each and three of one byte: 4003 bytes.
    QTest::newRow("more bytes than a row keeps at hand") << QString(2000, QChar(0x00e9)) + QStringLiteral("end");
}

// Two text columns of one row, read back by the sqlite3 shell as their type
// and bytes: each the UTF-8 of its own text, the first not running into the
// second.
void tst_DbResultWriter::textsAreStoredAsTheirUtf8()
{
    QFETCH(QString, text);
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("the sqlite3 shell is needed to read the rows back");
    ResultTreeBuilder builder;
    // The identifier is the same text with a suffix, so the two columns always differ and a mix-up
    // or overrun between them would be seen.
    MeterStationSequenceResult station = builder.station(text + QStringLiteral("-id"));
    station.postTestNotes = text;
    QCOMPARE(db->saveMeterStationSequenceResult(station), ErrorCodeString());

    QProcess shell;
    // The bytes are fetched as hex, so the encoding of the shell's output cannot affect the
    // comparison.
    shell.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")),
                {QStringLiteral("-batch"), QStringLiteral("-readonly"), db->getDbPath(),
                 QStringLiteral("SELECT typeof(postTestNotes), hex(postTestNotes), hex(meterStationId) "
                                "FROM MeterStationSequenceResult WHERE recordKey = %1").arg(station.recordKey)});
    QVERIFY(shell.waitForFinished(10000));
    // SQLite's hex() writes capital letters, hence toUpper. For the empty text the expected line
    // is text||2D6964, where the last part is the suffix -id.
    const QByteArray hex = text.toUtf8().toHex().toUpper();
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()).trimmed(),
             QStringLiteral("text|%1|%2").arg(QString::fromLatin1(hex),
                                              QString::fromLatin1(hex + QByteArray("-id").toHex().toUpper())));
}

ORVANE_TEST_GUILESS_MAIN(tst_DbResultWriter)
#include "tst_DbResultWriter.moc"
