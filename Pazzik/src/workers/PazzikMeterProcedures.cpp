#include "workers/PazzikMeterProcedures.h"

#include "workers/GeneratorSetupRules.h"
#include "workers/I_PazzikBench.h"
#include "workers/MeterTestArithmetic.h"

#include "Linux/workers/SequenceEngine.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/Service.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

using S = PazzikStatus;

namespace pazzikProceduresText {
QString procedureText(const char* text)
{
    return QCoreApplication::translate("PazzikCore", text);
}

enum ACCURACY_STATE : qint32 { ACC_PREPARE = 0, ACC_FIRST_PULSE = 1, ACC_SLEWING = 2, ACC_STABILISING = 3, ACC_MEASURING = 4 };
enum DRIVE_STATE : qint32 { DRV_POWER_ON = 0, DRV_TIMED = 1 };
enum REGISTER_STATE : qint32 {
    REG_VOLTAGE_ONLY = 0,
    REG_FIRST_PROMPT = 1,
    REG_START_ACQUIRE = 2,
    REG_TEST_POWER_ON = 3,
    REG_RUNNING = 4,
    REG_SECOND_PROMPT = 5,
    REG_EVALUATE = 6,
};
enum READINGS_STATE : qint32 { RD_POWER_ON = 0, RD_WAITING = 1, RD_RECORD = 2 };

// Seconds of stabilising after the generator reaches the test load.
constexpr double stabilisingSeconds = 5;
// A tick count never beyond a day at 100 ticks a second: an endless pulse
// period waits that long instead of overflowing an integer.
constexpr double maxTicks = 24.0 * 3600.0 * 100.0;
}
using namespace pazzikProceduresText;

const char* const PazzikMeterProcedures::noPulseText = QT_TRANSLATE_NOOP("PazzikCore", "No pulse detected. Make sure pick-up is properly connected");
const char* const PazzikMeterProcedures::pulseLostText = QT_TRANSLATE_NOOP(
    "PazzikCore", "Unable to detect a pulse. Please confirm that the cables and pick-up are properly connected");

PazzikMeterProcedures::PazzikMeterProcedures(I_PazzikBench& bench) : bench(bench) {}

PazzikStatus& PazzikMeterProcedures::status() const
{
    return bench.unitStatus();
}

const GeneratorSetupRules& PazzikMeterProcedures::rules() const
{
    return bench.setupRules();
}

void PazzikMeterProcedures::ask(PazzikStatus::PZ_USER_INPUT_STATE state, const QString& text)
{
    bench.setPrompt(qint32(state), text);
}

void PazzikMeterProcedures::record()
{
    bench.sequenceEngine().finishTest();
}

void PazzikMeterProcedures::restart()
{
    bench.setSubState(0);
    counter = 0;
    timeout = 0;
    waitingForStart = false;
    hasReadingsReply = false;
    ++generation;
    const double rate = bench.expectedFdsPerSecond(testSetup());
    if (rate > 0 && std::isfinite(rate))
        fps = rate;
}

void PazzikMeterProcedures::goTo(qint32 next)
{
    bench.setSubState(next);
    counter = 0;
}

qint32 PazzikMeterProcedures::ticksOf(double seconds) const
{
    const double ticks = seconds * fps;
    if (!(ticks < maxTicks))
        return qint32(maxTicks);
    return ticks > 0 ? qint32(ticks) : 0;
}

WfgSetup PazzikMeterProcedures::testSetup() const
{
    return status().activeTestSetup.wfgSetup;
}

WfgSetup PazzikMeterProcedures::clearedTestSetup() const
{
    return status().activeTestSetup.wfgSetup.clearedCurrents();
}

double PazzikMeterProcedures::secondsPerPulse(const WfgSetup& setup) const
{
    return rules().calculateSecondsPerPulse(setup, status().activeTestSetup.mtMeasureType,
                                          status().meterInfos.value(0).meterKt);
}

// The load at which the first meter pulses about every five seconds, within
// its class current and the synthesizer's reach.
WfgSetup PazzikMeterProcedures::slewSetup() const
{
    QString name = status().activeTestSetup.mtMeasureType == TestSetup::VARh ? QStringLiteral("PF") : QStringLiteral("FL");
    WfgSetup slew;
    rules().updateWfgSetup(name, slew, Service(status().activeService));
    for (int chan = 3; chan < 6; ++chan)
        slew.chan(chan).rms = slew.chan(chan).rms != 0 ? 1.0 : 0.0;
    const double perAmp = secondsPerPulse(slew);
    const double current = std::min({perAmp / 5.0, double(status().meterInfos.value(0).meterClass), bench.configuration().maxSynCurrent});
    for (int chan = 3; chan < 6; ++chan) {
        if (slew.chan(chan).rms != 0)
            slew.chan(chan).rms = current;
    }
    return slew;
}

