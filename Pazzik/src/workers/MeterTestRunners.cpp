/*
 * Runs the meter tests as small state machines, advanced one state or tick per call of step, which
 * picks the runner by the active test's type. The runners share state, counter and timeout, so
 * restart has to come before each new test. They read metrology from the shared status, write into
 * its active results, and act on generator, acquisition and operator through hooks. A finished
 * test ends in hooks.record; a lost pulse leads back to the first state, and an unknown state
 * cancels.
 */
#include "workers/MeterTestRunners.h"

#include "workers/GeneratorSetupRules.h"
#include "workers/MeterTestArithmetic.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/Service.h"

#include <QCoreApplication>
#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

using S = PazzikStatus;

namespace meterTestRunnersText {
QString runnerText(const char* text)
{
    return QCoreApplication::translate("PazzikCore", text);
}

// These enums all number the same state field. Their first value must stay 0, because restart sets
// 0 whatever the test type is.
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
// The step from RD_WAITING to RD_RECORD is made by meterReadingsConfirmed, not by a tick.
enum READINGS_STATE : qint32 { RD_POWER_ON = 0, RD_WAITING = 1, RD_RECORD = 2 };

// Seconds of stabilising after the generator reaches the test load.
constexpr double stabilisingSeconds = 5;
// A tick count never beyond a day at 100 ticks a second: an endless pulse
// period waits that long instead of overflowing an integer.
constexpr double maxTicks = 24.0 * 3600.0 * 100.0;
}
using namespace meterTestRunnersText;

// The macro just marks the text for translation; the lookup happens when runnerText is given the
// pointer.
const char* const MeterTestRunners::noPulseText = QT_TRANSLATE_NOOP("PazzikCore", "No pulse detected. Make sure pick-up is properly connected");
const char* const MeterTestRunners::pulseLostText = QT_TRANSLATE_NOOP(
    "PazzikCore", "Unable to detect a pulse. Please confirm that the cables and pick-up are properly connected");

MeterTestRunners::MeterTestRunners(PazzikStatus& status, const PazzikConfig& config, const GeneratorSetupRules& rules,
                                   Hooks hooks)
    : status(status), config(config), rules(rules), hooks(std::move(hooks))
{
}

void MeterTestRunners::restart()
{
    state = 0;
    counter = 0;
    timeout = 0;
    waitingForStart = false;
    hasReadingsReply = false;
    // Makes answers to acquire requests of the previous test stale, see requestAcquire.
    ++generation;
    const double rate = hooks.fdsPerSecond ? hooks.fdsPerSecond(testSetup()) : 0;
    // Without a usable rate the previous one stays, so the divisions by fps keep a valid divisor.
    if (rate > 0 && std::isfinite(rate))
        fps = rate;
}

// False tells the caller that no runner here handles the active test type.
bool MeterTestRunners::step()
{
    switch (status.activeTestSetup.testType) {
    case TestSetup::MeterAccuracy:
    case TestSetup::MeterTimeRun: processMeterAccuracyTimeRunTest(); return true;
    case TestSetup::MeterDrive: processMeterDriveTest(); return true;
    case TestSetup::MeterTimedRegister: processMeterTimedRegTest(); return true;
    case TestSetup::MeterEnergyDelivery: processMeterEnergyDeliveryTest(); return true;
    case TestSetup::MeterDemand: processMeterDemandTest(); return true;
    case TestSetup::MeterReadings: processMeterReadingsTest(); return true;
    default: return false;
    }
}

// Clears the counter but not the timeout, so a state that waits on timeout needs it set along with
// the move.
void MeterTestRunners::goTo(qint32 next)
{
    state = next;
    counter = 0;
}

