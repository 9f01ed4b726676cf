// GUI time of one keystroke in the charger tester's sequence library search,
// key to repaint: the count and page queries of the stored search template
// and the table filled, on the real page and a database of 1,000 charger
// sequences of 5 revisions each (three tests a revision, the newest of every
// 50th sequence a deletion) beside 1,000 field tester sequences of 5 tests,
// written by the sqlite3 shell. Types a name fragment one key at a time,
// then deletes it, and prints p50 and p99 of every keystroke, and NEXT page.
// Beside it, in the same run, the query pair of a keystroke (count, then the
// page) with the former windowed template on a copy of the database without
// the sequence and test indexes ("before"), and with the stored template on
// the live one ("after"). When the template changed: p50 3.2 s before, 2.2 ms
// after. With the default 3 rounds on a 15-core machine with other work
// running: before p50 2.39 s, p99 5.55 s (8 keys, one round); after p50
// 4.26 ms, p99 11.75 ms (24 keys); the page's keystroke p50 10.2 ms, p99
// 39.2 ms; NEXT page p50 7.3 ms, p99 15.8 ms.
//
//   bench_DromilSequenceSearch [rounds]

#include "DromilListBench.h"
#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/PagedListQuery.h"
#include "Common/ui/utils/PagedListTools.h"
#include "helpers/WindowedSequenceSearch.h"
#include "ui/sequences/Ui_u_SequenceLibrary.h"
#include "ui/sequences/u_SequenceLibrary.h"
#include "ui/u_MainWindow.h"
#include "workers/DromilMetaTypes.h"

#include <QApplication>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
const char* const fillSql = R"(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999)
INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, tolerance, iterations, insertedBy,
    insertedDateTime, dirty)
SELECT 100000 + i, printf('SEQ %04d', i / 5), 'Fexo1', CASE WHEN (i / 5) % 3 = 0 THEN 'DC' ELSE 'AC' END,
    -1, 1, 'bench', strftime('%Y-%m-%d %H:%M:%f', '2024-01-01', '+' || (i % 5) || ' days'),
    CASE WHEN i % 250 = 4 THEN 1 ELSE 0 END
FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999)
INSERT INTO Sequence (recordKey, sequenceName, deviceType, service, tolerance, iterations, insertedBy,
    insertedDateTime, dirty)
SELECT 200000 + i, printf('METER SEQ %04d', i), 'Kevaru', '3-Wire, 1 Ph', 0.5, 1, 'bench',
    '2024-01-01 00:00:00.000', 0
FROM n;
WITH RECURSIVE t(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM t WHERE j < 2)
INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, testType, evseTolerance,
    evseSimTestName, evseSimTargetCurrent, evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime)
SELECT 1000000 + s.recordKey * 3 + t.j, s.recordKey, t.j, 1, 'EvseSimulation', 1.0 + (s.recordKey % 4),
    CASE t.j WHEN 0 THEN 'LL' WHEN 1 THEN 'FL' ELSE 'ADV' END, -10, 900, 100, 'bench', s.insertedDateTime
FROM Sequence AS s, t WHERE s.deviceType = 'Fexo1' AND IFNULL(s.dirty, 0) = 0;
WITH RECURSIVE t(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM t WHERE j < 4)
INSERT INTO TestSetup (recordKey, sequenceKey, testIndex, testIterations, testType, mtTolerance, insertedBy,
    insertedDateTime)
SELECT 3000000 + s.recordKey * 5 + t.j, s.recordKey, t.j, 1, 'MeterAccuracy', 0.5, 'bench', s.insertedDateTime
FROM Sequence AS s, t WHERE s.deviceType = 'Kevaru';
COMMIT;
)";

// The page's query: its sort and bound search places, as the page fills them.
QString pageQuery(QString sql)
{
    sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Sequence Name\""));
    sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
    sql.replace(QStringLiteral("'${SEARCH_STR}'"), QStringLiteral("?"));
    return sql;
}

// Count and first page of one keystroke's search, as the page reads them.
double queryPair(DatabaseHandle& db, const QString& sql, const QString& text, const QStringList& columns)
{
    QElapsedTimer timer;
    timer.start();
    PagedListQuery::Page page;
    const QVariantList values =
        PagedListTools::repeated(sql.count(QLatin1Char('?')), QStringLiteral("%") + text + QStringLiteral("%"));
    PagedListQuery::read(db, sql, values, columns, u_SequenceLibrary::rowsPerPage, 0, &page, "sequences");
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
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString fragment = QStringLiteral("SEQ 042");
    const QStringList columns = {QStringLiteral("Sequence Name"), QStringLiteral("# Of Tests"), QStringLiteral("AC / DC"),
                                 QStringLiteral("Tolerance")};
    // The database as it was before the sequence and test indexes.
    const QString beforeDb = root.filePath(QStringLiteral("before.db"));
    QFile::copy(db, beforeDb);
    {
        QProcess drop;
        drop.start(QStringLiteral("sqlite3"), {beforeDb, QStringLiteral("DROP INDEX IF EXISTS idx_Sequence_sequenceName; "
                                                                          "DROP INDEX IF EXISTS idx_TestSetup_sequenceKey;")});
        drop.waitForFinished(60000);
    }
    {
        const QString windowed = pageQuery(windowedSequenceSearchSql());
        const QString probed = pageQuery(DatabaseHandle::openAndReadSqlFile(
            QStringLiteral(":/Library/DB/helper/dbTable/searchDromilSequence.sql")));
        DatabaseHandle before(beforeDb, true);
        DatabaseHandle after(db, true);
        std::vector<double> slow;
        std::vector<double> fast;
        // The former query takes seconds a key: one round of it.
        for (int n = 0; n <= fragment.size(); ++n)
            slow.push_back(queryPair(before, windowed, fragment.left(n), columns));
        for (int r = 0; r < rounds; ++r) {
            for (int n = 0; n <= fragment.size(); ++n)
                fast.push_back(queryPair(after, probed, fragment.left(n), columns));
        }
        DromilListBench::report("before: windowed template, no indexes", slow);
        DromilListBench::report("after: probed template with the indexes", fast);
    }

    DromilMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    window->initialize();
    window->resize(1024, 600);
    window->show();
    window->userPrefUpdated(DromilPreferences());
    window->gotoPage(QStringLiteral("u_SequenceLibrary"), true);
    QApplication::processEvents();
    auto* page = qobject_cast<u_SequenceLibrary*>(window->getPageWidget(QStringLiteral("u_SequenceLibrary")));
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
    DromilListBench::report("sequence search keystroke (1,000 x 5 revisions)", typing);
    DromilListBench::report("sequence list NEXT page", paging);
    delete window;
    return 0;
}
