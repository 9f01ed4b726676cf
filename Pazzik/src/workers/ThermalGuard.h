#pragma once

#include "Common/rules/ThermalCutoff.h"
#include "Projects/Pazzik/PazzikTemperatures.h"

// The meter test board's thermal rule is the library's.
using ThermalGuard = ThermalCutoff<PazzikTemperatures>;
