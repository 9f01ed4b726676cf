#pragma once

#include "Linux/drivers/deviceDrivers/FpgaAdcControl.h"
#include "drivers/deviceDrivers/YarloFpga.h"

// The console's converters, on its main-board FPGA.
using YarloAdcControl = FpgaAdcControl<YarloFpga>;
