// GUI time of one keystroke in the charger tester's charger search, key to
// repaint: the count and page queries of the stored search template and the
// table filled, on the real page and a database of 10,000 chargers of 5
// revisions each (two ports a revision, the newest of every 50th charger a
// deletion) and 1,000 sequence results, written by the sqlite3 shell. Types a
// serial fragment one key at a time, then deletes it, and prints p50 and p99
// of every keystroke.
// Beside it, in the same run, the query pair of a keystroke (count, then the
// page) with the former windowed template on a copy of the database without
// the charger and port indexes ("before"), and with the stored template on
// the live one ("after"). The former template took about a minute a keystroke
// on this data (p50 64.9 s against 36 ms after, p99 107 ms after, with 3
// rounds), so "before" types only the first keys of the fragment. With the
// defaults (1 round, 2 keys before) on a 15-core machine with other work
// running: before p50 62.8 s, p99 62.8 s (keys of 62.8 s and 57.4 s; with two
// samples both percentiles are the slower one); after p50 51.8 ms, p99
// 140 ms; the page's keystroke p50 68.4 ms, p99 122.5 ms.
//
//   bench_DromilChargerSearch [rounds] [keys typed before]

#include "DromilListBench.h"
#include "Common/ui/utils/PagedListQuery.h"
#include "Common/ui/utils/PagedListTools.h"
#include "helpers/WindowedChargerSearch.h"
#include "Common/database/DatabaseHandle.h"
#include "ui/equipment/Ui_u_ChargerDb.h"
#include "ui/equipment/u_ChargerDb.h"
#include "ui/u_MainWindow.h"
#include "workers/DromilMetaTypes.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const char* const fillSql = R"(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 49999)
INSERT INTO EvseCharger (recordKey, chargerSerial, chargerModel, chargerManufacturer, chargerGfciRating,
    customerName, modificationNum, previousKey, insertedBy, insertedDateTime, dirty)
SELECT 100000 + i, printf('CH-%05d', i / 5), 'Model ' || (i % 37), 'Maker ' || (i % 11), 0.02,
    'Customer ' || (i % 101), i % 5, 0, 'bench',
    strftime('%Y-%m-%d %H:%M:%f', '2024-01-01', '+' || (i % 5) || ' days'),
    CASE WHEN i % 250 = 4 THEN 1 ELSE 0 END
FROM n;
INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType)
    SELECT recordKey, 0, 'LEFT', 'CCS1_DC' FROM EvseCharger;
INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType)
    SELECT recordKey, 1, 'RIGHT', 'CHAdeMO' FROM EvseCharger;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
INSERT INTO EvseSequenceResult (recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, evsePortName,
    sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    insertedBy, insertedDateTime, dirty)
SELECT 500000 + i, 'R' || i, 100000 + (i * 47 % 10000) * 5 + 3, printf('CH-%05d', i * 47 % 10000), 'LEFT',
    'Sequence ' || (i % 20), 'D1', 'Dromil', '1.0', '2024-01-01 00:00:00.000', 'bench',
    strftime('%Y-%m-%d %H:%M:%f', '2024-02-01', '+' || (i % 300) || ' hours'),
    strftime('%Y-%m-%d %H:%M:%f', '2024-02-01', '+' || (i % 300) || ' hours', '+20 minutes'),
    'bench', strftime('%Y-%m-%d %H:%M:%f', '2024-02-01', '+' || (i % 300) || ' hours', '+20 minutes'),
    CASE WHEN i % 10 = 9 THEN 1 ELSE 0 END
FROM n;
COMMIT;
)";

// The page's query of a template: its sort, today's dates and bound search places.
QString filledForToday(QString sql)
{
    sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Charger Serial\""));
    sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
    sql.replace(QStringLiteral("${START_DATE}"),
                PagedListTools::stored(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime)));
    sql.replace(QStringLiteral("${END_DATE}"),
                PagedListTools::stored(QDateTime(QDate::currentDate(), QTime(23, 59, 59), Qt::LocalTime)));
    sql.replace(QStringLiteral("'${SEARCH_STR}'"), QStringLiteral("?"));
    return sql;
}

