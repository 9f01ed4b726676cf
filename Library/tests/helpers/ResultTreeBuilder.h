/*
 * Two counters drive everything here: one hands out record keys, the other hands out awkward
 * doubles. Small builders make a single test record with its embedded or owned rows, and station()
 * and evseRun() assemble them into complete runs. A parent has to be stamped before its children
 * are built, because each child copies the parent's recordKey into its link column. The same
 * sequence of calls on a new builder yields the same keys, so two builders produce overlapping
 * ones. withoutJsonOnly() then prepares a built tree for comparison with one loaded from rows.
 */
#pragma once

// Whole result trees as the cores build them, with keys and links set and
// values that need all 17 digits: the fixtures of the result record and
// result storage tests.

#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include <QDateTime>

#include <cmath>
#include <limits>

// Keys from one counter, so trees built by one builder never share a key.
class ResultTreeBuilder
{
public:
    // Increments before returning, so a new builder's first key is 1001. A key is never 0, the
    // value LinkCheck takes to mean a row that is not stored.
    qint64 nextKey() { return ++m_key; }
    // Each call gives a new, larger positive value: the first is 1/3 + 1e-9, the second 2/3 +
    // 5e-10. Incrementing first also keeps the divisor from being zero.
    double awkward()
    {
        ++m_value;
        return m_value / 3.0 + 1e-9 / m_value;
    }

