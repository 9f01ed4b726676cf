#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"

#include <QString>

// The field tester's two settings files in its folder. Reading never fails:
// a missing, unreadable or unparsable file gives the record's defaults, and
// keys missing from it keep theirs. A save replaces the file whole or not at
// all and answers 101 or 103 with the file's system path.
class KevaruSettingsFiles
{
public:
    KevaruSettingsFiles() = delete;

    static const QString configFile;
    static const QString prefsFile;

    static KevaruConfig_2_0_0 readConfigFile();
    static KevaruPreferences1_0_1 readPrefsFile();
    static ErrorCodeString saveConfig(const KevaruConfig_2_0_0& config);
    static ErrorCodeString savePrefs(const KevaruPreferences1_0_1& prefs);
};
