#pragma once

#include "Linux/drivers/ClientRecords.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"

// The meter test board's records as its JSON connections answer from them.
using PazzikClientRecords = ClientRecords<PazzikStatus, PazzikPreferences, PazzikConfig, PazzikFixedConfig>;