qint32 MeterTestRunners::ticksOf(double seconds) const
{
    const double ticks = seconds * fps;
    // Written as a negation so that NaN takes this branch too, along with infinity and large
    // values; converting those to qint32 would be undefined. At 20 ticks a second, 5 seconds give
    // 100 ticks; negative times give 0.
    if (!(ticks < maxTicks))
        return qint32(maxTicks);
    return ticks > 0 ? qint32(ticks) : 0;
}

WfgSetup MeterTestRunners::testSetup() const
{
    return status.activeTestSetup.wfgSetup;
}

WfgSetup MeterTestRunners::clearedTestSetup() const
{
    return status.activeTestSetup.wfgSetup.clearedCurrents();
}

// Based on the first meter's Kt; an empty meter list falls back on a default Meter.
double MeterTestRunners::secondsPerPulse(const WfgSetup& setup) const
{
    return rules.calculateSecondsPerPulse(setup, status.activeTestSetup.mtMeasureType,
                                          status.meterInfos.value(0).meterKt);
}

// The load at which the first meter pulses about every five seconds, within
// its class current and the synthesizer's reach.
WfgSetup MeterTestRunners::slewSetup() const
{
    QString name = status.activeTestSetup.mtMeasureType == TestSetup::VARh ? QStringLiteral("PF") : QStringLiteral("FL");
    WfgSetup slew;
    rules.updateWfgSetup(name, slew, Service(status.activeService));
    // Sets the currents in use to 1 A, so that the period computed next is the one per ampere;
    // unused channels stay at 0.
    for (int chan = 3; chan < 6; ++chan)
        slew.chan(chan).rms = slew.chan(chan).rms != 0 ? 1.0 : 0.0;
    const double perAmp = secondsPerPulse(slew);
    // The period shrinks in proportion to the current: 50 seconds at 1 A need 50 / 5 = 10 A for a
    // pulse every five seconds, unless the class or the synthesizer allows less.
    const double current = std::min({perAmp / 5.0, double(status.meterInfos.value(0).meterClass), config.maxSynCurrent});
    for (int chan = 3; chan < 6; ++chan) {
        if (slew.chan(chan).rms != 0)
            slew.chan(chan).rms = current;
    }
    return slew;
}

void MeterTestRunners::updateAll()
{
    for (MeterTestResult& result : status.activeTestResults)
        MeterTestArithmetic::updateMetResults(status.metResultsTd, status.metResultsFd, result.metrologyResult);
}

void MeterTestRunners::requestAcquire(qint32 pulses, qint32 seconds, const WfgSetup& setup)
{
    // Set before the hook is called, because the answer may come from within that call; set
    // afterwards, it would leave the runner waiting for good. The captured generation keeps a late
    // answer from an earlier test from clearing the flag of the current one.
    waitingForStart = true;
    const quint64 asked = generation;
    hooks.acquire(pulses, seconds, true, setup, [this, asked](const ErrorCodeString&) {
        // A failed request is not reported: the runner goes on from the flags it sees.
        if (asked == generation)
            waitingForStart = false;
    });
}

void MeterTestRunners::noPulse(const QString& text)
{
    // Takes the current off while the voltage stays on, then asks the operator. The state goes
    // back to ACC_PREPARE, so a further step repeats the whole procedure, slewing included.
    hooks.powerOn(QStringLiteral("ADV"), status.activeWfgSetup.clearedCurrents(), true, true);
    status.boolReplyButtons[0] = QStringLiteral("TRY AGAIN");
    status.boolReplyButtons[1] = QStringLiteral("CANCEL");
    hooks.prompt(S::PZ_WAIT_FOR_BOOL_REPLY, text);
    goTo(ACC_PREPARE);
}

void MeterTestRunners::outOfRange(const QString& promptText)
{
    qWarning() << Q_FUNC_INFO << "Invalid state";
    hooks.cancel(ErrorCodeString(ERR_INTERNAL, runnerText("Internal error")));
    // Comes after the cancel, so that a prompt raised by cancelling does not replace this one.
    hooks.prompt(S::PZ_WAIT_ERROR_MSG, promptText);
}

