#pragma once

#include <QByteArray>

// The name a store's operation is logged under: the member of the handle
// that callers call, so "Meter StationStore::getMeter(qint64, bool)" shows as
// "Meter DatabaseHandle::getMeter(qint64, bool)". Other signatures are shown
// as they are.
class DbOperationName
{
public:
    static QByteArray shown(const char* signature);
};
