/*
 * Swaps in a Qt message handler for the object's lifetime and puts the former one back on
 * destruction. The handler is a plain function pointer, so needle, count and mutex are static and
 * shared by all instances: keep one alive at a time.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QtGlobal>

// Counts log lines that hold a text, whatever else logs meanwhile and from
// whichever thread.
class LogCounter
{
public:
    explicit LogCounter(const QString& text)
    {
        QMutexLocker locker(&mutex);
        needle = text;
        count = 0;
        // Installed last, so no message is matched against an earlier needle.
        previous = qInstallMessageHandler(&LogCounter::handler);
    }
    ~LogCounter() { qInstallMessageHandler(previous); }
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;

    int seen() const
    {
        QMutexLocker locker(&mutex);
        return count;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        QMutexLocker locker(&mutex);
        if (message.contains(needle))
            ++count;
    }
    static inline QMutex mutex;
    static inline QString needle;
    static inline int count = 0;
    QtMessageHandler previous;
};
