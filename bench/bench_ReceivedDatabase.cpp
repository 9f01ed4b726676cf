// A database that redefines a catalogue index, as a peer may send it with
// "set" "database": idx_Meter_meterSerial on an expression that builds a large
// blob for every row (length(hex(zeroblob(N)))). Measured, each on its own
// copy: the upload's replacement of the live file, the next start on such a
// live file, and one meter save after that start; each with its time, its
// result code and SQLite's heap high-water mark.
//
//   bench_ReceivedDatabase [--rows R] [--blob BYTES]   (default 3 meters, 1e8 bytes)

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/db/Meter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <functional>

namespace {
Meter meter(int index)
{
    Meter record;
    record.recordKey = 1000 + index;
    record.meterSerial = QStringLiteral("%1").arg(index, 5, 10, QLatin1Char('0'));
    record.insertedBy = QStringLiteral("bench");
    record.insertedDateTime = QDateTime(QDate(2026, 1, 1), QTime(8, index % 60));
    return record;
}

QString seedCopy(const QString& path)
{
    QFile::remove(path);
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void measure(const char* what, const std::function<ErrorCodeString()>& step)
{
    sqlite3_memory_highwater(1);
    QElapsedTimer timer;
    timer.start();
    const ErrorCodeString result = step();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("%-34s %9.3f s  %9.1f MB  code %d\n", what, seconds, sqlite3_memory_highwater(0) / 1e6,
                result.errorCode);
    std::fflush(stdout);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int rows = 3;
    qint64 blob = 100000000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--rows"))
            rows = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--blob"))
            blob = args.at(i + 1).toLongLong();
    }
    QTemporaryDir dir;
    const QString hostile = seedCopy(dir.filePath(QStringLiteral("hostile.db")));
    {
        DatabaseHandle db(hostile);
        for (int i = 0; i < rows; ++i)
            db.saveMeter(meter(i));
        db.querySqlite3(QStringLiteral("DROP INDEX idx_Meter_meterSerial; CREATE INDEX idx_Meter_meterSerial ON "
                                       "Meter (length(hex(zeroblob(%1))))")
                            .arg(blob));
    }
    const QByteArray bytes = readAll(hostile);
    std::printf("%d meters, index on length(hex(zeroblob(%lld))), file %lld bytes\n", rows, blob,
                qint64(bytes.size()));

    DatabaseHandle live(seedCopy(dir.filePath(QStringLiteral("live.db"))));
    measure("\"set\" \"database\" of the file", [&] { return live.setDatabaseBinary(bytes); });

    const QString started = dir.filePath(QStringLiteral("Kevaru.db"));
    QFile::copy(hostile, started);
    DatabaseHandle db(started);
    measure("start-up on it (updateToLatest)", [&] { return db.updateToLatestSchema(); });
    measure("one meter save after the start", [&] { return db.saveMeter(meter(rows)); });
    return 0;
}
