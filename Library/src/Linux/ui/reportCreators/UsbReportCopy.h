#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QDateTime>
#include <QString>

#include <functional>

// Puts a report on a USB drive under "/media/<driveFolder>/": the report is
// written in a private temporary folder (mode 0700, unique name) rather than
// under a fixed name in /tmp, copied to the drive without overwriting a file
// there, and the file systems are flushed ("sync"). Both testers export this
// way.
class UsbReportCopy
{
public:
    UsbReportCopy() = delete;

    // Writes the report to the path it is given. Its error is passed on; the
    // file it leaves is still copied unless it left none.
    using Writer = std::function<ErrorCodeString(const QString& pdfPath)>;

    // fileName must be one plain name. Errors: ERR_FILE_NOT_FOUND when the
    // drive folder is missing, ERR_CREATE_DIR_FAILED when no private folder
    // could be made, the writer's error when it left no file, ERR_FILE_IO
    // when the copy failed or a file of that name is already on the drive.
    static ErrorCodeString writeAndCopy(const QString& driveFolder, const QString& fileName, const Writer& writer,
                                        QString* copiedTo = nullptr);

    // The id (made one plain file name), the start date in local time and the
    // time of the export in milliseconds since 1970: "ST-1-2025-06-27-1751036700000.pdf".
    static QString reportFileName(const QString& id, const QDateTime& startTime, qint64 nowMs);
};
