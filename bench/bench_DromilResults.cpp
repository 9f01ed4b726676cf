// GUI time of the charger tester's result pages on the real window:
//  - a status broadcast on the test result page while a load test runs
//    (values that change every time) and between tests (the stored result
//    looked up in a sequence result of 50 tests);
//  - a rebuild of the sequence summary of 50 results after the sequence
//    result changed;
//  - one listing of the result database page (count, then a page of twelve,
//    as each charger's list and each PREV/NEXT runs it) over 10,000 stored
//    results of 200 chargers with two ports and two revisions each, for the
//    first screen and a later one.
// p50, p99 and the worst against the 66 ms between broadcasts; and a remote
// key behind each broadcast of the live load test on the test result page,
// timed until the window has painted (KeyToRepaint.h).
//
//   bench_DromilResults [broadcasts]

#include "KeyToRepaint.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/PagedListQuery.h"
#include "Common/ui/utils/PagedListTools.h"
#include "ui/results/u_SequenceResultDb.h"
#include "ui/u_MainWindow.h"
#include "workers/DromilMetaTypes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr double broadcastMs = 1000.0 / 15;
const QStringList resultColumns = {QStringLiteral("Charger Serial"), QStringLiteral("Port Name"),
                                     QStringLiteral("Port Type"), QStringLiteral("Date Performed"),
                                     QStringLiteral("Site Name"), QStringLiteral("Site Address"),
                                     QStringLiteral("Performed By"), QStringLiteral("AC / DC"),
                                     QStringLiteral("Test Device"), QStringLiteral("evseSequenceResultKey")};

EvseTestResult loadTest(int index, int n)
{
    EvseTestResult r;
    r.testType = TestSetup::EvseSimulation;
    r.simTestName = QStringLiteral("FL");
    r.testIndex = index;
    r.tolerance = 2;
    r.seconds = 10 + n * 0.066;
    r.avgVoltage = 240 + 0.001 * n;
    r.avgCurrent = 32 + 0.001 * n;
    r.avgPower = r.avgVoltage * r.avgCurrent;
    r.powerFactor = 0.99;
    r.measuredEnergy = 50 + n;
    r.measuredTestEnergy = 50 + n;
    r.evseEnergyReading = 50.25 + n;
    r.pricePerKWh = 0.3;
    r.evseSalesAmount = 0.02;
    r.simTargetSeconds = 30;
    r.simTargetEnergy = 50;
    r.testStatus = QStringLiteral("Charging %1 s").arg(n);
    r.calculateAndAssessLoadResult();
    return r;
}

DromilStatus sequenceStatus(int n, DromilStatus::EV_USER_INPUT_STATE wait)
{
    DromilStatus s;
    s.operatingMode = DromilStatus::EV_MODE_SEQUENCE;
    s.userInputState = wait;
    s.portInfo = EvsePort(0, QStringLiteral("Bay 1"), PortType::CCS1_AC);
    s.chargerInfo.ports << s.portInfo;
    s.evseSequenceResult.evsePortName = s.portInfo.portName;
    for (int i = 0; i < 50; ++i)
        s.evseSequenceResult.results << loadTest(i, i);
    s.activeTestResult = loadTest(49, n);
    return s;
}

double timed(u_MainWindow* window, const DromilStatus& status)
{
    QElapsedTimer timer;
    timer.start();
    window->systemStatusUpdated(status);
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char* what, std::vector<double> ms, double budget)
{
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%-48s n=%4zu  p50 %7.3f ms  p99 %7.3f ms  worst %7.3f ms  (budget %.1f ms: %s)\n", what, ms.size(),
                p50, p99, ms.back(), budget, p99 < budget ? "met" : "MISSED");
}

// 200 chargers of two revisions and two ports each, 50 results a charger.
const char* const fillSql = R"(
WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 200)
INSERT INTO EvseCharger (recordKey, chargerSerial, chargerModel, chargerManufacturer, chargerGfciRating, siteName,
    insertedBy, insertedDateTime, dirty)
SELECT 100000 + i * 2 + r, printf('CH-%04d', i), 'M', 'Acme', 0.02, printf('Site %d', i % 50), 'u',
    printf('2024-0%d-01 00:00:00.000', r + 1), 0
FROM c, (SELECT 0 AS r UNION ALL SELECT 1);
INSERT INTO EvsePort (evseChargerKey, portIndex, portName, portType)
SELECT recordKey, p, 'Bay ' || (p + 1), CASE p WHEN 0 THEN 'CCS1_AC' ELSE 'CCS1_DC' END
FROM EvseCharger, (SELECT 0 AS p UNION ALL SELECT 1);
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999)
INSERT INTO EvseSequenceResult (recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, evsePortName,
    sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    insertedBy, insertedDateTime, dirty)
SELECT 200000 + i, 'R-' || i, 100000 + (i % 200 + 1) * 2 + 1, printf('CH-%04d', i % 200 + 1), 'Bay ' || (i % 2 + 1),
    'Q', 'DR-1', 'Dromil', '1.0.0r', '2024-01-01', 'tech', '2024-05-01 10:00:00.000', '2024-05-01 11:00:00.000', 'u',
    '2024-05-01 11:00:00.000', 0
