/*
 * Runs the save calls of DatabaseHandle on a database file made anew for each test, then looks at
 * the tables with plain SQL. Tests that expect no change take snapshot() before and after a call
 * and compare the two texts. The name written to insertedBy is static state of DatabaseHandle,
 * shared by all handles, so init() and cleanup() both set it back. saveKind() builds the records
 * for savingAgain(), which stores one and then offers it again, unchanged or altered. Records come
 * from the fixtures with fixed keys, and the expected error texts repeat those keys.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/DbRecordTrees.h"
#include "Common/structs/db/CtLibrary.h"
#include "Common/structs/db/Tag.h"

#include "helpers/DbTestFiles.h"
#include "helpers/DbWriteFixtures.h"

#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace DbWriteFixtures;

// Saving keeps revisions: rows are only ever inserted, a key is stored once,
// and a save stores all of its rows or none.
class tst_DbRecordWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each test function, and again for each row of a
    // data table. A slot ending in _data is no test: it fills the table for the slot of the same
    // name without the ending.
    void init();
    void cleanup();
    void savingAgain_data();
    void savingAgain();
    void metadataFilledInWithoutTouchingTheRecord();
    void invalidSavesAreLoggedAndWriteNothing_data();
    void invalidSavesAreLoggedAndWriteNothing();
    void failingRowUndoesTheWholeSave();
    void generatorSetupOnlyForAdvanceMeterTests_data();
    void generatorSetupOnlyForAdvanceMeterTests();
    void chargerSiteIsReferredTo();
    void dirtyCopy();
    void textIsStoredExactly_data();
    void textIsStoredExactly();
    void userNameChangesWhileSaving();

private:
    // Every row of the written tables, to show that a call wrote nothing.
    QString snapshot();

    // The database file lies in this directory. Members are destroyed in reverse order, so the
    // handle goes before the directory and its file are removed.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

// The directory has to exist first, because the path of the database copy is taken from it.
void tst_DbRecordWriter::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
    DatabaseHandle::setInsertedByUsername(QStringLiteral("Orvane"));
}

// The name is static and outlives the handle, so a test that sets "field tech" or "remover" would
// otherwise pass it on to whatever runs next.
void tst_DbRecordWriter::cleanup()
{
    DatabaseHandle::setInsertedByUsername(QStringLiteral("Orvane"));
}

// Gives one line of text for each row, the table name and then the values, such as "Tag:" followed
// by values joined with "|". Sorting by rowid makes equal contents give equal text. Empty tables
// add nothing, so a database without rows in these tables gives an empty string.
QString tst_DbRecordWriter::snapshot()
{
    QStringList all;
    // A write to a table that is not listed here goes unnoticed, so a new table that a save can
    // fill has to be added.
    for (const char* table : {"Meter", "Ct", "CtRatio", "Sequence", "TestSetup", "WfgSetup", "EvseCharger", "EvsePort",
                              "Site", "CtLibrary", "CtLibraryRatio", "Tag"}) {
        KeyValueArray rows;
        db->querySqlite3(QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" ORDER BY rowid"),
                         &rows);
        for (const KeyValues& row : rows)
            all << QLatin1String(table) + QLatin1Char(':') + QStringList(row.values()).join(QLatin1Char('|'));
    }
    return all.join(QLatin1Char('\n'));
}

namespace {
// Saves one kind of record, or a changed copy of it under the same keys.
ErrorCodeString saveKind(DatabaseHandle& db, const QString& kind, const QString& change)
{
    // Each kind has its own key, and the conflict texts in savingAgain_data() name it: 11 for the
    // meter, 12 for the CT, 13 for the library, 14 for the sequence and 15 for the charger.
    if (kind == QLatin1String("meter")) {
        Meter record = meter(11, QStringLiteral("M1"));
        // The sum is 0.30000000000000004 and not 0.3. If digits were lost on the way to the table,
        // saving the same meter again would look like a changed record.
        record.multiplier = 0.1 + 0.2; // needs all 17 digits to read back equal
        if (change == QLatin1String("row"))
            record.meterNotes = QStringLiteral("changed");
        return db.saveMeter(record);
    }
    if (kind == QLatin1String("ct")) {
        Ct record = ct(12, QStringLiteral("C1"));
        if (change == QLatin1String("row"))
            record.ctManufacturer = QStringLiteral("changed");
        if (change == QLatin1String("child"))
            record.ctRatios[1].priNoml = 600;
        // Leaves one of the two ratios. The stored second ratio must neither be deleted nor
        // ignored: the save has to report a conflict.
        if (change == QLatin1String("fewer children"))
            record.ctRatios.removeLast();
        return db.saveCt(record);
    }
    if (kind == QLatin1String("library")) {
        CtLibrary record = stamped(CtLibrary(), 13);
        record.ctModel = QStringLiteral("Model");
        CtLibraryRatio ratio;
        ratio.ctLibraryKey = 13;
        ratio.priNoml = 200;
        ratio.secNoml = 5;
        ratio.accClass = QStringLiteral("0.3");
        ratio.burdenClass = QStringLiteral("0.2");
        ratio.ratingFactor = 4;
        ratio.maxTestBurden = 1;
        // The two ratios differ in ctRatioIndex alone, 0 and 1. The "child" change makes both of
        // them index 0, so the number of ratios is still two and each of them equals a stored one.
        // Just counting them and looking each one up would find no difference; the lists have to
        // be compared with their duplicates.
        record.ctRatios = {ratio, ratio};
        record.ctRatios[1].ctRatioIndex = 1;
        if (change == QLatin1String("child"))
            record.ctRatios[1] = record.ctRatios[0];
        return db.saveCtLibrary(record);
    }
    if (kind == QLatin1String("sequence")) {
        Sequence record = sequence(14, QStringLiteral("Seq"), {QStringLiteral("FL"), QStringLiteral("LL")});
        if (change == QLatin1String("child"))
            record.setups.append(accuracySetup(14, 2, QStringLiteral("PF")));
        return db.saveSequence(record);
    }
    // The charger is the fallback, so a misspelt kind in the data table ends up here as well.
    EvseCharger record = charger(15, QStringLiteral("E1"));
    record.site = site(16);
    if (change == QLatin1String("child"))
        record.ports[0].portName = QStringLiteral("Right");
    return db.saveEvseCharger(record);
}
}

// An empty change saves the identical record a second time, and an empty conflict means that this
// second save must succeed. The conflict text is used both as a pattern for the log and as the
// exact error text, so it should hold no characters special to regular expressions.
void tst_DbRecordWriter::savingAgain_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("conflict");
    QTest::newRow("same meter") << "meter" << "" << "";
    QTest::newRow("changed meter") << "meter" << "row" << "recordKey 11 already exists in Meter";
    QTest::newRow("same CT") << "ct" << "" << "";
    QTest::newRow("changed CT row") << "ct" << "row" << "recordKey 12 already exists in Ct";
    QTest::newRow("changed CT ratio") << "ct" << "child" << "recordKey 12 already exists in Ct";
    QTest::newRow("CT ratio dropped") << "ct" << "fewer children" << "recordKey 12 already exists in Ct";
    QTest::newRow("same library") << "library" << "" << "";
    QTest::newRow("library ratios as a multiset") << "library" << "child" << "recordKey 13 already exists in CtLibrary";
    QTest::newRow("same sequence") << "sequence" << "" << "";
    QTest::newRow("sequence with a new setup") << "sequence" << "child" << "recordKey 14 already exists in Sequence";
    QTest::newRow("same charger") << "charger" << "" << "";
    QTest::newRow("charger port renamed") << "charger" << "child" << "recordKey 15 already exists in EvseCharger";
}

// The first save is always the unchanged record and must succeed. The tables are compared at the
// end in both outcomes: an accepted repeat adds no row, and a rejected change leaves the stored
// record as it was.
void tst_DbRecordWriter::savingAgain()
{
    QFETCH(QString, kind);
    QFETCH(QString, change);
    QFETCH(QString, conflict);
    QCOMPARE(saveKind(*db, kind, QString()).toString(), QStringLiteral("0: "));
    const QString stored = snapshot();
    // Has to come before the call that logs. Qt Test fails a test whose announced message does not
    // arrive, so it is announced for the conflict rows only.
    if (!conflict.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("1019: ") + conflict));
    const ErrorCodeString again = saveKind(*db, kind, change);
    // The log pattern above spells the same code as the number 1019, so a change of
    // ERR_DB_MODIFIER has to be carried over there.
    QCOMPARE(again.errorCode, conflict.isEmpty() ? 0 : qint32(ERR_DB_MODIFIER + 19));
    QCOMPARE(again.errorString, conflict);
    QCOMPARE(snapshot(), stored);
}

void tst_DbRecordWriter::metadataFilledInWithoutTouchingTheRecord()
{
    // Differs from the name set in init(), so the value read back below must come from the setting
    // at the time of the save.
    DatabaseHandle::setInsertedByUsername(QStringLiteral("field tech"));
    Tag tag;
    tag.recordKey = 21;
    tag.tagName = QStringLiteral("Route 7");
    const Tag original = tag;
    const QDateTime before = QDateTime::currentDateTimeUtc();
    QCOMPARE(db->saveTag(tag).errorCode, 0);
    // The name and time went into the row alone; the caller's record still has the fields it was
    // built with.
    QCOMPARE(tag, original);
    KeyValueArray rows;
    db->querySqlite3(QStringLiteral("SELECT insertedBy, insertedDateTime FROM Tag"), &rows);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value(QStringLiteral("insertedBy")), QStringLiteral("field tech"));
    QDateTime stamp = QDateTime::fromString(rows[0].value(QStringLiteral("insertedDateTime")),
                                            QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // The stored text carries no time zone and is parsed as local time. This relabels it as UTC
    // without moving the clock; otherwise a machine two hours off UTC would see a difference of
    // 7200000 ms, far above the limit of 60000.
    stamp.setTimeSpec(Qt::UTC);
    QVERIFY(qAbs(stamp.msecsTo(before)) < 60000);
    // The same record saved again is the same row, whatever time it is now.
    QCOMPARE(db->saveTag(tag).errorCode, 0);
    QCOMPARE(count(*db, QStringLiteral("Tag")), 1);

    // A removal right after the save never ties with it.
    QCOMPARE(db->markRecordAsDirty(tag).errorCode, 0);
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT count(DISTINCT insertedDateTime) FROM Tag")),
             QStringLiteral("2"));
    // The two times are known to differ by now, so the newest row is well defined, and it is the
    // removal.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT dirty FROM Tag ORDER BY insertedDateTime DESC")),
             QStringLiteral("1"));
}

void tst_DbRecordWriter::invalidSavesAreLoggedAndWriteNothing_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("error");
    QTest::newRow("key 0") << "meter"
                           << "ErrorCodeString DatabaseHandle::saveMeter(const Meter&) 4: Invalid Meter entry - "
                              "RecordKey should not be empty!"
                           << "4: Invalid Meter entry - RecordKey should not be empty!";
    // The first sequence of the pair is valid on its own. The empty snapshot afterwards shows that
    // it was not stored either: one bad element rejects the whole vector.
    QTest::newRow("second element invalid")
        << "sequences"
        << "ErrorCodeString DatabaseHandle::saveSequence(const QVector<Sequence>&) 4: Invalid Sequence entry - "
           "sequenceName should not be empty!"
        << "4: Invalid Sequence entry - sequenceName should not be empty!";
    // Saving nothing counts as an error and not as a trivial success, so callers cannot pass an
    // empty list unnoticed.
    QTest::newRow("empty vector") << "none"
                                  << "ErrorCodeString DatabaseHandle::saveSequence(const QVector<Sequence>&) 1111: "
                                     "Empty SQL string"
                                  << "1111: Empty SQL string";
}

void tst_DbRecordWriter::invalidSavesAreLoggedAndWriteNothing()
{
    QFETCH(QString, call);
    QFETCH(QString, log);
    QFETCH(QString, error);
    // A plain string has to match the whole message, including the spelling of the function
    // signature in front of the error text.
    QTest::ignoreMessage(QtWarningMsg, log.toUtf8().constData());
    ErrorCodeString result;
    if (call == QLatin1String("meter")) {
        result = db->saveMeter(meter(0, QStringLiteral("M1")));
    } else if (call == QLatin1String("sequences")) {
        result = db->saveSequence(QVector<Sequence>{sequence(1, QStringLiteral("A")), sequence(2, QString())});
    } else {
        result = db->saveSequence(QVector<Sequence>());
    }
    QCOMPARE(result.toString(), error);
    QCOMPARE(snapshot(), QString());
}

// Shows that a save is undone when a row inside it fails. The clash sits in the second setup of
// the second sequence, so neither that sequence's own row nor its first setup may stay behind.
void tst_DbRecordWriter::failingRowUndoesTheWholeSave()
{
    QCOMPARE(db->saveSequence(sequence(3, QStringLiteral("First"))).errorCode, 0);
    const QString stored = snapshot();
    // The second sequence reuses the stored setup key 30 for other content.
    Sequence clash = sequence(4, QStringLiteral("Second"), {QStringLiteral("LL"), QStringLiteral("FL")});
    clash.setups[1].recordKey = 30;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("recordKey 30 already exists in TestSetup")));
    QCOMPARE(db->saveSequence(clash).errorString, QStringLiteral("recordKey 30 already exists in TestSetup"));
    QCOMPARE(snapshot(), stored);
}

// The first row is the combination that stores a generator setup. The second changes just the
// letter case of the load point and the third just the test type; the last has key 0, which names
// no record.
void tst_DbRecordWriter::generatorSetupOnlyForAdvanceMeterTests_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("loadPoint");
    QTest::addColumn<qint64>("generatorKey");
    QTest::addColumn<int>("rows");
    QTest::newRow("advance meter test") << int(TestSetup::MeterAccuracy) << "ADV" << qint64(77) << 1;
    QTest::newRow("letter case differs") << int(TestSetup::MeterAccuracy) << "Adv" << qint64(77) << 0;
    QTest::newRow("not a meter test") << int(TestSetup::CtRatioAndBurden) << "ADV" << qint64(77) << 0;
    QTest::newRow("generator setup without key") << int(TestSetup::MeterDrive) << "ADV" << qint64(0) << 0;
}

// Passes the output of DbRecordTrees::rows() straight to querySqlite3() instead of calling
// saveSequence(). The test is therefore about which rows a record tree yields. The test setup
// itself is stored in each case, with or without its generator setup.
void tst_DbRecordWriter::generatorSetupOnlyForAdvanceMeterTests()
{
    QFETCH(int, type);
    QFETCH(QString, loadPoint);
    QFETCH(qint64, generatorKey);
    QFETCH(int, rows);
    Sequence record = sequence(5, QStringLiteral("Adv"));
    record.setups[0].testType = TestSetup::TestType(type);
    record.setups[0].wfgSetupName = loadPoint;
    record.setups[0].wfgSetup = stamped(WfgSetup(), generatorKey);
    QCOMPARE(db->querySqlite3(DbRecordTrees::rows(record)).errorCode, 0);
    QCOMPARE(count(*db, QStringLiteral("WfgSetup")), rows);
    QCOMPARE(count(*db, QStringLiteral("TestSetup")), 1);
}

// A charger without a site writes no Site row. A charger whose site key is already stored just
// refers to that row: a different name is no conflict and does not overwrite the stored one,
// unlike the reused setup key in failingRowUndoesTheWholeSave().
void tst_DbRecordWriter::chargerSiteIsReferredTo()
{
    QCOMPARE(db->saveEvseCharger(charger(31, QStringLiteral("E1"))).errorCode, 0);
    QCOMPARE(count(*db, QStringLiteral("Site")), 0);

    QCOMPARE(db->saveMeter(meter(32, QStringLiteral("M1"))).errorCode, 0);
    QCOMPARE(db->querySqlite3(DatabaseHandle::genInsertRecordQuery(site(33, QStringLiteral("Stored")))).errorCode, 0);
    EvseCharger second = charger(34, QStringLiteral("E2"));
    second.site = site(33, QStringLiteral("Other name"));
    QCOMPARE(db->saveEvseCharger(second).errorCode, 0);
    // Joining the names of all rows checks two things at once: a second Site row would lengthen
    // the text and an updated one would change it.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(siteName) FROM Site")), QStringLiteral("Stored"));
    QCOMPARE(count(*db, QStringLiteral("EvsePort")), 2);
}

// Removing a record inserts a copy of its row with a new key, the dirty flag, the current user and
// a later time. The original row keeps dirty 0. Key 0 is refused before anything is written.
void tst_DbRecordWriter::dirtyCopy()
{
    QCOMPARE(db->markRecordAsDirty(ct(0, QStringLiteral("C0"))).toString(), QStringLiteral("1115: recordKey must not be 0"));
    QCOMPARE(snapshot(), QString());

    const Ct stored = ct(41, QStringLiteral("C1"));
    QCOMPARE(db->saveCt(stored).errorCode, 0);
    // Changed between the save and the removal, so the copy has to show who removed the record and
    // not who saved it.
    DatabaseHandle::setInsertedByUsername(QStringLiteral("remover"));
    QCOMPARE(db->markRecordAsDirty(stored).errorCode, 0);
    KeyValueArray rows;
    db->querySqlite3(QStringLiteral("SELECT * FROM Ct ORDER BY rowid"), &rows);
    QCOMPARE(rows.size(), 2);
    Ct copy(rows[1]);
    QVERIFY(copy.recordKey != 41 && copy.recordKey > 0);
    QCOMPARE(copy.insertedBy, QStringLiteral("remover"));
    QVERIFY(copy.dirty);
    // Must be strictly later, since the result searches take the newest row as the current one.
    QVERIFY(copy.insertedDateTime > stored.insertedDateTime);
    QCOMPARE(copy.ctSerial, stored.ctSerial);
    QCOMPARE(rows[0].value(QStringLiteral("dirty")), QStringLiteral("0"));
    // Only the record's own row is copied.
    QCOMPARE(count(*db, QStringLiteral("CtRatio")), 2);
}

// Each text would break or change a statement if it were pasted into the SQL: a quote ends a
// literal, the second text appends a command, and the third looks like wildcards, bound parameters
// and a template name.
void tst_DbRecordWriter::textIsStoredExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << "O'Hare \"North\" ''";
    QTest::newRow("statement") << "x'); DROP TABLE Meter; --";
    QTest::newRow("wildcards and escapes") << "100% _a_ \\ ?1 :KEY ${TABLE_NAME}";
    QTest::newRow("unicode") << QStringLiteral("Zähler № 5");
}

void tst_DbRecordWriter::textIsStoredExactly()
{
    QFETCH(QString, text);
    Meter record = meter(51, QStringLiteral("M1"));
    record.meterNotes = text;
    QCOMPARE(db->saveMeter(record).errorCode, 0);
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT meterNotes FROM Meter")), text);
    // The repeat succeeds without a second row only if the stored text compares equal to the
    // record's text.
    QCOMPARE(db->saveMeter(record).errorCode, 0);
    QCOMPARE(count(*db, QStringLiteral("Meter")), 1);
}

void tst_DbRecordWriter::userNameChangesWhileSaving()
{
    // Statements read the name while the login page may be changing it on
    // another thread: every row carries one whole name.
    std::atomic<bool> saving{true};
    std::thread renamer([&] {
        for (int i = 0; saving; ++i)
            DatabaseHandle::setInsertedByUsername(i % 2 ? QStringLiteral("first user") : QStringLiteral("second user"));
    });
    for (int i = 1; i <= 50; ++i) {
        Tag tag;
        tag.recordKey = i;
        tag.tagName = QStringLiteral("T") + QString::number(i);
        QCOMPARE(db->saveTag(tag).errorCode, 0);
    }
    // The renaming loop ends on this flag, so it must be cleared before join(), which would
    // otherwise wait forever.
    saving = false;
    renamer.join();
    // 'Orvane' is allowed because the first saves may run before the other thread has set a name.
    // A mixture of two names would match none of the three and bring the count below 50.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT count(*) FROM Tag WHERE insertedBy IN "
                                                    "('first user', 'second user', 'Orvane')")),
             QStringLiteral("50"));
}

ORVANE_TEST_GUILESS_MAIN(tst_DbRecordWriter)
#include "tst_DbRecordWriter.moc"
