/*
 * Loads the console's configuration and preferences from JSON, falling back to default records on
 * failure, and saves them through SettingsFile. Reading an old-layout configuration runs in a
 * fixed order: merge the two texts, parse them, copy the old files aside, then rewrite the
 * configuration. The old serials file is left in place by reading and goes only when
 * removeSerialsFile is called. The path constants are system paths, which the code here resolves
 * through RootPath before opening, copying or removing a file.
 */
#include "drivers/YarloSettingsFiles.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/SettingsFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

const QString YarloSettingsFiles::folder = QStringLiteral("/home/root//Yarlo/");
const QString YarloSettingsFiles::configFile = QStringLiteral("/home/root//Yarlo//config.json");
const QString YarloSettingsFiles::prefsFile = QStringLiteral("/home/root//Yarlo//userPref.json");
const QString YarloSettingsFiles::serialsFile = QStringLiteral("/home/root//Yarlo//serials.json");
const QString YarloSettingsFiles::backupFolder = QStringLiteral("/home/root//Yarlo//old");

namespace {
QString path(const QString& systemPath)
{
    return RootPath::resolve(systemPath);
}

// The copy's path: the backup folder followed by the file's own name from its last "/".
QString backupOf(const QString& systemPath)
{
    // For "/home/root//Yarlo//config.json" the part kept is "/config.json", which gives
    // "/home/root//Yarlo//old/config.json" before the root is resolved.
    return path(YarloSettingsFiles::backupFolder + systemPath.mid(systemPath.lastIndexOf(QLatin1Char('/'))));
}

// When the file cannot be opened, text keeps its old content. An empty file counts as read and is
// caught later as an empty object.
bool readAll(const QString& systemPath, QByteArray& text)
{
    QFile file(path(systemPath));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = file.readAll();
    return true;
}

// Text that is not valid JSON, or whose top level is not an object, gives an empty object. The
// callers therefore test isEmpty() to detect corruption, and a plain "{}" counts as corrupt too.
QJsonObject parseObject(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}
}

YarloConfig YarloSettingsFiles::readConfigFile(bool* mergedOldLayout)
{
    // Cleared before anything else, so every early return below reports that no merge took place.
    if (mergedOldLayout)
        *mergedOldLayout = false;
    if (!QFile::exists(path(configFile))) {
        qWarning().noquote() << Q_FUNC_INFO << "Failed to find config file: " + configFile;
        return YarloConfig();
    }
    QByteArray text;
    if (!readAll(configFile, text)) {
        qWarning().noquote() << Q_FUNC_INFO << "Failed to read config file: " + configFile;
        return YarloConfig();
    }
    // The presence of serials.json alone marks the old layout, so as long as the file stays, each
    // later read merges and rewrites again.
    const bool oldLayout = QFile::exists(path(serialsFile));
    if (oldLayout) {
        QByteArray serials;
        if (!readAll(serialsFile, serials)) {
            qWarning() << Q_FUNC_INFO << "Failed to open serials.json";
            return YarloConfig();
        }
        // One object: the configuration without its last "}", then the
        // serial numbers without their first "{".
        const int close = text.lastIndexOf('}');
        const int open = serials.indexOf('{');
        if (close >= 0)
            text.truncate(close);
        // For example, {"a":1} and {"b":2} become {"a":1,"b":2}. The parse below checks the joined
        // text, so a bad join ends as corrupted data.
        text += ',' + (open >= 0 ? serials.mid(open + 1) : serials);
    }
    const QJsonObject object = parseObject(text);
    if (object.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Corrupted configuration json data";
        return YarloConfig();
    }
    const YarloConfig config(object);
    if (!oldLayout)
        return config;
    // The copies must be made before the save, which replaces config.json. If copying fails, the
    // old configuration is still untouched.
    if (!backupOldYarloConfigFiles()) {
        qWarning() << Q_FUNC_INFO << "Failed to backup old Yarlo config files";
        return YarloConfig();
    }
    const ErrorCodeString saved = save(configFile, config.toJsonObj());
    // The two error codes differ only in the warning they log; either way the defaults are
    // returned, although the merged values were parsed.
    if (saved.errorCode == ERR_FILE_OPEN) {
        qWarning() << Q_FUNC_INFO << "Failed to create updated config.json file";
        return YarloConfig();
    }
    if (saved.errorCode != ERR_NONE) {
        qWarning() << Q_FUNC_INFO << "Failed to write data to updated config.json file";
        return YarloConfig();
    }
    // Set only now that the rewritten file is in place.
    if (mergedOldLayout)
        *mergedOldLayout = true;
    return config;
}

