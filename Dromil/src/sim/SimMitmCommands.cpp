/*
 * Serves the MITM cable's commands from two records, its status and its product block, and passes
 * the button switch on to the charger model. The scenario fills the records through the public
 * setters, which take the mutex; executeOwn() and restarted() already run under it and must not
 * take it again.
 */
#include "SimMitmCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "sim/SimChargerModel.h"

#include <mutex>

namespace {
enum class MitmCommand : quint8 {
    GetStatus = 100,
    GetProductInfo = 101,
    SetProductInfo = 102,
    EnableSimButton = 103,
};
constexpr float mitmAvddVolts = 3.3f;
}

SimMitmCommands::SimMitmCommands(std::shared_ptr<SimChargerModel> charger, std::shared_ptr<I_Clock> clock)
    : SimPeripheralCommands(std::move(clock)), charger(std::move(charger))
{
    // Gives the status a cable type, supply voltage and temperatures before the scenario sets any.
    setCable(MitmStatus::CCS1_CABLE, 25.0f);
}

void SimMitmCommands::setCable(MitmStatus::CableType type, float ambient)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    cable.cableType = type;
    cable.compAvdd = mitmAvddVolts;
    // Each sensor is one degree above the one before: at 25 degrees ambient, index 1 reads 26.
    for (int i = 0; i < MitmStatus::numSensors; ++i)
        cable.tempSensors[i] = ambient + float(i);
}

void SimMitmCommands::setProductInfo(const MitmProductInfo& info)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    product = info;
}

MitmProductInfo SimMitmCommands::productInfo() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return product;
}

MitmStatus SimMitmCommands::status() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return cable;
}

bool SimMitmCommands::handlesOwn(quint8 cmd0) const
{
    return cmd0 >= quint8(MitmCommand::GetStatus) && cmd0 <= quint8(MitmCommand::EnableSimButton);
}

void SimMitmCommands::restarted()
{
    // Only the button is released; the cable type, temperatures and product block outlive a
    // restart. The charger must be told too, or it would keep the button pressed.
    cable.btnSimEnabled = false;
    charger->setButtonSimulated(false);
}

SimMcAnswer SimMitmCommands::executeOwn(const BppFrame& request)
{
    switch (MitmCommand(request.cmd0)) {
    case MitmCommand::GetStatus:
        return SimMcAnswer::withReply(cable.toWire());
    case MitmCommand::GetProductInfo:
        return SimMcAnswer::withReply(product.toWire());
    case MitmCommand::SetProductInfo:
        if (product.fromWire(request.body).errorCode != ERR_NONE)
            return wrongLength(request, MitmProductInfo::wireSize);
        return SimMcAnswer::ok();
    // With 100 to 102 dealt with above, 103 is the only number of the range left.
    default: // MitmCommand::EnableSimButton
        cable.btnSimEnabled = request.cmd1 != 0;
        charger->setButtonSimulated(cable.btnSimEnabled);
        return SimMcAnswer::ok();
    }
}
