/*
 * Plays the devices behind I_EvseBench, so that an EvseRunControl runs tick by tick on a simulated
 * clock. What the sequencer asks for goes through request(), which queues an answer, or is just
 * noted. tick() then moves the clock, delivers the answers, updates the line and the ground-fault
 * ramp, and lets the sequencer look at the outcome. Both sides share the public status fields: the
 * answers write them, the sequencer reads them, and a test may change them between ticks to steer
 * the run.
 */
#pragma once

#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/I_EvseBench.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <functional>

// The charger tests on a bench of scripted workers: each request is recorded,
// answered at the start of the next tick (success unless a failure is set
// for it, never when held), and the workers follow their requests as the
// real ones do (the load box waits for the test, the controller charges,
// the GFCI board runs its ground-fault test). A tick is one 66 ms metrology
// result: while the controller charges, the line carries volts x amps into
// the time-domain summary.
class ScriptedEvseBench : public I_EvseBench
{
public:
    struct Request
    {
        QString name;
        QVariantList args;
    };

    // Times are met in whole ticks: 10 s takes 152 of them, since 151 x 66 ms is 9966 ms.
    static constexpr qint64 tickMs = 66;

    // Leaves the bench ready for a run on an AC port, with both boards monitoring. The lambda
    // writes to st, which is declared before prompt and so outlives it.
    ScriptedEvseBench() : prompt(waitStateNames())
    {
        // As the core: the status shows the prompt.
        QObject::connect(&prompt, &OperatorPrompt::changed, [this](qint32 state, const QString& message) {
            st.userInputState = DromilStatus::EV_USER_INPUT_STATE(state);
            st.userInputStateMsg = message;
        });
        config.availableChargerTypes = {PortType::CCS1_AC, PortType::CCS1_DC, PortType::TESLA_AC, PortType::CHADEMO};
        config.model = QStringLiteral("Fexo1");
        st.chargerInfo.chargerSerial = QStringLiteral("CH-1");
        st.chargerInfo.recordKey = 0;
        usePort(PortType::CCS1_AC);
        gfciSt.gfciState = SerialComGfciStatus::GFCI_MONITORING_STATE;
        perifSt.connectedDevice = SerialComPerifStatus::PERIF_DORNEL7_CONNECTED;
        perifSt.perifState = SerialComPerifStatus::PERIF_MONITORING;
        // Eight entries each, so that channels 0 to 7 can be indexed. advanceLine leaves them
        // alone and writes just the power results.
        st.metResultsTd.chanInst.resize(8);
        st.metResultsTd.chanAvg.resize(8);
        st.avgChanResults.resize(8);
        cal.chan.resize(8);
    }

    // The port list and portInfo must name the same port. portInfo decides which charging state
    // the controller reports and whether the line is AC or DC, so choose the port before starting
    // a run.
    void usePort(PortType::PORT_TYPE type)
    {
        EvsePort port(0, QStringLiteral("P1"), type);
        st.chargerInfo.ports = {port};
        st.portInfo = port;
    }

