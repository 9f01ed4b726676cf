/*
 * Writes the sequence engine's view of the bench in terms of the charger tester's status,
 * preferences and run control. Step changes go to the run control, prompts become wait states, and
 * the operating mode in the status decides what counts as idle or in sequence. The start checks
 * return the first refusal that applies, or a success code when there is none.
 */
#include "workers/sequencer/I_EvseBench.h"

#include "workers/sequencer/EvseRunControl.h"
#include "workers/sequencer/EvseSequencePlan.h"

using S = DromilStatus;

namespace {
bool testedPort(PortType::PORT_TYPE type)
{
    return PortType::isCcs1(type) || PortType::isTesla(type) || PortType::isChademo(type);
}
}

QMap<qint32, QString> I_EvseBench::waitStateNames()
{
    QMap<qint32, QString> names;
    // Walks the enum by number, so its values must stay contiguous between these two ends, and a
    // state added after the last one needs a new upper bound.
    for (qint32 state = S::EV_WAIT_NONE; state <= S::EV_WAIT_FOR_TEST_VEHICLE_REPLY; ++state)
        names.insert(state, S::userInputStateName(S::EV_USER_INPUT_STATE(state)));
    return names;
}

qint32 I_EvseBench::subState() const
{
    return runControl().run().subState;
}

void I_EvseBench::setSubState(qint32 state)
{
    runControl().updateSubState(state);
}

void I_EvseBench::setPrompt(qint32 state, const QString& message)
{
    // The no-wait state is not a prompt to show: it removes the current one, and the message is
    // dropped.
    if (state == S::EV_WAIT_NONE)
        clearWaitState();
    else
        setWaitState(S::EV_USER_INPUT_STATE(state), message);
}

void I_EvseBench::failurePrompt(qint32, const QString& message, const QString&, const QString&)
{
    // Only the message is used; the code and both button texts are ignored because this prompt has
    // its own fixed answers.
    askTryAgain(message);
}

void I_EvseBench::goIdle()
{
    // The mode is set before enterIdle(), so that call already finds the status idle.
    status().operatingMode = S::EV_MODE_IDLE;
    enterIdle();
}

bool I_EvseBench::isIdle() const
{
    return status().operatingMode == S::EV_MODE_IDLE;
}

bool I_EvseBench::inSequenceMode() const
{
    return status().operatingMode == S::EV_MODE_SEQUENCE;
}

void I_EvseBench::setSequenceMode(bool on)
{
    status().operatingMode = on ? S::EV_MODE_SEQUENCE : S::EV_MODE_IDLE;
}

I_TestBench::Position I_EvseBench::position() const
{
    return Position{status().latitude, status().longitude};
}

I_TestBench::SequenceSettings I_EvseBench::sequenceSettings() const
{
    SequenceSettings settings;
    settings.userName = preferences().userName;
    settings.siteNoun = QStringLiteral("charger");
    settings.waitStates = {S::EV_WAIT_NONE, S::EV_WAIT_PAUSED, S::EV_WAIT_DELAY, S::EV_WAIT_FOR_STRING_REPLY,
                           S::EV_WAIT_ERROR_MSG};
    return settings;
}

SequencePlan::Device I_EvseBench::device() const
{
    const DromilFixedConfig& fixed = fixedConfiguration();
    // The values are matched by position, so their order must follow the members of Device.
    return SequencePlan::Device{fixed.deviceSerial, fixed.deviceModel, fixed.softwareRev, fixed.deviceCalDate};
}

ErrorCodeString I_EvseBench::readyToRun(bool redo) const
{
    const ErrorCodeString pending = pendingStartError();
    if (pending.errorCode != ERR_NONE)
        return pending;
    const S& unit = status();
    if (unit.unitTooHot)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unit is not cool enough to use!"));
    if (unit.unitLowBat)
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Battery is below the allowed level to start test!"));
    // A redo may be asked for while the sequence mode is still on, so the busy refusal is left out
    // for it.
    if (!redo && unit.operatingMode != S::EV_MODE_IDLE)
        return ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy"));
    const PortType::PORT_TYPE type = unit.portInfo.portType;
    if (!testedPort(type))
        return ErrorCodeString(ERR_INTERNAL, PortType::toQString(type)
                                                 + (redo ? QStringLiteral(" is not currently supported by Fexo1/Fexo2")
                                                         : QStringLiteral(" is not currently supported by Fexo1/Fexo2.")));
    // The port passed the general list above, but the single unit may be configured for fewer
    // charger types.
    if (!configuration().availableChargerTypes.contains(type))
        return ErrorCodeString(ERR_INTERNAL, PortType::toQString(type) + QStringLiteral(" is not supported by this device"));
    return ErrorCodeString();
}

ErrorCodeString I_EvseBench::checkSequence(const Sequence& sequence) const
{
    return EvseSequencePlan::isSequenceApplicable(sequence, preferences().allow800VTest);
}

void I_EvseBench::testStarting(const TestSetup&)
{
    runControl().testStarting();
}

bool I_EvseBench::noResults() const
{
    // Looks in the status because sequenceResults() gives the engine an empty station record that
    // never holds a charger's results.
    return status().evseSequenceResult.results.isEmpty();
}

SequenceEngine& I_EvseBench::sequenceEngine()
{
    return runControl().engine();
}
