#pragma once

#include "Linux/drivers/ClientRecords.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"

// The field tester's records as its JSON connections answer from them.
using KevaruClientRecords =
    ClientRecords<KevaruStatus, KevaruPreferences1_0_1, KevaruConfig_2_0_0, KevaruFixedConfig>;
