#pragma once

#include "Linux/drivers/deviceDrivers/FpgaAdcControl.h"
#include "drivers/deviceDrivers/PazzikFpga.h"

// The meter test board's converters, on its main-board FPGA.
using PazzikAdcControl = FpgaAdcControl<PazzikFpga>;
