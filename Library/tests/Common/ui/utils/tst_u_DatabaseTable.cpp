#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/SqlTemplate.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/ui/utils/u_DatabaseTable.h"
#include "helpers/DbTestFiles.h"
#include "helpers/UiArtefacts.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <time.h>

namespace {
// 250 current meters M001 to M250, one a minute from 2023-05-01 00:01 UTC;
// meter 7 is made by O'Brien, every third one has failed its last test.
const char* const fillMeters = R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250)
INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterKh, meterKt, meterClass, meterTA,
                   meterAccuracyClass, meterManufacturer, insertedBy, insertedDateTime, dirty)
SELECT i, printf('M%03d', i), 2, 'S', 7.2, 1, 200, 30, 0.5,
       CASE WHEN i = 7 THEN 'O''Brien' ELSE 'Orvane' END, 'test',
       strftime('%Y-%m-%d %H:%M:%f', '2023-05-01 00:00:00', '+' || i || ' minutes'), 0
FROM n)";

// A small owner-made template: the meters with a pass/fail verdict.
const char* const verdictTemplate = R"(
SELECT ${COLUMNS_LIST} FROM (
    SELECT meterSerial AS "Meter Serial",
           CASE WHEN recordKey % 3 = 0 THEN 'Failed' ELSE 'Passed' END AS "Pass / Fail",
           insertedDateTime AS "Last Updated", recordKey
    FROM Meter)
WHERE "Meter Serial" LIKE '${SEARCH_STR}'
    AND julianday("Last Updated") BETWEEN julianday('${START_DATE}') AND julianday('${END_DATE}')
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}')";

const QStringList meterColumns = {QStringLiteral("Meter Serial"), QStringLiteral("Manufacturer"),
                                  QStringLiteral("Last Updated")};
const QStringList meterHeader = {QStringLiteral("SERIAL"), QStringLiteral("MAKER"), QStringLiteral("UPDATED")};

QString meterSearch()
{
    return SqlTemplate::readSqlFile(DatabaseHandle::dbTableHelperSqlScriptsPath + QStringLiteral("searchMeter.sql"));
}

QDateTime utc(const QString& text)
{
    QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    at.setTimeSpec(Qt::UTC);
    return at;
}

void setTimeZone(const QByteArray& zone)
{
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}
}

class tst_u_DatabaseTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void pages_data();
    void pages();
    void noMatchIsOneEmptyPage();
    void lockedSettersRunNothing();
    void searchTextIsBound_data();
    void searchTextIsBound();
    void startDateBound_data();
    void startDateBound();
    void headerClicksSort();
    void datesShownInLocalTime();
    void passFailColours();
    void doubleClickHandsStoredRow();
    void selectedRowsByRange();
    void queryErrorKeepsRows_data();
    void queryErrorKeepsRows();
    void countFailures();
    void screenshot();

private:
    // A table over the fixture on the meter search, set up but still locked.
    std::unique_ptr<u_DatabaseTable> makeTable(const QString& path = QString());
    QStringList column(int c) const;

    QTemporaryDir dir;
    QString dbPath;
    std::unique_ptr<u_DatabaseTable> table;
};

void tst_u_DatabaseTable::initTestCase()
{
    QVERIFY(dir.isValid());
    // Shown dates are local: a fixed zone three hours east of UTC.
    setTimeZone("XST-3");
}

void tst_u_DatabaseTable::cleanupTestCase()
{
    setTimeZone(QByteArray());
}

void tst_u_DatabaseTable::init()
{
    dbPath = DbTestFiles::seedCopy(dir.filePath(QStringLiteral("meters.db")));
    DatabaseHandle writer(dbPath);
    QCOMPARE(writer.querySqlite3(QString::fromLatin1(fillMeters)).errorCode, 0);
    table = makeTable();
}

void tst_u_DatabaseTable::cleanup()
{
    table.reset();
}