bool YarloSettingsFiles::backupOldYarloConfigFiles()
{
    const QString backup = path(backupFolder);
    if (!QDir(backup).exists() && !QDir().mkpath(backup)) {
        qWarning().noquote() << Q_FUNC_INFO << "Failed to create backup folder for old Yarlo config files: " + backup;
        return false;
    }
    const QString configCopy = backupOf(configFile);
    const QString serialsCopy = backupOf(serialsFile);
    // QFile::copy refuses to overwrite an existing file, so copies left by an earlier run have to
    // be removed first.
    if (QFile::exists(configCopy) && !QFile::remove(configCopy)) {
        qWarning() << Q_FUNC_INFO << "Failed to replace existing copy of old Yarlo config file";
        return false;
    }
    if (QFile::exists(serialsCopy) && !QFile::remove(serialsCopy)) {
        qWarning() << Q_FUNC_INFO << "Failed to replace existing copy of old Yarlo Serials.json file";
        return false;
    }
    QFile config(path(configFile));
    // Copying through a QFile object rather than the static function keeps the reason for a
    // failure available in errorString().
    if (!config.copy(configCopy)) {
        qWarning().noquote() << Q_FUNC_INFO << "Failed to backup old Yarlo config.json file: " + config.errorString();
        return false;
    }
    QFile serials(path(serialsFile));
    if (!serials.copy(serialsCopy)) {
        qWarning().noquote() << Q_FUNC_INFO << "Failed to backup old Yarlo Serials.json file: " + serials.errorString();
        return false;
    }
    return true;
}

YarloPreferences YarloSettingsFiles::readPrefsFile()
{
    if (!QFile::exists(path(prefsFile))) {
        qWarning() << Q_FUNC_INFO << "Failed to find preferences file";
        return YarloPreferences();
    }
    QByteArray text;
    if (!readAll(prefsFile, text)) {
        qWarning() << Q_FUNC_INFO << "Failed to open preferences file";
        return YarloPreferences();
    }
    const QJsonObject object = parseObject(text);
    if (object.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "Corrupted preferences json data";
        return YarloPreferences();
    }
    const YarloPreferences prefs(object);
    // The test looks at the object read from the file, not at the parsed record. A file that
    // already has "rev" is never rewritten by reading.
    if (object.contains(QLatin1String("rev")))
        return prefs;
    const ErrorCodeString saved = save(prefsFile, prefs.toJsonObj());
    if (saved.errorCode == ERR_FILE_OPEN) {
        qWarning() << Q_FUNC_INFO << "Failed to created updated preferences file";
        return YarloPreferences();
    }
    if (saved.errorCode != ERR_NONE) {
        qWarning() << Q_FUNC_INFO << "Failed to write data to updated preferences file";
        return YarloPreferences();
    }
    return prefs;
}

ErrorCodeString YarloSettingsFiles::saveConfig(const YarloConfig& config)
{
    return save(configFile, config.toJsonObj());
}

ErrorCodeString YarloSettingsFiles::savePrefs(const YarloPreferences& prefs)
{
    return save(prefsFile, prefs.toJsonObj());
}

bool YarloSettingsFiles::hasReadableSerialsFile()
{
    // Opening the file is the actual test of readability; the destructor closes it again.
    QFile file(path(serialsFile));
    return file.exists() && file.open(QIODevice::ReadOnly);
}

ErrorCodeString YarloSettingsFiles::removeSerialsFile()
{
    QFile file(path(serialsFile));
    if (file.remove())
        return ErrorCodeString();
    return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to delete old Yarlo serials.json file: ") + file.errorString());
}

ErrorCodeString YarloSettingsFiles::save(const QString& systemPath, const QJsonObject& object)
{
    // The path is handed over unresolved, unlike in the reads above.
    return SettingsFile::save(systemPath, object);
}