// ---------------------------------------------------------------- accuracy and time run

void MeterTestRunners::processMeterAccuracyTimeRunTest()
{
    const TestSetup& test = status.activeTestSetup;
    QVector<MeterTestResult>& results = status.activeTestResults;
    switch (state) {
    case ACC_PREPARE: {
        const WfgSetup slew = slewSetup();
        const double vTest = secondsPerPulse(testSetup());
        const double vSlew = secondsPerPulse(slew);
        // Slewing pays off for a test load above 29.5 seconds per pulse that is also slower than
        // the slew load. An infinite period, as with no load, goes straight to the test load.
        const bool slewing = vTest > 29.5 && vTest > vSlew && !(slew == testSetup()) && std::isfinite(vTest)
                             && std::isfinite(vSlew);
        if (!slewing) {
            for (MeterTestResult& r : results) {
                r.stabalizingTimeRemaining = stabilisingSeconds;
                r.slewWaitingForFirstPulse = false;
                r.slewTimeRemaining = 0;
            }
            hooks.powerOn(test.wfgSetupName, testSetup(), true, true);
            goTo(ACC_STABILISING);
            timeout = ticksOf(stabilisingSeconds);
            return;
        }
        // The share of a pulse to cover at the slew load. At 30 seconds per pulse it is 18 / 30 =
        // 0.6, which leaves 12 seconds at the test load; from 48 seconds on the cap of 0.75
        // applies. With a slew period of 5 seconds, 0.6 means slewing for 3 seconds.
        const double fraction = std::min((vTest - 12.0) / vTest, 0.75);
        for (MeterTestResult& r : results) {
            r.stabalizingTimeRemaining = stabilisingSeconds;
            r.slewWaitingForFirstPulse = true;
            r.slewTimeRemaining = fraction * vSlew;
        }
        WfgSetup generated = slew;
        // For negative test power the slew currents are turned by 180 degrees, so that the meter
        // advances in the same direction as in the test.
        if (rules.calculateTotalPower(testSetup(), test.mtMeasureType) < 0) {
            for (int chan = 3; chan < 6; ++chan)
                generated.chan(chan).phase += 180.0;
        }
        hooks.powerOn(QStringLiteral("ADV"), generated, true, true);
        goTo(ACC_FIRST_PULSE);
        // Three slew periods plus one second, as fps is the ticks of one second: 5 seconds per
        // pulse at 20 ticks a second give 300 + 20 = 320 ticks.
        timeout = qint32(std::min(double(ticksOf(vSlew * 3)) + fps, maxTicks));
        return;
    }
    case ACC_FIRST_PULSE:
        requestAcquire(1, 0, status.activeWfgSetup);
        goTo(ACC_SLEWING);
        return;
    case ACC_SLEWING:
        // Ticks are not counted until the acquire request is answered, so a slow start does not
        // eat into the time-out.
        if (waitingForStart || results.isEmpty())
            return;
        ++counter;
        if (results.first().slewWaitingForFirstPulse) {
            // A count of -1 means no pulse yet. The first pulse marks a known position, from which
            // the slew time is counted anew.
            if (status.metResultsFd.getNumPulses() != -1) {
                for (MeterTestResult& r : results)
                    r.slewWaitingForFirstPulse = false;
                counter = 0;
                timeout = ticksOf(results.first().slewTimeRemaining);
            } else if (counter >= timeout) {
                noPulse(runnerText(noPulseText));
            }
            return;
        }
        for (MeterTestResult& r : results)
            r.slewTimeRemaining = double(timeout - counter) / fps;
        if (counter >= timeout) {
            for (MeterTestResult& r : results)
                r.slewTimeRemaining = 0;
            hooks.powerOn(test.wfgSetupName, testSetup(), true, true);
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
            // An accuracy test ends by pulse count, with 0 seconds; a time run asks for one pulse
            // and its target seconds.
            const qint32 pulses = accuracy ? test.mtTargetPulses : 1;
            const qint32 seconds = accuracy ? 0 : qint32(std::min(test.mtTargetSeconds, maxTicks));
            requestAcquire(pulses, seconds, testSetup());
            goTo(ACC_MEASURING);
            // Allows three pulse periods of the test load plus a second without a new pulse; an
            // endless period is held at the cap of a day.
            timeout = qint32(std::min(double(ticksOf(secondsPerPulse(testSetup()) * 3)) + fps, maxTicks));
        }
        return;
    case ACC_MEASURING: {
        if (waitingForStart)
            return;
        ++counter;
        const qint32 pulses = status.metResultsTd.getNumPulses();
        for (MeterTestResult& r : results) {
            MeterTestArithmetic::updateMetResults(status.metResultsTd, status.metResultsFd, r.metrologyResult);
            if (r.pulses != pulses)
                counter = 0; // a pulse restarts the no-pulse time-out
            r.pulses = pulses;
            r.seconds = pulses == -1 ? 0.0 : status.metResultsTd.getPeriod();
        }
        // Tested after the snapshot has been updated, so the verdict uses the final values. Both
        // the time and the frequency domain must have stopped.
        if (!status.metResultsFd.acquiring && !status.metResultsTd.acquiring) {
            // One pick-up watches the first socket: every meter is judged by its count.
            for (int i = 0; i < results.size(); ++i) {
                MeterTestResult& r = results[i];
                // Kt is the energy per pulse: a Kt of 0.5 and 100 pulses give 50, to be compared
                // with the reference energy over the same span.
                r.meterMeasured = status.meterInfos.value(i).meterKt * pulses;
                MeterTestArithmetic::evaluate(r, MeterTestArithmetic::referenceEnergy(r));
            }
            hooks.record();
            return;
        }
        if (counter >= timeout)
            noPulse(runnerText(pulseLostText));
        return;
    }
    default:
        outOfRange(runnerText("Internal error! Sequence canceled!"));
        return;
    }
}

