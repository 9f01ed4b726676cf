#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class u_CustomTableWidget;

// The diagnostics pages' access to a log folder: its plain files newest
// first, and a file's text up to its first zero byte, read no further than a
// bound so a runaway file cannot stall the screen or exhaust memory.
class LogFolderFiles
{
public:
    LogFolderFiles() = delete;

    static QStringList newestFirst(const QString& folder);
    // The list refilled with them, one left-aligned name a row, the first
    // (newest) selected.
    static void fillList(u_CustomTableWidget* list, const QString& folder);
    // Empty for a file that cannot be opened.
    static QString readText(const QString& path, qint64 limitBytes);
    // The bytes readText decodes.
    static QByteArray readBytes(const QString& path, qint64 limitBytes);
};
