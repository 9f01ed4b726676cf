// The printed records: the meter-sequence report of a 50-test run, the
// charger report of a 50-test run, the field tester's report of a station run with every section, and the import of a
// utility's list of 1,200 and 10,000 stations into a fresh database, and of
// the 1,200 again into the database that holds them. Time per report or
// per import; the files go to a temporary folder.

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/importers/KevaruDataImporter.h"
#include "Common/ui/reportCreators/DromilReportCreator.h"
#include "Linux/ui/reportCreators/KevaruReportExport.h"
#include "Common/ui/reportCreators/PazzikReportCreator.h"

#include "helpers/EvseReportFixtures.h"
#include "helpers/ReportFixtures.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
QString freshDatabase(const QTemporaryDir& dir, const QString& name)
{
    const QString path = dir.filePath(name);
    QFile::remove(path);
    QFile::copy(DatabaseHandle::buildSqlScriptsPath + QStringLiteral("Common.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void meterSequenceReport(benchmark::State& state)
{
    ResultTreeBuilder keys;
    MeterSequenceResult run;
    keys.fillRun(run, QStringLiteral("Bench sequence"));
    run.service = QStringLiteral("4-Wire, Wye");
    const TestSetup::TestType kinds[] = {TestSetup::MeterAccuracy, TestSetup::MeterDemand, TestSetup::MeterEnergyDelivery,
                                         TestSetup::MeterTimeRun, TestSetup::MeterTimedRegister};
    for (int i = 0; i < 50; ++i)
        run.results << ReportFixtures::meterTest(keys, run.recordKey, i, kinds[i % 5], QStringLiteral("FL"), 0.01 * i);
    QTemporaryDir dir;
    ReportCreatorPrefs prefs;
    prefs.reportFileName = dir.filePath(QStringLiteral("meter.pdf"));
    int pages = 0;
    for (auto _ : state) {
        PazzikReportCreator creator(prefs, run, Meter());
        creator.printReportToPdf();
        pages = creator.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFile(prefs.reportFileName).size());
}

// Fifty load tests, every fifth skipped: a table over two pages and ten error lines.
void chargerSequenceReport(benchmark::State& state)
{
    ResultTreeBuilder keys;
    const EvseCharger charger = EvseReportFixtures::charger(keys, 4);
    EvseSequenceResult run = EvseReportFixtures::run(keys, charger);
    run.results.clear();
    for (int i = 0; i < 50; ++i) {
        EvseTestResult test = EvseReportFixtures::test(keys, run, i, 0, TestSetup::EvseSimulation);
        if (i % 5 == 4)
            test.testError = QStringLiteral("Skipped");
        run.results << test;
    }
    QTemporaryDir dir;
    ReportCreatorPrefs prefs;
    prefs.reportFileName = dir.filePath(QStringLiteral("charger.pdf"));
    int pages = 0;
    for (auto _ : state) {
        DromilReportCreator creator(prefs, charger, run);
        creator.printReportToPdf();
        pages = creator.pageCount();
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFile(prefs.reportFileName).size());
}

void fullSiteReport(benchmark::State& state)
{
    QTemporaryDir dir;
    DatabaseHandle db(freshDatabase(dir, QStringLiteral("site.db")));
    ResultTreeBuilder keys;
    const MeterStation station = ReportFixtures::station(keys);
    const MeterStationSequenceResult run = ReportFixtures::fullRun(keys, station);
    db.saveMeterStation(station);
    db.saveMeterStationSequenceResult(run);
    KevaruReportExport exporter(db);
    const QString pdf = dir.filePath(QStringLiteral("site.pdf"));
    int pages = 0;
    for (auto _ : state)
        exporter.writeReport(run, station, ReportCreatorPrefs(), pdf, &pages);
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFile(pdf).size());
}

// A station list: a site of its own, a meter, three CTs and a VT per station;
// every 50th station shares a location code.
QString stationList(const QTemporaryDir& dir, int count)
{
    QFile csv(dir.filePath(QStringLiteral("SitesToImport.csv")));
    csv.open(QIODevice::WriteOnly);
    csv.write("siteId,siteService,siteName,siteAddress,siteLocationCode,meterSerialNumber,meterForm,meterKt,"
              "ctASerial,ctAPriNoml,ctBSerial,ctCSerial,vtASerial\n");
    for (int i = 0; i < count; ++i)
        csv.write(QStringLiteral("S%1,\"4-Wire, Wye\",Site %1,%1 Main St,LC-%2,M%1,9S,0.6,CA%1,1200,CB%1,CC%1,V%1\n")
                      .arg(i)
                      .arg(i % 50)
                      .toUtf8());
    return csv.fileName();
}

// Reading the file into stations, without the database.
void parseStations(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString csv = stationList(dir, int(state.range(0)));
    for (auto _ : state) {
        KevaruDataImporter importer(dir.filePath(QStringLiteral("unused.db")));
        importer.parseCsv(csv);
        benchmark::DoNotOptimize(importer.getBuiltSites().size());
    }
}

void importStations(benchmark::State& state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString csv = stationList(dir, count);
    for (auto _ : state) {
        state.PauseTiming();
        const QString db = freshDatabase(dir, QStringLiteral("import.db"));
        state.ResumeTiming();
        KevaruDataImporter importer(db);
        importer.parseCsv(csv);
        if (importer.saveToDb().errorCode != 0)
            state.SkipWithError("import failed");
    }
    state.counters["stations/s"] = benchmark::Counter(double(count) * state.iterations(), benchmark::Counter::kIsRate);
}

// The same list imported again, unchanged, into the database its first
// import filled: every row is matched with its stored records and nothing is
// written. Side by side with importStations of as many rows.
void reimportStations(benchmark::State& state)
{
    const int count = int(state.range(0));
    QTemporaryDir dir;
    const QString csv = stationList(dir, count);
    const QString db = freshDatabase(dir, QStringLiteral("reimport.db"));
    KevaruDataImporter first(db);
    first.parseCsv(csv);
    if (first.saveToDb().errorCode != 0)
        state.SkipWithError("first import failed");
    for (auto _ : state) {
        KevaruDataImporter importer(db);
        importer.parseCsv(csv);
        if (importer.saveToDb().errorCode != 0)
            state.SkipWithError("import failed");
    }
    state.counters["stations/s"] = benchmark::Counter(double(count) * state.iterations(), benchmark::Counter::kIsRate);
}
}

BENCHMARK(meterSequenceReport)->Unit(benchmark::kMillisecond);
BENCHMARK(chargerSequenceReport)->Unit(benchmark::kMillisecond);
BENCHMARK(fullSiteReport)->Unit(benchmark::kMillisecond);
BENCHMARK(parseStations)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(importStations)->Arg(1200)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(reimportStations)->Arg(1200)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // The reports carry their tables in widgets that are never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
