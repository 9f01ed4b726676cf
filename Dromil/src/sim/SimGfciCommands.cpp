/*
 * Answers the GFCI board's commands by changing a record of its switches and passing on to the
 * charger model those that act on it. executeOwn() notes the supply, lets command() act and then
 * reports a changed supply; restarted() puts the switches back and reports in the same way. A
 * status is put together on each read from the switches, the settings, the lock travel and the
 * charger's present measurements, so measured values are not kept in the record. The public
 * methods take the mutex; the private helpers that touch state rely on the caller holding it.
 */
#include "SimGfciCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "sim/SimChargerModel.h"

#include <mutex>

namespace {
// The board drives the pilot itself; every other mode hands it to the cable.
constexpr quint8 simulationMode = 0;
}

namespace {
enum class GfciCommand : quint8 {
    GetStatus = 100,
    SetCpProx = 101,
    SetDornelPower = 102,
    SetActuatorLocked = 103,
    SetGroundFaultTest = 104,
    SetDptValue = 105,
    SetCanRelay = 106,
    GetAdcValues = 107,
    SetMode = 108,
    SetTeslaAc = 109,
    SetBypassCpDiode = 110,
    SetChargePermission = 111,
};
// The highest mode accepted, itself included.
constexpr quint8 gfciLastMode = 10;
constexpr int gfciNumActuators = 3;
// Each board sensor a little warmer than the last; the injected fault heats its resistor.
constexpr float gfciSensorStep = 0.5f;
// Degrees C per ampere: a fault of 0.005 A adds 2 degrees to every sensor.
constexpr float gfciFaultHeatPerAmp = 400.0f;
}

SimGfciCommands::SimGfciCommands(std::shared_ptr<SimChargerModel> charger, std::shared_ptr<I_Clock> clock)
    : SimPeripheralCommands(std::move(clock)), charger(std::move(charger)), board(poweredUp())
{
}

GfciStatus SimGfciCommands::poweredUp()
{
    GfciStatus status;
    // The peripheral's supply is on from power-up.
    status.dornelEnabled = true;
    return status;
}

void SimGfciCommands::setSettings(const Settings& newSettings)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    settings = newSettings;
    // The gain error is part of what the charger injects, so a new setting is sent at once,
    // together with the test target last commanded.
    charger->setFaultInjection(board.targetGf, settings.gainError);
}

void SimGfciCommands::setPowerSwitch(PowerSwitch onChange)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    powerSwitch = std::move(onChange);
}

GfciStatus SimGfciCommands::status() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return statusLocked();
}

bool SimGfciCommands::chargePermitted() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    // The permission is remembered even while nothing is plugged in, so plugging and starting
    // later makes this true without another command. Signal 2 in statusLocked() follows the same
    // three conditions and must stay in agreement.
    return settings.chademoPlugged && settings.chademoStarted && permitted;
}

bool SimGfciCommands::handlesOwn(quint8 cmd0) const
{
    // handles() calls this after it has released the mutex, so it may look at the number only, not
    // at state the mutex guards.
    return cmd0 >= quint8(GfciCommand::GetStatus) && cmd0 <= quint8(GfciCommand::SetChargePermission);
}

SimMcAnswer SimGfciCommands::executeOwn(const BppFrame& request)
{
    // Read before command() can overwrite it, so that repeating 102 with the same setting reports
    // nothing.
    const bool poweredBefore = board.dornelEnabled;
    const SimMcAnswer answer = command(request);
    reportSupply(poweredBefore);
    return answer;
}

void SimGfciCommands::reportSupply(bool poweredBefore)
{
    // The peripheral never calls back into this set, so its lock may be taken under ours.
    if (board.dornelEnabled != poweredBefore && powerSwitch)
        powerSwitch(board.dornelEnabled);
}

void SimGfciCommands::restarted()
{
    const bool poweredBefore = board.dornelEnabled;
    // The lock actuators are not part of this record, so one that is moving finishes its travel
    // across a restart.
    board = poweredUp();
    permitted = false;
    // The charger learned of these switches one command at a time, so it has to be told the
    // power-on values as well, or it would go on with the earlier ones.
    charger->setFaultInjection(board.targetGf, settings.gainError);
    charger->setSwitches(board.targetProx);
    charger->setDiodeBypass(board.diodeBypassEnabled);
    charger->setVehicleOnCable(board.gfciMode != simulationMode);
    // The power-on record has the supply on, so a restart after 102 switched it off reports it on
    // again.
    reportSupply(poweredBefore);
}

