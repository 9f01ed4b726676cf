#include "drivers/PazzikSettingsFiles.h"

#include "Linux/drivers/SettingsFile.h"

const QString PazzikSettingsFiles::configFile = QStringLiteral("/home/root//Pazzik//config.json");
const QString PazzikSettingsFiles::prefsFile = QStringLiteral("/home/root//Pazzik//userPref.json");

PazzikConfig PazzikSettingsFiles::readConfigFile()
{
    return PazzikConfig(SettingsFile::read(configFile));
}

PazzikPreferences PazzikSettingsFiles::readPrefsFile()
{
    return PazzikPreferences(SettingsFile::read(prefsFile));
}

ErrorCodeString PazzikSettingsFiles::saveConfig(const PazzikConfig& config)
{
    return SettingsFile::save(configFile, config.toJsonObj());
}

ErrorCodeString PazzikSettingsFiles::savePrefs(const PazzikPreferences& prefs)
{
    return SettingsFile::save(prefsFile, prefs.toJsonObj());
}
