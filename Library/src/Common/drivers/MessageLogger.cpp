#include "MessageLogger.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QThread>

#include <cstdio>

namespace {
constexpr int messageColumn = 52;

struct LoggerState
{
    QMutex mutex; // one line at a time; rotation and cleaning happen under it too
    QDir logDir;
    bool dirSet = false;
    QFile logFile;
    qint32 maxSizeOfAllLogs = 20971520;
    qint32 maxSizeLog = 1048576;
    QString dateTimeUsed;
    bool installed = false;
    QtMessageHandler previous = nullptr;
};

LoggerState& state()
{
    static LoggerState instance;
    return instance;
}

QByteArray levelColumn(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "Debug    ";
    case QtInfoMsg: return "Info     ";
    case QtWarningMsg: return "Warning  ";
    case QtCriticalMsg: return "Critical ";
    case QtFatalMsg: return "Fatal    ";
    }
    return "Unknown  ";
}

// Padded in bytes, not characters, so the columns line up in the file.
QByteArray threadColumn()
{
    return QThread::currentThread()->objectName().toUtf8().leftJustified(16, ' ');
}

QByteArray messageText(const QString& message)
{
    QString text = message;
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char('\n') + QString(messageColumn, QLatin1Char(' ')));
    return text.toUtf8();
}

// Runs under the mutex. Anything logged from here re-enters the message
// machinery, which Qt then prints unformatted to standard error itself.
void rotate(LoggerState& s, const QByteArray& thread)
{
    const QDateTime now = QDateTime::currentDateTime();
    s.logFile.close();
    s.logFile.setFileName(s.logDir.absolutePath() + QStringLiteral("/Log-")
                          + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_zzz")) + QStringLiteral(".log"));
    // Appending: a second rotation within the same millisecond gets the same
    // name and must not wipe what the first one wrote.
    s.logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    const QByteArray notice = "Info     " + now.toString(QStringLiteral("yyyy-MM-dd_HH:mm:ss.zzz ")).toUtf8() + thread
                              + " : Old log file was too large. Created new log file";
    s.logFile.write(notice + '\n');
    s.logFile.flush();
    qInfo("%s", notice.constData());
    MessageLogger::cleanLogDir();
}
}

void MessageLogger::SetupLogFiles(const QString& path, qint32 maxSizeLogFile, qint32 maxSizeFolder)
{
    LoggerState& s = state();
    {
        QMutexLocker locker(&s.mutex);
        s.logDir = QDir(path);
        s.dirSet = true;
        s.maxSizeLog = maxSizeLogFile;
        s.maxSizeOfAllLogs = maxSizeFolder;
        QDir().mkpath(path);
        s.dateTimeUsed = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_zzz"));
        s.logFile.close();
        s.logFile.setFileName(s.logDir.absolutePath() + QStringLiteral("/Log_") + s.dateTimeUsed
                              + QStringLiteral(".log"));
        s.logFile.open(QIODevice::WriteOnly | QIODevice::Text);
        if (!s.installed) {
            s.previous = qInstallMessageHandler(myMessageOutput);
            s.installed = true;
        }
    }
    cleanLogDir();
}

void MessageLogger::closeLogFiles()
{
    LoggerState& s = state();
    QMutexLocker locker(&s.mutex);
    if (s.installed) {
        qInstallMessageHandler(s.previous);
        s.installed = false;
    }
    s.logFile.close();
}

bool MessageLogger::hasDir()
{
    LoggerState& s = state();
    QMutexLocker locker(&s.mutex);
    return s.dirSet;
}

QDir MessageLogger::getDir()
{
    LoggerState& s = state();
    QMutexLocker locker(&s.mutex);
    return s.logDir;
}

QString MessageLogger::getDateTimeUsed()
{
    return state().dateTimeUsed;
}

void MessageLogger::myMessageOutput(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const QByteArray thread = threadColumn();
    const QByteArray line = levelColumn(type)
                            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")).toUtf8()
                            + thread + " : " + messageText(message) + '\n';

    LoggerState& s = state();
    QMutexLocker locker(&s.mutex);
    if (s.logFile.isOpen()) {
        s.logFile.write(line);
        s.logFile.flush();
    }
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fflush(stdout);
    if (s.logFile.isOpen() && s.logFile.size() > s.maxSizeLog)
        rotate(s, thread);
}

void MessageLogger::cleanLogDir()
{
    const LoggerState& s = state();
    // Archived databases share the folder but are the only copy of a user's
    // earlier results: they are neither pruned nor counted against the logs.
    QFileInfoList files;
    for (const QFileInfo& file : s.logDir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed)) {
        if (!file.fileName().startsWith(QLatin1String("archiveDb-")))
            files << file;
    }
    qint64 total = 0;
    for (const QFileInfo& file : files)
        total += file.size();

    // Removing the open file would only make every later line vanish unseen.
    const QString current = QFileInfo(s.logFile.fileName()).absoluteFilePath();
    for (const QFileInfo& file : files) {
        if (total <= s.maxSizeOfAllLogs)
            break;
        if (file.absoluteFilePath() == current)
            continue;
        QFile::remove(file.absoluteFilePath());
        qInfo() << Q_FUNC_INFO << "Removed old log file:" << file.absoluteFilePath();
        total -= file.size();
    }
}
