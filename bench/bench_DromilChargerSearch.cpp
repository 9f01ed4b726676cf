// GUI time of one keystroke in the charger tester's charger search, key to
// repaint: the count and page queries of the stored search template and the
// table filled, on the real page and a database of 10,000 chargers of 5
// revisions each (two ports a revision, the newest of every 50th charger a
// deletion) written by the sqlite3 shell. Types a serial fragment one key at
// a time, then deletes it, and prints p50 and p99 of every keystroke.
// With the template as stored a count query alone took about a minute on this
// data (the port count scans EvsePort for every current charger): run it with
// one round until the template reads only the rows shown.
//
//   bench_DromilChargerSearch [rounds]

#include "Common/drivers/RootPath.h"
#include "Common/database/DatabaseHandle.h"
#include "ui/chargers/Ui_u_ChargerDb.h"
#include "ui/chargers/u_ChargerDb.h"
#include "ui/u_MainWindow.h"
#include "workers/DromilMetaTypes.h"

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
COMMIT;
)";

double typed(QLineEdit* search, const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    search->setText(text);
    QApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%-44s n=%4zu  p50 %8.2f ms  p99 %8.2f ms  worst %8.2f ms\n", what, ms.size(), p50, p99, ms.back());
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const QString db = RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db"));
    QDir().mkpath(QFileInfo(db).absolutePath());
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), db);
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {db});
    shell.write(fillSql);
    shell.closeWriteChannel();
    if (!shell.waitForFinished(120000) || shell.exitCode() != 0) {
        std::printf("the sqlite3 shell could not fill the database: %s\n", shell.readAllStandardError().constData());
        return 1;
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 1;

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

    const QString fragment = QStringLiteral("CH-0421");
    std::vector<double> typing;
    std::vector<double> paging;
    for (int r = 0; r < rounds; ++r) {
        for (int n = 1; n <= fragment.size(); ++n)
            typing.push_back(typed(search, fragment.left(n)));
        for (int n = fragment.size() - 1; n >= 0; --n)
            typing.push_back(typed(search, fragment.left(n)));
        for (int n = 0; n < 5; ++n) {
            QElapsedTimer timer;
            timer.start();
            page->handleKey(Qt::Key_F5);
            QApplication::processEvents();
            paging.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    report("charger search keystroke (10,000 x 5 revisions)", typing);
    report("charger list NEXT page", paging);
    delete window;
    return 0;
}
