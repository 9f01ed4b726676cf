#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QJsonValue>
#include <QString>

#include <functional>

class DatabaseHandle;

// One of the record tables that the database commands serve: how a record is
// read by its key, a vector of records saved and one record deleted, each
// through the handle's own operation for that record type. No other table
// is reachable, and a name from a request only selects one of these.
class JsonDbTable
{
public:
    // The served table of exactly that name, or nullptr.
    static const JsonDbTable* find(const QString& name);

    QString name;
    // The stored record with exactly that key, with its child rows, as JSON;
    // undefined when the key names no record that can be read.
    std::function<QJsonValue(DatabaseHandle& db, qint64 recordKey)> read;
    // The array of record objects, saved as one vector; nothing is saved
    // when reading them went past the read budget in force.
    std::function<ErrorCodeString(DatabaseHandle& db, const QJsonValue& records)> save;
    std::function<ErrorCodeString(DatabaseHandle& db, qint64 recordKey)> remove;
};
