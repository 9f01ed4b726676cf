#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// A program's settings record kept as one indented JSON object in a file of
// its folder (a system path, resolved under the path root). A save goes to a
// temporary file in the same folder, is flushed to storage and renamed over
// the old file, so a failed save leaves the old file as it was.
class SettingsFile
{
public:
    SettingsFile() = delete;

    // The file's object; an empty one when it is missing, unreadable or not
    // a JSON object. *found tells whether the file could be read at all.
    static QJsonObject read(const QString& systemPath, bool* found = nullptr);
    // 101 "Failed to open <path>" or 103 "Failed to write to <path>"; on
    // success the storage is flushed with "sync". The folder is made first.
    static ErrorCodeString save(const QString& systemPath, const QJsonObject& object);
    // The same for a file that holds one JSON array.
    static ErrorCodeString save(const QString& systemPath, const QJsonArray& array);

private:
    static ErrorCodeString saveDocument(const QString& systemPath, const QJsonDocument& document);
};