std::unique_ptr<u_DatabaseTable> tst_u_DatabaseTable::makeTable(const QString& path)
{
    auto made = std::make_unique<u_DatabaseTable>(QRect(0, 0, 900, 520), path.isEmpty() ? dbPath : path, nullptr);
    made->setDbQuery(meterSearch());
    made->setDbColumnNames(meterColumns);
    made->setDbHeaderColumns(meterHeader);
    made->setDbSearchString(QStringLiteral("%"));
    made->setDbOrderByColumn(QStringLiteral("Meter Serial"));
    made->setDbAscDesc(Qt::AscendingOrder);
    return made;
}

QStringList tst_u_DatabaseTable::column(int c) const
{
    QStringList texts;
    for (int r = 0; r < table->getNumRows(); ++r)
        texts << table->getRow(r).value(c);
    return texts;
}

void tst_u_DatabaseTable::pages_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<QStringList>("serials");
    QTest::newRow("second page") << 100 << 2 << 2 << 3 << QStringList{"M101", "M200"};
    QTest::newRow("past the end shows the last") << 100 << 7 << 3 << 3 << QStringList{"M201", "M250"};
    QTest::newRow("page 0 shows the first") << 100 << 0 << 1 << 3 << QStringList{"M001", "M100"};
    QTest::newRow("exact fit") << 125 << 2 << 2 << 2 << QStringList{"M126", "M250"};
    QTest::newRow("size 0 means rows of 1") << 0 << 249 << 249 << 250 << QStringList{"M249", "M249"};
}

void tst_u_DatabaseTable::pages()
{
    QFETCH(int, limit);
    QFETCH(int, requested);
    QFETCH(int, shown);
    QFETCH(int, pageCount);
    QFETCH(QStringList, serials);
    QSignalSpy changes(table.get(), &u_DatabaseTable::dbPageChanged);
    table->setDbLimit(limit);
    table->dbLockTable(false);
    QCOMPARE(table->getDbNumPages(), pageCount);

    table->setDbPage(requested);
    QCOMPARE(table->getDbError().errorCode, 0);
    QCOMPARE(table->getDbCurrentPage(), shown);
    QCOMPARE(changes.last(), (QVariantList{shown, pageCount}));
    const QStringList got = column(0);
    QCOMPARE(got.first(), serials.first());
    QCOMPARE(got.last(), serials.last());
    QCOMPARE(table->getDbSelectedRows().size(), 0);
}

void tst_u_DatabaseTable::noMatchIsOneEmptyPage()
{
    QSignalSpy changes(table.get(), &u_DatabaseTable::dbPageChanged);
    table->setDbSearchString(QStringLiteral("X%"));
    table->dbLockTable(false);
    QCOMPARE(table->getDbError().errorCode, 0);
    QCOMPARE(table->getNumRows(), 0);
    QCOMPARE(table->getDbNumPages(), 1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first(), (QVariantList{1, 1}));
}

// The owner sets everything first: nothing runs until one unlock, which
// counts and loads once.
void tst_u_DatabaseTable::lockedSettersRunNothing()
{
    QSignalSpy changes(table.get(), &u_DatabaseTable::dbPageChanged);
    table->setDbPage(2);
    table->dbRefresh();
    table->setDbLimit(50);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(table->getNumRows(), 0);

    table->dbLockTable(false);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first(), (QVariantList{1, 5}));
    table->dbLockTable(false);
    QCOMPARE(changes.count(), 1);

    table->dbLockTable(true);
    table->setDbSearchString(QStringLiteral("M00%"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(table->getNumRows(), 50);
}

void tst_u_DatabaseTable::searchTextIsBound_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("rows");
    QTest::newRow("quote in a name") << "O'Brien" << 1;
    QTest::newRow("quote and wildcard") << "%'Br%" << 1;
    QTest::newRow("always-true attempt") << "%' OR '1'='1" << 0;
    QTest::newRow("statement attempt") << "x'); DROP TABLE Meter; --" << 0;
    QTest::newRow("comment attempt") << "M001' --" << 0;
    QTest::newRow("placeholder text") << "${END_DATE}" << 0;
    QTest::newRow("owner's wildcards") << "M0_1" << 10;
}

