#pragma once

#include <QDir>
#include <QString>
#include <QtGlobal>

// The one message handler of a program: every qDebug/qInfo/... becomes one
// formatted line, tagged with the sending thread's name, in the current log
// file and on standard output. A file over its size limit is replaced by a new
// one, and the oldest files go when the folder passes its own limit.
class MessageLogger
{
public:
    // Opens "Log_<start time>.log" in path (created if missing) and installs the
    // handler. Each program passes its own log folder, 1 MiB and 20 MiB.
    static void SetupLogFiles(const QString& path, qint32 maxSizeLogFile, qint32 maxSizeFolder);

    // Puts back the handler that was in force before SetupLogFiles and closes
    // the file, so that a folder can be removed afterwards (tests).
    static void closeLogFiles();

    // The log folder; before SetupLogFiles there is none, and getDir gives
    // the working directory.
    static bool hasDir();
    static QDir getDir();
    static QString getDateTimeUsed();

    static void myMessageOutput(QtMsgType type, const QMessageLogContext& context, const QString& message);

    // Removes the oldest files, any name, until the folder is within its limit;
    // the file being written is never removed.
    static void cleanLogDir();
};
