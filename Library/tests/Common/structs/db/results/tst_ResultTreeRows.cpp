// A whole station result written as one row per record, the way the database
// writers store it, and rebuilt from those rows level by level, the way the
// result readers do: what comes back equals what was saved, apart from the
// members that travel in JSON only.

#include "helpers/ResultTreeBuilder.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <algorithm>

namespace {
// Rows by table, each row only as its text.
class RowStore
{
public:
    void add(const I_DbRecord& record) { m_rows[record.getTableName()].append(record.toKeyValues()); }

    KeyValues byKey(const QString& table, qint64 key) const
    {
        const QVector<KeyValues> rows = where(table, QStringLiteral("recordKey"), key);
        return rows.size() == 1 ? rows.first() : KeyValues();
    }

    QVector<KeyValues> where(const QString& table, const QString& column, qint64 key) const
    {
        QVector<KeyValues> rows;
        for (const KeyValues& row : m_rows.value(table)) {
            if (row.value(column) == QString::number(key))
                rows.append(row);
        }
        return rows;
    }

    int count() const
    {
        int rows = 0;
        for (const QVector<KeyValues>& table : m_rows)
            rows += table.size();
        return rows;
    }

private:
    QMap<QString, QVector<KeyValues>> m_rows;
};

template<typename R>
void sortByTest(QVector<R>& results)
{
    std::sort(results.begin(), results.end(), [](const R& a, const R& b) {
        return a.testIndex != b.testIndex ? a.testIndex < b.testIndex : a.testIteration < b.testIteration;
    });
}

// ---- writing -----------------------------------------------------------------
void write(RowStore& store, const MeterSequenceResult& meter)
{
    store.add(meter);
    for (const MeterTestResult& result : meter.results) {
        store.add(result);
        store.add(result.wfgTarget);
        store.add(result.metrologyResult);
    }
}

template<typename Sequence>
void writeTransformer(RowStore& store, const Sequence& sequence)
{
    if (sequence.recordKey == 0)
        return;
    store.add(sequence);
    for (const auto& result : sequence.results) {
        store.add(result);
        for (const auto& point : result.burdenAndRatioMeasurements)
            store.add(point);
    }
}

void write(RowStore& store, const MeterStationSequenceResult& station)
{
    store.add(station);
    write(store, station.meterSequenceResult);
    for (int phase = PHASE_A; phase <= PHASE_C; ++phase) {
        writeTransformer(store, station.ctSequenceResult[phase]);
        writeTransformer(store, station.vtSequenceResult[phase]);
    }
    for (const SiteScanTestResult& scan : station.ssResults) {
        store.add(scan);
        store.add(scan.metrologyResult);
        for (const SiteScanChanResult& chan : scan.chanResults)
            store.add(chan);
    }
}

// ---- reading -----------------------------------------------------------------
MeterSequenceResult readMeter(const RowStore& store, qint64 key)
{
    MeterSequenceResult meter(store.byKey("MeterSequenceResult", key));
    for (const KeyValues& row : store.where("MeterTestResult", "meterSequenceResultKey", key)) {
        MeterTestResult result(row);
        result.wfgTarget = WfgTarget(store.byKey("WfgTarget", result.wfgTarget.recordKey));
        result.metrologyResult = MetrologyResult(store.byKey("MetrologyResult", result.metrologyResult.recordKey));
        meter.results.append(result);
    }
    sortByTest(meter.results);
    return meter;
}

template<typename Sequence, typename Result, typename Point>
Sequence readTransformer(const RowStore& store, qint64 key, const QString& resultKey, const QString& pointKey)
{
    Sequence sequence(store.byKey(Sequence().getTableName(), key));
    for (const KeyValues& row : store.where(Result().getTableName(), resultKey, key)) {
        Result result(row);
        for (const KeyValues& pointRow : store.where(Point().getTableName(), pointKey, result.recordKey))
            result.burdenAndRatioMeasurements.append(Point(pointRow));
        std::sort(result.burdenAndRatioMeasurements.begin(), result.burdenAndRatioMeasurements.end(),
                  [](const Point& a, const Point& b) { return a.targetBurden < b.targetBurden; });
        sequence.results.append(result);
    }
    sortByTest(sequence.results);
    return sequence;
}

MeterStationSequenceResult readStation(const RowStore& store, qint64 key)
{
    MeterStationSequenceResult station(store.byKey("MeterStationSequenceResult", key));
    station.meterSequenceResult = readMeter(store, station.meterSequenceResult.recordKey);
    for (int phase = PHASE_A; phase <= PHASE_C; ++phase) {
        if (const qint64 ct = station.ctSequenceResult[phase].recordKey)
            station.ctSequenceResult[phase] =
                readTransformer<CtSequenceResult, CtTestResult, CtBurdenAndRatioMeasurement>(
                    store, ct, "ctSequenceResultKey", "ctTestResultKey");
        if (const qint64 vt = station.vtSequenceResult[phase].recordKey)
            station.vtSequenceResult[phase] =
                readTransformer<VtSequenceResult, VtTestResult, VtBurdenAndRatioMeasurement>(
                    store, vt, "vtSequenceResultKey", "vtTestResultKey");
    }
    for (const KeyValues& row : store.where("SiteScanTestResult", "meterStationSequenceResultKey", key)) {
        SiteScanTestResult scan(row);
        scan.metrologyResult = MetrologyResult(store.byKey("MetrologyResult", scan.metrologyResult.recordKey));
        for (const KeyValues& chanRow : store.where("SiteScanChanResult", "siteScanTestResultKey", scan.recordKey))
            scan.chanResults.append(SiteScanChanResult(chanRow));
        std::sort(scan.chanResults.begin(), scan.chanResults.end(),
                  [](const SiteScanChanResult& a, const SiteScanChanResult& b) {
                      return a.channelNumber < b.channelNumber;
                  });
        station.ssResults.append(scan);
    }
    sortByTest(station.ssResults);
    return station;
}
}