// Whatever the operator types is a value compared as text: it never changes
// the statement, and the table stays as it was.
void tst_u_DatabaseTable::searchTextIsBound()
{
    QFETCH(QString, search);
    QFETCH(int, rows);
    table->dbLockTable(false);
    table->setDbSearchString(search);
    QCOMPARE(table->getDbError().errorCode, 0);
    QCOMPARE(table->getNumRows(), rows);

    DatabaseHandle check(dbPath, true);
    QCOMPARE(check.getNumTableRecords(QStringLiteral("Meter")), 250);
}

void tst_u_DatabaseTable::startDateBound_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("rows");
    // One more meter, updated on 2000-01-01 06:00 UTC.
    QTest::newRow("2000-01-01 means no lower bound") << utc("2000-01-01T12:00:00") << 251;
    QTest::newRow("2000-01-02 is a bound") << utc("2000-01-02T00:00:00") << 250;
    QTest::newRow("within the fixture") << utc("2023-05-01T02:00:00") << 131;
}

void tst_u_DatabaseTable::startDateBound()
{
    QFETCH(QDateTime, start);
    QFETCH(int, rows);
    DatabaseHandle writer(dbPath);
    QCOMPARE(writer
                 .querySqlite3(QStringLiteral(
                     "INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterKh, meterKt, meterClass,"
                     " meterTA, meterAccuracyClass, insertedBy, insertedDateTime) VALUES"
                     " (900, 'OLD1', 2, 'S', 7.2, 1, 200, 30, 0.5, 'test', '2000-01-01 06:00:00.000')"))
                 .errorCode,
             0);
    table->setDbLimit(500);
    table->setDbStartDate(start);
    table->setDbEndDate(utc("2024-01-01T00:00:00"));
    table->dbLockTable(false);
    QCOMPARE(table->getDbError().errorCode, 0);
    QCOMPARE(table->getNumRows(), rows);
}

// The header's indicator gives the order: ascending at the first click on a
// column, descending at the next, each time from page 1.
void tst_u_DatabaseTable::headerClicksSort()
{
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    table->dbLockTable(false);
    QHeaderView* header = table->horizontalHeader();
    const auto clickHeader = [header](int section) {
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };

    table->setDbPage(2);
    clickHeader(2);
    QCOMPARE(table->getDbCurrentPage(), 1);
    QCOMPARE(table->getRow(0).at(0), QStringLiteral("M001"));
    clickHeader(2);
    QCOMPARE(table->getDbCurrentPage(), 1);
    QCOMPARE(table->getRow(0).at(0), QStringLiteral("M250"));
    clickHeader(0);
    QCOMPARE(table->getRow(0).at(0), QStringLiteral("M001"));
    QCOMPARE(table->getDbError().errorCode, 0);
}

void tst_u_DatabaseTable::datesShownInLocalTime()
{
    table->dbLockTable(false);
    QCOMPARE(table->getRow(0).at(2), QStringLiteral("2023-05-01 03:01:00.000"));

    // Owner-named columns outside the date list stay as stored.
    table->dbLockTable(true);
    table->setDbQuery(QStringLiteral("SELECT ${COLUMNS_LIST} FROM (SELECT insertedDateTime AS \"Stamp\","
                                     " 'not a date' AS \"Last Updated\" FROM Meter WHERE recordKey = 1)"
                                     " LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'"));
    table->setDbColumnNames({QStringLiteral("Stamp"), QStringLiteral("Last Updated")});
    table->setDbHeaderColumns({QStringLiteral("STAMP"), QStringLiteral("UPDATED")});
    table->dbLockTable(false);
    QCOMPARE(table->getRow(0), (QStringList{"2023-05-01 00:01:00.000", ""}));
}