// ---------------------------------------------------------------- drive

void MeterTestRunners::processMeterDriveTest()
{
    const TestSetup& test = status.activeTestSetup;
    QVector<MeterTestResult>& results = status.activeTestResults;
    switch (state) {
    case DRV_POWER_ON:
        hooks.powerOn(test.wfgSetupName, testSetup(), true, true);
        goTo(DRV_TIMED);
        return;
    case DRV_TIMED:
        // Time comes from the metrology snapshot, not from the tick counter. The value compared is
        // that of the previous step, so the test ends one step after the target is reached.
        if (!results.isEmpty() && results.first().metrologyResult.seconds < test.mtTargetSeconds) {
            for (MeterTestResult& r : results) {
                MeterTestArithmetic::updateMetResults(status.metResultsTd, status.metResultsFd, r.metrologyResult);
                r.seconds = r.metrologyResult.seconds;
            }
            return;
        }
        // A drive test always passes.
        for (MeterTestResult& r : results)
            r.passed = true;
        // Nothing waits for this answer, hence the direct call with an empty callback instead of
        // requestAcquire.
        hooks.acquire(0, 0, false, WfgSetup(), eLambda());
        hooks.powerOn(QStringLiteral("ADV"), clearedTestSetup(), false, true);
        hooks.record();
        return;
    default:
        // Left untranslated, as the system has it.
        outOfRange(QStringLiteral("Internal error! Unknown meter drive test state!"));
        return;
    }
}

// ---------------------------------------------------------------- register and demand

void MeterTestRunners::processMeterTimedRegTest()
{
    processRegisterTest(TimedRegister);
}

void MeterTestRunners::processMeterEnergyDeliveryTest()
{
    processRegisterTest(EnergyDelivery);
}

void MeterTestRunners::processMeterDemandTest()
{
    processRegisterTest(Demand);
}

