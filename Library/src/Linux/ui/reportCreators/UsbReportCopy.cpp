/*
 * Has a callback write a report into a temporary folder, then copies it to the drive. Both the
 * drive folder and the file name are resolved before the writer runs, so a bad name or absent
 * drive costs no work.
 */
#include "UsbReportCopy.h"

#include "Common/drivers/RootPath.h"
#include "Common/drivers/SafeFileName.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

ErrorCodeString UsbReportCopy::writeAndCopy(const QString& driveFolder, const QString& fileName, const Writer& writer,
                                            QString* copiedTo)
{
    const QString drive = SafeFileName::resolveUnder(RootPath::resolve(QStringLiteral("/media/")), driveFolder);
    if (drive.isEmpty() || !QFileInfo(drive).isDir())
        return ErrorCodeString(ERR_FILE_NOT_FOUND, QStringLiteral("USB drive not found: ") + driveFolder);
    const QString target = SafeFileName::resolveUnder(drive, fileName);
    if (target.isEmpty())
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Not a plain file name: ") + fileName);

    // Declared outside the block because the writer's error must outlive the temporary folder,
    // which QTemporaryDir removes when the block ends.
    ErrorCodeString written;
    {
        const QString scratch = RootPath::resolve(QStringLiteral("/tmp/"));
        QDir().mkpath(scratch);
        QTemporaryDir work(scratch + QStringLiteral("report-XXXXXX"));
        if (!work.isValid())
            return ErrorCodeString(ERR_CREATE_DIR_FAILED, QStringLiteral("Failed to create a folder in ") + scratch);
        const QString pdf = work.filePath(fileName);
        written = writer(pdf);
        // The file decides, not the error: a report that lacks sections is still copied, and its
        // error is returned at the end.
        if (!QFileInfo::exists(pdf))
            return written.errorCode != 0 ? written
                                          : ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("No report written to ") + pdf);
        if (QFileInfo::exists(target) || !QFile::copy(pdf, target))
            return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to copy the report to ") + drive);
    }
    // Without the flush, copied data could still be in the system's cache when the drive is pulled
    // out.
    ComplexSystemCommand::execute(QStringLiteral("sync"), {});
    if (copiedTo)
        *copiedTo = target;
    return written;
}

QString UsbReportCopy::reportFileName(const QString& id, const QDateTime& startTime, qint64 nowMs)
{
    // A start at 22:30 UTC on 2025-06-27 gives "2025-06-28" where local time is two hours ahead;
    // nowMs does not depend on the time zone.
    return SafeFileName::fromText(id) + QLatin1Char('-') + startTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))
           + QLatin1Char('-') + QString::number(nowMs) + QStringLiteral(".pdf");
}
