// What a CHAdeMO charger puts on its CAN bus, taken by the vehicle's link as
// it takes its chip's frames: any identifier, any length, any data. Checks
// that every frame on the wire reaches the link and shows the charger is
// there, that only a whole 0x108 or 0x109 changes the charger's status and
// only the fields of its own frame, and that the vehicle's values are never
// touched.
#include "CanChargerWire.h"

#include "drivers/deviceDrivers/ChademoCan.h"

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool sameLimits(const ChademoChargerStatus& a, const ChademoChargerStatus& b)
{
    return a.weldingDetection == b.weldingDetection && a.availableOutputVoltage == b.availableOutputVoltage
           && a.availableOutputCurrent == b.availableOutputCurrent && a.thresholdVoltage == b.thresholdVoltage;
}

// The charger's status less what frame 0x108 carries.
ChademoChargerStatus withoutLimits(ChademoChargerStatus status)
{
    status.weldingDetection = 0;
    status.availableOutputVoltage = 0;
    status.availableOutputCurrent = 0;
    status.thresholdVoltage = 0;
    return status;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CanChargerWire wire;
    static ChademoCan* link = [] {
        auto* made = new ChademoCan();
        require(made->setEnable(true).errorCode == 0);
        return made;
    }();
    CAN* chip = link->findChild<CAN*>();
    require(chip);
    link->clearStatus();
    const ChademoVehicleStatus vehicle = link->getVehicleStatus();
    for (const CanFrame& frame : CanChargerWire::framesOf(data, size)) {
        const ChademoChargerStatus before = link->getChargerStatus();
        require(wire.deliver(*chip, frame));
        require(link->isOnline());
        const ChademoChargerStatus after = link->getChargerStatus();
        const bool limits = frame.id == ChademoCan::chargerLimitsId && frame.length >= 6;
        const bool status = frame.id == ChademoCan::chargerStatusId && frame.length == 8;
        if (!status)
            require(withoutLimits(before) == withoutLimits(after));
        if (!limits)
            require(sameLimits(before, after));
        require(link->getVehicleStatus() == vehicle);
    }
    wire.forgetSent();
    return 0;
}
