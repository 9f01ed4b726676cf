/*
 * Checks the built-in sequences that updateToLatestSchema writes, by comparing the stored rows
 * with DefaultSequences::entries() and with fixed lists of keys. A test changes the database
 * between two runs of start, or before the first, and then looks at what the run restored, kept or
 * left out. The built-in rows have negative keys and the time 1970-01-01, which tells them from
 * rows that users save. Each test begins on a fresh copy of the seed database, so it has to call
 * start itself.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/sequences/DefaultSequences.h"

#include "helpers/DbTestFiles.h"
#include "helpers/DbWriteFixtures.h"

#include <QTemporaryDir>
#include <QTest>

// Every start rewrites the built-in sequences to their current definitions,
// without disturbing what users saved.
class tst_DefaultSequences : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyDefinitionIsStoredAsDefined();
    void setupKeysFollowTheSequenceKey();
    void secondStartLeavesTheSameRows();
    void userRevisionsAndDeletionsWin();
    void oneFailingSequenceLeavesTheOthers();

private:
    void start();
    QString rows(const QString& table);

    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

// The copy is opened but not yet updated, so that a test can add rows before the first start.
void tst_DefaultSequences::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("a.db")))));
}

// Compares the whole text, so code 0 must come with an empty message. A built-in sequence that
// could not be saved does not change this result, which the last test relies on.
void tst_DefaultSequences::start()
{
    QCOMPARE(db->updateToLatestSchema().toString(), QStringLiteral("0: "));
}

// Turns a table into one text, a line per record in key order. Comparing two such texts covers
// every column, including author and time.
QString tst_DefaultSequences::rows(const QString& table)
{
    KeyValueArray all;
    db->querySqlite3(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY recordKey"), &all);
    QStringList lines;
    for (const KeyValues& row : all)
        lines << QStringList(row.values()).join(QLatin1Char('|'));
    return lines.join(QLatin1Char('\n'));
}

void tst_DefaultSequences::everyDefinitionIsStoredAsDefined()
{
    start();
    // The inner query sorts the keys before group_concat joins them. Key -14 is absent on purpose:
    // it is a retired key, which leaves 17 sequences.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(recordKey) FROM (SELECT recordKey FROM "
                                                    "Sequence ORDER BY recordKey DESC)")),
             QStringLiteral("-1,-2,-3,-4,-5,-6,-7,-8,-9,-10,-11,-12,-13,-15,-16,-17,-18"));
    int setups = 0;
    for (const DefaultSequences::Entry& entry : DefaultSequences::entries()) {
        // An entry without failureText is neither compared nor counted. The total at the end would
        // be too high if such an entry had stored setups.
        if (entry.failureText.isEmpty())
            continue;
        // Works on a copy, because the author is part of what is compared and has to be put on the
        // sequence and on each setup first.
        Sequence expected = entry.sequence;
        expected.insertedBy = QStringLiteral("Orvane");
        for (TestSetup& setup : expected.setups)
            setup.insertedBy = expected.insertedBy;
        const Sequence stored = db->getSequence(entry.key);
        QVERIFY2(stored == expected, qPrintable(entry.sequence.sequenceName));
        QCOMPARE(stored.insertedDateTime, QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::LocalTime));
        setups += expected.setups.size();
    }
    QCOMPARE(DbWriteFixtures::count(*db, QStringLiteral("TestSetup")), setups);
}

// A setup's key is ten times the sequence key, minus its position counted from 0: the third setup
// of sequence -5 gets -50 - 2 = -52. An eleventh setup would run into the next sequence's keys, as
// -1 * 10 - 10 is -20.
void tst_DefaultSequences::setupKeysFollowTheSequenceKey()
{
    start();
    KeyValueArray setups;
    db->querySqlite3(QStringLiteral("SELECT recordKey, testType, wfgSetupName, mtTag FROM TestSetup "
                                    "WHERE sequenceKey = -5 ORDER BY testIndex"),
                     &setups);
    QStringList seen;
    for (const KeyValues& row : setups)
        seen << QStringList{row.value(QStringLiteral("recordKey")), row.value(QStringLiteral("testType")),
                            row.value(QStringLiteral("wfgSetupName")), row.value(QStringLiteral("mtTag"))}
                    .join(QLatin1Char(' '));
    // The first two texts end in two spaces because their last two columns are empty but are still
    // joined.
    QCOMPARE(seen, (QStringList{"-50 SiteScanSimple  ", "-51 CtRatioAndBurden  ", "-52 MeterAccuracy CL CL ACC",
                                "-53 MeterAccuracy FL FL ACC", "-54 MeterAccuracy LL LL ACC",
                                "-55 MeterAccuracy PF PF ACC"}));
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT group_concat(recordKey) FROM (SELECT recordKey FROM "
                                                    "TestSetup WHERE sequenceKey = -17 ORDER BY testIndex)")),
             QStringLiteral("-170,-171,-172"));
}

void tst_DefaultSequences::secondStartLeavesTheSameRows()
{
    start();
    const QString sequences = rows(QStringLiteral("Sequence"));
    const QString setups = rows(QStringLiteral("TestSetup"));
    // Rows a former version left under the keys: a retired key and an
    // edited definition.
    db->querySqlite3(QStringLiteral("INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, tolerance, "
                                    "iterations, insertedBy, insertedDateTime, dirty) "
                                    "VALUES (-14, 'Old', 'Fexo1', 'AC', 1, 1, 'x', '1970-01-01 00:00:00.000', 0)"));
    db->querySqlite3(QStringLiteral("UPDATE TestSetup SET mtWeight = 9 WHERE recordKey = -10"));
    // Adds a setup that the definition of sequence -1 does not have. Overwriting the known keys
    // would leave it behind, so the next start has to remove it.
    db->querySqlite3(QStringLiteral("INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, "
                                    "testType, insertedBy, insertedDateTime, dirty) "
                                    "VALUES (-13, -1, 3, 1, 'MeterAccuracy', 'x', '1970-01-01 00:00:00.000', 0)"));
    start();
    QCOMPARE(rows(QStringLiteral("Sequence")), sequences);
    QCOMPARE(rows(QStringLiteral("TestSetup")), setups);
}

void tst_DefaultSequences::userRevisionsAndDeletionsWin()
{
    start();
    const QString name = QStringLiteral("DEFAULT SEQ FL, LL, PF ACCURACY - SP");
    // The user's version begins as a copy of the built-in one. It needs new keys, with each setup
    // pointing to the new sequence key, and must drop the 1970 time, or it would be no newer than
    // the built-in row.
    Sequence edited = db->getSequence(-1);
    edited.recordKey = DatabaseHandle::generateUniqueKey();
    edited.insertedBy.clear();
    edited.insertedDateTime = QDateTime();
    edited.tolerance = 1.0;
    for (TestSetup& setup : edited.setups) {
        setup.recordKey = DatabaseHandle::generateUniqueKey();
        setup.sequenceKey = edited.recordKey;
        setup.insertedDateTime = QDateTime();
    }
    QCOMPARE(db->saveSequence(edited).errorCode, 0);
    QCOMPARE(db->markRecordAsDirty(db->getSequence(-2)).errorCode, 0);

    start();
    // The start has written -1 again, but the lookup by name and type still gives the later user
    // version.
    QCOMPARE(db->getSequence(name, Sequence::PAZZIK_SERIES_PARALLEL).recordKey, edited.recordKey);
    // Key 0 means that nothing was found: the deletion outlasts the start. The row itself is still
    // there and can be read by its key, as the next check shows.
    QCOMPARE(db->getSequence(QStringLiteral("DEFAULT SEQ FL, LL, PF DRIVE - SP"), Sequence::PAZZIK_SERIES_PARALLEL)
                 .recordKey,
             qint64(0));
    QCOMPARE(db->getSequence(-2).recordKey, qint64(-2));
}

void tst_DefaultSequences::oneFailingSequenceLeavesTheOthers()
{
    // A foreign row holds the key of the first setup of sequence -1.
    db->querySqlite3(QStringLiteral("INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, "
                                    "testType, insertedBy, insertedDateTime, dirty) "
                                    "VALUES (-10, 99, 0, 1, 'MeterDrive', 'x', '2024-01-01 00:00:00.000', 0)"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("saveSequence.* 1019: recordKey -10 already")));
    QTest::ignoreMessage(QtWarningMsg, "void DatabaseHandle::createDefaultSequences() Failed to save default sequence "
                                       "for Pazzik Series Parallel - Accuracy: 1019: recordKey -10 already exists in "
                                       "TestSetup");
    start();
    // Sequence -1 is missing as a whole, not stored without its first setup. The other 16 of the
    // 17 are saved as usual.
    QCOMPARE(db->getSequence(-1).recordKey, qint64(0));
    QCOMPARE(DbWriteFixtures::count(*db, QStringLiteral("Sequence")), 16);
}

ORVANE_TEST_GUILESS_MAIN(tst_DefaultSequences)
#include "tst_DefaultSequences.moc"
