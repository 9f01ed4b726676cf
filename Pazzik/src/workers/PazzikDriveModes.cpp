#include "workers/PazzikDriveModes.h"

#include "workers/GeneratorPowerSequence.h"

#include <QCoreApplication>
#include <QDebug>

using S = PazzikStatus;

namespace {
// Pulse align counts for as long as it runs.
constexpr qint32 pulseAlignPulses = 999999;

enum METER_DRIVE_MODE_STATE : qint32 { MD_START_POWER_ON = 0, MD_NOP = 1 };
enum PULSE_ALIGN_STATE : qint32 { PA_START_POWER_ON = 0, PA_START_MET = 1, PA_COUNT = 2 };

QString driveText(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}
}

PazzikDriveModes::PazzikDriveModes(PazzikStatus& status, Hooks hooks) : status(status), hooks(std::move(hooks)) {}

void PazzikDriveModes::enter(bool pulseAlign, const QString& name, const WfgSetup& load, const QString& service)
{
    status.operatingMode = pulseAlign ? S::PZ_MODE_PULSE_ALIGN : S::PZ_MODE_DRIVE;
    status.activeService = service;
    if (pulseAlign)
        status.pulseAlignModePulses = 0;
    setupName = name;
    setup = load;
}

void PazzikDriveModes::processDrive(qint32& subState)
{
    GeneratorPowerSequence* power = hooks.power();
    if (power->isBusy())
        return;
    switch (subState) {
    case MD_START_POWER_ON:
        power->startWfgPowerOnProcess(setupName, setup, true, true);
        subState = MD_NOP;
        break;
    case MD_NOP:
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid socket drive mode subState";
        hooks.internalError(driveText("Internal error! Socket Drive mode canceled!"));
        break;
    }
}

void PazzikDriveModes::processPulseAlign(qint32& subState)
{
    GeneratorPowerSequence* power = hooks.power();
    if (power->isBusy())
        return;
    switch (subState) {
    case PA_START_POWER_ON:
        power->startWfgPowerOnProcess(setupName, setup, true, true);
        subState = PA_START_MET;
        break;
    case PA_START_MET:
        hooks.startAcquire(setup, pulseAlignPulses, true);
        subState = PA_COUNT;
        break;
    case PA_COUNT:
        // -1 (no pulse summary yet) shows as 0.
        status.pulseAlignModePulses = status.metResultsTd.getNumPulses() + 1;
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Invalid pulse align mode subState";
        hooks.internalError(driveText("Internal error! Pulse Align mode canceled!"));
        break;
    }
}