// Common course of the three register tests: voltage alone, a first prompt, acquisition, test load
// until the target, voltage alone, a second prompt, verdict. The kind decides what the operator is
// asked, which value ends the run and how the reading is judged.
void MeterTestRunners::processRegisterTest(RegisterKind kind)
{
    const TestSetup& test = status.activeTestSetup;
    QVector<MeterTestResult>& results = status.activeTestResults;
    const QString afterReading = QStringLiteral("After Test Reading: Enter meter kWh (kilo-watt hours)");
    switch (state) {
    case REG_VOLTAGE_ONLY:
        // Without current the register stands still while the operator reads or resets it.
        hooks.powerOn(QStringLiteral("ADV"), clearedTestSetup(), true, true);
        goTo(REG_FIRST_PROMPT);
        return;
    case REG_FIRST_PROMPT:
        ++counter;
        if (counter >= ticksOf(5)) {
            if (kind == Demand)
                hooks.prompt(S::PZ_WAIT_INFO_MSG, runnerText("Reset the meter's Demand Register."));
            else
                hooks.prompt(S::PZ_WAIT_FOR_DOUBLE_REPLY,
                             QStringLiteral("Base Reading: Enter meter kWh (kilo-watt hours)"));
            goTo(REG_START_ACQUIRE);
        }
        return;
    case REG_START_ACQUIRE:
        if (kind != Demand) {
            // Read in the first step after the prompt, so stepping must pause until the operator
            // has answered. The reading in kWh becomes Wh and is parked in meterMeasured until
            // REG_EVALUATE subtracts it.
            const double base = hooks.doubleReply() * 1000.0;
            for (MeterTestResult& r : results)
                r.meterMeasured = base;
        }
        // Neither a pulse nor a time limit is given; the runner ends the acquisition itself with
        // stopAcquire.
        requestAcquire(0, 0, testSetup());
        goTo(REG_TEST_POWER_ON);
        return;
    case REG_TEST_POWER_ON:
        // The load waits for the acquisition to start, so that energy registered by the meter is
        // also in the reference from the beginning.
        if (waitingForStart)
            return;
        hooks.powerOn(test.wfgSetupName, testSetup(), false, true);
        goTo(REG_RUNNING);
        return;
    case REG_RUNNING: {
        for (MeterTestResult& r : results) {
            MeterTestArithmetic::updateMetResults(status.metResultsTd, status.metResultsFd, r.metrologyResult);
            if (kind == TimedRegister)
                r.seconds = r.metrologyResult.seconds;
            else if (kind == EnergyDelivery)
                r.energyDelivered = MeterTestArithmetic::referenceEnergy(r);
            else
                r.subIntervalSeconds = r.metrologyResult.seconds;
        }
        if (results.isEmpty())
            return;
        // The first socket decides for the whole board. Delivered energy is compared by magnitude,
        // so a reverse delivery with a negative sum ends as well.
        const MeterTestResult& first = results.first();
        const bool ended = kind == TimedRegister  ? first.seconds >= test.mtTargetSeconds
                           : kind == EnergyDelivery ? std::fabs(first.energyDelivered) >= std::fabs(test.mtTargetEnergyDeliver)
                                                    : first.subIntervalSeconds >= test.mtTargetSubIntervalSeconds;
        if (ended) {
            hooks.powerOn(QStringLiteral("ADV"), clearedTestSetup(), false, true);
            goTo(REG_SECOND_PROMPT);
        }
        return;
    }
    case REG_SECOND_PROMPT:
        // One more snapshot after the load went off and before the acquisition stops, so that
        // energy delivered past the target is in the reference too.
        updateAll();
        hooks.stopAcquire();
        if (kind == Demand)
            hooks.prompt(S::PZ_WAIT_FOR_DOUBLE_REPLY,
                         runnerText("Enter the meters demand register ")
                             + GeneratorSetupRules::getUnitString(test.mtMeasureType, TestSetup::MeterDemand));
        else
            hooks.prompt(S::PZ_WAIT_FOR_DOUBLE_REPLY, afterReading);
        goTo(REG_EVALUATE);
        return;
    case REG_EVALUATE: {
        const double reading = hooks.doubleReply() * 1000.0;
        for (MeterTestResult& r : results) {
            const double ref = MeterTestArithmetic::referenceEnergy(r);
            if (kind == Demand) {
                // Turns energy into average power over the interval: 250 Wh in 900 seconds are
                // 1000 W, which a reading of 1.0, times 1000, matches. An interval of 0 gives a
                // reference of 0, which evaluate fails.
                r.intervalMeasured = r.targetIntervalSeconds != 0 ? ref * 3600.0 / r.targetIntervalSeconds : 0.0;
                r.meterMeasured = reading;
                MeterTestArithmetic::evaluate(r, r.intervalMeasured);
            } else {
                if (kind == EnergyDelivery)
                    r.energyDelivered = ref;
                // meterMeasured still holds the base reading: 12.5 before and 12.6 after give
                // 12600 - 12500 = 100 Wh.
                r.meterMeasured = reading - r.meterMeasured;
                MeterTestArithmetic::evaluate(r, ref);
            }
        }
        hooks.record();
        return;
    }
    default:
        outOfRange(runnerText("Internal error! Sequence canceled!"));
        return;
    }
}