void PazzikMeterProcedures::updateAll()
{
    for (MeterTestResult& result : status().activeTestResults)
        MeterTestArithmetic::updateMetResults(status().metResultsTd, status().metResultsFd, result.metrologyResult);
}

void PazzikMeterProcedures::requestAcquire(qint32 pulses, qint32 seconds, const WfgSetup& setup)
{
    waitingForStart = true;
    const quint64 asked = generation;
    bench.acquire(pulses, seconds, true, setup, [this, asked](const ErrorCodeString&) {
        // A failed request is not reported: the runner goes on from the flags it sees.
        if (asked == generation)
            waitingForStart = false;
    });
}

void PazzikMeterProcedures::noPulse(const QString& text)
{
    bench.powerOn(QStringLiteral("ADV"), status().activeWfgSetup.clearedCurrents(), true, true);
    status().boolReplyButtons[0] = QStringLiteral("TRY AGAIN");
    status().boolReplyButtons[1] = QStringLiteral("CANCEL");
    ask(S::PZ_WAIT_FOR_BOOL_REPLY, text);
    goTo(ACC_PREPARE);
}

void PazzikMeterProcedures::outOfRange(const QString& promptText)
{
    qWarning() << Q_FUNC_INFO << "Invalid state";
    bench.sequenceEngine().cancel(ErrorCodeString(ERR_INTERNAL, procedureText("Internal error")));
    ask(S::PZ_WAIT_ERROR_MSG, promptText);
}

// ---------------------------------------------------------------- accuracy and time run

void PazzikMeterProcedures::processMeterAccuracyTimeRunTest()
{
    const TestSetup& test = status().activeTestSetup;
    QVector<MeterTestResult>& results = status().activeTestResults;
    switch (bench.subState()) {
    case ACC_PREPARE: {
        const WfgSetup slew = slewSetup();
        const double vTest = secondsPerPulse(testSetup());
        const double vSlew = secondsPerPulse(slew);
        const bool slewing = vTest > 29.5 && vTest > vSlew && !(slew == testSetup()) && std::isfinite(vTest)
                             && std::isfinite(vSlew);
        if (!slewing) {
            for (MeterTestResult& r : results) {
                r.stabalizingTimeRemaining = stabilisingSeconds;
                r.slewWaitingForFirstPulse = false;
                r.slewTimeRemaining = 0;
            }
            bench.powerOn(test.wfgSetupName, testSetup(), true, true);
            goTo(ACC_STABILISING);
            timeout = ticksOf(stabilisingSeconds);
            return;
        }
        const double fraction = std::min((vTest - 12.0) / vTest, 0.75);
        for (MeterTestResult& r : results) {
            r.stabalizingTimeRemaining = stabilisingSeconds;
            r.slewWaitingForFirstPulse = true;
            r.slewTimeRemaining = fraction * vSlew;
        }
        WfgSetup generated = slew;
        if (rules().calculateTotalPower(testSetup(), test.mtMeasureType) < 0) {
            for (int chan = 3; chan < 6; ++chan)
                generated.chan(chan).phase += 180.0;
        }
        bench.powerOn(QStringLiteral("ADV"), generated, true, true);
        goTo(ACC_FIRST_PULSE);
        timeout = qint32(std::min(double(ticksOf(vSlew * 3)) + fps, maxTicks));
        return;
    }
    case ACC_FIRST_PULSE:
        requestAcquire(1, 0, status().activeWfgSetup);
        goTo(ACC_SLEWING);
        return;
    case ACC_SLEWING:
        if (waitingForStart || results.isEmpty())
            return;
        ++counter;
        if (results.first().slewWaitingForFirstPulse) {
            if (status().metResultsFd.getNumPulses() != -1) {
                for (MeterTestResult& r : results)
                    r.slewWaitingForFirstPulse = false;
                counter = 0;
                timeout = ticksOf(results.first().slewTimeRemaining);
            } else if (counter >= timeout) {
                noPulse(procedureText(noPulseText));
            }
            return;
        }
        for (MeterTestResult& r : results)
            r.slewTimeRemaining = double(timeout - counter) / fps;
        if (counter >= timeout) {
            for (MeterTestResult& r : results)
                r.slewTimeRemaining = 0;
            bench.powerOn(test.wfgSetupName, testSetup(), true, true);
            const double stabilising = results.first().stabalizingTimeRemaining;
            goTo(ACC_STABILISING);
            timeout = ticksOf(stabilising);
        }
        return;
    case ACC_STABILISING:
        ++counter;
        for (MeterTestResult& r : results)
            r.stabalizingTimeRemaining = double(timeout - counter) / fps;
        if (counter >= timeout) {
            const bool accuracy = test.testType == TestSetup::MeterAccuracy;
            const qint32 pulses = accuracy ? test.mtTargetPulses : 1;
            const qint32 seconds = accuracy ? 0 : qint32(std::min(test.mtTargetSeconds, maxTicks));
            requestAcquire(pulses, seconds, testSetup());
            goTo(ACC_MEASURING);
            timeout = qint32(std::min(double(ticksOf(secondsPerPulse(testSetup()) * 3)) + fps, maxTicks));
        }
        return;
    case ACC_MEASURING: {
        if (waitingForStart)
            return;
        ++counter;
        const qint32 pulses = status().metResultsTd.getNumPulses();
        for (MeterTestResult& r : results) {
            MeterTestArithmetic::updateMetResults(status().metResultsTd, status().metResultsFd, r.metrologyResult);
            if (r.pulses != pulses)
                counter = 0; // a pulse restarts the no-pulse time-out
            r.pulses = pulses;
            r.seconds = pulses == -1 ? 0.0 : status().metResultsTd.getPeriod();
        }
        if (!status().metResultsFd.acquiring && !status().metResultsTd.acquiring) {
            // One pick-up watches the first socket: every meter is judged by its count.
            for (int i = 0; i < results.size(); ++i) {
                MeterTestResult& r = results[i];
                r.meterMeasured = status().meterInfos.value(i).meterKt * pulses;
                MeterTestArithmetic::evaluate(r, MeterTestArithmetic::referenceEnergy(r));
            }
            record();
            return;
        }
        if (counter >= timeout)
            noPulse(procedureText(pulseLostText));
        return;
    }
    default:
        outOfRange(procedureText("Internal error! Sequence canceled!"));
        return;
    }
}

