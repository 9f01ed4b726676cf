// A whole station result written as one row per record, the way the database
// writers store it, and rebuilt from those rows level by level, the way the
// result readers do: what comes back equals what was saved, apart from the
// members that travel in JSON only.

#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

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

// ---- the fixture -------------------------------------------------------------
// Keys from one counter, values that need all 17 digits.
class TreeBuilder
{
public:
    qint64 nextKey() { return ++m_key; }
    double awkward()
    {
        ++m_value;
        return m_value / 3.0 + 1e-9 / m_value;
    }

    template<typename R>
    void stamp(R& record)
    {
        record.recordKey = nextKey();
        record.insertedBy = QStringLiteral("O'Brien \"tech\"");
        record.insertedDateTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, int(m_key % 1000)), Qt::UTC);
    }

    MetrologyResult metrology()
    {
        MetrologyResult result;
        stamp(result);
        result.pp1VRms = awkward();
        result.pp3IPhase = -awkward();
        result.totalVah = 0.1 + 0.2;
        result.pF = 1e-300;
        result.frequency = 59.99999999999999;
        result.pulses = 17;
        return result;
    }

    MeterTestResult meterTest(qint64 sequenceKey, qint32 index, qint32 iteration, TestSetup::TestType type)
    {
        MeterTestResult result;
        stamp(result);
        result.meterSequenceResultKey = sequenceKey;
        result.testIndex = index;
        result.testIteration = iteration;
        result.testType = type;
        result.tag = QStringLiteral("T%1").arg(index);
        result.wfgTargetName = QStringLiteral("FL");
        stamp(result.wfgTarget);
        result.wfgTarget.rmsVa = 120;
        result.wfgTarget.rmsIa = awkward();
        result.wfgTarget.phaseIa = -awkward();
        result.metrologyResult = metrology();
        result.percentError = awkward() / 100;
        result.tolerance = 1;
        result.weight = awkward();
        result.passed = true;
        result.pulses = 10;
        result.seconds = awkward();
        result.kWhrForward = awkward() * 1e6;
        // Live progress, JSON only.
        result.slewTimeRemaining = 3;
        result.stabalizingTimeRemaining = 2;
        return result;
    }

    CtTestResult ctTest(qint64 sequenceKey, qint32 index, TestSetup::TestType type, quint8 phase)
    {
        CtTestResult result;
        stamp(result);
        result.ctSequenceResultKey = sequenceKey;
        result.testIndex = index;
        result.testType = type;
        result.phase = phase;
        result.probeSerial = QStringLiteral("P-%1").arg(index);
        result.probeModel = QStringLiteral("Clamp");
        result.probeSoftwareRev = QStringLiteral("1.2");
        result.probeCalDate = QDateTime(QDate(2023, 3, 4), QTime(5, 6, 7, 8), Qt::UTC);
        result.probeWindings = 2;
        result.accClassMultiplier = 1 + awkward();
        result.measuredCurrent = {awkward(), awkward(), 0.0, std::numeric_limits<double>::denorm_min()};
        result.nameplateRatioPrimary = 400;
        for (const double burden : {0.1, 0.5, 2.0}) {
            CtBurdenAndRatioMeasurement point;
            stamp(point);
            point.ctTestResultKey = result.recordKey;
            point.targetBurden = burden;
            point.measuredBurden = burden + awkward() / 1000;
            point.priCurrent = 400;
            point.secCurrent = 4.98;
            point.rcf = 1 + awkward() / 1000;
            point.deltaPhase = -awkward();
            point.yrlIsUsingMeasured = false;
            result.burdenAndRatioMeasurements.append(point);
        }
        return result;
    }

    VtTestResult vtTest(qint64 sequenceKey, qint32 index, TestSetup::TestType type, quint8 phase)
    {
        VtTestResult result;
        stamp(result);
        result.vtSequenceResultKey = sequenceKey;
        result.testIndex = index;
        result.testType = type;
        result.phase = phase;
        result.accClassMultiplier = awkward();
        for (const double burden : {12.5, 75.0}) {
            VtBurdenAndRatioMeasurement point;
            stamp(point);
            point.vtTestResultKey = result.recordKey;
            point.targetBurden = burden;
            point.measuredBurden = burden + awkward();
            point.priVoltage = 14400;
            point.secVoltage = 119.5 + awkward() / 1e6;
            point.rcf = 1 - awkward() / 1000;
            point.isComparator = true;
            result.burdenAndRatioMeasurements.append(point);
        }
        return result;
    }

    SiteScanTestResult scan(qint64 stationKey, qint32 index)
    {
        SiteScanTestResult result;
        stamp(result);
        result.meterStationSequenceResultKey = stationKey;
        result.testIndex = index;
        result.testType = TestSetup::SiteScanPlus;
        result.metrologyResult = metrology();
        for (const qint32 channel : {0, 3}) {
            SiteScanChanResult chan;
            stamp(chan);
            chan.siteScanTestResultKey = result.recordKey;
            chan.channelNumber = channel;
            chan.channelType = channel < 3 ? SiteScanChanResult::Voltage : SiteScanChanResult::PrimaryCurrent;
            chan.rms = awkward();
            chan.thd = 0.1 + 0.2;
            for (int k = 0; k < 51; ++k)
                chan.harms[k] = Complex(awkward() / (k + 1), -awkward());
            for (int i = 0; i < 1024; ++i)
                chan.datapoints[i] = std::sin(i / 163.0) * 169.70562748477141;
            result.chanResults.append(chan);
        }
        return result;
    }

    template<typename Sequence>
    void fillRun(Sequence& sequence, const QString& name)
    {
        stamp(sequence);
        sequence.sequenceResultId = name + QStringLiteral("-run");
        sequence.sequenceName = name;
        sequence.deviceSerial = QStringLiteral("K-0001");
        sequence.deviceModel = QStringLiteral("Kevaru");
        sequence.deviceSoftwareRev = Version(3, 2, 1, 'r');
        sequence.deviceCalDate = QDateTime(QDate(2023, 12, 1), QTime(0, 0), Qt::UTC);
        sequence.userName = QStringLiteral("tech");
        sequence.startTime = QDateTime(QDate(2024, 1, 2), QTime(8, 0, 0, 1), Qt::UTC);
        sequence.endTime = sequence.startTime.addSecs(3600);
        sequence.preTestNotes = QStringLiteral("Line 1\nLine 2; 100% 'quoted'");
    }

    MeterStationSequenceResult station()
    {
        MeterStationSequenceResult station;
        fillRun(station, QStringLiteral("Station"));
        station.meterStationKey = nextKey();
        station.meterStationId = QStringLiteral("ST-1");
        station.meterStationModificationNum = 3;
        station.service = QStringLiteral("4-Wire, Wye");
        station.gpsLatitude = 40.712776000000005;
        station.gpsLongitude = -74.005974;

        MeterSequenceResult& meter = station.meterSequenceResult;
        fillRun(meter, QStringLiteral("Meter"));
        meter.meterKey = nextKey();
        meter.meterSerial = QStringLiteral("M-1");
        meter.service = station.service;
        meter.socketSerial = QStringLiteral("SK-1");
        meter.tolerance = 1;
        meter.appendTestResult(meterTest(meter.recordKey, 1, 0, TestSetup::MeterAccuracy));
        meter.appendTestResult(meterTest(meter.recordKey, 1, 1, TestSetup::MeterAccuracy));
        meter.appendTestResult(meterTest(meter.recordKey, 2, 0, TestSetup::MeterReadings));

        for (const int phase : {PHASE_A, PHASE_C}) {
            CtSequenceResult& ct = station.ctSequenceResult[phase];
            fillRun(ct, QStringLiteral("CT"));
            ct.ctKey = nextKey();
            ct.ctSerial = QStringLiteral("CT-%1").arg(phase);
            ct.ctPriNoml = 400;
            const auto slot = quint8(phase);
            station.appendTestResult(GenTestResult(ctTest(ct.recordKey, 3, TestSetup::CtRatioAndBurden, slot)));
            station.appendTestResult(GenTestResult(ctTest(ct.recordKey, 4, TestSetup::CtDemagnetization, slot)));
        }
        VtSequenceResult& vt = station.vtSequenceResult[PHASE_B];
        fillRun(vt, QStringLiteral("VT"));
        vt.vtKey = nextKey();
        vt.vtSerial = QStringLiteral("VT-B");
        GenTestResult wrappedVt{TestSetup::VtRatioAndBurden};
        wrappedVt.castAsVtTestResult() = vtTest(vt.recordKey, 5, TestSetup::VtRatioAndBurden, PHASE_B);
        station.appendTestResult(wrappedVt);

        station.appendTestResult(GenTestResult(scan(station.recordKey, 6)));
        return station;
    }

