// Result storage as the programs use it: a core or a JSON client saving meter
// sequence results, the result pages reading them back by key, and the station
// page listing one station's results in a full database. Each is measured
// beside a plain SQLite loop over the same tables, indexes and rows in the
// same process (statements prepared once, one transaction, values bound), and
// the ratio is reported. A save does what the plain loop of plain inserts
// does: a stored key is left to the key's own index and the stored trees of a
// batch are looked up at once; the loop that deletes every tree first and
// guards each insert with a key lookup (guarded) shows what that saves. The
// counters also show what a read costs in queries, whether any query scans a
// table, the heap high-water mark of a save, and the flushes to storage
// (fsync, fdatasync) of a save.

#include "Common/database/DatabaseHandle.h"
#include "Common/database/DbCatalogue.h"
#include "Common/structs/db/RowConvert.h"

#include "../Library/tests/helpers/ResultTables.h"
#include "../Library/tests/helpers/ResultTreeBuilder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// ---- flushes and heap, counted in this process -------------------------------

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void __libc_free(void* pointer);
}

namespace {
std::atomic<long long> flushes{0};
std::atomic<long long> heapBytes{0};
std::atomic<long long> heapPeak{0};
// Only while a high-water mark is taken, so that the other timings pay nothing.
std::atomic<bool> tracking{false};

void grew(void* pointer)
{
    if (!pointer || !tracking.load(std::memory_order_relaxed))
        return;
    const long long size = static_cast<long long>(malloc_usable_size(pointer));
    const long long now = heapBytes.fetch_add(size) + size;
    long long peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}

void shrank(void* pointer)
{
    if (pointer && tracking.load(std::memory_order_relaxed))
        heapBytes.fetch_sub(static_cast<long long>(malloc_usable_size(pointer)));
}

using SyncCall = int (*)(int);
SyncCall next(const char* name)
{
    return reinterpret_cast<SyncCall>(dlsym(RTLD_NEXT, name));
}
}

extern "C" void* malloc(size_t size)
{
    void* pointer = __libc_malloc(size);
    grew(pointer);
    return pointer;
}

extern "C" void* calloc(size_t count, size_t size)
{
    void* pointer = __libc_calloc(count, size);
    grew(pointer);
    return pointer;
}

extern "C" void* realloc(void* pointer, size_t size)
{
    const long long before =
        pointer && tracking.load(std::memory_order_relaxed) ? static_cast<long long>(malloc_usable_size(pointer)) : 0;
    void* moved = __libc_realloc(pointer, size);
    // On failure the old block stays as it was.
    if (moved || size == 0) {
        heapBytes.fetch_sub(before);
        grew(moved);
    }
    return moved;
}

extern "C" void free(void* pointer)
{
    shrank(pointer);
    __libc_free(pointer);
}

extern "C" int fsync(int fd)
{
    static const SyncCall real = next("fsync");
    ++flushes;
    return real(fd);
}

extern "C" int fdatasync(int fd)
{
    static const SyncCall real = next("fdatasync");
    ++flushes;
    return real(fd);
}

