#pragma once

#include "Linux/drivers/ProgramSettingsFiles.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilPreferences.h"

// The charger tester's configuration and preferences files.
struct DromilSettingsFolder
{
    static constexpr const char* name = "Dromil";
};
using DromilSettingsFiles = ProgramSettingsFiles<DromilConfig, DromilPreferences, DromilSettingsFolder>;