    // ---- I_EvseBench
    EvseRunControl& runControl() override { return sequencer; }
    const EvseRunControl& runControl() const override { return sequencer; }
    OperatorPrompt& operatorPrompt() override { return prompt; }
    DromilStatus& status() override { return st; }
    const DromilStatus& status() const override { return st; }
    const DromilPreferences& preferences() const override { return prefs; }
    const DromilConfig& configuration() const override { return config; }
    const DromilFixedConfig& fixedConfiguration() const override { return fixed; }
    const MetCalibration& calibration() const override { return cal; }
    const ChargerControllerStatus& ccm() const override { return ccmSt; }
    const SerialComGfciStatus& gfci() const override { return gfciSt; }
    const SerialComPerifStatus& perif() const override { return perifSt; }
    // Date and elapsed time come from the same clockMs, so they cannot drift apart and each run
    // sees the same times: after 1000 ticks it is 10:01:06.
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 1), QTime(10, 0)).addMSecs(clockMs); }
    qint64 nowMs() const override { return clockMs; }
    ErrorCodeString pendingStartError() const override { return startError; }
    void setWaitState(DromilStatus::EV_USER_INPUT_STATE state, const QString& message) override
    {
        prompt.open(state, message);
    }
    void clearWaitState() override { prompt.close(); }
    // The message is also kept in prompts, because the text in st is replaced when the prompt
    // changes.
    void askTryAgain(const QString& message) override
    {
        st.boolReplyButtons = JArray<QString, 2>(std::array<QString, 2>{QStringLiteral("Cancel"), QStringLiteral("Try again")});
        setWaitState(DromilStatus::EV_WAIT_FOR_BOOL_REPLY, message);
        prompts << message;
    }
    bool boolReply() const override { return reply; }
    // Clears the active setup and result but not evseSequenceResult, so a test can still read the
    // results once the run is idle.
    void enterIdle() override
    {
        st.operatingMode = DromilStatus::EV_MODE_IDLE;
        clearWaitState();
        st.activeTestSetup = TestSetup();
        st.activeTestResult = EvseTestResult();
    }
    void beep() override {}
    void beginRunLogs() override { ++runLogs; }
    void setAndStartAcquire(bool dc, bool start) override { record("setAndStartAcquire", {dc, start}); }
    void stopAcquire() override { record("stopAcquire", {}); }
    // lastParam is set at once, even when the request is held or fails; ccmSt changes only with a
    // successful answer. param is captured by copy because the answer comes in a later tick, when
    // the caller's object may be gone.
    void ccmStartTest(const ChargeParameter& param, const eLambda& done) override
    {
        lastParam = param;
        request("ccmStartTest", {}, done, [this, param] {
            ccmSt.chargeParam = param;
            ccmSt.ccmState = chargingState();
            ccmSt.actualTestCurrent = actualAmps;
        });
    }
    void ccmStopTest(const eLambda& done) override
    {
        request("ccmStopTest", {}, done, [this] { ccmSt.ccmState = ChargerControllerStatus::IDLE; });
    }
    void ccmExitError() override { record("ccmExitError", {}); }
    // The set point does not act on the line: advanceLine goes on using lineAmps, so a test that
    // wants the current to follow must change lineAmps itself.
    void ccmUpdateChargeValues(double voltage, double current) override
    {
        record("ccmUpdateChargeValues", {voltage, current});
        setPoints << current;
    }
    void ccmSetBattPercent(qint32 percent) override { battPercents << percent; }
    void perifInit(PortType::PORT_TYPE type, const eLambda& done) override
    {
        request("perifInit", {int(type)}, done,
                [this] { perifSt.perifState = SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH; });
    }
    void perifStop(const eLambda& done) override
    {
        request("perifStop", {}, done, [this] { perifSt.perifState = SerialComPerifStatus::PERIF_MONITORING; });
    }
    void perifExitError() override { record("perifExitError", {}); }
    void gfciExitError() override { record("gfciExitError", {}); }
    // The ramp length is read when the answer arrives, not when the request is made. Disabling
    // sets the count to -1, which stops a running ramp before it trips and leaves groundFaultEnd
    // as it was.
    void gfciSetGfciTestingEnable(bool enable, const eLambda& done) override
    {
        request("gfciSetGfciTestingEnable", {enable}, done, [this, enable] {
            gfciSt.gfciState = enable ? SerialComGfciStatus::GFCI_GROUND_FAULT_TESTING
                                      : SerialComGfciStatus::GFCI_MONITORING_STATE;
            if (enable)
                gfciSt.groundFaultEnd = SerialComGfciStatus::GF_END_RUNNING;
            groundFaultTicksLeft = enable ? groundFaultTicks : -1;
        });
    }
    void gfciSetDiodeBypassEnable(bool enable, const eLambda& done) override
    {
        request("gfciSetDiodeBypassEnable", {enable}, done, {});
    }
    void gfciSetCpState(EVSE_CP_STATE state, const eLambda& done) override
    {
        request("gfciSetCpState", {int(state)}, done, {});
    }
    void gfciSetActuatorLock(GFCI_ACTUATOR actuator, bool lock, const eLambda& done) override
    {
        request("gfciSetActuatorLock", {int(actuator), lock}, done, [this, lock] { st.gfciStatus.ccs1Locked = lock; });
    }
    void gfciSetMode(GFCI_MODE mode, const eLambda& done) override { request("gfciSetMode", {int(mode)}, done, {}); }
    void mitmSetProxSwitchBtn(bool pressed, const eLambda& done) override
    {
        request("mitmSetProxSwitchBtn", {pressed}, done, {});
    }

    // ---- the script
    // One metrology result: answers due, the line, the GFCI board, the tick.
    void tick(int count = 1)
    {
        // The order matters. Answers come first, so a request made in one tick takes effect in the
        // next, and the line and the ramp already see the new device state. The sequencer runs
        // last, on finished values. Outside sequence mode the clock and the line still advance.
        for (int i = 0; i < count; ++i) {
            clockMs += tickMs;
            deliverAnswers();
            advanceLine();
            advanceGroundFault();
            if (st.operatingMode == DromilStatus::EV_MODE_SEQUENCE)
                sequencer.processSequenceMode();
        }
    }
    // Ticks until the condition holds; false after maxTicks.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 100000)
    {
        // The condition is tested before each tick, so nothing advances if it already holds, and
        // once more after the last tick. It may act on the bench as well, as runToIdle's does.
        for (int i = 0; i < maxTicks; ++i) {
            if (done())
                return true;
            tick();
        }
        return done();
    }
    // The reply is stored before the prompt closes, so that whatever reacts to the closing already
    // reads the new answer.
    void answerBool(bool value)
    {
        reply = value;
        clearWaitState();
    }
    void pressContinue()
    {
        clearWaitState();
        sequencer.continued();
    }
    void answerTestResult(double price, double kwh, double sale)
    {
        clearWaitState();
        sequencer.run().unitPriceReply = price;
        sequencer.run().kwhDelReply = kwh;
        sequencer.run().totalSaleReply = sale;
    }
    // Runs whatever comes to its end: popups answered with the meter's
    // reading, pauses continued.
    bool runToIdle(int maxTicks = 200000)
    {
        // A try-again question is not answered here, so a run that waits on one uses up its ticks
        // and returns false. The default of 200000 ticks is 3 h 40 min of simulated time.
        return tickUntil(
            [this] {
                if (st.userInputState == DromilStatus::EV_WAIT_PAUSED)
                    pressContinue();
                else if (st.userInputState == DromilStatus::EV_WAIT_FOR_TEST_RESULT_REPLY)
                    answerTestResult(0.30, meterKwh(), 0.30 * meterKwh());
                else if (st.userInputState == DromilStatus::EV_WAIT_FOR_TEST_VEHICLE_REPLY)
                    clearWaitState();
                return st.operatingMode == DromilStatus::EV_MODE_IDLE;
            },
            maxTicks);
    }
    // What the charger's meter shows: the energy it counted, off by its error.
    double meterKwh() const { return lineEnergyWh * (1 + meterErrorPercent / 100) / 1000; }

    // Names in the order of the calls, including requests that are held or that fail.
    QStringList requestNames() const
    {
        QStringList names;
        for (const Request& r : requests)
            names << r.name;
        return names;
    }
    QList<Request> requestsNamed(const QString& name) const
    {
        QList<Request> found;
        for (const Request& r : requests) {
            if (r.name == name)
                found << r;
        }
        return found;
    }

    DromilStatus st;
    DromilPreferences prefs;
    DromilConfig config;
    DromilFixedConfig fixed;
    MetCalibration cal;
    ChargerControllerStatus ccmSt;
    SerialComGfciStatus gfciSt;
    SerialComPerifStatus perifSt;
    ErrorCodeString startError;
    qint64 clockMs = 0;
    bool reply = false;
    QList<Request> requests;
    // Keyed by request name and looked up when the request is made. An entry stays in force for
    // later requests of that name until the test removes it.
    QMap<QString, ErrorCodeString> failures;
    // A request made while its name is here is recorded but not queued, so taking the name out
    // later does not bring its answer.
    QSet<QString> held;
    QStringList prompts;
    QList<double> setPoints;
    QList<qint32> battPercents;
    ChargeParameter lastParam;
    int runLogs = 0;
    // The line while charging.
    double lineVolts = 240;
    // What the line shows before charging (a live line when above 50 V).
    double idleVolts = 0;
    double lineAmps = 32;
    double linePowerFactor = 1;
    double actualAmps = 32;
    // With 1 here and 2000 Wh on the line, the meter shows 2.02 kWh.
    double meterErrorPercent = 0;
    // Energy and seconds are running totals from the bench's construction; enterIdle does not
    // reset them. The seconds also grow while nothing is charging.
    double lineEnergyWh = 0;
    double lineSeconds = 0;
    // The charger's ground-fault trip, found by the board after some ticks.
    double tripAmps = 0.018;
    int groundFaultTicks = 5;
    // A negative count means that no ramp is running.
    int groundFaultTicksLeft = -1;

    OperatorPrompt prompt;
    // Declared after the state and the prompt it reaches through *this, so it is built after them
    // and destroyed before them. pending is declared later still, so no request may be made while
    // the sequencer is being constructed.
    EvseRunControl sequencer{*this};