namespace {
// The heap above its level at construction, at its highest since then.
class HeapHighWater
{
public:
    HeapHighWater() : start(heapBytes.load())
    {
        heapPeak.store(start);
        tracking = true;
    }
    ~HeapHighWater() { tracking = false; }
    HeapHighWater(const HeapHighWater&) = delete;
    HeapHighWater& operator=(const HeapHighWater&) = delete;
    double mebibytes() const { return double(heapPeak.load() - start) / (1024.0 * 1024.0); }

private:
    long long start;
};

// ---- the plain SQLite baseline ---------------------------------------------------

// Meter runs stored and read the way a hand-written SQLite program would.
class PlainStore
{
public:
    explicit PlainStore(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~PlainStore()
    {
        for (auto& entry : statements)
            sqlite3_finalize(entry.second);
        sqlite3_close(db);
    }
    PlainStore(const PlainStore&) = delete;
    PlainStore& operator=(const PlainStore&) = delete;

    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    bool save(const QVector<MeterSequenceResult>& runs)
    {
        exec("BEGIN");
        bool ok = true;
        for (const MeterSequenceResult& run : runs) {
            for (const char* remove : {"DELETE FROM WfgTarget WHERE recordKey IN (SELECT wfgTargetKey FROM MeterTestResult "
                                       "WHERE meterSequenceResultKey = ?)",
                                       "DELETE FROM MetrologyResult WHERE recordKey IN (SELECT metrologyResultKey FROM "
                                       "MeterTestResult WHERE meterSequenceResultKey = ?)",
                                       "DELETE FROM MeterTestResult WHERE meterSequenceResultKey = ?",
                                       "DELETE FROM MeterSequenceResult WHERE recordKey = ?"}) {
                sqlite3_stmt* statement = prepared(remove);
                sqlite3_bind_int64(statement, 1, run.recordKey);
                ok &= stepped(statement);
            }
            ok &= insert(run);
            for (const MeterTestResult& test : run.results)
                ok &= insert(test) && insert(test.wfgTarget) && insert(test.metrologyResult);
        }
        exec(ok ? "COMMIT" : "ROLLBACK");
        return ok;
    }

    // The same rows as plain inserts: no stored tree deleted, no key guard.
    bool insertOnly(const QVector<MeterSequenceResult>& runs)
    {
        exec("BEGIN");
        bool ok = true;
        for (const MeterSequenceResult& run : runs) {
            ok &= insert(run, false);
            for (const MeterTestResult& test : run.results)
                ok &= insert(test, false) && insert(test.wfgTarget, false) && insert(test.metrologyResult, false);
        }
        exec(ok ? "COMMIT" : "ROLLBACK");
        return ok;
    }

    MeterSequenceResult read(qint64 key)
    {
        exec("BEGIN");
        MeterSequenceResult run;
        const KeyValueArray found = rows("SELECT * FROM MeterSequenceResult WHERE recordKey = ?", key);
        if (!found.isEmpty()) {
            run = MeterSequenceResult(found.first());
            for (const KeyValues& row : rows("SELECT * FROM MeterTestResult WHERE meterSequenceResultKey = ? AND "
                                             "IFNULL(dirty, 0) = 0 ORDER BY testIndex, testIteration",
                                             key)) {
                MeterTestResult test(row);
                test.wfgTarget = WfgTarget(rows("SELECT * FROM WfgTarget WHERE recordKey = ?", test.wfgTarget.recordKey)
                                               .value(0));
                if (test.metrologyResult.recordKey != 0)
                    test.metrologyResult = MetrologyResult(
                        rows("SELECT * FROM MetrologyResult WHERE recordKey = ?", test.metrologyResult.recordKey).value(0));
                run.results.append(test);
            }
        }
        exec("COMMIT");
        return run;
    }

private:
    sqlite3_stmt* prepared(const QByteArray& sql)
    {
        sqlite3_stmt*& statement = statements[sql];
        if (!statement)
            sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
        return statement;
    }

    bool stepped(sqlite3_stmt* statement)
    {
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
        return done;
    }

    // "INSERT INTO <table> (<columns>) SELECT ?, ... WHERE NOT EXISTS (<key stored>)",
    // or without the guard "INSERT INTO <table> (<columns>) VALUES (?, ...)"
    bool insert(const I_DbRecord& record, bool guarded = true)
    {
        const KeyValues row = record.toKeyValues();
        QByteArray sql = "INSERT INTO " + record.getTableName().toUtf8() + " (";
        QByteArray values;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            sql += (it == row.cbegin() ? "" : ", ") + it.key().toUtf8();
            values += it == row.cbegin() ? "?" : ", ?";
        }
        if (guarded)
            sql += ") SELECT " + values + " WHERE NOT EXISTS (SELECT 1 FROM " + record.getTableName().toUtf8()
                   + " WHERE recordKey = ?)";
        else
            sql += ") VALUES (" + values + ")";
        sqlite3_stmt* statement = prepared(sql);
        int index = 0;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            const QByteArray text = it.value().toUtf8();
            sqlite3_bind_text(statement, ++index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (guarded)
            sqlite3_bind_int64(statement, ++index, record.recordKey);
        return stepped(statement);
    }

    KeyValueArray rows(const QByteArray& sql, qint64 key)
    {
        sqlite3_stmt* statement = prepared(sql);
        sqlite3_bind_int64(statement, 1, key);
        KeyValueArray result;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            KeyValues row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                QString value = text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
                if (sqlite3_column_type(statement, column) == SQLITE_FLOAT)
                    value = toQString(sqlite3_column_double(statement, column));
                row.insert(QString::fromUtf8(sqlite3_column_name(statement, column)), value);
            }
            result.append(row);
        }
        sqlite3_reset(statement);
        return result;
    }

    sqlite3* db = nullptr;
    std::map<QByteArray, sqlite3_stmt*> statements;
};
}