FROM n;
INSERT INTO Site (recordKey, siteName, siteAddress, siteCity, siteState, siteZipCode, insertedBy, insertedDateTime, dirty)
SELECT 300000 + i, printf('Site %d', i), 'Main St', 'Springfield', 'IL', '62701', 'u', '2024-01-01 00:00:00.000', 0
FROM (WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM s WHERE i < 49) SELECT i FROM s);
)";

// The listing's two queries, filled as the page fills them; "before" as
// the template alone compares the serial (LIKE, at the end), "after" with
// the page's added equality, which the database answers from its index.
std::vector<double> listings(bool before)
{
    QString sql = PagedListTools::datedToToday(DatabaseHandle::openAndReadSqlFile(
        QStringLiteral(":/Library/DB/helper/dbTable/searchEvseSequenceResult.sql")));
    sql.replace(QStringLiteral("${CRITERIA_ALL}"), QStringLiteral("0"));
    sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Charger Serial\""));
    sql.replace(QStringLiteral("${INCLUDE_DELETED_ITEMS}"), QStringLiteral("0"));
    sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
    sql.replace(QStringLiteral("'${SEARCH_STR}'"), QStringLiteral("?"));
    if (!before)
        sql.replace(QStringLiteral("/*{EXT_CONDITION}*/"), QStringLiteral("AND \"Charger Serial\" = ?"));
    const QVariantList values = PagedListTools::repeated(sql.count(QLatin1Char('?')), QStringLiteral("CH-0121"));
    DatabaseHandle& db = u_Page::myDB();
    std::vector<double> ms;
    for (int n = 0; n < 40; ++n) {
        QElapsedTimer timer;
        timer.start();
        PagedListQuery::Page page;
        PagedListQuery::read(db, sql, values, resultColumns, 12, 0, &page, "results");
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (page.total != 50)
            std::printf("unexpected count %d\n", page.total);
    }
    return ms;
}

bool fillDatabase(const QString& db)
{
    QDir().mkpath(QFileInfo(db).absolutePath());
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), db);
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {db});
    shell.write(fillSql);
    shell.closeWriteChannel();
    if (!shell.waitForFinished(120000) || shell.exitCode() != 0) {
        std::printf("the sqlite3 shell could not fill the database: %s\n", shell.readAllStandardError().constData());
        return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    if (!fillDatabase(RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db"))))
        return 1;
    const int count = argc > 1 ? std::max(30, atoi(argv[1])) : 600;

    DromilMetaTypes::registerAll();
    u_MainWindow* window = u_MainWindow::getInstance();
    window->initialize();
    window->resize(1024, 600);
    window->show();
    window->configUpdated(DromilConfig(), DromilFixedConfig());
    window->userPrefUpdated(DromilPreferences());
    QApplication::processEvents();

    std::vector<double> ms;
    for (int n = 0; n < count + 5; ++n)
        ms.push_back(timed(window, sequenceStatus(n, DromilStatus::EV_WAIT_NONE)));
    report("test result, live load test", std::vector<double>(ms.begin() + 5, ms.end()), broadcastMs);
    std::vector<DromilStatus> live;
    for (int n = 0; n < 97; ++n)
        live.push_back(sequenceStatus(n, DromilStatus::EV_WAIT_NONE));
    KeyToRepaint::report("test result, live load test",
                         KeyToRepaint::behindBroadcasts(window, live, count, {Qt::Key_Down, Qt::Key_Up}));
    ms.clear();
    for (int n = 0; n < count + 5; ++n)
        ms.push_back(timed(window, sequenceStatus(count, DromilStatus::EV_WAIT_DELAY)));
    report("test result, between tests (50 results)", std::vector<double>(ms.begin() + 5, ms.end()), broadcastMs);

    // Idle: the summary follows every change of the sequence result.
    DromilStatus idle = sequenceStatus(0, DromilStatus::EV_WAIT_NONE);
    idle.operatingMode = DromilStatus::EV_MODE_IDLE;
    window->systemStatusUpdated(idle);
    window->gotoPage(QStringLiteral("u_SequenceResultSummary"), true);
    QApplication::processEvents();
    ms.clear();
    for (int n = 0; n < count; ++n) {
        idle.evseSequenceResult.results[n % 50].seconds += 1;
        ms.push_back(timed(window, idle));
    }
    report("summary rebuild, 50 results", ms, broadcastMs);

    window->gotoPage(QStringLiteral("u_SequenceResultDb"), false);
    auto* list = qobject_cast<u_SequenceResultDb*>(window->currentPage());
    EvseCharger charger;
    charger.chargerSerial = QStringLiteral("CH-0121");
    list->loadSeqResultsByCharger(charger);
    std::vector<double> first;
    std::vector<double> later;
    for (int n = 0; n < 40; ++n) {
        for (const int offset : {0, 36}) {
            QElapsedTimer timer;
            timer.start();
            list->showSeqResults(charger.chargerSerial, offset);
            QApplication::processEvents();
            (offset == 0 ? first : later).push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    report("result list of a charger, 10,000 results, first", first, broadcastMs);
    report("result list of a charger, 10,000 results, 4th", later, broadcastMs);
    report("  its two queries, before (serial by LIKE only)", listings(true), broadcastMs);
    report("  its two queries, after (and serial equal)", listings(false), broadcastMs);
    delete window;
    return 0;
}
