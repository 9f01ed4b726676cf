#include "drivers/DromilSettingsFiles.h"

#include "Linux/drivers/SettingsFile.h"

const QString DromilSettingsFiles::configFile = QStringLiteral("/home/root//Dromil//config.json");
const QString DromilSettingsFiles::prefsFile = QStringLiteral("/home/root//Dromil//userPref.json");

DromilConfig DromilSettingsFiles::readConfigFile()
{
    return DromilConfig(SettingsFile::read(configFile));
}

DromilPreferences DromilSettingsFiles::readPrefsFile()
{
    return DromilPreferences(SettingsFile::read(prefsFile));
}

ErrorCodeString DromilSettingsFiles::saveConfig(const DromilConfig& config)
{
    return SettingsFile::save(configFile, config.toJsonObj());
}

ErrorCodeString DromilSettingsFiles::savePrefs(const DromilPreferences& prefs)
{
    return SettingsFile::save(prefsFile, prefs.toJsonObj());
}
