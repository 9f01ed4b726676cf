/*
 * Binds the program's two settings records and its folder name to the shared settings template,
 * under one short type name.
 */
#pragma once

#include "Linux/drivers/ProgramSettingsFiles.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"

// The field tester's configuration and preferences files.
struct KevaruSettingsFolder
{
    static constexpr const char* name = "Kevaru";
};
using KevaruSettingsFiles = ProgramSettingsFiles<KevaruConfig_2_0_0, KevaruPreferences1_0_1, KevaruSettingsFolder>;