private:
    qint64 m_key = 1000;
    int m_value = 0;
};

// The members the Parts keep in JSON only.
MeterStationSequenceResult withoutJsonOnly(MeterStationSequenceResult station)
{
    for (MeterTestResult& result : station.meterSequenceResult.results) {
        result.stabalizingTimeRemaining = 0;
        result.slewTimeRemaining = 0;
        result.slewWaitingForFirstPulse = false;
        result.waitingFor15MinInterval = false;
    }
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
    TreeBuilder builder;
    const MeterStationSequenceResult station = builder.station();
    QCOMPARE(station.isValid(true), ErrorCodeString());
    QCOMPARE(station.ctSequenceResult[PHASE_A].results.size(), 2);
    QVERIFY(station.ctSequenceResult[PHASE_B].results.isEmpty());
    QCOMPARE(station.vtSequenceResult[PHASE_B].results.size(), 1);
    QVERIFY(station.meterSequenceResult.passed);
}

void tst_ResultTreeRows::stationTree()
{
    TreeBuilder builder;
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
    TreeBuilder builder;
    const MeterStationSequenceResult station = builder.station();
    const MeterStationSequenceResult read(station.toJsonObj());
    QVERIFY(read == station);
    // The phase of a transformer result is kept in JSON, and shown by its slot once stored.
    QCOMPARE(read.ctSequenceResult[PHASE_C].results.at(0).phase, quint8(PHASE_C));
}

