#include "Linux/drivers/PublishedJsonTexts.h"

#include "Linux/drivers/CompactJsonWriter.h"

#include <QMutexLocker>

void PublishedJsonTexts::invalidate()
{
    QMutexLocker locker(&mutex);
    ++revision;
}

QByteArray PublishedJsonTexts::text(const QString& name, const Make& make)
{
    quint64 madeFor = 0;
    QByteArray stale;
    {
        QMutexLocker locker(&mutex);
        const auto kept = texts.find(name);
        if (kept != texts.end()) {
            if (kept->revision == revision)
                return kept->text;
            // Freed below, outside the lock.
            stale.swap(kept->text);
        }
        madeFor = revision;
    }
    stale.clear();
    // Made outside the lock: the publisher is never held up by a
    // serialisation. A publication meanwhile makes the text newer than
    // `madeFor`, so it is served but not kept.
    const QByteArray made = compact(make());
    QMutexLocker locker(&mutex);
    if (revision == madeFor)
        texts.insert(name, Kept{madeFor, made});
    return made;
}

QByteArray PublishedJsonTexts::compact(const QJsonValue& value)
{
    return CompactJsonWriter::write(value);
}