private:
    // One queued answer: the outcome fixed at request time, the state change that goes with
    // success, and the caller's callback.
    struct Pending
    {
        eLambda done;
        ErrorCodeString answer;
        std::function<void()> follow;
    };

    ChargerControllerStatus::CCM_STATE chargingState() const
    {
        switch (st.portInfo.portType) {
        case PortType::CCS1_DC:
            return ChargerControllerStatus::CCS1_DC_EVSE_CHARGING;
        case PortType::TESLA_AC:
            return ChargerControllerStatus::TESLA_AC_EVSE_CHARGING;
        case PortType::CHADEMO:
            return ChargerControllerStatus::CHADEMO_DC_EVSE_CHARGING;
        default:
            return ChargerControllerStatus::CCS1_AC_EVSE_CHARGING;
        }
    }
    void record(const QString& name, const QVariantList& args) { requests << Request{name, args}; }
    void request(const QString& name, const QVariantList& args, const eLambda& done, const std::function<void()>& follow)
    {
        record(name, args);
        if (held.contains(name))
            return;
        pending << Pending{done, failures.value(name), follow};
    }
    void deliverAnswers()
    {
        // The queue is copied and emptied before any callback runs. A callback may make a new
        // request, which then waits for the next tick instead of changing the list being walked.
        const QList<Pending> due = pending;
        pending.clear();
        for (const Pending& p : due) {
            // The device state changes before the callback runs, so the callback sees the new
            // state. After a failure the state stays as it was and the callback gets the error.
            // Either function may be empty.
            if (p.answer.errorCode == ERR_NONE && p.follow)
                p.follow();
            if (p.done)
                p.done(p.answer);
        }
    }
    void advanceLine()
    {
        const bool charging = ccmSt.isCharging();
        const double dt = tickMs / 1000.0;
        const bool dc = PortType::isDcTest(st.portInfo.portType);
        MetTdPower& inst = st.metResultsTd.powerInst[0];
        MetTdPowerSummary& sum = st.metResultsTd.powerSum[0];
        MetFdPowerStat& avg = st.avgPowerResults[0];
        const double volts = charging ? lineVolts : idleVolts;
        const double amps = charging ? lineAmps : 0;
        // Instant and averaged results get the same value, with no smoothing, and the kind of
        // current the port does not use reads zero.
        inst.vAcRms = avg.vAcRms = dc ? 0 : volts;
        inst.iAcRms = avg.iAcRms = dc ? 0 : amps;
        inst.vDc = avg.vDc = dc ? volts : 0;
        inst.iDc = avg.iDc = dc ? amps : 0;
        // Power is plain volts times amps; linePowerFactor changes the reported pf and nothing
        // else.
        inst.realPower = avg.realPower = inst.trueRealPower = avg.trueRealPower = volts * amps;
        inst.pf = avg.pf = charging ? linePowerFactor : 0;
        lineSeconds += dt;
        lineEnergyWh += volts * amps * dt / 3600;
        sum.seconds = lineSeconds;
        sum.realEnergy = sum.trueRealEnergy = lineEnergyWh;
    }
    void advanceGroundFault()
    {
        // The first test returns before the decrement, so an idle count stays at -1. The answer
        // that starts the ramp arrives earlier in the same tick, so a count of 5 goes 4, 3, 2, 1,
        // 0 and trips on the fifth tick, counting that one.
        if (groundFaultTicksLeft < 0 || --groundFaultTicksLeft > 0)
            return;
        groundFaultTicksLeft = -1;
        gfciSt.lastMeasuredGfciCurrent = tripAmps;
        gfciSt.groundFaultEnd = SerialComGfciStatus::GF_END_TRIPPED;
        gfciSt.gfciState = SerialComGfciStatus::GFCI_MONITORING_STATE;
    }

    QList<Pending> pending;
};