class tst_ResultTreeRows : public QObject
{
    Q_OBJECT

private slots:
    void fixtureIsAStoredTree();
    void stationTree();
    void stationTreeThroughJson();
    void chargerRun();
};

// The fixture meets every rule of a stored tree, keys and links included.
void tst_ResultTreeRows::fixtureIsAStoredTree()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult station = builder.station();
    QCOMPARE(station.isValid(true), ErrorCodeString());
    QCOMPARE(station.ctSequenceResult[PHASE_A].results.size(), 2);
    QVERIFY(station.ctSequenceResult[PHASE_B].results.isEmpty());
    QCOMPARE(station.vtSequenceResult[PHASE_B].results.size(), 1);
    QVERIFY(station.meterSequenceResult.passed);
}

void tst_ResultTreeRows::stationTree()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult station = builder.station();
    RowStore store;
    write(store, station);
    // Station, meter run with 3 tests (each with a target and a snapshot),
    // 2 CT runs with 2 tests and 3 points each, 1 VT run with 1 test and 2
    // points, 1 site scan with its snapshot and 2 channels.
    QCOMPARE(store.count(), 1 + 1 + 3 * 3 + 2 * (1 + 2 * (1 + 3)) + (1 + 1 + 2) + (1 + 1 + 2));

    const MeterStationSequenceResult read = readStation(store, station.recordKey);
    QCOMPARE(read.ctSequenceResult[PHASE_C].results.at(1).measuredCurrent,
             station.ctSequenceResult[PHASE_C].results.at(1).measuredCurrent);
    QCOMPARE(read.ssResults.at(0).chanResults.at(0).harms[50].a, station.ssResults.at(0).chanResults.at(0).harms[50].a);
    QVERIFY(read != station);
    QVERIFY(read == withoutJsonOnly(station));
    QCOMPARE(read.isValid(true), ErrorCodeString());
}

void tst_ResultTreeRows::stationTreeThroughJson()
{
    ResultTreeBuilder builder;
    const MeterStationSequenceResult station = builder.station();
    const MeterStationSequenceResult read(station.toJsonObj());
    QVERIFY(read == station);
    // The phase of a transformer result is kept in JSON, and shown by its slot once stored.
    QCOMPARE(read.ctSequenceResult[PHASE_C].results.at(0).phase, quint8(PHASE_C));
}

void tst_ResultTreeRows::chargerRun()
{
    ResultTreeBuilder builder;
    const EvseSequenceResult run = builder.evseRun();
    QCOMPARE(run.isValid(true), ErrorCodeString());

    RowStore store;
    store.add(run);
    for (const EvseTestResult& result : run.results)
        store.add(result);
    EvseSequenceResult read(store.byKey("EvseSequenceResult", run.recordKey));
    for (const KeyValues& row : store.where("EvseTestResult", "evseSequenceResultKey", run.recordKey))
        read.results.append(EvseTestResult(row));
    sortByTest(read.results);
    QVERIFY(read == run);
    QCOMPARE(read.results.at(0).protocolUsed, QStringLiteral("DIN 70121"));
    QCOMPARE(read.results.at(1).powerFactor, 0.1 + 0.2);
}

ORVANE_TEST_GUILESS_MAIN(tst_ResultTreeRows)
#include "tst_ResultTreeRows.moc"