// ---------------------------------------------------------------- meter readings

void MeterTestRunners::processMeterReadingsTest()
{
    switch (state) {
    case RD_POWER_ON: {
        const Meter meter = status.meterInfos.value(0);
        // Built from the first meter's nameplate with the currents cleared, so the display is
        // powered while its registers stand still.
        const WfgSetup setup = WfgSetup(status.meterForm, meter.meterVoltage, meter.meterTA, QStringLiteral("ADV"),
                                        Service(status.activeService))
                                   .clearedCurrents();
        hooks.powerOn(QStringLiteral("DRIVE"), setup, true, true);
        hooks.prompt(S::PZ_WAIT_INFO_MSG, runnerText("Enter Meter Display Readings"));
        goTo(RD_WAITING);
        return;
    }
    case RD_WAITING:
        // There is no time-out: the test stays here until the readings are confirmed or the
        // sequence ends.
        return;
    case RD_RECORD:
        if (!status.activeTestResults.isEmpty()) {
            // The readings belong to the first socket's meter; further results are left as they
            // are. The array order must match the one the caller of meterReadingsConfirmed fills.
            MeterTestResult& r = status.activeTestResults.first();
            r.kWhrForward = readingsReply[0];
            r.kWhrReverse = readingsReply[1];
            r.kW = readingsReply[2];
            r.kVarForward = readingsReply[3];
            r.kVarReverse = readingsReply[4];
            r.cKVar = readingsReply[5];
            r.passed = true;
        }
        hooks.record();
        return;
    default:
        outOfRange(runnerText("Internal error! Sequence canceled!"));
        return;
    }
}

ErrorCodeString MeterTestRunners::meterReadingsConfirmed(const std::array<double, 6>& readings)
{
    // The test type is checked beside the state because the value of RD_WAITING, 1, also occurs in
    // the other runners. A second confirmation is refused, since the state has moved on to
    // RD_RECORD.
    const bool expected = status.operatingMode == S::PZ_MODE_SEQUENCE && !status.activeTestResults.isEmpty()
                          && status.activeTestResults.first().testType == TestSetup::MeterReadings
                          && state == RD_WAITING;
    if (!expected)
        return ErrorCodeString(ERR_INTERNAL, runnerText("Unexpected operation"));
    readingsReply = readings;
    hasReadingsReply = true;
    // The values are kept here and written to the result by the next step, not within this call.
    goTo(RD_RECORD);
    return ErrorCodeString();
}
