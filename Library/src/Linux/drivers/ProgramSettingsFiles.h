#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/SettingsFile.h"

#include <QString>

// A program's two settings files in its folder ("/home/root//<Folder::name>//"
// config.json and userPref.json). Reading never fails: a missing, unreadable
// or unparsable file gives the record's defaults, and keys missing from it
// keep theirs. A save replaces the file whole or not at all and answers 101
// or 103 with the file's system path.
template<typename Config, typename Prefs, typename Folder>
class ProgramSettingsFiles
{
public:
    ProgramSettingsFiles() = delete;

    static inline const QString configFile =
        QStringLiteral("/home/root//%1//config.json").arg(QLatin1String(Folder::name));
    static inline const QString prefsFile =
        QStringLiteral("/home/root//%1//userPref.json").arg(QLatin1String(Folder::name));

    static Config readConfigFile() { return Config(SettingsFile::read(configFile)); }
    static Prefs readPrefsFile() { return Prefs(SettingsFile::read(prefsFile)); }
    static ErrorCodeString saveConfig(const Config& config) { return SettingsFile::save(configFile, config.toJsonObj()); }
    static ErrorCodeString savePrefs(const Prefs& prefs) { return SettingsFile::save(prefsFile, prefs.toJsonObj()); }
};
