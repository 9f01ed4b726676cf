#pragma once

#include "Linux/drivers/ClientRecords.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilStatus.h"

// The charger tester's records as its JSON connections answer from them.
using DromilClientRecords = ClientRecords<DromilStatus, DromilPreferences, DromilConfig, DromilFixedConfig>;