// ---------------------------------------------------------------- drive

void PazzikMeterProcedures::processMeterDriveTest()
{
    const TestSetup& test = status().activeTestSetup;
    QVector<MeterTestResult>& results = status().activeTestResults;
    switch (bench.subState()) {
    case DRV_POWER_ON:
        bench.powerOn(test.wfgSetupName, testSetup(), true, true);
        goTo(DRV_TIMED);
        return;
    case DRV_TIMED:
        if (!results.isEmpty() && results.first().metrologyResult.seconds < test.mtTargetSeconds) {
            for (MeterTestResult& r : results) {
                MeterTestArithmetic::updateMetResults(status().metResultsTd, status().metResultsFd, r.metrologyResult);
                r.seconds = r.metrologyResult.seconds;
            }
            return;
        }
        // A drive test always passes.
        for (MeterTestResult& r : results)
            r.passed = true;
        bench.acquire(0, 0, false, WfgSetup(), eLambda());
        bench.powerOn(QStringLiteral("ADV"), clearedTestSetup(), false, true);
        record();
        return;
    default:
        // Left untranslated, as the system has it.
        outOfRange(QStringLiteral("Internal error! Unknown meter drive test state!"));
        return;
    }
}

// ---------------------------------------------------------------- register and demand

void PazzikMeterProcedures::processMeterTimedRegTest()
{
    processRegisterTest(TimedRegister);
}

void PazzikMeterProcedures::processMeterEnergyDeliveryTest()
{
    processRegisterTest(EnergyDelivery);
}

void PazzikMeterProcedures::processMeterDemandTest()
{
    processRegisterTest(Demand);
}