void tst_ResultTreeRows::chargerRun()
{
    TreeBuilder builder;
    EvseSequenceResult run;
    builder.fillRun(run, QStringLiteral("Charger"));
    run.evseChargerKey = builder.nextKey();
    run.evseChargerSerial = QStringLiteral("CH-1");
    run.evsePortName = QStringLiteral("CCS1");
    run.gpsLatitude = -33.868820000000004;
    for (const TestSetup::TestType type : {TestSetup::EvseSimulation, TestSetup::EvseManInTheMiddle}) {
        EvseTestResult result;
        builder.stamp(result);
        result.evseSequenceResultKey = run.recordKey;
        result.testIndex = run.results.size();
        result.testType = type;
        result.simTestName = QStringLiteral("FL");
        result.tolerance = 2;
        result.measuredEnergy = 1000 + builder.awkward();
        result.evseEnergyReading = 1001 + builder.awkward();
        result.pricePerKWh = 0.3;
        result.evseSalesAmount = 0.31;
        result.powerFactor = 0.1 + 0.2;
        // Session values travel with load tests only.
        if (type == TestSetup::EvseSimulation) {
            result.simIs800Vdc = true;
            result.evseMaxCurrent = builder.awkward();
            result.liveMaxVoltage = builder.awkward();
            result.protocolUsed = QStringLiteral("DIN 70121");
        }
        result.testStatus = QStringLiteral("Complete");
        result.vehicleVin = QStringLiteral("1HGCM82633A004352");
        result.voltageMeasurements = QStringLiteral("[400.1,400.2]");
        result.calculateAndAssessLoadResult();
        run.appendTestResult(result);
    }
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

QTEST_GUILESS_MAIN(tst_ResultTreeRows)
#include "tst_ResultTreeRows.moc"