void tst_u_DatabaseTable::passFailColours()
{
    table->setDbQuery(QString::fromLatin1(verdictTemplate));
    table->setDbColumnNames({QStringLiteral("Meter Serial"), QStringLiteral("Pass / Fail")});
    table->setDbHeaderColumns({QStringLiteral("SERIAL"), QStringLiteral("RESULT")});
    table->setDbLimit(4);
    table->setPassFailColorsEnabled(true);
    table->dbLockTable(false);
    QCOMPARE(column(1), (QStringList{"Passed", "Passed", "Failed", "Passed"}));
    for (int r = 0; r < 4; ++r) {
        const QColor expected = r == 2 ? Qt::red : Qt::black;
        QCOMPARE(table->item(r, 0)->foreground().color(), expected);
        QCOMPARE(table->item(r, 1)->flags() & Qt::ItemIsEditable, Qt::ItemFlags());
    }

    table->setPassFailColorsEnabled(false);
    table->setDbPage(1);
    QCOMPARE(table->item(2, 0)->foreground().style(), Qt::NoBrush);
}

// The owner gets the stored row of the clicked line, its dates as stored.
void tst_u_DatabaseTable::doubleClickHandsStoredRow()
{
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    table->dbLockTable(false);
    table->setDbPage(2);
    QSignalSpy picked(table.get(), &u_DatabaseTable::dbRecordDoubleClicked);
    const QRect cell = table->visualItemRect(table->item(3, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QVERIFY(!picked.isEmpty());
    const auto record = picked.last().at(0).value<KeyValues>();
    QCOMPARE(record.value(QStringLiteral("Meter Serial")), QStringLiteral("M104"));
    QCOMPARE(record.keys(), (QStringList{"Last Updated", "Manufacturer", "Meter Serial"}));
    QCOMPARE(record.value(QStringLiteral("Last Updated")), QStringLiteral("2023-05-01 01:44:00.000"));
}

void tst_u_DatabaseTable::selectedRowsByRange()
{
    table->setDbLimit(10);
    table->dbLockTable(false);
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int r : {6, 7, 2})
        table->selectRow(r);
    QStringList serials;
    for (const KeyValues& record : table->getDbSelectedRows())
        serials << record.value(QStringLiteral("Meter Serial"));
    QCOMPARE(serials, (QStringList{"M007", "M008", "M003"}));
}

void tst_u_DatabaseTable::queryErrorKeepsRows_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("code");
    QTest::newRow("empty template") << "" << int(ERR_DB_EMPTY_QUERY);
    QTest::newRow("no such table") << "SELECT ${COLUMNS_LIST} FROM Nowhere" << int(ERR_DB_MODIFIER + 1);
}

void tst_u_DatabaseTable::queryErrorKeepsRows()
{
    QFETCH(QString, query);
    QFETCH(int, code);
    table->dbLockTable(false);
    table->setDbPage(2);
    QSignalSpy changes(table.get(), &u_DatabaseTable::dbPageChanged);
    table->setDbQuery(query);
    QCOMPARE(table->getDbError().errorCode, code);
    QCOMPARE(table->getDbNumPages(), 1);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(table->getNumRows(), 100);
    QCOMPARE(table->getRow(0).at(0), QStringLiteral("M101"));
}

void tst_u_DatabaseTable::countFailures()
{
    auto missing = makeTable(dir.filePath(QStringLiteral("missing.db")));
    missing->dbLockTable(false);
    QCOMPARE(missing->getDbError().errorCode, qint32(ERR_FILE_OPEN));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing.db"))));

    table->setDbQuery(QStringLiteral("SELECT ${COLUMNS_LIST} FROM Meter WHERE recordKey <= 2 GROUP BY recordKey"));
    table->dbLockTable(false);
    QCOMPARE(table->getDbError(), ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Unknown err")));
    QCOMPARE(table->getDbNumPages(), 1);
}

void tst_u_DatabaseTable::screenshot()
{
    table->dbLockTable(false);
    table->setDbPage(2);
    table->selectRow(1);
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    QVERIFY(!UiArtefacts::save(table.get(), QStringLiteral("database_table_page2")).isEmpty());
}

ORVANE_TEST_MAIN(tst_u_DatabaseTable)
#include "tst_u_DatabaseTable.moc"
