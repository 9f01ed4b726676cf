/*
 * Gives strictly increasing stamps under one lock: after 1000, a clock at 1000 or 990 yields 1001.
 */
#include "RowTimestamp.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex stampMutex;
qint64 lastStampMs = 0;
}

QDateTime RowTimestamp::next()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker locker(&stampMutex);
    lastStampMs = qMax(now, lastStampMs + 1);
    return QDateTime::fromMSecsSinceEpoch(lastStampMs);
}
