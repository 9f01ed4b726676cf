#include "RecordFields.h"

#include <QHash>
#include <QReadWriteLock>

const QString& RecordFields::keyText(const char* key)
{
    // Never destroyed: records may be read while statics are torn down. The
    // keys are string literals, so the table holds a few hundred entries; a
    // text, once made, stays where it is.
    static QReadWriteLock* const lock = new QReadWriteLock;
    static QHash<const char*, QString>* const texts = new QHash<const char*, QString>;
    {
        const QReadLocker reading(lock);
        const auto found = texts->constFind(key);
        if (found != texts->constEnd())
            return *found;
    }
    const QWriteLocker writing(lock);
    auto found = texts->find(key);
    if (found == texts->end())
        found = texts->insert(key, QString::fromLatin1(key));
    return *found;
}
