/*
 * Implements the bench and CT board interfaces in memory and on one object, so orders to either
 * land in the same `calls` list in the order they were given. Public fields are the test's
 * controls: it sets them, and the getters hand them back, many by reference, so an engine's
 * changes show up in the test at once. Orders do not simulate the hardware's reaction; apart from
 * the relay flag, a test sets such states itself.
 */
#pragma once

#include "helpers/FakeTestBench.h"

#include "drivers/CtBoardFpga.h"
#include "workers/I_KevaruBench.h"
#include "workers/TestWaveforms.h"

// The field tester's bench without a unit: the records are a status the
// test reads, the CT board's relays, burden and admittance path only write
// their orders to `calls` ("relays drive", "burden 15", "admittance on"),
// and an engine stores a calibration at once with `calibrationAnswer`.
class FakeKevaruBench : public FakeTestBench<I_KevaruBench>, public I_CtBoard
{
public:
    FakeKevaruBench()
    {
        // As the core: the status carries a copy of the prompt.
        QObject::connect(&prompt, &OperatorPrompt::changed, [this](qint32 state, const QString& message) {
            status.userInputState = S::ZV_USER_WAIT_STATE(state);
            status.userInputStateMsg = message;
        });
    }

    // A stored three-CT, three-VT station with 400:5 CTs (2 ohm the most
    // burden they are tested with) and 14400:120 VTs.
    static MeterStation benchStation()
    {
        MeterStation s;
        s.recordKey = 41;
        s.meterStationId = QStringLiteral("ST-1");
        s.stationService = QStringLiteral("4-Wire, Wye");
        s.meter.meterForm = 9;
        s.meter.meterKt = 1.8;
        CtRatio ct;
        ct.priNoml = 400;
        ct.secNoml = 5;
        ct.maxTestBurden = 2;
        VtRatio vt;
        vt.priNoml = 14400;
        vt.secNoml = 120;
        // The VTs get keys 50 to 52 and serials VT0 to VT2, so a test can tell the phases apart;
        // the CTs differ only by their index.
        for (int p = 0; p < 3; ++p) {
            s.ct[p].ctRatios = {ct};
            s.vt[p].recordKey = 50 + p;
            s.vt[p].vtSerial = QStringLiteral("VT%1").arg(p);
            s.vt[p].vtRatios = {vt};
        }
        return s;
    }

    KevaruStatus status;
    KevaruPreferences1_0_1 prefs;
    KevaruConfig_2_0_0 config;
    // Follows the relay orders: only relaysToCustomer() sets it, and the other whole-board orders
    // clear it.
    bool customerRelays = true;
    // Changed by the test alone. A ramp order does not set it, so by default a ramp looks finished
    // as soon as it is ordered.
    bool ramping = false;
    QVector<quint8> rdacs{10, 20, 30, 40, 50, 60, 70, 80};
    double pulseSeconds = 2.0;
    QVector<ErrorCodeString> initErrors;
    ErrorCodeString metVerdict;
    ErrorCodeString wfgVerdict;
    MetCalibration_3_0_0 metCal;
    WfgCalibration_1_0_0 wfgCal;
    // Left at its default, it reports success; set an error here to see how an engine handles a
    // refused calibration.
    ErrorCodeString calibrationAnswer;
    QVector<MetCalibration_3_0_0> storedMetCals;
    QVector<WfgCalibration_1_0_0> storedWfgCals;

    MeterStation& station() override { return status.stationInfo; }
    Sequence& runningSequence() override { return status.sequence; }
    MeterStationSequenceResult& sequenceResults() override { return status.stationSequenceResults; }
    TestSetup& activeSetup() override { return status.activeTestSetup; }
    GenTestResult& activeResult() override { return status.activeTestResult; }
    bool isIdle() const override { return status.operatingMode == S::ZV_MODE_IDLE; }
    bool inSequenceMode() const override { return status.operatingMode == S::ZV_MODE_SEQUENCE; }
    // Switching off only changes the mode. Unlike goIdle(), it keeps the prompt, the active setup
    // and the result, and adds nothing to `calls`.
    void setSequenceMode(bool on) override { status.operatingMode = on ? S::ZV_MODE_SEQUENCE : S::ZV_MODE_IDLE; }
    void setResultsSaved(bool saved) override { status.resultsSaved = saved; }
    void failurePrompt(qint32 code, const QString& message, const QString& decline, const QString& accept) override
    {
        // Decline is button 0 and accept button 1. Both are stored before the base class handles
        // the prompt, so whatever that triggers already finds them in the status.
        status.boolReplyButtons[0] = decline;
        status.boolReplyButtons[1] = accept;
        FakeTestBench::failurePrompt(code, message, decline, accept);
    }
    void goIdle() override
    {
        // During a sequence, going idle only cancels the running test as skipped: the mode stays,
        // and no "idle" is recorded. A second call, once the mode is no longer sequence, does the
        // clearing below.
        if (inSequenceMode()) {
            engine.cancel(ErrorCodeString(ERR_TEST_SKIPPED, QStringLiteral("Skipped")));
            return;
        }
        status.operatingMode = S::ZV_MODE_IDLE;
        calls << QStringLiteral("idle");
        prompt.close();
        // Only the active test is cleared; the station, the sequence and its results stay for the
        // test to inspect.
        status.activeTestSetup = TestSetup();
        status.activeTestResult = GenTestResult();
    }

