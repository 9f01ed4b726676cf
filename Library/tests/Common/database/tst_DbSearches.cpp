/*
 * Fills a database with several revisions of the same items and checks which of them the list
 * queries of DatabaseHandle still report, and in what order. QTest calls init before each test, so
 * the rows of one test do not reach the next. The helpers build or bind INSERT statements, exec
 * runs them through querySqlite3, and the test compares the complete list that comes back. Rows
 * sharing a serial or name count as revisions ordered by their date text, and a newest row with
 * dirty set to 1 removes the item from lists of current items, while plain suggestion lists still
 * read it.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"

#include "helpers/DbTestFiles.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Type-ahead suggestions, latest-record keys and the pages' name lists.
namespace {
// Pads the day to two digits so that the stored texts sort in time order: day(2) gives "2024-01-02
// 00:00:00.000", which stays before day(10).
QString day(int d)
{
    return QStringLiteral("2024-01-%1 00:00:00.000").arg(d, 2, 10, QLatin1Char('0'));
}

// Returns one complete statement ending in a semicolon, so results can be joined and run in a
// single exec. The texts go between single quotes as they are, so an argument must not contain an
// apostrophe. A null QString for the reason becomes an empty text in the row, not NULL.
QString sequence(qint64 key, const QString& name, const QString& type, const QString& reason, int d, int dirty)
{
    return QStringLiteral("INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, testReason, insertedBy, "
                          "insertedDateTime, dirty) VALUES (%1, '%2', '%3', 'Wye', '%4', 'u', '%5', %6);")
        .arg(key)
        .arg(name, type, reason, day(d))
        .arg(dirty);
}

// Unlike in sequence, reason and notes are inserted as SQL fragments without added quotes. The
// caller passes "'Audit'" for a text, "''" for an empty one and "NULL" for a missing one, which
// lets a test tell the last two apart.
QString meterResult(qint64 key, const QString& id, const QString& reason, const QString& notes, int d, int dirty)
{
    return QStringLiteral(
               "INSERT INTO MeterSequenceResult (recordKey, sequenceResultId, meterKey, meterSerial, service, "
               "sequenceName, socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, "
               "startTime, endTime, tolerance, testReason, preTestNotes, insertedBy, insertedDateTime, dirty) VALUES "
               "(%1, '%2', 1, 'M', 'Wye', 'q', 's', 'd', 'm', '1', 'c', 'u', 's', 'e', 1, %3, %4, 'u', '%5', %6);")
        .arg(key)
        .arg(id, reason, notes, day(d))
        .arg(dirty);
}
}

// The class is declared in a .cpp file, so the moc output for Q_OBJECT has to be included at the
// end of the same file.
class tst_DbSearches : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void manufacturers_data();
    void manufacturers();
    void testReasonsFromThreeTables();
    void testReasonsEmptyWhenOneTableFails();
    void latestKeysOldestFirst();
    void sequenceNames();
    void suggestionListsKeepEveryStoredValue();

private:
    // A failed comparison marks the running test as failed but returns only from this helper; the
    // calling test goes on with its next line.
    void exec(const QString& sql, const QVariantList& values = QVariantList())
    {
        QCOMPARE(db->querySqlite3(sql, values).errorCode, 0);
    }
    // The maker is a QVariant so that a test can pass a missing value as well as a text.
    void addMeter(qint64 key, const QString& serial, const QVariant& maker, int d, int dirty,
                  const QVariant& code = QString());

    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_DbSearches::init()
{
    // The new directory must exist before the next line, which takes the path of the database copy
    // from it.
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

// Binds the values instead of pasting them into the statement, so a maker such as O'Brien "Q"
// needs no escaping. The order of the list has to follow the question marks, with the fixed
// columns such as form and base left out.
void tst_DbSearches::addMeter(qint64 key, const QString& serial, const QVariant& maker, int d, int dirty,
                              const QVariant& code)
{
    exec(
        QStringLiteral("INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterKh, meterKt, meterClass, "
                       "meterTA, meterAccuracyClass, meterManufacturer, meterFunctionalityCode, insertedBy, "
                       "insertedDateTime, dirty) VALUES (?, ?, 2, 'S', 1, 1, 200, 30, 0.2, ?, ?, 'u', ?, ?)"),
        {key, serial, maker, code, day(d), dirty});
}

void tst_DbSearches::manufacturers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // The order is by character code: "ACME Corp" precedes "Acme" because C sorts before c, and
    // the non-ASCII name comes last. Acme is the maker of both M0 and M9 but is listed once, and
    // the empty maker of M6 together with the missing one of M11 gives a single empty entry.
    QTest::newRow("empty text: every current one")
        << ""
        << QStringList{"", "50% Volt", "ACME Corp", "Acme", "Back\\slash", "O'Brien \"Q\"", "Under_Score", "Ünicode"};
    QTest::newRow("ASCII letters in any case") << "acme" << QStringList{"ACME Corp", "Acme"};
    QTest::newRow("percent is a percent") << "%" << QStringList{"50% Volt"};
    QTest::newRow("underscore is an underscore") << "_" << QStringList{"Under_Score"};
    QTest::newRow("single quote") << "'" << QStringList{"O'Brien \"Q\""};
    QTest::newRow("double quote") << "\"Q" << QStringList{"O'Brien \"Q\""};
    // After C++ unescaping the search text is k\s, which occurs inside Back\slash.
    QTest::newRow("backslash") << "k\\s" << QStringList{"Back\\slash"};
    // Case is folded for ASCII letters only, so ü does not find the stored Ü.
    QTest::newRow("other letters keep their case") << "ünicode" << QStringList{};
    QTest::newRow("only an older revision") << "OldCo" << QStringList{};
    QTest::newRow("deleted meter") << "GoneCo" << QStringList{};
}

void tst_DbSearches::manufacturers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    const QStringList makers = {"Acme",          "ACME Corp",   "50% Volt", "Under_Score",
                                "O'Brien \"Q\"", "Back\\slash", "",         "Ünicode"};
    // Eight separate meters with keys 100 to 107 and serials M0 to M7, each in one revision.
    for (int i = 0; i < makers.size(); ++i)
        addMeter(100 + i, QStringLiteral("M%1").arg(i), makers.at(i), 2, 0);
    // M9 changed its maker from OldCo to Acme, so only the second row counts. M10 has the same
    // maker in both rows, but its newer row is a deletion.
    addMeter(200, QStringLiteral("M9"), QStringLiteral("OldCo"), 1, 0);
    addMeter(201, QStringLiteral("M9"), QStringLiteral("Acme"), 2, 0);
    addMeter(202, QStringLiteral("M10"), QStringLiteral("GoneCo"), 1, 0);
    addMeter(203, QStringLiteral("M10"), QStringLiteral("GoneCo"), 2, 1);
    addMeter(204, QStringLiteral("M11"), QVariant(), 2, 0);
    QCOMPARE(db->searchMeterManufacturers(text), found);
}

void tst_DbSearches::testReasonsFromThreeTables()
{
    // The first arg call replaces both places of %1, so key 20 also yields the result id R20.
    const QString station = QStringLiteral(
        "INSERT INTO MeterStationSequenceResult (recordKey, sequenceResultId, meterStationKey, meterStationId, "
        "service, "
        "sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, "
        "testReason, insertedBy, insertedDateTime, dirty) VALUES (%1, 'R%1', 1, 'S', 'w', 'q', 'd', 'm', '1', 'c', "
        "'u', "
        "'s', 'e', '%2', 'u', '%3', %4);");
    // An older revision of a sequence still offers its reason: each table is
    // grouped by the reason text, not by the item.
    exec(sequence(1, QStringLiteral("Q"), QStringLiteral("FEXO. 19"), QStringLiteral("Periodic"), 1, 0)
         + sequence(2, QStringLiteral("Q"), QStringLiteral("FEXO. 19"), QStringLiteral("New install"), 2, 0)
         + sequence(3, QStringLiteral("P"), QStringLiteral("FEXO. 19"), QStringLiteral("Removed reason"), 1, 0)
         + sequence(4, QStringLiteral("P"), QStringLiteral("FEXO. 19"), QStringLiteral("Removed reason"), 2, 1)
         + meterResult(10, QStringLiteral("A"), QStringLiteral("'Periodic'"), QStringLiteral("NULL"), 1, 0)
         + meterResult(11, QStringLiteral("B"), QStringLiteral("'Complaint 50%'"), QStringLiteral("NULL"), 1, 0)
         + station.arg(20).arg(QStringLiteral("Meter change"), day(1)).arg(0));
    QCOMPARE(db->searchTestReason(QString()),
             (QStringList{"Complaint 50%", "Meter change", "New install", "Periodic"}));
    // "Complaint 50%" is the one reason without an e; the other three contain it somewhere, not
    // just at the start.
    QCOMPARE(db->searchTestReason(QStringLiteral("e")), (QStringList{"Meter change", "New install", "Periodic"}));
    QCOMPARE(db->searchTestReason(QStringLiteral("0%")), QStringList{"Complaint 50%"});
    // As a wildcard the underscore would match all four reasons, but as plain text it occurs in
    // none.
    QCOMPARE(db->searchTestReason(QStringLiteral("_")), QStringList{});
}

// Sequence still holds a valid reason here, yet the result must be empty: a failure in one of the
// three tables discards what the others found.
void tst_DbSearches::testReasonsEmptyWhenOneTableFails()
{
    exec(sequence(1, QStringLiteral("Q"), QStringLiteral("FEXO. 19"), QStringLiteral("Periodic"), 1, 0)
         + QStringLiteral("DROP TABLE MeterStationSequenceResult"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("DB_ERR")));
    // The parentheses of the signature are escaped because they would otherwise form a regular
    // expression group. Only the start is anchored, so the text after "no such table" may vary.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^QStringList DatabaseHandle::searchTestReason\\(const "
                                                           "QString&\\) 1001: no such table")));
    QVERIFY(db->searchTestReason(QString()).isEmpty());
}

void tst_DbSearches::latestKeysOldestFirst()
{
    addMeter(30, QStringLiteral("B"), QStringLiteral("x"), 3, 0);
    addMeter(10, QStringLiteral("A"), QStringLiteral("x"), 1, 0);
    addMeter(11, QStringLiteral("A"), QStringLiteral("x"), 4, 0);
    addMeter(20, QStringLiteral("C"), QStringLiteral("x"), 2, 0);
    addMeter(21, QStringLiteral("C"), QStringLiteral("x"), 5, 1);
    // Sorted by the date of the newest revision, not by key: B is from day 3 and A from day 4,
    // giving 30 before 11. C is absent because its newest row, 21, is a deletion.
    QCOMPARE(db->getRecordKeysOfLatestMeters(), (QVector<qint64>{30, 11}));
    const QString charger = QStringLiteral("INSERT INTO EvseCharger (recordKey, chargerSerial, siteKey, "
                                           "chargerGfciRating, insertedBy, insertedDateTime, dirty) "
                                           "VALUES (%1, '%2', 0, 0.02, 'u', '%3', 0);");
    exec(charger.arg(-5).arg(QStringLiteral("E1"), day(2)) + charger.arg(7).arg(QStringLiteral("E2"), day(1)));
    // Keys may be negative. Sorting by key would put -5 first, but charger 7 is a day older.
    QCOMPARE(db->getRecordKeysOfLatestEvseChargers(), (QVector<qint64>{7, -5}));
    // The same name under two device types is two items.
    exec(sequence(1, QStringLiteral("Q"), QStringLiteral("FEXO. 19"), QString(), 1, 0)
         + sequence(2, QStringLiteral("Q"), QStringLiteral("Fexo1"), QString(), 2, 0));
    QCOMPARE(db->getRecordKeysOfLatestSequences(Sequence::FEXO19), QVector<qint64>{1});
    QCOMPARE(db->getRecordKeysOfLatestSequences(Sequence::FEXO1), QVector<qint64>{2});
    QVERIFY(db->getRecordKeysOfLatestMeterStations().isEmpty());
}

void tst_DbSearches::sequenceNames()
{
    const QString pazzik = QStringLiteral("PazzikThreePhase");
    exec(sequence(1, QStringLiteral("alpha"), pazzik, QString(), 1, 0)
         + sequence(2, QStringLiteral("Zeta"), pazzik, QString(), 1, 0)
         + sequence(3, QStringLiteral("old name"), pazzik, QString(), 1, 0)
         + sequence(4, QStringLiteral("old name"), pazzik, QString(), 2, 1)
         + sequence(5, QStringLiteral("drives"), pazzik, QString(), 1, 0)
         + sequence(6, QStringLiteral("alpha"), QStringLiteral("Fexo1"), QString(), 2, 1)
         + QStringLiteral(
             "INSERT INTO TestSetup (recordKey, sequenceKey, testType, insertedBy, insertedDateTime) VALUES "
             "(10, 5, 'MeterDrive', 'u', 'd'), (11, 5, 'MeterDrive', 'u', 'd'), "
             "(12, 1, 'MeterDrive', 'u', 'd'), (13, 1, 'MeterAccuracy', 'u', 'd')"));
    // Character-code order; a deletion row of another device type hides nothing.
    QCOMPARE(db->getAllSequenceNames(Sequence::PAZZIK_THREE_PHASE), (QStringList{"Zeta", "alpha", "drives"}));
    QCOMPARE(db->getAllSequenceNames(QStringLiteral("Wye"), Sequence::PAZZIK_THREE_PHASE),
             (QStringList{"Zeta", "alpha", "drives"}));
    QVERIFY(db->getAllSequenceNames(QStringLiteral("Delta"), Sequence::PAZZIK_THREE_PHASE).isEmpty());
    // alpha is left out because it has a MeterAccuracy test beside its MeterDrive test. drives has
    // only MeterDrive tests, and Zeta has no tests at all, which also qualifies.
    QCOMPARE(db->getAllSequenceNamesByPassComp(QStringLiteral("Wye"), Sequence::PAZZIK_THREE_PHASE),
             (QStringList{"Zeta", "drives"}));
    // The only Fexo1 row is the deletion of alpha.
    QVERIFY(db->getAllSequenceNames(Sequence::FEXO1).isEmpty());
}

void tst_DbSearches::suggestionListsKeepEveryStoredValue()
{
    exec(meterResult(1, QStringLiteral("A"), QStringLiteral("'Periodic'"), QStringLiteral("NULL"), 1, 0)
         + meterResult(2, QStringLiteral("A"), QStringLiteral("'Audit'"), QStringLiteral("''"), 2, 0)
         + meterResult(3, QStringLiteral("B"), QStringLiteral("'Periodic'"), QStringLiteral("'Seal broken'"), 1, 1)
         + meterResult(4, QStringLiteral("C"), QStringLiteral("NULL"), QStringLiteral("'Seal broken'"), 1, 0));
    // NULL and an empty text are two entries, NULL first.
    QCOMPARE(db->getAllSequencPreTestNotes(), (QStringList{"", "", "Seal broken"}));
    // The missing reason of row 4 gives the empty entry. Periodic is stored twice but listed once,
    // and both revisions of A contribute.
    QCOMPARE(db->getAllSequencTestReason(), (QStringList{"", "Audit", "Periodic"}));
    addMeter(1, QStringLiteral("M"), QStringLiteral("x"), 1, 0, QStringLiteral("K2"));
    addMeter(2, QStringLiteral("M"), QStringLiteral("x"), 2, 1, QStringLiteral("A1"));
    addMeter(3, QStringLiteral("N"), QStringLiteral("x"), 2, 0, QStringLiteral("K2"));
    // A1 occurs only in the deletion row of meter M and is still offered; K2 comes from two meters
    // and appears once.
    QCOMPARE(db->getAllUniqueMeterFunctionalityCodes(), (QStringList{"A1", "K2"}));
}

ORVANE_TEST_GUILESS_MAIN(tst_DbSearches)
#include "tst_DbSearches.moc"
