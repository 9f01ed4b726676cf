#pragma once

#include <QString>

class DatabaseHandle;
class u_CustomTableWidget;

// One page of any table of the database into a custom table, for the
// database viewers: the header from the table's columns, the rows of the page
// in stored order. Names and bounds are checked by the handle's table access
// (catalogue tables only, quoted; limit and offset bound). Users' password
// salts and hashes are masked: a viewer without login shows no secret.
class DbTablePager
{
public:
    struct Page
    {
        bool hasPrev = false;
        bool hasNext = false;
    };

    DbTablePager() = delete;

    static Page fill(DatabaseHandle& db, u_CustomTableWidget* table, const QString& name, qint32 offset,
                     qint32 rows);
    static bool isSecret(const QString& table, const QString& column);
};
