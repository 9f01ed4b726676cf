/*
 * Reads and writes JSON settings files, resolving each system path through RootPath first. Both
 * save() overloads wrap their value in a QJsonDocument and meet in saveDocument(), whose errors
 * name the path as the caller gave it, not the resolved one.
 */
#include "Linux/drivers/SettingsFile.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

QJsonObject SettingsFile::read(const QString& systemPath, bool* found)
{
    QFile file(RootPath::resolve(systemPath));
    const bool opened = file.open(QIODevice::ReadOnly);
    if (found)
        *found = opened;
    // Text that does not parse gives a null document, whose object() is empty, so *found can be
    // true beside an empty result.
    return opened ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

ErrorCodeString SettingsFile::save(const QString& systemPath, const QJsonObject& object)
{
    return saveDocument(systemPath, QJsonDocument(object));
}

ErrorCodeString SettingsFile::save(const QString& systemPath, const QJsonArray& array)
{
    return saveDocument(systemPath, QJsonDocument(array));
}

ErrorCodeString SettingsFile::saveDocument(const QString& systemPath, const QJsonDocument& document)
{
    const QString path = RootPath::resolve(systemPath);
    // If the folder cannot be made, the open below fails and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // Unbuffered, so that a write that fails is seen here and not only when
    // commit() flushes; commit() syncs the temporary file and renames it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + systemPath);
    const QByteArray json = document.toJson(QJsonDocument::Indented);
    // commit() runs only after a complete write; otherwise QSaveFile's destructor discards the
    // temporary file.
    if (file.write(json) != json.size() || !file.commit())
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to write to ") + systemPath);
    ComplexSystemCommand::execute(QStringLiteral("sync"), {});
    return ErrorCodeString();
}
