/*
 * Swaps in a Qt message handler for its lifetime and stores each message with its type in a static
 * list. Messages are not passed on to the earlier handler, so that one prints nothing meanwhile.
 * The list is shared, so a second instance empties what the first collected, and nested ones must
 * end in reverse order.
 */
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

// Collects every log message of the process while it lives (from any
// thread), so that a test can count the lines a fault produced.
class LogCapture
{
public:
    LogCapture()
    {
        QMutexLocker locker(&mutex());
        lines().clear();
        previous = qInstallMessageHandler(handler);
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A message counts once however often it holds the text. The match is case-sensitive and the
    // type must be equal.
    int count(const QString& text, QtMsgType type) const
    {
        QMutexLocker locker(&mutex());
        int n = 0;
        for (const auto& line : lines())
            n += line.first == type && line.second.contains(text);
        return n;
    }
    int count(const QString& text) const
    {
        QMutexLocker locker(&mutex());
        int n = 0;
        for (const auto& line : lines())
            n += line.second.contains(text);
        return n;
    }
    void clear()
    {
        QMutexLocker locker(&mutex());
        lines().clear();
    }

private:
    // Static because Qt calls the handler as a plain function, with no object to reach.
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QList<QPair<QtMsgType, QString>>& lines()
    {
        static QList<QPair<QtMsgType, QString>> l;
        return l;
    }
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        QMutexLocker locker(&mutex());
        lines().append({type, message});
    }

    QtMessageHandler previous = nullptr;
};