    // Works on any record with these three members. Call it once per record and before anything
    // links to it, since a second call would replace the key that children already hold.
    template<typename R>
    void stamp(R& record)
    {
        record.recordKey = nextKey();
        // Both kinds of quote are in the name, so SQL or JSON text built without proper escaping
        // would break on it.
        record.insertedBy = QStringLiteral("O'Brien \"tech\"");
        // The remainder keeps the milliseconds within the 0 to 999 that QTime accepts: key 1001
        // gives .001, key 2000 gives .000.
        record.insertedDateTime = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5, int(m_key % 1000)), Qt::UTC);
    }

    MetrologyResult metrology()
    {
        MetrologyResult result;
        stamp(result);
        result.pp1VRms = awkward();
        result.pp3IPhase = -awkward();
        // In doubles this sum is 0.30000000000000004, not 0.3, so a writer that shortens the
        // digits changes the value.
        result.totalVah = 0.1 + 0.2;
        result.pF = 1e-300;
        // Rounded to 15 significant digits this would become 60.
        result.frequency = 59.99999999999999;
        result.pulses = 17;
        return result;
    }

    // Uses three keys in a row: the test, its target, then its metrology row. The sequenceKey must
    // come from a run that is already stamped.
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
        // The remainder by 1, halved, stays below 0.5 and so within the tolerance of 1, which
        // agrees with passed = true. For example, 1.6667 becomes 0.6667 and then 0.3333.
        result.percentError = std::fmod(awkward(), 1.0) / 2;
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
        // Braced values are evaluated left to right, so the first two are reproducible. The last
        // is the smallest positive double, which turns into 0 if any precision is lost on the way.
        result.measuredCurrent = {awkward(), awkward(), 0.0, std::numeric_limits<double>::denorm_min()};
        result.nameplateRatioPrimary = 400;
        for (const double burden : {0.1, 0.5, 2.0}) {
            CtBurdenAndRatioMeasurement point;
            stamp(point);
            point.ctTestResultKey = result.recordKey;
            point.targetBurden = burden;
            // Dividing by 1000 keeps the reading near its target: an awkward value of 1.3333 turns
            // 0.1 into about 0.1013.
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
            // The millionth part moves the variation into the far decimals, giving for example
            // 119.500001.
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
        // One channel on each side of the limit of 3 below, so both channel types occur: 0 becomes
        // Voltage and 3 becomes PrimaryCurrent.
        for (const qint32 channel : {0, 3}) {
            SiteScanChanResult chan;
            stamp(chan);
            chan.siteScanTestResultKey = result.recordKey;
            chan.channelNumber = channel;
            chan.channelType = channel < 3 ? SiteScanChanResult::Voltage : SiteScanChanResult::PrimaryCurrent;
            chan.rms = awkward();
            chan.thd = 0.1 + 0.2;
            // C++ leaves open which of the two awkward() calls in the argument list runs first.
            // Compare with the built tree rather than with fixed numbers for the real and
            // imaginary parts.
            for (int k = 0; k < 51; ++k)
                chan.harms[k] = Complex(awkward() / (k + 1), -awkward());
            // The last angle is 1023 / 163, about 6.276 radians, so the samples span just under
            // one full sine period.
            for (int i = 0; i < 1024; ++i)
                chan.datapoints[i] = std::sin(i / 163.0) * 169.70562748477141;
            result.chanResults.append(chan);
        }
        return result;
    }

    // Stamps the run, so its recordKey is ready for tests as soon as this returns. Runs given the
    // same name also share a sequenceResultId, and only their keys tell them apart.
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
        // The newline, semicolon, percent sign and single quotes must all survive storage
        // unchanged.
        sequence.preTestNotes = QStringLiteral("Line 1\nLine 2; 100% 'quoted'");
    }

    // A station run with a meter run of three tests, CT runs in slots A and C,
    // a VT run in slot B and one site scan.
    MeterStationSequenceResult station(const QString& stationId = QStringLiteral("ST-1"))
    {
        MeterStationSequenceResult station;
        fillRun(station, QStringLiteral("Station"));
        station.meterStationKey = nextKey();
        station.meterStationId = stationId;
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
        // The first two tests share index 1 and differ only in iteration, so an index alone does
        // not identify a test.
        meter.appendTestResult(meterTest(meter.recordKey, 1, 0, TestSetup::MeterAccuracy));
        meter.appendTestResult(meterTest(meter.recordKey, 1, 1, TestSetup::MeterAccuracy));
        meter.appendTestResult(meterTest(meter.recordKey, 2, 0, TestSetup::MeterReadings));

        // The slot for phase B gets no CT run, which leaves a gap between two filled slots for a
        // tree walk to handle.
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
        // Here the wrapper is created for a type and filled afterwards, while the CT and scan
        // results are passed straight to its constructor.
        GenTestResult wrappedVt{TestSetup::VtRatioAndBurden};
        wrappedVt.castAsVtTestResult() = vtTest(vt.recordKey, 5, TestSetup::VtRatioAndBurden, PHASE_B);
        station.appendTestResult(wrappedVt);

        station.appendTestResult(GenTestResult(scan(station.recordKey, 6)));
        return station;
    }

    // A charger run with a load test and an observation test.
    EvseSequenceResult evseRun()
    {
        EvseSequenceResult run;
        fillRun(run, QStringLiteral("Charger"));
        run.evseChargerKey = nextKey();
        run.evseChargerSerial = QStringLiteral("CH-1");
        run.evsePortName = QStringLiteral("CCS1");
        run.gpsLatitude = -33.868820000000004;
        for (const TestSetup::TestType type : {TestSetup::EvseSimulation, TestSetup::EvseManInTheMiddle}) {
            EvseTestResult result;
            stamp(result);
            result.evseSequenceResultKey = run.recordKey;
            // Counts the results already in the run, so the first test gets index 0. It has to be
            // read before the append below.
            result.testIndex = run.results.size();
            result.testType = type;
            result.simTestName = QStringLiteral("FL");
            result.tolerance = 2;
            result.measuredEnergy = 1000 + awkward();
            result.evseEnergyReading = 1001 + awkward();
            result.pricePerKWh = 0.3;
            result.evseSalesAmount = 0.31;
            result.powerFactor = 0.1 + 0.2;
            // Session values travel with load tests only.
            if (type == TestSetup::EvseSimulation) {
                result.simIs800Vdc = true;
                result.evseMaxCurrent = awkward();
                result.liveMaxVoltage = awkward();
                result.protocolUsed = QStringLiteral("DIN 70121");
            }
            result.testStatus = QStringLiteral("Complete");
            result.vehicleVin = QStringLiteral("1HGCM82633A004352");
            result.voltageMeasurements = QStringLiteral("[400.1,400.2]");
            // Comes after the energies, price and tolerance are set, since it can only assess what
            // the record already holds.
            result.calculateAndAssessLoadResult();
            run.appendTestResult(result);
        }
        return run;
    }

private:
    qint64 m_key = 1000;
    // Kept apart from the key counter, so stamping one more record does not shift the measured
    // values.
    int m_value = 0;
};

// The members kept in JSON only: a tree read from its rows equals the saved one without them.
inline MeterStationSequenceResult withoutJsonOnly(MeterStationSequenceResult station)
{
    // The station was passed by value, so these resets leave the caller's tree as it was. A new
    // JSON-only member of a meter test needs a reset here too, or the comparison will fail once it
    // is set.
    for (MeterTestResult& result : station.meterSequenceResult.results) {
        result.stabalizingTimeRemaining = 0;
        result.slewTimeRemaining = 0;
        result.slewWaitingForFirstPulse = false;
        result.waitingFor15MinInterval = false;
    }
    return station;
}
