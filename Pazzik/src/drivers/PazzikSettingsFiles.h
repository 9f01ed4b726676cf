#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"

#include <QString>

// The meter test board's two settings files in its folder. Reading never
// fails: a missing, unreadable or unparsable file gives the record's
// defaults. A save replaces the file whole or not at all and answers 101 or
// 103 with the file's system path.
class PazzikSettingsFiles
{
public:
    PazzikSettingsFiles() = delete;

    static const QString configFile;
    static const QString prefsFile;

    static PazzikConfig readConfigFile();
    static PazzikPreferences readPrefsFile();
    static ErrorCodeString saveConfig(const PazzikConfig& config);
    static ErrorCodeString savePrefs(const PazzikPreferences& prefs);
};
