/*
 * Loads and saves the configuration and the preferences as JSON, one fixed file for each. Reads
 * build the record straight from what SettingsFile returns and give the caller no error code;
 * saves pass the error of the write back.
 */
#include "drivers/KevaruSettingsFiles.h"

#include "Linux/drivers/SettingsFile.h"

const QString KevaruSettingsFiles::configFile = QStringLiteral("/home/root//Kevaru//config.json");
const QString KevaruSettingsFiles::prefsFile = QStringLiteral("/home/root//Kevaru//userPref.json");

KevaruConfig_2_0_0 KevaruSettingsFiles::readConfigFile()
{
    return KevaruConfig_2_0_0(SettingsFile::read(configFile));
}

KevaruPreferences1_0_1 KevaruSettingsFiles::readPrefsFile()
{
    return KevaruPreferences1_0_1(SettingsFile::read(prefsFile));
}

ErrorCodeString KevaruSettingsFiles::saveConfig(const KevaruConfig_2_0_0& config)
{
    return SettingsFile::save(configFile, config.toJsonObj());
}

ErrorCodeString KevaruSettingsFiles::savePrefs(const KevaruPreferences1_0_1& prefs)
{
    return SettingsFile::save(prefsFile, prefs.toJsonObj());
}