SimMcAnswer SimGfciCommands::command(const BppFrame& request)
{
    // Commands with a body, a check or a reply of their own return from this switch. Those that
    // only carry on or off in cmd1 leave through the default and are handled by the second switch.
    switch (GfciCommand(request.cmd0)) {
    case GfciCommand::GetStatus:
        return SimMcAnswer::withReply(statusLocked().toWire());
    case GfciCommand::SetCpProx: {
        // Checked before decoding, so a request of the wrong length leaves the switches as they
        // were.
        if (!lengthIs(request, GfciProxStruct::wireSize))
            return wrongLength(request, GfciProxStruct::wireSize);
        board.targetProx.fromWire(request.body);
        charger->setSwitches(board.targetProx);
        return SimMcAnswer::ok();
    }
    case GfciCommand::SetActuatorLocked:
        return setLock(request);
    case GfciCommand::SetGroundFaultTest:
        if (!lengthIs(request, GfciGroundFaultParams::wireSize))
            return wrongLength(request, GfciGroundFaultParams::wireSize);
        board.targetGf.fromWire(request.body);
        charger->setFaultInjection(board.targetGf, settings.gainError);
        return SimMcAnswer::ok();
    case GfciCommand::SetMode:
        if (request.cmd1 > gfciLastMode)
            return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Invalid GFCI mode %1").arg(request.cmd1));
        board.gfciMode = request.cmd1;
        // A vehicle on the cable charges from the charger.
        charger->setVehicleOnCable(request.cmd1 != simulationMode);
        return SimMcAnswer::ok();
    // These two lie inside the range handlesOwn() claims, so they are refused by name; through the
    // default they would end up in the last case of the second switch and change the charge
    // permission.
    case GfciCommand::SetDptValue:
    case GfciCommand::GetAdcValues:
        return SimMcAnswer::error(ERR_BPP_UNKNOWN_CMD, QStringLiteral("Unknown command"));
    default:
        break;
    }
    // The switches that take their setting in cmd1.
    const bool on = request.cmd1 != 0;
    switch (GfciCommand(request.cmd0)) {
    case GfciCommand::SetDornelPower:
        board.dornelEnabled = on;
        break;
    case GfciCommand::SetCanRelay:
        board.canRlyEnabled = on;
        break;
    case GfciCommand::SetTeslaAc:
        board.teslaAcEnabled = on;
        break;
    case GfciCommand::SetBypassCpDiode:
        board.diodeBypassEnabled = on;
        charger->setDiodeBypass(on);
        break;
    // For numbers in the range of handlesOwn(), only 111 is left by now.
    default: // GfciCommand::SetChargePermission
        permitted = on;
        break;
    }
    return SimMcAnswer::ok();
}

SimMcAnswer SimGfciCommands::setLock(const BppFrame& request)
{
    // Ensures the body has the one byte read below; the index check then keeps cmd1 inside the
    // three locks.
    if (!lengthIs(request, 1))
        return wrongLength(request, 1);
    if (request.cmd1 >= gfciNumActuators)
        return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Invalid actuator %1").arg(request.cmd1));
    Actuator& actuator = locks[request.cmd1];
    const qint64 at = now();
    // The new travel begins where the latch stands now, so this is worked out before the target
    // and time are overwritten. With 300 ms of travel, a lock command at 0 ms and an unlock at 100
    // ms give from = false: the latch had not arrived, and it reads unlocked throughout.
    actuator.from = actuator.position(at, settings.lockTravelMs);
    actuator.to = request.body.at(0) != 0;
    actuator.at = at;
    return SimMcAnswer::ok();
}

GfciStatus SimGfciCommands::statusLocked() const
{
    GfciStatus status = board;
    const qint64 at = now();
    status.ccs1Locked = locks[0].position(at, settings.lockTravelMs);
    status.ccs2Locked = locks[1].position(at, settings.lockTravelMs);
    status.teslaLocked = locks[2].position(at, settings.lockTravelMs);
    status.chademoConnProx = settings.chademoPlugged;
    status.chargeSeqSignal1 = settings.chademoPlugged && settings.chademoStarted;
    status.chargeSeqSignal2 = status.chargeSeqSignal1 && permitted;
    const SimChargerModel::Pilot pilot = charger->pilot();
    status.cpHighVoltage = float(pilot.high);
    status.cpLowVoltage = float(pilot.low);
    status.cpFrequency = float(pilot.frequency);
    status.cpDutyCycle = float(pilot.dutyCycle);
    status.ppVoltage = float(charger->proximityVoltage());
    const double fault = charger->faultCurrent();
    status.measuredGfAmps = float(fault);
    // At 25 degrees ambient and a fault of 0.005 A, index 2 reads 25 + 1 + 2 = 28 degrees.
    for (int i = 0; i < GfciStatus::numSensors; ++i)
        status.tempSensors[i] = settings.ambient + gfciSensorStep * float(i) + gfciFaultHeatPerAmp * float(fault);
    return status;
}
