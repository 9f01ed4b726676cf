/*
 * Builds station and test records in memory from literals and simple formulas. One
 * ResultTreeBuilder is passed through every call and supplies the keys that tie child records to
 * their parents. Call station() first and hand its result to fullRun(), which copies the station's
 * keys, serials and service into the run and then appends results made by the smaller functions.
 * Those return their result by value and leave appending to the caller.
 */
#pragma once

// A station and one sequence run on it holding a result of every kind the
// field tester's report draws, with round values whose printed forms the
// report tests look for; and a meter run for the meter-sequence report.

#include "Common/structs/Phases.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"

#include "helpers/ResultTreeBuilder.h"

#include <QDateTime>

#include <cmath>

namespace ReportFixtures {

inline QDateTime startTime()
{
    // Fixed and in UTC, so the instant depends on neither the clock nor the time zone of the
    // machine running the tests.
    return QDateTime(QDate(2025, 6, 27), QTime(19, 5, 0), Qt::UTC);
}

// A 4-wire wye station with CTs of 1200:5 on every phase and a VT on phase A.
inline MeterStation station(ResultTreeBuilder& keys, const QString& id = QStringLiteral("ST-100"))
{
    MeterStation result;
    keys.stamp(result);
    result.meterStationId = id;
    result.customerName = QStringLiteral("Northern Utility");
    keys.stamp(result.site);
    result.site.siteName = QStringLiteral("Substation 7");
    result.site.siteAddress = QStringLiteral("12 Main St");
    result.site.siteCity = QStringLiteral("Springfield");
    result.site.siteState = QStringLiteral("MA");
    result.site.siteZipCode = QStringLiteral("01101");
    keys.stamp(result.meter);
    result.meter.meterSerial = QStringLiteral("MTR-42");
    result.meter.meterForm = 9;
    result.meter.meterKh = 1.8;
    result.meter.meterKt = 0.6;
    result.meter.meterTA = 2.5;
    result.meter.meterVoltage = 120;
    result.meter.meterModel = QStringLiteral("Model X");
    result.meter.meterManufacturer = QStringLiteral("Maker");
    result.meter.isBidirectional = true;
    result.meter.hasDemand = true;
    // Phases 0, 1 and 2 give the serials CT-A, CT-B and CT-C, which fullRun copies into its CT
    // sequences.
    for (int phase = 0; phase < 3; ++phase) {
        Ct& ct = result.ct[phase];
        keys.stamp(ct);
        ct.ctSerial = QStringLiteral("CT-%1").arg(QChar('A' + phase));
        ct.ctModel = QStringLiteral("Window");
        // Reads the CT's recordKey, so it has to come after stamp(ct); the VT ratio below depends
        // on the same order.
        ct.ctRatios[0].ctKey = ct.recordKey;
        ct.ctRatios[0].priNoml = 1200;
        ct.ctRatios[0].secNoml = 5;
        ct.ctRatios[0].burdenClass = QStringLiteral("0.5");
        ct.ctRatios[0].maxTestBurden = 2;
    }
    // Only the first VT is filled in; the other entries stay as MeterStation constructs them.
    Vt& vt = result.vt[0];
    keys.stamp(vt);
    vt.vtSerial = QStringLiteral("VT-A");
    vt.vtRatios[0].vtKey = vt.recordKey;
    vt.vtRatios[0].priNoml = 14400;
    return result;
}

// Only type, load and percentError vary between meter tests; every other reading is the same, so a
// report shows repeated values for them. The load name goes into both tag and wfgTargetName. The
// tolerance of 0.5 is wider than any percentError fullRun passes, the largest being 0.3.
inline MeterTestResult meterTest(ResultTreeBuilder& keys, qint64 sequenceKey, qint32 index, TestSetup::TestType type,
                                 const QString& load, double percentError)
{
    MeterTestResult result = keys.meterTest(sequenceKey, index, 0, type);
    result.tag = load;
    result.wfgTargetName = load;
    result.percentError = percentError;
    result.meterMeasured = 12.3456;
    result.tolerance = 0.5;
    result.weight = 1;
    result.pulses = 12;
    result.seconds = 30;
    result.metrologyResult.totalWh = 11.5;
    result.metrologyResult.rmsVa = 120;
    result.metrologyResult.rmsVb = 120;
    result.metrologyResult.rmsVc = 120;
    result.metrologyResult.phaseVb = 120;
    result.metrologyResult.phaseVc = 240;
    result.metrologyResult.rmsIa = 2.5;
    result.metrologyResult.rmsIb = 2.5;
    result.metrologyResult.rmsIc = 2.5;
    // Each current angle is 10 degrees above its phase's voltage angle: 130 against 120 for B, 250
    // against 240 for C.
    result.metrologyResult.phaseIa = 10;
    result.metrologyResult.phaseIb = 130;
    result.metrologyResult.phaseIc = 250;
    return result;
}

// A CT ratio-with-burden result with points at burdens 0, 0.5, 1 and 2 ohm.
inline CtTestResult ratioWithBurden(ResultTreeBuilder& keys, qint64 runKey, qint32 index, quint8 phase)
{
    CtTestResult result = keys.ctTest(runKey, index, TestSetup::CtRatioAndBurden, phase);
    result.accClassMultiplier = 1;
    result.passed = true;
    // Drops whatever points the builder supplied, so the result holds exactly the four appended
    // below.
    result.burdenAndRatioMeasurements.clear();
    const double burdens[] = {0, 0.5, 1, 2};
    for (int i = 0; i < 4; ++i) {
        CtBurdenAndRatioMeasurement point;
        keys.stamp(point);
        // Ties the point to this result, so result must already have its recordKey.
        point.ctTestResultKey = result.recordKey;
        point.targetBurden = burdens[i];
        point.measuredBurden = burdens[i];
        point.priCurrent = 1200;
        // The drift grows with both burden step and phase, so the three CTs give different curves
        // that all start at 5 A and an rcf of 1. For phase 2 at the last point (i = 3) the current
        // is 5 - 0.01 * 3 * 3 = 4.91 and the rcf 1 + 0.0005 * 3 * 3 = 1.0045. The rcf has its own
        // formula and is not computed from the currents, so changing one leaves the other as it
        // was.
        point.secCurrent = 5 - 0.01 * i * (phase + 1);
        point.rcf = 1 + 0.0005 * i * (phase + 1);
        point.deltaPhase = 0.05 * i;
        point.computedAccClass = 1 + 0.001 * i;
        result.burdenAndRatioMeasurements.append(point);
    }
    return result;
}

// Harmonic h of a channel: a fundamental of `fundamental` RMS and order h at
// `percent(h)` % of it, as the engine's RMS phasors.
inline void setHarmonics(SiteScanChanResult& channel, double fundamental)
{
    for (int h = 0; h <= 50; ++h) {
        // Odd orders get 12/h percent and even ones 0.4/h: order 3 is 4 %, order 5 is 2.4 %, order
        // 2 is 0.2 %. Order 0 is picked out before the division, which would otherwise be by zero.
        const double percent = h == 1 ? 100 : h == 0 ? 0 : (h % 2 ? 12.0 / h : 0.4 / h);
        const double magnitude = fundamental * percent / 100;
        // The order itself serves as the angle in radians, giving each harmonic a different
        // direction while its length stays equal to magnitude. With a fundamental of 120, order 3
        // has length 4.8. harms needs room for indexes 0 to 50.
        channel.harms[h] = Complex(magnitude * std::cos(h), magnitude * std::sin(h));
    }
    channel.rmsFundamental = fundamental;
}

// Makes one scan whose channel list and metrology totals describe the same load: 120 V, 5 A and
// currents 20 degrees from their voltages. The two are set separately below, so change them
// together.
inline SiteScanTestResult siteScan(ResultTreeBuilder& keys, qint64 stationResultKey, qint32 index)
{
    SiteScanTestResult scan;
    keys.stamp(scan);
    scan.meterStationSequenceResultKey = stationResultKey;
    scan.testIndex = index;
    scan.testType = TestSetup::SiteScanPlus;
    scan.metrologyResult = keys.metrology();
    // A reference, so the assignments below overwrite the builder's values inside scan; fields not
    // named here keep what keys.metrology() gave.
    MetrologyResult& m = scan.metrologyResult;
    m.seconds = 60;
    m.pp1Wh = m.pp2Wh = m.pp3Wh = 5;
    m.pp1Vah = m.pp2Vah = m.pp3Vah = 5.5;
    m.pp1Varh = m.pp2Varh = m.pp3Varh = 2;
    m.rmsVa = m.rmsVb = m.rmsVc = 120;
    m.phaseVb = 120;
    m.phaseVc = 240;
    m.rmsIa = m.rmsIb = m.rmsIc = 5;
    m.phaseIa = 20;
    m.phaseIb = 140;
    m.phaseIc = 260;
    for (qint32 channel = 0; channel < 9; ++channel) {
        SiteScanChanResult chan;
        keys.stamp(chan);
        chan.siteScanTestResultKey = scan.recordKey;
        chan.channelNumber = channel;
        chan.channelType = channel < 3   ? SiteScanChanResult::Voltage
                           : channel < 6 ? SiteScanChanResult::Current
                                         : SiteScanChanResult::PrimaryCurrent;
        // Channels come in groups of three, so the remainder is the phase. Channel 4 is the
        // current of phase 1 at 120 + 20 = 140 degrees, matching phaseIb above; channel 7 is the
        // primary current of the same phase, 400 A at the same angle.
        const int phase = channel % 3;
        chan.rms = channel < 3 ? 120 : channel < 6 ? 5 : 400;
        chan.phase = channel < 3 ? 120.0 * phase : 120.0 * phase + 20;
        // A set figure; setHarmonics neither reads nor updates it.
        chan.thd = 0.03;
        // Takes chan.rms as the fundamental, so rms must be assigned first.
        setHarmonics(chan, chan.rms);
        scan.chanResults.append(chan);
    }
    return scan;
}

// One run on the station with every section kind: meter tests of the five
// drawn kinds and a failed one, CT verification, ratio with burden and
// admittance on all three CTs, a VT verification and a site scan.
inline MeterStationSequenceResult fullRun(ResultTreeBuilder& keys, const MeterStation& where,
                                          const QString& runId = QStringLiteral("run-1"))
{
    MeterStationSequenceResult run;
    // fillRun goes before the assignments, so the values set here stand whatever it filled in.
    keys.fillRun(run, QStringLiteral("Full sequence"));
    run.sequenceResultId = runId;
    // The run points at the station by key and by id, so where should be the same station the
    // report is given.
    run.meterStationKey = where.recordKey;
    run.meterStationId = where.meterStationId;
    run.service = where.stationService;
    run.startTime = startTime();
    run.endTime = run.startTime.addSecs(3600);
    run.gpsLatitude = 42.123456;
    run.gpsLongitude = -71.5;
    run.testReason = QStringLiteral("Periodic");
    run.postTestNotes = QStringLiteral("All good");

    MeterSequenceResult& meter = run.meterSequenceResult;
    keys.fillRun(meter, QStringLiteral("Full sequence"));
    meter.meterKey = where.meter.recordKey;
    meter.meterSerial = where.meter.meterSerial;
    meter.service = run.service;
    meter.socketSerial = QStringLiteral("SK-1");
    meter.appendTestResult(meterTest(keys, meter.recordKey, 0, TestSetup::MeterAccuracy, QStringLiteral("FL"), 0.125));
    meter.appendTestResult(meterTest(keys, meter.recordKey, 1, TestSetup::MeterAccuracy, QStringLiteral("LL"), -0.125));
    // Stands for a test that did not complete: the error text is set on the copy before it is
    // appended, and percentError stays 0.
    MeterTestResult failing = meterTest(keys, meter.recordKey, 2, TestSetup::MeterAccuracy, QStringLiteral("PF"), 0);
    failing.testError = QStringLiteral("3020: Skipped");
    meter.appendTestResult(failing);
    meter.appendTestResult(meterTest(keys, meter.recordKey, 3, TestSetup::MeterDemand, QStringLiteral("FL"), 0.2));
    meter.appendTestResult(meterTest(keys, meter.recordKey, 4, TestSetup::MeterEnergyDelivery, QStringLiteral("FL"), 0.3));
    meter.appendTestResult(meterTest(keys, meter.recordKey, 5, TestSetup::MeterTimeRun, QStringLiteral("FL"), 0.1));
    meter.appendTestResult(meterTest(keys, meter.recordKey, 6, TestSetup::MeterTimedRegister, QStringLiteral("FL"), 0));

    for (int phase = 0; phase < 3; ++phase) {
        CtSequenceResult& ct = run.ctSequenceResult[phase];
        keys.fillRun(ct, QStringLiteral("Full sequence"));
        ct.sequenceResultId = runId + QStringLiteral("-ct%1").arg(phase);
        ct.ctKey = where.ct[phase].recordKey;
        ct.ctSerial = where.ct[phase].ctSerial;
        ct.ctPriNoml = 1200;
        ct.ctSecNoml = 5;
        const auto slot = quint8(phase);
        // Test indexes run on through the whole run: meter tests take 0 to 6, each CT uses 7 to 9,
        // the VT 10 and the site scan 11. The CTs share their indexes and are told apart by
        // ct.recordKey and slot.
        CtTestResult verification = keys.ctTest(ct.recordKey, 7, TestSetup::CtVerification, slot);
        verification.burdenAndRatioMeasurements.clear();
        verification.accClassMultiplier = 1;
        // The CT on phase 1 (CT-B) fails its verification while the other two pass, so both
        // outcomes occur in one run.
        verification.passed = phase != 1;
        verification.nameplateRatioPrimary = 1200;
        verification.nameplateRatioSecondary = 5;
        run.appendTestResult(GenTestResult(verification));
        run.appendTestResult(GenTestResult(ratioWithBurden(keys, ct.recordKey, 8, slot)));
        CtTestResult admittance = keys.ctTest(ct.recordKey, 9, TestSetup::CtAdmittance, slot);
        admittance.burdenAndRatioMeasurements.clear();
        admittance.accClassMultiplier = 1;
        // Gives 10, 11 and 12 for the three phases, so a value printed under the wrong CT can be
        // noticed.
        admittance.millisiemens = 10 + phase;
        admittance.insertedDateTime = run.startTime.addSecs(600);
        run.appendTestResult(GenTestResult(admittance));
    }
    VtSequenceResult& vt = run.vtSequenceResult[PHASE_A];
    keys.fillRun(vt, QStringLiteral("Full sequence"));
    vt.sequenceResultId = runId + QStringLiteral("-vt");
    vt.vtKey = where.vt[0].recordKey;
    vt.vtSerial = where.vt[0].vtSerial;
    // The wrapper is created with its type first, then filled through the reference that
    // castAsVtTestResult returns. The assignment from keys.vtTest replaces the whole result, so
    // the individual fields have to be set after it, and the wrapper is appended once they are
    // complete.
    GenTestResult wrappedVt{TestSetup::VtVerification};
    VtTestResult& vtTest = wrappedVt.castAsVtTestResult();
    vtTest = keys.vtTest(vt.recordKey, 10, TestSetup::VtVerification, PHASE_A);
    vtTest.burdenAndRatioMeasurements.clear();
    vtTest.accClassMultiplier = 1;
    vtTest.passed = true;
    // 14400 repeats the primary value of the station's VT ratio; with 120 on the secondary the
    // nameplate ratio is 120 to 1.
    vtTest.nameplateRatioPrimary = 14400;
    vtTest.nameplateRatioSecondary = 120;
    run.appendTestResult(wrappedVt);

    // Keyed to the run itself rather than to a meter, CT or VT sequence within it.
    run.appendTestResult(GenTestResult(siteScan(keys, run.recordKey, 11)));
    return run;
}

}