void PazzikMeterProcedures::processRegisterTest(RegisterKind kind)
{
    const TestSetup& test = status().activeTestSetup;
    QVector<MeterTestResult>& results = status().activeTestResults;
    const QString afterReading = QStringLiteral("After Test Reading: Enter meter kWh (kilo-watt hours)");
    switch (bench.subState()) {
    case REG_VOLTAGE_ONLY:
        bench.powerOn(QStringLiteral("ADV"), clearedTestSetup(), true, true);
        goTo(REG_FIRST_PROMPT);
        return;
    case REG_FIRST_PROMPT:
        ++counter;
        if (counter >= ticksOf(5)) {
            if (kind == Demand)
                ask(S::PZ_WAIT_INFO_MSG, procedureText("Reset the meter's Demand Register."));
            else
                ask(S::PZ_WAIT_FOR_DOUBLE_REPLY,
                             QStringLiteral("Base Reading: Enter meter kWh (kilo-watt hours)"));
            goTo(REG_START_ACQUIRE);
        }
        return;
    case REG_START_ACQUIRE:
        if (kind != Demand) {
            const double base = bench.operatorPrompt().doubleReply() * 1000.0;
            for (MeterTestResult& r : results)
                r.meterMeasured = base;
        }
        requestAcquire(0, 0, testSetup());
        goTo(REG_TEST_POWER_ON);
        return;
    case REG_TEST_POWER_ON:
        if (waitingForStart)
            return;
        bench.powerOn(test.wfgSetupName, testSetup(), false, true);
        goTo(REG_RUNNING);
        return;
    case REG_RUNNING: {
        for (MeterTestResult& r : results) {
            MeterTestArithmetic::updateMetResults(status().metResultsTd, status().metResultsFd, r.metrologyResult);
            if (kind == TimedRegister)
                r.seconds = r.metrologyResult.seconds;
            else if (kind == EnergyDelivery)
                r.energyDelivered = MeterTestArithmetic::referenceEnergy(r);
            else
                r.subIntervalSeconds = r.metrologyResult.seconds;
        }
        if (results.isEmpty())
            return;
        const MeterTestResult& first = results.first();
        const bool ended = kind == TimedRegister  ? first.seconds >= test.mtTargetSeconds
                           : kind == EnergyDelivery ? std::fabs(first.energyDelivered) >= std::fabs(test.mtTargetEnergyDeliver)
                                                    : first.subIntervalSeconds >= test.mtTargetSubIntervalSeconds;
        if (ended) {
            bench.powerOn(QStringLiteral("ADV"), clearedTestSetup(), false, true);
            goTo(REG_SECOND_PROMPT);
        }
        return;
    }
    case REG_SECOND_PROMPT:
        updateAll();
        bench.stopAcquire();
        if (kind == Demand)
            ask(S::PZ_WAIT_FOR_DOUBLE_REPLY,
                         procedureText("Enter the meters demand register ")
                             + GeneratorSetupRules::getUnitString(test.mtMeasureType, TestSetup::MeterDemand));
        else
            ask(S::PZ_WAIT_FOR_DOUBLE_REPLY, afterReading);
        goTo(REG_EVALUATE);
        return;
    case REG_EVALUATE: {
        const double reading = bench.operatorPrompt().doubleReply() * 1000.0;
        for (MeterTestResult& r : results) {
            const double ref = MeterTestArithmetic::referenceEnergy(r);
            if (kind == Demand) {
                r.intervalMeasured = r.targetIntervalSeconds != 0 ? ref * 3600.0 / r.targetIntervalSeconds : 0.0;
                r.meterMeasured = reading;
                MeterTestArithmetic::evaluate(r, r.intervalMeasured);
            } else {
                if (kind == EnergyDelivery)
                    r.energyDelivered = ref;
                r.meterMeasured = reading - r.meterMeasured;
                MeterTestArithmetic::evaluate(r, ref);
            }
        }
        record();
        return;
    }
    default:
        outOfRange(procedureText("Internal error! Sequence canceled!"));
        return;
    }
}

// ---------------------------------------------------------------- meter readings

void PazzikMeterProcedures::processMeterReadingsTest()
{
    switch (bench.subState()) {
    case RD_POWER_ON: {
        const Meter meter = status().meterInfos.value(0);
        const WfgSetup setup = WfgSetup(status().meterForm, meter.meterVoltage, meter.meterTA, QStringLiteral("ADV"),
                                        Service(status().activeService))
                                   .clearedCurrents();
        bench.powerOn(QStringLiteral("DRIVE"), setup, true, true);
        ask(S::PZ_WAIT_INFO_MSG, procedureText("Enter Meter Display Readings"));
        goTo(RD_WAITING);
        return;
    }
    case RD_WAITING:
        return;
    case RD_RECORD:
        if (!status().activeTestResults.isEmpty()) {
            MeterTestResult& r = status().activeTestResults.first();
            r.kWhrForward = readingsReply[0];
            r.kWhrReverse = readingsReply[1];
            r.kW = readingsReply[2];
            r.kVarForward = readingsReply[3];
            r.kVarReverse = readingsReply[4];
            r.cKVar = readingsReply[5];
            r.passed = true;
        }
        record();
        return;
    default:
        outOfRange(procedureText("Internal error! Sequence canceled!"));
        return;
    }
}

ErrorCodeString PazzikMeterProcedures::meterReadingsConfirmed(const std::array<double, 6>& readings)
{
    const bool expected = status().operatingMode == S::PZ_MODE_SEQUENCE && !status().activeTestResults.isEmpty()
                          && status().activeTestResults.first().testType == TestSetup::MeterReadings
                          && bench.subState() == RD_WAITING;
    if (!expected)
        return ErrorCodeString(ERR_INTERNAL, procedureText("Unexpected operation"));
    readingsReply = readings;
    hasReadingsReply = true;
    goTo(RD_RECORD);
    return ErrorCodeString();
}
