/*
 * Gathers message texts in a static list through a Qt message handler, which does not pass them on
 * to the handler it replaced. The list outlives the object, so the constructor empties it.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

// The lines logged, from any thread, while it lives.
class LogLines
{
public:
    LogLines()
    {
        QMutexLocker locker(&mutex);
        lines.clear();
        previous = qInstallMessageHandler(&LogLines::handler);
    }
    ~LogLines() { qInstallMessageHandler(previous); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    QStringList all() const
    {
        QMutexLocker locker(&mutex);
        return lines;
    }
    // Lines that begin with `start`.
    int count(const QString& start) const
    {
        // Escaping makes start literal, so "a.b" does not match "axb". all() returns a copy, so
        // filtering runs without the lock.
        return int(all().filter(QRegularExpression("^" + QRegularExpression::escape(start))).size());
    }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        QMutexLocker locker(&mutex);
        lines << message;
    }
    static inline QMutex mutex;
    static inline QStringList lines;
    QtMessageHandler previous;
};
