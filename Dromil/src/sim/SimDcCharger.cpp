/*
 * Answers one session step at a time from the scenario's settings, letting the step act on the DC
 * output before the output is read back. answer() fills in limits, status and failure, hands the
 * step to react() unless it is the failing one, then samples voltage and current and keeps a copy
 * for lastAnswer(). The mutex covers settings, counters and session state; calls into the output,
 * which has a lock of its own, are made while it is held.
 */
#include "sim/SimDcCharger.h"

#include <QMutexLocker>

#include <utility>

namespace {
const struct
{
    const char* name;
    SimDcCharger::Step step;
} stepTable[] = {
    {"SessionSetup", SimDcCharger::Step::SessionSetup},
    {"ServiceDiscovery", SimDcCharger::Step::ServiceDiscovery},
    {"PaymentSelection", SimDcCharger::Step::PaymentSelection},
    {"Authorization", SimDcCharger::Step::Authorization},
    {"ChargeParameterDiscovery", SimDcCharger::Step::ChargeParameterDiscovery},
    {"CableCheck", SimDcCharger::Step::CableCheck},
    {"PreCharge", SimDcCharger::Step::PreCharge},
    {"PowerDelivery", SimDcCharger::Step::PowerDelivery},
    {"CurrentDemand", SimDcCharger::Step::CurrentDemand},
    {"WeldingDetection", SimDcCharger::Step::WeldingDetection},
    {"SessionStop", SimDcCharger::Step::SessionStop},
};
}

const QStringList& SimDcCharger::stepNames()
{
    static const QStringList names = [] {
        QStringList all;
        for (const auto& entry : stepTable)
            all.append(QLatin1String(entry.name));
        return all;
    }();
    return names;
}

// An unknown name returns false and leaves step as the caller had it, so a caller can preload a
// default.
bool SimDcCharger::stepFromName(const QString& name, Step& step)
{
    for (const auto& entry : stepTable) {
        if (name == QLatin1String(entry.name)) {
            step = entry.step;
            return true;
        }
    }
    return false;
}

SimDcCharger::SimDcCharger(std::shared_ptr<SimDcOutput> output, std::shared_ptr<I_Clock> clock)
    : dc(std::move(output)), clock(std::move(clock))
{
}

void SimDcCharger::setSettings(const Settings& settings)
{
    QMutexLocker locker(&mutex);
    values = settings;
}

SimDcCharger::Settings SimDcCharger::settings() const
{
    QMutexLocker locker(&mutex);
    return values;
}

SimDcCharger::Answer SimDcCharger::answer(const Request& request)
{
    QMutexLocker locker(&mutex);
    Answer answer;
    answer.step = request.step;
    answer.atMs = clock->nowMs();
    const SimDcOutput::Settings output = dc->settings();
    answer.maxVoltage = output.maxVoltage;
    answer.maxCurrent = output.maxCurrent;
    answer.maxPower = values.maxPower;
    answer.minVoltage = values.minVoltage;
    answer.minCurrent = values.minCurrent;
    // Relies on the enumerators being in session order: with statusFrom at CableCheck,
    // ChargeParameterDiscovery still reports Ready and PowerDelivery reports the set code.
    if (request.step >= values.statusFrom)
        answer.statusCode = values.statusCode;
    if (request.step >= Step::CableCheck) {
        answer.isolation = values.isolation;
        answer.isolationKnown = true;
    }
    answer.failed = values.failing && values.failedAt == request.step;
    // A failed step has no effect: counters and output stay as they were, and a failed
    // SessionSetup answers with the previous session id.
    if (!answer.failed)
        react(request, answer);
    answer.sessionId = session;
    answer.presentVoltage = dc->voltage();
    answer.presentCurrent = dc->current();
    last = answer;
    ++count;
    return answer;
}

void SimDcCharger::react(const Request& request, Answer& answer)
{
    switch (request.step) {
    case Step::SessionSetup:
        ++sessions;
        // Gives 8 bytes: a fixed two-byte prefix and the session count in 12 hex digits, so
        // session 26 ends in 00 1a. A 32-bit count needs at most 8 digits and always fits.
        session = QByteArray::fromHex("5ec0" + QByteArray::number(sessions, 16).rightJustified(12, '0'));
        authorizationAnswers = 0;
        parameterAnswers = 0;
        cableCheckSinceMs = -1;
        break;
    case Step::Authorization:
        // Counts after comparing: with authorizationBusy at 2, answers one and two are ongoing and
        // the third is not. SessionSetup starts the count again.
        answer.ongoing = authorizationAnswers++ < values.authorizationBusy;
        break;
    case Step::ChargeParameterDiscovery:
        answer.ongoing = parameterAnswers++ < values.parameterBusy;
        break;
    case Step::CableCheck:
        // -1 means no cable check has begun. Repeated requests keep the first one's time, so with
        // 2000 ms a request 1999 ms later is still ongoing and one at 2000 ms is finished.
        if (cableCheckSinceMs < 0)
            cableCheckSinceMs = clock->nowMs();
        answer.ongoing = clock->nowMs() - cableCheckSinceMs < values.cableCheckMs;
        break;
    case Step::PreCharge:
        // Moves the voltage only; delivery is left as it is, so no current flows before
        // PowerDelivery or CurrentDemand turns it on.
        dc->regulate(request.targetVoltage);
        break;
    case Step::PowerDelivery:
        if (request.start)
            dc->setDelivering(true);
        else
            dc->switchOff();
        break;
    case Step::CurrentDemand:
        dc->regulate(request.targetVoltage);
        dc->setDelivering(true);
        break;
    case Step::SessionStop:
        dc->switchOff();
        break;
    default:
        break;
    }
}

void SimDcCharger::connectionClosed()
{
    QMutexLocker locker(&mutex);
    dc->switchOff();
    cableCheckSinceMs = -1;
}

SimDcCharger::Answer SimDcCharger::lastAnswer() const
{
    QMutexLocker locker(&mutex);
    return last;
}

int SimDcCharger::answered() const
{
    QMutexLocker locker(&mutex);
    return count;
}
