#pragma once

// What the charger tester's list benchmarks share: the program's database
// under a scratch root, filled by the sqlite3 shell; a keystroke timed from
// the search box's change to the repaint; the p50 and p99 line of a series.

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace DromilListBench {
// The seed database at the program's place under `root`, filled with `sql`
// by the sqlite3 shell; its path, or empty when the shell failed.
inline QString filledDatabase(const QString& root, const char* sql)
{
    RootPath::setRoot(root);
    const QString db = RootPath::resolve(QStringLiteral("/home/root/Dromil/Dromil.db"));
    QDir().mkpath(QFileInfo(db).absolutePath());
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), db);
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {db});
    shell.write(sql);
    shell.closeWriteChannel();
    if (!shell.waitForFinished(120000) || shell.exitCode() != 0) {
        std::printf("the sqlite3 shell could not fill the database: %s\n", shell.readAllStandardError().constData());
        return QString();
    }
    return db;
}

inline double elapsedMs(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// One keystroke: the search text changed, the page filled and repainted.
inline double typedMs(QLineEdit* search, const QString& text)
{
    QElapsedTimer timer;
    timer.start();
    search->setText(text);
    QApplication::processEvents();
    return elapsedMs(timer);
}

inline void report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double p50 = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    std::printf("%-48s n=%4zu  p50 %8.2f ms  p99 %8.2f ms  worst %8.2f ms\n", what, ms.size(), p50, p99, ms.back());
}
}
