#pragma once

#include <QString>
#include <QStringList>

class AdministrationStore;
class u_CustomTableWidget;

// One page of any table of the database into a custom table, for the
// database viewers: the header from the table's columns, the rows of the page
// in stored order. A name the database does not list is refused before any
// query, and the handle's table access takes catalogue tables only, quoted,
// with limit and offset bound. Users' password salts and hashes are masked:
// a viewer without login shows no secret.
class DbTablePager
{
public:
    struct Page
    {
        bool hasPrev = false;
        bool hasNext = false;
    };

    DbTablePager() = delete;

    // The choice's first entry: no table.
    static const QString noTable;

    // A refused name leaves the table cleared and both directions closed.
    static Page fill(AdministrationStore& db, u_CustomTableWidget* table, const QString& name, qint32 offset,
                     qint32 rows);
    // noTable, then the database's table names in code-unit order
    // (upper case before lower case).
    static QStringList tableChoices(AdministrationStore& db);
    static bool isSecret(const QString& table, const QString& column);
};
