// GUI time of one keystroke in the meter test board's meter database page,
// key to repaint: the count and page queries of "searchMeter.sql" and the
// six-row table filled, on the real page and a database of 10,000 meters of
// 5 revisions each (the newest of every 50th meter a deletion) and 1,000
// meter sequence results, written by the sqlite3 shell. Types a serial
// fragment one key at a time, then deletes it, and prints p50 and p99 of
// every keystroke; beside it the query pair alone (count, then the page) and
// the page's NEXT.
// The pair runs with the former template ("before": the newest row of every
// serial found by numbering all rows, every column compared as text) and the
// stored one ("after") in the same run, on the same database. With 3 rounds
// on a 15-core machine with other builds running (load 5): before p50 200 ms,
// p99 267 ms; after p50 59 ms, p99 82 ms; the page's keystroke p50 62 ms,
// p99 89 ms; NEXT p50 58 ms, p99 68 ms.
//
//   bench_PazzikMeterSearch [rounds]

#include "DromilListBench.h"
#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "ui/equipment/Ui_u_MeterDb.h"
#include "ui/equipment/MeterSearchQuery.h"
#include "ui/equipment/u_MeterDb.h"
#include "ui/u_MainWindow.h"
#include "workers/PazzikMetaTypes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The template as it was before its keystroke was made short.
const char* const formerTemplate = R"(-- Current meters (newest row of each serial, no deletion row) with the end time of their newest
-- meter sequence result; searched, limited to the update dates, sorted and paged.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        m.meterSerial AS "Meter Serial",
        m.meterForm || m.meterBase AS "Meter Form",
        m.meterUtilitySerial AS "Utility Serial",
        m.meterComSerial AS "Comm. Serial",
        m.meterModel AS "Model",
        m.meterManufacturer AS "Manufacturer",
        CASE WHEN m.hasDemand THEN 'Yes' ELSE 'No' END AS "Demand Capable",
        m.meterKh || ' / ' || m.meterKt AS "Kh / Kt",
        m.meterTA AS "TA",
        m.meterClass AS "Class",
        m.meterAccuracyClass AS "Acc. Class",
        (SELECT MAX(r.endTime) FROM MeterSequenceResult AS r
            WHERE r.meterSerial = m.meterSerial AND IFNULL(r.dirty, 0) = 0) AS "Last Test Date",
        m.insertedDateTime AS "Last Updated",
        m.recordKey AS recordKey
    FROM Meter AS m
    WHERE m.rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY meterSerial ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM Meter)
        WHERE revision = 1)
    AND IFNULL(m.dirty, 0) = 0
)
WHERE ("Meter Serial" LIKE '${SEARCH_STR}' OR "Meter Form" LIKE '${SEARCH_STR}'
        OR "Utility Serial" LIKE '${SEARCH_STR}' OR "Comm. Serial" LIKE '${SEARCH_STR}'
        OR "Model" LIKE '${SEARCH_STR}' OR "Manufacturer" LIKE '${SEARCH_STR}'
        OR "Demand Capable" LIKE '${SEARCH_STR}' OR "Kh / Kt" LIKE '${SEARCH_STR}'
        OR "TA" LIKE '${SEARCH_STR}' OR "Class" LIKE '${SEARCH_STR}' OR "Acc. Class" LIKE '${SEARCH_STR}'
        OR "Last Test Date" LIKE '${SEARCH_STR}')
    AND julianday("Last Updated") BETWEEN julianday('${START_DATE}') AND julianday('${END_DATE}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}')";

const char* const fillSql = R"(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49999)
INSERT INTO Meter (recordKey, meterSerial, meterForm, meterBase, meterVoltage, meterKh, meterKt, meterClass,
    meterTA, meterAccuracyClass, multiplier, meterModel, meterManufacturer, meterCatalogNum, meterUtilitySerial,
    meterComSerial, hasDemand, hasKYZ, isBidirectional, vectorialArithmatic, meterNotes, meterRetired,
    meterFunctionalityCode, defaultSequence, modificationNum, revReason, previousKey, insertedBy,
    insertedDateTime, dirty)
SELECT 100000 + i, printf('M-%05d', i / 5), 9, 'S', 240, 7.2, 7.2, 200, 30, 0.5, 1,
    'Model ' || (i % 37), 'Maker ' || (i % 11), 'CAT' || (i % 13), printf('U%05d', i / 5), printf('C%05d', i / 5),
    i % 2, 0, 0, 0, '', 0, '', '', i % 5, '', 0, 'bench',
    strftime('%Y-%m-%d %H:%M:%f', '2024-01-01', '+' || (i % 5) || ' days'),
    CASE WHEN i % 250 = 4 THEN 1 ELSE 0 END
FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
INSERT INTO MeterSequenceResult (recordKey, sequenceResultId, meterKey, meterSerial, service, sequenceName,
    socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    tolerance, insertedBy, insertedDateTime, dirty)
SELECT 500000 + i, 'R' || i, 100000 + (i * 47 % 10000) * 5 + 3, printf('M-%05d', i * 47 % 10000),
    '4-Wire, Wye', 'Sequence ' || (i % 20), 'S1', 'D1', 'Pazzik', '3.1.8r', '2024-01-01 00:00:00.000', 'bench',
    strftime('%Y-%m-%d %H:%M:%f', '2024-02-01', '+' || (i % 300) || ' hours'),
    strftime('%Y-%m-%d %H:%M:%f', '2024-02-01', '+' || (i % 300) || ' hours', '+20 minutes'), 0.5,
    'bench', strftime('%Y-%m-%d %H:%M:%f', '2024-02-01', '+' || (i % 300) || ' hours', '+20 minutes'),
    CASE WHEN i % 10 = 9 THEN 1 ELSE 0 END
FROM n;
COMMIT;
)";

QString filledDatabase(const QString& root)
{
    RootPath::setRoot(root);
    const QString db = RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db"));
    QDir().mkpath(QFileInfo(db).absolutePath());
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), db);
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {db});
    shell.write(fillSql);
    shell.closeWriteChannel();
    if (!shell.waitForFinished(120000) || shell.exitCode() != 0) {
        std::printf("the sqlite3 shell could not fill the database: %s\n", shell.readAllStandardError().constData());
        return QString();
    }
    return db;
}

double queryPair(DatabaseHandle& db, const QString& text, const QStringList& columns, bool former)
{
    QElapsedTimer timer;
    timer.start();
    MeterSearchQuery search = MeterSearchQuery::toEndOfToday(QStringLiteral("%%") + text + QStringLiteral("%%"));
    if (former)
        search.withTemplate(QString::fromUtf8(formerTemplate));
    KeyValueArray counted;
    KeyValueArray rows;
    db.querySqlite3(search.count(), &counted);
    db.querySqlite3(search.page(columns, u_MeterDb::rowsPerPage, 0), &rows);
    return DromilListBench::elapsedMs(timer);
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    const QString dbFile = filledDatabase(root.path());
    if (dbFile.isEmpty())
        return 1;
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    const QString fragment = QStringLiteral("M-0421");
    const QStringList columns = {QStringLiteral("Meter Serial"),   QStringLiteral("Meter Form"),
                                 QStringLiteral("Utility Serial"), QStringLiteral("Comm. Serial"),
                                 QStringLiteral("Model"),          QStringLiteral("Manufacturer"),
                                 QStringLiteral("Demand Capable"), QStringLiteral("Kh / Kt"),
                                 QStringLiteral("TA"),             QStringLiteral("Class"),
                                 QStringLiteral("Acc. Class"),     QStringLiteral("Last Test Date")};
    {
        DatabaseHandle db(dbFile, true);
        std::vector<double> before;
        std::vector<double> after;
        for (int r = 0; r < rounds; ++r) {
            for (int n = 0; n <= fragment.size(); ++n) {
                before.push_back(queryPair(db, fragment.left(n), columns, true));
                after.push_back(queryPair(db, fragment.left(n), columns, false));
            }
        }
        DromilListBench::report("before: count and page, former template", before);
        DromilListBench::report("after: count and page, stored template", after);
    }

    PazzikMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    window->initialize();
    window->show();
    window->gotoPage(QStringLiteral("u_MeterDb"), true);
    QApplication::processEvents();
    auto* page = qobject_cast<u_MeterDb*>(window->getPageWidget(QStringLiteral("u_MeterDb")));
    QLineEdit* search = page->form()->txtSearch;

    std::vector<double> typing;
    std::vector<double> paging;
    for (int r = 0; r < rounds; ++r) {
        for (int n = 1; n <= fragment.size(); ++n)
            typing.push_back(DromilListBench::typedMs(search, fragment.left(n)));
        for (int n = fragment.size() - 1; n >= 0; --n)
            typing.push_back(DromilListBench::typedMs(search, fragment.left(n)));
        for (int n = 0; n < 5; ++n) {
            QElapsedTimer timer;
            timer.start();
            page->handleKey(Qt::Key_F4);
            QApplication::processEvents();
            paging.push_back(DromilListBench::elapsedMs(timer));
        }
    }
    DromilListBench::report("meter search keystroke (10,000 x 5 revisions)", typing);
    DromilListBench::report("meter list NEXT page", paging);
    delete window;
    return 0;
}
