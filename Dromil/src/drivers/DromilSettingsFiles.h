#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilPreferences.h"

#include <QString>

// The charger tester's two settings files in its folder. Reading never
// fails: a missing, unreadable or unparsable file gives the record's
// defaults. A save replaces the file whole or not at all and answers 101 or
// 103 with the file's system path.
class DromilSettingsFiles
{
public:
    DromilSettingsFiles() = delete;

    static const QString configFile;
    static const QString prefsFile;

    static DromilConfig readConfigFile();
    static DromilPreferences readPrefsFile();
    static ErrorCodeString saveConfig(const DromilConfig& config);
    static ErrorCodeString savePrefs(const DromilPreferences& prefs);
};
