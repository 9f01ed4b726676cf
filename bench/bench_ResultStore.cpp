// Result storage as the programs use it: a core or a JSON client saving meter
// sequence results, the result pages reading them back by key, and the station
// page listing one station's results in a full database. The counters show
// what a read costs in queries and whether any query scans a table: both must
// follow the size of the tree read, never the size of the tables.

#include "Common/database/DatabaseHandle.h"
#include "Common/database/DbCatalogue.h"

#include "../Library/tests/helpers/ResultTables.h"
#include "../Library/tests/helpers/ResultTreeBuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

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
// snapshots: 13 rows), every one under an identifier of its own.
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

// Saves the runs into a fresh copy of the seed in each iteration.
template<typename Save>
void saveRuns(benchmark::State& state, Save save)
{
    ResultTreeBuilder builder;
    const QVector<MeterSequenceResult> runs = meterSequenceResults(builder, int(state.range(0)));
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        DatabaseHandle db(freshDatabase(dir, QStringLiteral("save.db")));
        state.ResumeTiming();
        if (!save(db, runs))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// All in one transaction, as a JSON client sends them.
void saveVector(benchmark::State& state)
{
    saveRuns(state, [](DatabaseHandle& db, const QVector<MeterSequenceResult>& runs) {
        return db.saveMeterSequenceResult(runs).errorCode == 0;
    });
}
BENCHMARK(saveVector)->Arg(meterRuns)->Unit(benchmark::kMillisecond)->Iterations(2);

// One transaction per result, as a core saves a finished sequence.
void saveOneByOne(benchmark::State& state)
{
    saveRuns(state, [](DatabaseHandle& db, const QVector<MeterSequenceResult>& runs) {
        return std::all_of(runs.begin(), runs.end(),
                           [&](const MeterSequenceResult& run) { return db.saveMeterSequenceResult(run).errorCode == 0; });
    });
}
BENCHMARK(saveOneByOne)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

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

void readBack(benchmark::State& state)
{
    static SavedRuns saved;
    ResultTables::SelectCounter counter(saved.db);
    int wrong = 0;
    for (auto _ : state) {
        for (const MeterSequenceResult& run : saved.runs)
            wrong += saved.db.getMeterSequenceResult(run.recordKey) != run;
    }
    if (wrong)
        state.SkipWithError("a run read back differs from the one saved");
    const double trees = double(state.iterations()) * saved.runs.size();
    state.counters["queriesPerTree"] = counter.selects / trees;
    state.counters["fullScanSteps"] = counter.fullScanSteps;
    state.SetItemsProcessed(int64_t(trees));
}
BENCHMARK(readBack)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    for (auto _ : state) {
        if (full.db.getMeterStationSequenceResultsByMeterStationId(benchStation) != full.stations)
            state.SkipWithError("the listing differs from the results saved");
    }
    state.counters["queriesPerListing"] = double(counter.selects) / state.iterations();
    state.counters["fullScanSteps"] = counter.fullScanSteps;
}
BENCHMARK(listStationResults)->Arg(10)->Arg(stationRows)->Unit(benchmark::kMillisecond);

void readStationTree(benchmark::State& state)
{
    FullDatabase& full = fullDatabase(int(state.range(0)));
    ResultTables::SelectCounter counter(full.db);
    const MeterStationSequenceResult& station = full.stations.first();
    for (auto _ : state) {
        if (full.db.getMeterStationSequenceResult(station.recordKey) != station)
            state.SkipWithError("the tree differs from the one saved");
    }
    state.counters["queriesPerTree"] = double(counter.selects) / state.iterations();
    state.counters["fullScanSteps"] = counter.fullScanSteps;
}
BENCHMARK(readStationTree)->Arg(10)->Arg(stationRows)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_MAIN();