namespace {
constexpr int meterRuns = 10000;
constexpr int stationRows = 100000;
const QString benchStation = QStringLiteral("ST-bench");

QString freshDatabase(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Meter runs of three tests each (a run, three tests, three targets, three
// snapshots: 10 rows), every one under an identifier of its own.
QVector<MeterSequenceResult> meterSequenceResults(ResultTreeBuilder& builder, int count)
{
    QVector<MeterSequenceResult> runs;
    runs.reserve(count);
    for (int i = 0; i < count; ++i) {
        MeterSequenceResult run = withoutJsonOnly(builder.station()).meterSequenceResult;
        run.sequenceResultId = QStringLiteral("meter-run-%1").arg(i);
        runs.append(run);
    }
    return runs;
}

double millisecondsOf(const std::function<bool()>& work, bool& ok)
{
    QElapsedTimer timer;
    timer.start();
    ok = work() && ok;
    return double(timer.nsecsElapsed()) / 1e6;
}

// A figure of each round: the median, and the lowest and highest as the spread.
struct RoundFigures
{
    std::vector<double> values;

    void add(double figure) { values.push_back(figure); }
    double at(double share) const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
    }
    double median() const { return at(0.5); }
    double lowest() const { return at(0); }
    double highest() const { return at(1); }
};

// The runs saved as one vector, into fresh copies of the seed, by the handle,
// by the plain loop of plain inserts and by the plain loop that also deletes
// each tree first and guards each insert with a key lookup (guarded). A busy
// machine slows whichever save it meets, so the three take turns in an order
// that rotates round by round, and each round gives its own ratios: the
// median is the figure, the lowest and highest its spread. The heap
// high-water marks come from one untimed save of each first (counting the
// heap costs time of its own); the flushes are those of the handle's saves.
void saveVector(benchmark::State& state)
{
    ResultTreeBuilder builder;
    const QVector<MeterSequenceResult> runs = meterSequenceResults(builder, int(state.range(0)));
    QTemporaryDir dir;
    bool ok = true;
    long long oursFlushes = 0;
    enum { Ours, Plain, Guarded, Kinds };
    double heap[Kinds] = {};
    // One save into a fresh copy of the seed, opened first as each store
    // is: the milliseconds from its first statement to its commit.
    const auto save = [&](int kind, bool countHeap) {
        std::unique_ptr<HeapHighWater> high;
        QElapsedTimer timer;
        bool saved = false;
        double ms = 0;
        if (kind == Ours) {
            DatabaseHandle db(freshDatabase(dir, QStringLiteral("save.db")));
            ok = db.openDB().errorCode == 0 && ok;
            const long long flushed = flushes.load();
            if (countHeap)
                high = std::make_unique<HeapHighWater>();
            timer.start();
            saved = db.saveMeterSequenceResult(runs).errorCode == 0;
            ms = double(timer.nsecsElapsed()) / 1e6;
            oursFlushes = flushes.load() - flushed;
        } else {
            PlainStore baseline(freshDatabase(dir, kind == Plain ? QStringLiteral("plain.db") : QStringLiteral("guarded.db")));
            if (countHeap)
                high = std::make_unique<HeapHighWater>();
            timer.start();
            saved = kind == Plain ? baseline.insertOnly(runs) : baseline.save(runs);
            ms = double(timer.nsecsElapsed()) / 1e6;
        }
        if (high)
            heap[kind] = high->mebibytes();
        ok = saved && ok;
        return ms;
    };
    save(Ours, true);
    save(Plain, true);
    RoundFigures plainRatios, guardedRatios, times[Kinds];
    int round = 0;
    for (auto _ : state) {
        double ms[Kinds] = {};
        for (int turn = 0; turn < Kinds; ++turn) {
            const int kind = (turn + round) % Kinds;
            ms[kind] = save(kind, false);
            times[kind].add(ms[kind]);
        }
        ++round;
        state.SetIterationTime(ms[Ours] / 1000);
        plainRatios.add(ms[Ours] / ms[Plain]);
        guardedRatios.add(ms[Ours] / ms[Guarded]);
    }
    if (!ok)
        state.SkipWithError("save failed");
    state.counters["ms"] = times[Ours].median();
    state.counters["plainMs"] = times[Plain].median();
    state.counters["guardedMs"] = times[Guarded].median();
    state.counters["timeRatio"] = plainRatios.median();
    state.counters["timeRatioLow"] = plainRatios.lowest();
    state.counters["timeRatioHigh"] = plainRatios.highest();
    state.counters["guardedRatio"] = guardedRatios.median();
    state.counters["heapMiB"] = heap[Ours];
    state.counters["plainHeapMiB"] = heap[Plain];
    state.counters["heapRatio"] = heap[Ours] / heap[Plain];
    state.counters["flushes"] = double(oursFlushes);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(saveVector)->Arg(meterRuns)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

// One transaction per result, as a core saves a finished sequence: the
// flushes to storage of one save, by the handle (rollback journal deleted at
// commit, synchronous EXTRA: journal, journal header, file, and the folder
// after the journal is created and again after it is deleted) and by the
// plain loop on SQLite's defaults (the same without the last folder flush).
void saveOneByOne(benchmark::State& state)
{
    ResultTreeBuilder builder;
    const QVector<MeterSequenceResult> runs = meterSequenceResults(builder, int(state.range(0)));
    QTemporaryDir dir;
    double ours = 0, plain = 0;
    long long oursFlushes = 0, plainFlushes = 0;
    bool ok = true;
    for (auto _ : state) {
        DatabaseHandle db(freshDatabase(dir, QStringLiteral("one.db")));
        long long flushed = flushes.load();
        const double ms = millisecondsOf([&] {
            return std::all_of(runs.begin(), runs.end(),
                               [&](const MeterSequenceResult& run) { return db.saveMeterSequenceResult(run).errorCode == 0; });
        }, ok);
        oursFlushes += flushes.load() - flushed;
        ours += ms;
        state.SetIterationTime(ms / 1000);
        db.closeDB();
        PlainStore baseline(freshDatabase(dir, QStringLiteral("plain.db")));
        flushed = flushes.load();
        plain += millisecondsOf([&] {
            return std::all_of(runs.begin(), runs.end(),
                               [&](const MeterSequenceResult& run) { return baseline.save({run}); });
        }, ok);
        plainFlushes += flushes.load() - flushed;
    }
    if (!ok)
        state.SkipWithError("save failed");
    const double saves = double(state.iterations()) * double(state.range(0));
    state.SetLabel("journal_mode DELETE, synchronous EXTRA");
    state.counters["msPerSave"] = ours / saves;
    state.counters["plainMsPerSave"] = plain / saves;
    state.counters["flushesPerSave"] = double(oursFlushes) / saves;
    state.counters["plainFlushesPerSave"] = double(plainFlushes) / saves;
}
BENCHMARK(saveOneByOne)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

struct SavedRuns
{
    SavedRuns() : db(freshDatabase(dir, QStringLiteral("read.db")))
    {
        ResultTreeBuilder builder;
        runs = meterSequenceResults(builder, meterRuns);
        db.saveMeterSequenceResult(runs);
    }
    QTemporaryDir dir;
    DatabaseHandle db;
    QVector<MeterSequenceResult> runs;
};

// Every saved run read back by key, by the handle and by the plain loop.
void readBack(benchmark::State& state)
{
    static SavedRuns saved;
    PlainStore baseline(saved.db.getDbPath());
    ResultTables::SelectCounter counter(saved.db);
    int wrong = 0;
    double ours = 0, plain = 0;
    bool ok = true;
    // Compared after the clock stops: comparing local date-times costs time
    // of its own.
    QVector<MeterSequenceResult> read(saved.runs.size());
    const auto compare = [&] {
        for (int i = 0; i < read.size(); ++i)
            wrong += read.at(i) != saved.runs.at(i);
    };
    for (auto _ : state) {
        const double ms = millisecondsOf([&] {
            for (int i = 0; i < read.size(); ++i)
                read[i] = saved.db.getMeterSequenceResult(saved.runs.at(i).recordKey);
            return true;
        }, ok);
        ours += ms;
        state.SetIterationTime(ms / 1000);
        compare();
        plain += millisecondsOf([&] {
            for (int i = 0; i < read.size(); ++i)
                read[i] = baseline.read(saved.runs.at(i).recordKey);
            return true;
        }, ok);
        compare();
    }
    if (wrong)
        state.SkipWithError("a run read back differs from the one saved");
    const double trees = double(state.iterations()) * saved.runs.size();
    state.counters["usPerTree"] = ours * 1000 / trees;
    state.counters["plainUsPerTree"] = plain * 1000 / trees;
    state.counters["timeRatio"] = ours / plain;
    state.counters["queriesPerTree"] = counter.selects / trees;
    state.counters["fullScanSteps"] = counter.fullScanSteps;
    state.SetItemsProcessed(int64_t(trees));
}
BENCHMARK(readBack)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// ---------------------------------------------------------------- a full database

// Copies the rows of one stored station result (its row, its meter run and
// that run's tests) `copies` times under keys and identifiers of their own,
// ten results to a station, beside the bench station's ten.
void replicate(DatabaseHandle& db, const MeterStationSequenceResult& model, int copies)
{
    const auto copyRows = [&](const QString& table, const QString& selectingColumn, qint64 key) {
        QStringList columns, values;
        for (const QString& column : DbCatalogue::table(table)->columns) {
            columns << SqlQuery::quotedName(column);
            const QString quoted = QStringLiteral("t.") + SqlQuery::quotedName(column);
            if (column.contains(QLatin1String("Key")))
                values << quoted + QStringLiteral(" + n.i * 1000000000");
            else if (column == QLatin1String("meterStationId"))
                values << QStringLiteral("'ST-' || (n.i / 10)");
            else if (column.endsWith(QLatin1String("Id")) || column.contains(QLatin1String("SequenceResultId")))
                values << quoted + QStringLiteral(" || '-' || n.i");
            else
                values << quoted;
        }
        const SqlQuery query(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                            "INSERT INTO ") + SqlQuery::quotedName(table) + QStringLiteral(" (")
                                 + columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ")
                                 + values.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                                 + SqlQuery::quotedName(table) + QStringLiteral(" AS t, n WHERE t.")
                                 + SqlQuery::quotedName(selectingColumn) + QStringLiteral(" = ?"),
                             {copies, key});
        db.querySqlite3(query);
    };
    copyRows(QStringLiteral("MeterStationSequenceResult"), QStringLiteral("recordKey"), model.recordKey);
    copyRows(QStringLiteral("MeterSequenceResult"), QStringLiteral("recordKey"), model.meterSequenceResult.recordKey);
    copyRows(QStringLiteral("MeterTestResult"), QStringLiteral("meterSequenceResultKey"),
             model.meterSequenceResult.recordKey);
}

// The bench station's ten results, among `rows` station results in all.
struct FullDatabase
{
    explicit FullDatabase(int rows) : db(freshDatabase(dir, QStringLiteral("full.db")))
    {
        ResultTreeBuilder builder;
        for (int i = 0; i < 10; ++i) {
            MeterStationSequenceResult station = withoutJsonOnly(builder.station(benchStation));
            station.sequenceResultId = QStringLiteral("bench-run-%1").arg(i);
            station.insertedDateTime = station.insertedDateTime.addSecs(i);
            db.saveMeterStationSequenceResult(station);
            stations.prepend(station);
        }
        if (rows > stations.size())
            replicate(db, stations.last(), rows - stations.size());
    }
    QTemporaryDir dir;
    DatabaseHandle db;
    QVector<MeterStationSequenceResult> stations;
};

FullDatabase& fullDatabase(int rows)
{
    static std::map<int, std::unique_ptr<FullDatabase>> databases;
    std::unique_ptr<FullDatabase>& full = databases[rows];
    if (!full)
        full = std::make_unique<FullDatabase>(rows);
    return *full;
}

void listStationResults(benchmark::State& state)
{
    FullDatabase& full = fullDatabase(int(state.range(0)));
    state.counters["stationRows"] = full.db.getNumTableRecords(QStringLiteral("MeterStationSequenceResult"));
    ResultTables::SelectCounter counter(full.db);
    QVector<MeterStationSequenceResult> listed;
    for (auto _ : state)
        listed = full.db.getMeterStationSequenceResultsByMeterStationId(benchStation);
    if (listed != full.stations)
        state.SkipWithError("the listing differs from the results saved");
    state.SetLabel("goal: under 10 ms in a 100,000-row file");
    state.counters["queriesPerListing"] = double(counter.selects) / state.iterations();
    state.counters["fullScanSteps"] = counter.fullScanSteps;
}
BENCHMARK(listStationResults)->Arg(10)->Arg(stationRows)->Unit(benchmark::kMillisecond);

void readStationTree(benchmark::State& state)
{
    FullDatabase& full = fullDatabase(int(state.range(0)));
    ResultTables::SelectCounter counter(full.db);
    const MeterStationSequenceResult& station = full.stations.first();
    MeterStationSequenceResult read;
    for (auto _ : state)
        read = full.db.getMeterStationSequenceResult(station.recordKey);
    if (read != station)
        state.SkipWithError("the tree differs from the one saved");
    state.counters["queriesPerTree"] = double(counter.selects) / state.iterations();
    state.counters["fullScanSteps"] = counter.fullScanSteps;
}
BENCHMARK(readStationTree)->Arg(10)->Arg(stationRows)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
