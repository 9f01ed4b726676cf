#pragma once

#include "Common/database/SqlDefinition.h"

#include <QHash>
#include <QString>

// The definitions of the catalogue's tables and indexes as the seed database
// "Common.db" holds them, read once: what a file's own definitions must
// match, whatever spacing or quoting their text has.
class DbReferenceSchema
{
public:
    static const DbReferenceSchema& seed();

    // nullptr for a name the seed does not define (compared without regard
    // to case, as SQL compares names).
    const SqlDefinition* table(const QString& name) const;
    const SqlDefinition* index(const QString& name) const;
    // Whether the table's recordKey column is its primary key: an insert can
    // then leave a stored key to the key's own index.
    bool keyIsPrimary(const QString& table) const;

private:
    explicit DbReferenceSchema(const QByteArray& database);

    QHash<QString, SqlDefinition> tables;
    QHash<QString, SqlDefinition> indexes;
};
