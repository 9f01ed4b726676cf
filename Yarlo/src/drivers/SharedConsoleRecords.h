#pragma once

#include "Linux/drivers/ClientRecords.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"

// The console's records as its JSON and HTTP connections answer from them.
using SharedConsoleRecords = ClientRecords<YarloStatus, YarloPreferences, YarloConfig, YarloFixedConfig>;
