/*
 * Lists a folder's files in a table and reads the start of one file up to a bound. readText
 * decodes just what readBytes collects, so both end at the same byte.
 */
#include "LogFolderFiles.h"

#include "Common/ui/utils/u_CustomTableWidget.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

QStringList LogFolderFiles::newestFirst(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Time);
}

void LogFolderFiles::fillList(u_CustomTableWidget* list, const QString& folder)
{
    list->clearRows();
    for (const QString& name : newestFirst(folder))
        list->appendRow({name});
    list->setColumnTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    // An empty folder leaves no row to select.
    if (list->rowCount() > 0)
        list->selectRow(0);
}

QString LogFolderFiles::readText(const QString& path, qint64 limitBytes)
{
    return QString::fromUtf8(readBytes(path, limitBytes));
}

QByteArray LogFolderFiles::readBytes(const QString& path, qint64 limitBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray text;
    while (text.size() < limitBytes) {
        // The last read is cut to what the bound leaves: a limit of 600 KiB is read as 256, 256
        // and 88.
        const QByteArray chunk = file.read(qMin<qint64>(256 * 1024, limitBytes - text.size()));
        // End of file and a failed read both end here, keeping what was read so far.
        if (chunk.isEmpty())
            break;
        const int zero = chunk.indexOf('\0');
        if (zero >= 0) {
            text += chunk.left(zero);
            break;
        }
        text += chunk;
    }
    return text;
}
