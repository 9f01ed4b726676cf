#pragma once

#include "Common/rules/ThermalCutoff.h"
#include "Projects/Dromil/DromilTemperatures.h"

// The charger tester's thermal rule is the library's.
using ThermalRule = ThermalCutoff<DromilTemperatures>;
