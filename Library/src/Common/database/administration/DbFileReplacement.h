#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QByteArray>
#include <QString>

class DbSession;

// Puts a whole new file in place of a handle's database: the seed, or bytes
// received from a peer once they have passed the schema check in a private
// temporary file. The new file is written beside the old one, flushed, and
// renamed over it with every connection of the process to it closed.
class DbFileReplacement
{
public:
    explicit DbFileReplacement(DbSession& db) : db(db) {}

    // 1112 "Seed database missing" when the resource cannot be read.
    ErrorCodeString installSeed();
    // The contract of DatabaseHandle::setDatabaseBinary.
    ErrorCodeString receive(const QByteArray& bytes);

private:
    ErrorCodeString install(const QString& temporary);

    DbSession& db;
};
