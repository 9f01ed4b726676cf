#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"

#include <QJsonObject>
#include <QString>

// The console's two settings files in its folder: "config.json" and
// "userPref.json". Reading never fails (a missing, unreadable or corrupt file
// gives the defaults and a warning) and converts files of the older layout:
// a configuration kept beside "serials.json" is merged, the old files copied
// into "old/" and "config.json" rewritten; a preferences file without "rev"
// is rewritten. Every write goes to a temporary file in the same folder, is
// flushed to storage and renamed over the old file, so a failed save leaves
// the old file (and the record in force) as it was.
class YarloSettingsFiles
{
public:
    YarloSettingsFiles() = delete;

    static const QString folder;
    static const QString configFile;
    static const QString prefsFile;
    static const QString serialsFile;
    static const QString backupFolder;

    // mergedOldLayout (when given) tells whether an old-layout pair was merged
    // and rewritten; false when there was none or its merge failed.
    static YarloConfig readConfigFile(bool* mergedOldLayout = nullptr);
    static YarloPreferences readPrefsFile();
    static bool backupOldYarloConfigFiles();

    // 101 "Failed to open <path>" or 103 "Failed to write to <path>" on failure;
    // on success the folder is flushed with "sync".
    static ErrorCodeString saveConfig(const YarloConfig& config);
    static ErrorCodeString savePrefs(const YarloPreferences& prefs);

    // The old serial-number file exists and can be read.
    static bool hasReadableSerialsFile();
    // Removes it: 103 "Failed to delete old Yarlo serials.json file: " and the reason.
    static ErrorCodeString removeSerialsFile();

private:
    static ErrorCodeString save(const QString& systemPath, const QJsonObject& object);
};
