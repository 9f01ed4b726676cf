#pragma once

#include "Linux/drivers/ProgramSettingsFiles.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"

// The meter test board's configuration and preferences files.
struct PazzikSettingsFolder
{
    static constexpr const char* name = "Pazzik";
};
using PazzikSettingsFiles = ProgramSettingsFiles<PazzikConfig, PazzikPreferences, PazzikSettingsFolder>;
