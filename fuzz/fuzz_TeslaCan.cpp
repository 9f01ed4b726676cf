// What a Tesla AC charger puts on its single-wire CAN bus, taken by the
// vehicle's link as it takes its chip's frames: any identifier, any length,
// any data. Checks that every frame on the wire reaches the link and shows
// the charger is there, that a frame of another identifier or of the wrong
// length changes nothing of the charger's status, and that decoded fields
// stay within their bits.
#include "CanChargerWire.h"

#include "drivers/deviceDrivers/TeslaCan.h"

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool same(const TeslaChargerStatus& a, const TeslaChargerStatus& b)
{
    return a.currentLimit == b.currentLimit && a.pilotState == b.pilotState && a.numPhases == b.numPhases
           && a.lineVoltage == b.lineVoltage && a.line2Voltage == b.line2Voltage && a.line3Voltage == b.line3Voltage
           && a.groundResistance == b.groundResistance && a.fcSerial == b.fcSerial && a.fcInfo == b.fcInfo
           && a.billingEnergy == b.billingEnergy;
}

bool decoded(const CanFrame& frame)
{
    const bool ours = frame.id == TeslaCan::statusId || frame.id == TeslaCan::infoId
                      || frame.id == TeslaCan::serialId || frame.id == TeslaCan::billingId;
    return ours && frame.length == 8;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CanChargerWire wire;
    static TeslaCan* link = [] {
        auto* made = new TeslaCan(1, 2);
        require(made->setEnable(true).errorCode == 0);
        return made;
    }();
    CAN* chip = link->findChild<CAN*>();
    require(chip);
    for (const CanFrame& frame : CanChargerWire::framesOf(data, size)) {
        const TeslaChargerStatus before = link->getChargerStatus();
        require(wire.deliver(*chip, frame));
        require(link->isOnline());
        const TeslaChargerStatus after = link->getChargerStatus();
        if (!decoded(frame)) {
            require(same(before, after));
            continue;
        }
        require(after.pilotState >= 0 && after.pilotState <= 3 && after.numPhases >= 0 && after.numPhases <= 3);
        require(after.lineVoltage < 512 && after.line2Voltage < 512 && after.line3Voltage < 512);
        require(after.groundResistance < 4096 && after.currentLimit <= 127.5 && after.billingEnergy < 1677721.6);
    }
    wire.forgetSent();
    return 0;
}