// Count and first page of one keystroke's search, as the page reads them.
double queryPair(DatabaseHandle& db, const QString& sql, const QString& text, const QStringList& columns)
{
    QElapsedTimer timer;
    timer.start();
    PagedListQuery::Page page;
    const QVariantList values = PagedListTools::repeated(sql.count(QLatin1Char('?')), QStringLiteral("%") + text + QStringLiteral("%"));
    PagedListQuery::read(db, sql, values, columns, 9, 0, &page, "chargers");
    return DromilListBench::elapsedMs(timer);
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    const QString db = DromilListBench::filledDatabase(root.path(), fillSql);
    if (db.isEmpty())
        return 1;
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    const QString fragment = QStringLiteral("CH-0421");
    const int keysBefore = argc > 2 ? std::max(1, std::min(int(fragment.size()), atoi(argv[2]))) : 2;

    // The database as it was before the charger and port indexes.
    const QString beforeDb = root.filePath(QStringLiteral("before.db"));
    QFile::copy(db, beforeDb);
    {
        QProcess drop;
        drop.start(QStringLiteral("sqlite3"), {beforeDb, QStringLiteral("DROP INDEX IF EXISTS idx_EvseCharger_chargerSerial; "
                                                                          "DROP INDEX IF EXISTS idx_EvsePort_evseChargerKey;")});
        drop.waitForFinished(60000);
    }
    const QStringList columns = {QStringLiteral("Charger Serial"), QStringLiteral("Model"), QStringLiteral("Manufacturer"),
                                 QStringLiteral("Customer"), QStringLiteral("Number of Ports"),
                                 QStringLiteral("Latest Test Date"), QStringLiteral("Site Name"),
                                 QStringLiteral("Site Address")};
    {
        const QString windowed = filledForToday(windowedChargerSearchSql());
        const QString probed = filledForToday(DatabaseHandle::openAndReadSqlFile(
            QStringLiteral(":/Library/DB/helper/dbTable/searchEvseCharger.sql")));
        DatabaseHandle before(beforeDb, true);
        DatabaseHandle after(db, true);
        std::vector<double> slow;
        std::vector<double> indexedOnly;
        std::vector<double> fast;
        for (int n = 1; n <= keysBefore; ++n) {
            slow.push_back(queryPair(before, windowed, fragment.left(n), columns));
            std::printf("  before, key %d: %.0f ms\n", n, slow.back());
            std::fflush(stdout);
        }
        for (int r = 0; r < rounds; ++r) {
            for (int n = 1; n <= fragment.size(); ++n) {
                indexedOnly.push_back(queryPair(after, windowed, fragment.left(n), columns));
                fast.push_back(queryPair(after, probed, fragment.left(n), columns));
            }
        }
        DromilListBench::report("before: windowed template, no indexes", slow);
        DromilListBench::report("windowed template with the indexes", indexedOnly);
        DromilListBench::report("after: probed template with the indexes", fast);
    }

    DromilMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    window->initialize();
    window->resize(1024, 600);
    window->show();
    window->userPrefUpdated(DromilPreferences());
    window->gotoPage(QStringLiteral("u_ChargerDb"), true);
    QApplication::processEvents();
    auto* page = qobject_cast<u_ChargerDb*>(window->getPageWidget(QStringLiteral("u_ChargerDb")));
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
            page->handleKey(Qt::Key_F5);
            QApplication::processEvents();
            paging.push_back(DromilListBench::elapsedMs(timer));
        }
    }
    DromilListBench::report("charger search keystroke (10,000 x 5 revisions)", typing);
    DromilListBench::report("charger list NEXT page", paging);
    delete window;
    return 0;
}
