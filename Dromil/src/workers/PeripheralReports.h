#pragma once

#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilStatus.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"

#include <optional>

// A board report as the unit keeps it: the status shows the GFCI board's
// pilot and proximity and the peripherals' own records, the fixed
// configuration their identities. Each take is true when that configuration
// changed, so that the core broadcasts it once.
class PeripheralReports
{
public:
    PeripheralReports() = delete;

    static bool takeGfci(const SerialComGfciStatus& report, DromilStatus& status, DromilFixedConfig& fixedConfig);
    static bool takePeripheral(const SerialComPerifStatus& report, DromilStatus& status,
                               DromilFixedConfig& fixedConfig);
    // The board's Tesla AC mode follows the selected port, asked again on
    // every report until the board shows it: the mode to ask for, if any.
    static std::optional<bool> teslaAcToAsk(const SerialComGfciStatus& report, const DromilStatus& status,
                                            const DromilFixedConfig& fixedConfig);
};
