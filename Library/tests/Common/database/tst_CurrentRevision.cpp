/*
 * Fills one SQLite file with colliding revisions and compares what DatabaseHandle and the
 * page-search templates return with reference answers. initTestCase() finds the shell, copies the
 * seed, opens the handle and fills the file once; the tests then share those rows and issue no
 * writes of their own. A reference query joins newerThanA() with a condition for "same item" and
 * goes to oracle(), which reads the file from a separate process, so the rows must be committed by
 * then. Where the order belongs to the result the lists are compared as they come; elsewhere both
 * sides are sorted first.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/DbSearchTemplates.h"

#include "helpers/DbTestFiles.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <random>

// The readers' choice of an item's current row, checked against queries
// written here independently (a row is current when no row of its item is
// newer, or equally new with a greater key) and run by the sqlite3 shell on
// the same file. The fixture is full of ties: rows of one item stored with
// the same insertedDateTime, deletion rows among them, keys not in the order
// the rows were stored.
namespace {
// The first value stands twice, so two draws in four give the same stamp and ties are frequent.
// The third is one millisecond later, which shows whether the comparison goes down to the last
// digit. In this fixed-width form text order equals time order, so the SQL can compare the column
// with a plain ">".
const QStringList stamps = {QStringLiteral("2024-03-01 10:00:00.000"), QStringLiteral("2024-03-01 10:00:00.000"),
                            QStringLiteral("2024-03-01 10:00:00.001"), QStringLiteral("2024-03-02 08:30:00.000")};
// Both the kinds fill() draws for ItemTag.itemType and the kinds linksOfEveryKindAndItem() goes
// through.
const QStringList itemKinds = {QStringLiteral("Meter"), QStringLiteral("Ct"), QStringLiteral("MeterStation")};

// "a is not older than any row b of its item": newer, or as new with a greater key.
QString newerThanA(const QString& sameItem)
{
    // The result still holds %1 for the table, which the caller fills with arg(). Of two rows
    // stamped 10:00:00.000 with keys 5 and 9, row 5 finds row 9 and drops out, while row 9 finds
    // nothing and stays. The dirty flag is left out on purpose of this test: a deletion row still
    // hides the older rows, and the caller's own dirty condition then drops the item altogether.
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 AS b WHERE ") + sameItem
           + QStringLiteral(" AND (b.insertedDateTime > a.insertedDateTime OR (b.insertedDateTime = "
                            "a.insertedDateTime AND b.recordKey > a.recordKey)))");
}

// Carries no ORDER BY, so it serves both as a query of its own and inside an IN (...) list. There
// its alias a hides the outer a, and the two do not mix.
QString currentTagsOracle()
{
    return QStringLiteral("SELECT a.tagName FROM Tag AS a WHERE IFNULL(a.dirty, 0) = 0 AND ")
           + newerThanA(QStringLiteral("b.tagName = a.tagName")).arg(QStringLiteral("Tag"));
}

// Makes a complete SQL literal, outer quotes included: O'Brien becomes 'O''Brien'. Callers add no
// quotes of their own, and NULL has to be written without this function.
QString sqlText(const QString& text)
{
    QString quoted = text;
    return QLatin1Char('\'') + quoted.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Sorts as text, so "10" comes before "9", unlike a numeric ORDER BY in SQL. Lists of keys
// therefore match only if both sides pass through here.
QStringList sortedCopy(QStringList list)
{
    list.sort();
    return list;
}

// Plain decimal text is also how the shell prints an integer, so the two lists can be compared
// string by string.
QStringList texts(const QVector<qint64>& keys)
{
    QStringList list;
    for (qint64 key : keys)
        list << QString::number(key);
    return list;
}
}

class tst_CurrentRevision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keysOfLatestRecords_data();
    void keysOfLatestRecords();
    void sequenceNamesPerDeviceType();
    void tags();
    void linksOfEveryKindAndItem();
    void stationsInABox();
    void manufacturersOfCurrentMeters();
    void pageSearchesListEachCurrentItemOnce_data();
    void pageSearchesListEachCurrentItemOnce();

private:
    QStringList oracle(const QString& sql);
    void fill();

    // Declared before db, hence destroyed after it: the handle is gone before the folder with its
    // file is removed.
    QTemporaryDir dir;
    QString path;
    QScopedPointer<DatabaseHandle> db;
    QString shell;
};

// QTest runs this once before the first test and skips the tests if it fails. path must be set
// before oracle() is used, because the shell opens that same file.
void tst_CurrentRevision::initTestCase()
{
    shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    QVERIFY2(!shell.isEmpty(), "the sqlite3 shell is needed for the reference queries");
    path = DbTestFiles::seedCopy(dir.filePath(QStringLiteral("a.db")));
    db.reset(new DatabaseHandle(path));
    fill();
}

// Gives one string per result row, so the query should select a single column. A failure comes
// back as one line with the shell's complaint; that line passes the callers' checks for an empty
// list, but then fails their comparison and shows its text there.
QStringList tst_CurrentRevision::oracle(const QString& sql)
{
    QProcess process;
    process.start(shell,
                  {QStringLiteral("-batch"), QStringLiteral("-noheader"), QStringLiteral("-readonly"), path, sql});
    // False for a shell that did not start as well as for one still running after ten seconds. The
    // exit code has a meaning only once the process has finished.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {QStringLiteral("oracle failed: ") + QString::fromUtf8(process.readAllStandardError())};
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The last line break leaves one empty piece: "a\nb\n" splits into a, b and "". Just that one
    // is removed, so an empty value in the last row survives, and no output at all becomes an
    // empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// About twenty revisions for each of a handful of items per table, stored in
// random order with keys of both signs; one row in three a deletion row.
void tst_CurrentRevision::fill()
{
    // The fixed seed gives the same rows in every run. The lambdas below share this generator, and
    // the braced value lists are evaluated from left to right, so a draw added anywhere changes
    // all rows after it.
    QRandomGenerator random(20240301);
    QSet<qint64> used;
    // Draws from -5000 to 4999 until the key is neither 0 nor taken. The set serves all tables, so
    // a key names one row in the whole file. The 600 keys needed are few against 9999 candidates,
    // so the loop ends quickly. As 0 is left out, the 0 in meterKey and ctKeyA below refers to no
    // row.
    const auto key = [&]() {
        qint64 k = 0;
        while (k == 0 || used.contains(k))
            k = random.bounded(-5000, 5000);
        used.insert(k);
        return k;
    };
    const auto stamp = [&]() { return sqlText(stamps.at(random.bounded(stamps.size()))); };
    const auto dirty = [&]() { return random.bounded(3) == 0 ? 1 : 0; };
    const auto pick = [&](const QStringList& from) { return from.at(random.bounded(from.size())); };
    // These differ by case alone or hold the LIKE wildcards _ and %. Code that told items apart
    // with LIKE or without regard to case would merge M1 with m1 and give too few rows.
    const QStringList serials = {QStringLiteral("M1"), QStringLiteral("m1"), QStringLiteral("M2"),
                                 QStringLiteral("M_3"), QStringLiteral("M%4")};
    // The empty maker is a value of its own, apart from the NULL drawn below.
    const QStringList makers = {QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("O'Brien"),
                                QStringLiteral("50% Volt"), QStringLiteral("")};
    // Bench%1 holds a marker that QString::arg() would replace if the name got into a format text.
    const QStringList names = {QStringLiteral("Field"), QStringLiteral("field"), QStringLiteral("Bench_1"),
                               QStringLiteral("Bench%1")};
    const QStringList deviceTypes = {QStringLiteral("FEXO. 19"), QStringLiteral("Fexo1"),
                                     QStringLiteral("PazzikThreePhase")};
    const QStringList ids = {QStringLiteral("A1"), QStringLiteral("a1"), QStringLiteral("A_1"), QStringLiteral("B2")};

    const auto number = [](qint64 n) { return QString::number(n); };
    // Adds the three columns shared by the tables, so a value list must end with user, stamp and
    // dirty flag: two named columns for Tag take five values. The parts are concatenated rather
    // than passed to arg(), which keeps a %1 inside a value as it is.
    const auto insert = [](const QString& table, const QString& columns, const QStringList& values) {
        return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns
               + QStringLiteral(", insertedBy, insertedDateTime, dirty) VALUES (") + values.join(QStringLiteral(", "))
               + QLatin1Char(')');
    };
    QStringList sql;
    QVector<qint64> sites;
    for (int i = 0; i < 100; ++i) {
        // About one meter row in six has no maker, which gives the IS NOT NULL condition of
        // manufacturersOfCurrentMeters() something to drop.
        const QString maker = random.bounded(6) == 0 ? QStringLiteral("NULL") : sqlText(pick(makers));
        sql << insert(QStringLiteral("Meter"),
                      QStringLiteral("recordKey, meterSerial, meterForm, meterBase, meterKh, meterKt, meterClass, "
                                     "meterTA, meterAccuracyClass, meterManufacturer"),
                      {number(key()), sqlText(pick(serials)), "2", "'S'", "1", "1", "200", "30", "0.2", maker, "'u'",
                       stamp(), number(dirty())});
        const QString name = sqlText(pick(names));
        sql << insert(QStringLiteral("Sequence"), QStringLiteral("recordKey, sequenceName, deviceType, service"),
                      {number(key()), name, sqlText(pick(deviceTypes)), "'Wye'", "'u'", stamp(), number(dirty())});
        sql << insert(QStringLiteral("Tag"), QStringLiteral("recordKey, tagName"),
                      {number(key()), sqlText(pick(names)), "'u'", stamp(), number(dirty())});
        const QString linkName = sqlText(pick(names));
        const QString kind = sqlText(pick(itemKinds));
        sql << insert(QStringLiteral("ItemTag"), QStringLiteral("recordKey, tagName, itemType, itemId"),
                      {number(key()), linkName, kind, sqlText(pick(ids)), "'u'", stamp(), number(dirty())});
        // Kept for the stations below, which refer to a site by its key. About half of the sites
        // lie at latitude 45.0, the one stationsInABox() asks for, and about one in six is
        // deleted.
        sites << key();
        const QString latitude = random.bounded(2) == 0 ? QStringLiteral("45.0") : QStringLiteral("46.0");
        sql << insert(
            QStringLiteral("Site"), QStringLiteral("recordKey, siteName, siteLatitude, siteLongitude"),
            {number(sites.last()), "'S'", latitude, "-93.0", "'u'", stamp(), number(random.bounded(6) == 0 ? 1 : 0)});
    }
    // A loop of its own, since each station picks from the full list of 100 sites.
    for (int i = 0; i < 100; ++i) {
        const QString id = sqlText(pick(ids));
        const qint64 site = sites.at(random.bounded(sites.size()));
        // modificationNum is 0 or 1 independently of the stamp, so the greatest modification is
        // often not the newest row. keysOfLatestRecords() ranks stations by stamp and key,
        // stationsInABox() by modification first.
        sql << insert(QStringLiteral("MeterStation"),
                      QStringLiteral("recordKey, meterStationId, siteKey, siteName, meterKey, meterSerial, ctKeyA, "
                                     "ctSerialA, stationService, modificationNum"),
                      {number(key()), id, number(site), "'S'", "0", "'M'", "0", "''", "'Wye'",
                       number(random.bounded(2)), "'u'", stamp(), number(dirty())});
    }
    // std::shuffle may give another order with another standard library. The expected results do
    // not change with it, because stamps and keys alone decide which row is current.
    std::shuffle(sql.begin(), sql.end(), std::mt19937(7));
    // All 600 statements go in as one text. A failing comparison returns from fill() only, but it
    // counts against initTestCase(), so the tests do not run on a half-made fixture.
    QCOMPARE(db->querySqlite3(sql.join(QStringLiteral(";\n"))).errorCode, 0);
}

void tst_CurrentRevision::keysOfLatestRecords_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sameItem");
    QTest::newRow("meters") << "meters"
                            << "b.meterSerial = a.meterSerial";
    QTest::newRow("stations") << "stations"
                              << "b.meterStationId = a.meterStationId";
    // A sequence is identified by name and device type together: the same name under two types
    // makes two items, each with its own current row.
    QTest::newRow("sequences FEXO. 19") << "FEXO. 19"
                                        << "b.sequenceName = a.sequenceName AND b.deviceType = a.deviceType";
    QTest::newRow("sequences Fexo1") << "Fexo1"
                                     << "b.sequenceName = a.sequenceName AND b.deviceType = a.deviceType";
}

void tst_CurrentRevision::keysOfLatestRecords()
{
    QFETCH(QString, kind);
    QFETCH(QString, sameItem);
    QString table;
    // A condition that is true for every row, so the AND chain below stays valid for the tables
    // without a filter.
    QString filter = QStringLiteral("1");
    QVector<qint64> keys;
    if (kind == QLatin1String("meters")) {
        table = QStringLiteral("Meter");
        keys = db->getRecordKeysOfLatestMeters();
    } else if (kind == QLatin1String("stations")) {
        table = QStringLiteral("MeterStation");
        keys = db->getRecordKeysOfLatestMeterStations();
    } else {
        // Any kind other than the two above is taken as the text of a device type, for the filter
        // and for the call alike.
        table = QStringLiteral("Sequence");
        filter = QStringLiteral("a.deviceType = ") + sqlText(kind);
        keys = db->getRecordKeysOfLatestSequences(Sequence::toDeviceType(kind));
    }
    const QStringList expected = oracle(
        QStringLiteral("SELECT a.recordKey FROM %1 AS a WHERE IFNULL(a.dirty, 0) = 0 AND ").arg(table) + filter
        + QStringLiteral(" AND ") + newerThanA(sameItem).arg(table) + QStringLiteral(" ORDER BY a.recordKey"));
    // Two empty lists would compare equal and prove nothing.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(sortedCopy(texts(keys)), sortedCopy(expected));
}

void tst_CurrentRevision::sequenceNamesPerDeviceType()
{
    for (const QString& type :
         {QStringLiteral("FEXO. 19"), QStringLiteral("Fexo1"), QStringLiteral("PazzikThreePhase")}) {
        const QString same = QStringLiteral("b.sequenceName = a.sequenceName AND b.deviceType = a.deviceType");
        const QString current = QStringLiteral("FROM Sequence AS a WHERE a.deviceType = ") + sqlText(type)
                                + QStringLiteral(" AND IFNULL(a.dirty, 0) = 0 AND ")
                                + newerThanA(same).arg(QStringLiteral("Sequence"));
        // Compared unsorted, so the order by name is checked too. In byte order that is Bench%1,
        // Bench_1, Field, field.
        QCOMPARE(
            db->getAllSequenceNames(Sequence::toDeviceType(type)),
            oracle(QStringLiteral("SELECT a.sequenceName ") + current + QStringLiteral(" ORDER BY a.sequenceName")));
        // fill() gives every sequence the service Wye, so narrowing by it must leave the list
        // unchanged.
        QCOMPARE(
            db->getAllSequenceNames(QStringLiteral("Wye"), Sequence::toDeviceType(type)),
            oracle(QStringLiteral("SELECT a.sequenceName ") + current + QStringLiteral(" ORDER BY a.sequenceName")));
    }
}

void tst_CurrentRevision::tags()
{
    const QStringList expected = oracle(currentTagsOracle() + QStringLiteral(" ORDER BY a.tagName"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(db->getAllTags(), expected);
}

void tst_CurrentRevision::linksOfEveryKindAndItem()
{
    // The reference for getTags() and getAllItemIds(). With a kind, a link is tag, item and kind;
    // without one the kinds compete. Say Field on A1 has an older Meter row and a newer Ct
    // deletion row: asked for Meter it is listed, asked without a kind it is not, since the
    // deletion row is the newest of the two.
    const auto links = [&](const QString& column, const QString& kind, const QString& filterColumn,
                           const QString& value) {
        QString sql = QStringLiteral("SELECT a.") + column
                      + QStringLiteral(" FROM ItemTag AS a WHERE IFNULL(a.dirty, 0) = 0");
        QString same = QStringLiteral("b.tagName = a.tagName AND b.itemId = a.itemId");
        if (!kind.isEmpty()) {
            sql += QStringLiteral(" AND a.itemType = ") + sqlText(kind);
            same += QStringLiteral(" AND b.itemType = a.itemType");
        }
        if (!value.isEmpty())
            sql += QStringLiteral(" AND a.") + filterColumn + QStringLiteral(" = ") + sqlText(value);
        // arg() binds to newerThanA() alone, before the parts are joined, so no marker in the
        // other parts is touched. A link counts only while its tag is itself current.
        sql += QStringLiteral(" AND ") + newerThanA(same).arg(QStringLiteral("ItemTag"))
               + QStringLiteral(" AND a.tagName IN (") + currentTagsOracle()
               + QStringLiteral(") ORDER BY a.tagName, a.itemId");
        return oracle(sql);
    };
    // A single combination may rightly be empty, so the check for a non-empty result is made once
    // over the sum.
    int listed = 0;
    for (const QString& kind : itemKinds + QStringList{QString()}) {
        const ItemTag::TagType type = ItemTag::toTagType(kind);
        for (const QString& id : {QStringLiteral("A1"), QStringLiteral("a1"), QStringLiteral("A_1"), QString()}) {
            const QStringList expected = links(QStringLiteral("tagName"), kind, QStringLiteral("itemId"), id);
            QCOMPARE(db->getTags(type, id), expected);
            listed += expected.size();
        }
        for (const QString& name : {QStringLiteral("Field"), QStringLiteral("Bench_1"), QString()})
            QCOMPARE(db->getAllItemIds(type, name),
                     links(QStringLiteral("itemId"), kind, QStringLiteral("tagName"), name));
    }
    QVERIFY(listed > 0);
}

// The current row is chosen first and its site looked at afterwards. If the current revision
// points to a site at 46.0, the station is not listed, even when an older revision points to 45.0.
// A row with modification 1 of 1 March beats one with modification 0 of 2 March.
void tst_CurrentRevision::stationsInABox()
{
    // Greatest modification number first, then the newest row, then the greater key.
    const QString newer = QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM MeterStation AS b WHERE b.meterStationId = a.meterStationId AND ("
        "b.modificationNum > a.modificationNum OR (b.modificationNum = a.modificationNum AND ("
        "b.insertedDateTime > a.insertedDateTime OR (b.insertedDateTime = a.insertedDateTime AND "
        "b.recordKey > a.recordKey)))))");
    const QStringList expected = oracle(
        QStringLiteral("SELECT a.meterStationId FROM MeterStation AS a WHERE IFNULL(a.dirty, 0) = 0 AND ") + newer
        + QStringLiteral(" AND EXISTS (SELECT 1 FROM Site AS s WHERE s.recordKey = a.siteKey AND "
                         "IFNULL(s.dirty, 0) = 0 AND s.siteLatitude = 45.0 AND s.siteLongitude = -93.0) "
                         "ORDER BY a.meterStationId"));
    QVERIFY(!expected.isEmpty());
    // The sites lie at 45.0 or 46.0 only, so the exact comparison in the reference describes the
    // whole box: a search reaching 46.0 would list too many stations.
    QCOMPARE(db->getAllMeterStationIdsByCoordinates(45.0, -93.0, 1.0), expected);
}

void tst_CurrentRevision::manufacturersOfCurrentMeters()
{
    // A current row without a maker adds nothing, and the maker of an older row does not return in
    // its place, because the maker plays no part in choosing the row.
    QCOMPARE(db->searchMeterManufacturers(QString()),
             oracle(QStringLiteral("SELECT DISTINCT a.meterManufacturer FROM Meter AS a WHERE IFNULL(a.dirty, 0) = 0 "
                                   "AND a.meterManufacturer IS NOT NULL AND ")
                    + newerThanA(QStringLiteral("b.meterSerial = a.meterSerial")).arg(QStringLiteral("Meter"))
                    + QStringLiteral(" ORDER BY 1")));
}

void tst_CurrentRevision::pageSearchesListEachCurrentItemOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QString>("oracleSql");
    const QString meters = QStringLiteral("SELECT a.recordKey FROM Meter AS a WHERE IFNULL(a.dirty, 0) = 0 AND ")
                           + newerThanA(QStringLiteral("b.meterSerial = a.meterSerial")).arg(QStringLiteral("Meter"));
    const QString sequences = QStringLiteral(
                                  "SELECT a.recordKey FROM Sequence AS a WHERE a.deviceType = 'FEXO. 19' AND "
                                  "IFNULL(a.dirty, 0) = 0 AND ")
                              + newerThanA(
                                    QStringLiteral("b.sequenceName = a.sequenceName AND b.deviceType = a.deviceType"))
                                    .arg(QStringLiteral("Sequence"));
    QTest::newRow("meters") << "searchMeter.sql"
                            << "recordKey" << meters;
    QTest::newRow("sequences") << "searchKevaruSequence.sql"
                               << "recordKey" << sequences;
}

void tst_CurrentRevision::pageSearchesListEachCurrentItemOnce()
{
    QFETCH(QString, file);
    QFETCH(QString, keyColumn);
    QFETCH(QString, oracleSql);
    KeyValueArray rows;
    // The pattern is a bare wildcard and the dates enclose all stamps, so the revision rule should
    // be what decides. The comparison is with the complete list of current rows, so the page
    // setting must not cut the result.
    QCOMPARE(db->querySqlite3(DbSearchTemplates::load(file)
                                  .setColumns({keyColumn})
                                  .setOrder(keyColumn, true)
                                  .setPage(-1, 0)
                                  .setValue(QStringLiteral("SEARCH_STR"), QStringLiteral("%"))
                                  .setValue(QStringLiteral("START_DATE"), QStringLiteral("2000-01-01 00:00:00.000"))
                                  .setValue(QStringLiteral("END_DATE"), QStringLiteral("2100-01-01 00:00:00.000"))
                                  .toQuery(),
                              &rows)
                 .errorCode,
             0);
    // Collected in a list and not in a set: an item listed twice makes the list longer and fails
    // the comparison.
    QStringList keys;
    for (const KeyValues& row : rows)
        keys << row.value(keyColumn);
    QCOMPARE(sortedCopy(keys), sortedCopy(oracle(oracleSql)));
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it.
ORVANE_TEST_GUILESS_MAIN(tst_CurrentRevision)
#include "tst_CurrentRevision.moc"
