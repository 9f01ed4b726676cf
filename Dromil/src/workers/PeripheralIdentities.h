#pragma once

#include "Projects/Dromil/DromilFixedConfig.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"

// What the serial worker reports of its boards, folded into the fixed
// configuration: each board's identity at its bus address, the Dornel7
// calibration and the MITM cable's product block. Each returns true when
// anything changed, so that the core broadcasts the configuration once.
class PeripheralIdentities
{
public:
    PeripheralIdentities() = delete;

    static constexpr quint8 gfciAddress = 16;
    static constexpr quint8 dornel7Address = 18;
    static constexpr quint8 dornel5Address = 19;
    static constexpr quint8 mitmAddress = 32;

    static bool foldGfci(const SerialComGfciStatus& report, DromilFixedConfig& fixedConfig);
    // The running software counts only for the peripheral that is connected.
    static bool foldPeripheral(const SerialComPerifStatus& report, DromilFixedConfig& fixedConfig);
};