    KevaruStatus& unitStatus() override { return status; }
    const KevaruPreferences1_0_1& preferences() const override { return prefs; }
    const KevaruConfig_2_0_0& configuration() const override { return config; }
    I_CtBoard& ctBoard() override { return *this; }

    void relaysToCustomer() override { relays(QStringLiteral("customer"), true); }
    void relaysToFullDrive() override { relays(QStringLiteral("fullDrive"), false); }
    void relaysToDrive() override { relays(QStringLiteral("drive"), false); }
    void relaysToTransition(qint32 phase, bool burdenRelay) override
    {
        // Phase 1 with the burden relay gives "relays transition 1 burden", without it "relays
        // transition 1".
        relays(QStringLiteral("transition %1%2").arg(phase).arg(burdenRelay ? " burden" : ""), false);
    }
    void relaysToBurden(qint32 phase, bool burdenRelay) override
    {
        // The first "burden" names the relay state and the second the relay flag: phase 0 with the
        // flag gives "relays burden 0 burden".
        relays(QStringLiteral("burden %1%2").arg(phase).arg(burdenRelay ? " burden" : ""), false);
    }
    void relaysPerPhase(const WfgTarget&) override { relays(QStringLiteral("perPhase"), false); }
    bool relaysInCustomerState() const override { return customerRelays; }
    // Leaves the customer flag alone, so relaysInCustomerState() still answers for the last
    // whole-board order.
    void setPhaseRelays(quint8 phase, quint8 state) override
    {
        calls << QStringLiteral("relay %1 state %2").arg(phase).arg(state);
    }
    void setAdmittanceEnabled(bool enabled) override
    {
        calls << (enabled ? QStringLiteral("admittance on") : QStringLiteral("admittance off"));
    }

    // An order for 0.5 ohm reads "burden 0.5". setBurdenEnabled() uses the same first word, so a
    // search for "burden " finds both kinds.
    void rampToBurden(double ohms) override { calls << QStringLiteral("burden %1").arg(ohms); }
    void rampToRdac(quint8 code) override { calls << QStringLiteral("rdac %1").arg(code); }
    bool burdenRamping() const override { return ramping; }
    void setBurdenEnabled(bool enabled) override
    {
        calls << (enabled ? QStringLiteral("burden on") : QStringLiteral("burden off"));
    }
    // The word "set" separates a direct step from a ramp: code 40 gives "set rdac 40" here and
    // "rdac 40" from rampToRdac().
    void setRdac(quint8 code) override { calls << QStringLiteral("set rdac %1").arg(code); }
    QVector<quint8> rdacList() const override { return rdacs; }

    void startAdmittanceAcquire(qint32 phase, qint32 seconds) override
    {
        calls << QStringLiteral("admittance acquire %1 %2").arg(phase).arg(seconds);
    }
    WfgTarget admittanceTestTone() const override
    {
        WfgTarget tone;
        tone.rmsIa = 1.0;
        return tone;
    }
    void resetConverters() override { calls << QStringLiteral("reset converters"); }
    // Built from the station's text on each call, so a test that changes the station changes the
    // service as well.
    Service stationService() const override { return Service(status.stationInfo.stationService); }
    void prepareWfgSetup(const QString& name, WfgSetup& setup, const Service& service) const override
    {
        // The real waveform code fills in the setup, using the channel averages in the status; a
        // test that depends on measured values must put them there first.
        TestWaveforms::updateWfgSetup(name, setup, service, status.stationInfo.meter.meterTA,
                                      status.metResultsFd.chanAvg);
    }
    ErrorCodeString checkWfgSetup(const QString&, const WfgSetup&) const override { return ErrorCodeString(); }
    double totalPower(const WfgSetup&, TestSetup::MeasureType) const override { return 1000.0; }
    // The same for any target and measure type: with the default of 2 seconds, 10 pulses take 20
    // seconds.
    double secondsPerPulse(const WfgTarget&, TestSetup::MeasureType) const override { return pulseSeconds; }

    const QVector<ErrorCodeString>& initializationErrors() const override { return initErrors; }
    const ErrorCodeString& metCalibrationVerdict() const override { return metVerdict; }
    const ErrorCodeString& wfgCalibrationVerdict() const override { return wfgVerdict; }
    MetCalibration_3_0_0& metCalibrationToEdit() override { return metCal; }
    WfgCalibration_1_0_0& wfgCalibrationToEdit() override { return wfgCal; }
    WfgCalibration_1_0_0 emptyWfgCalibration() const override { return WfgCalibration_1_0_0(); }
    // Bits 0 to 14 are set, 15 in all.
    quint32 generatorDatapointMask() const override { return 0x7fff; }
    void storeMetCalibration(const MetCalibration_3_0_0& cal, const Answer& answer) override
    {
        // Kept before the answer is given, and also when the answer is an error, so the list
        // counts attempts. The calibration open for editing is not changed. The answer runs before
        // this call returns, so the caller must be ready for it.
        storedMetCals << cal;
        answer(calibrationAnswer);
    }
    void storeWfgCalibration(const WfgCalibration_1_0_0& cal, const Answer& answer) override
    {
        storedWfgCals << cal;
        answer(calibrationAnswer);
    }
    void clearStation() override
    {
        calls << QStringLiteral("no station");
        // Assigned in place, so a reference taken earlier from station() stays valid and now shows
        // the empty station.
        status.stationInfo = MeterStation();
    }

private:
    void relays(const QString& state, bool customer)
    {
        calls << QStringLiteral("relays ") + state;
        customerRelays = customer;
    }
};
