#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The tables and columns of the shared schema 4.1.10r, in stored order: the
// only names the database layer puts into SQL text. A name from a caller is
// looked up here (without regard to case, as SQL compares identifiers) and
// replaced by the catalogue's own spelling; a name not found is refused.
class DbCatalogue
{
public:
    struct Table
    {
        QString name;
        QStringList columns;
    };

    // A column that came after the layout of 4.1.10r was fixed: files made
    // before it lack it, and the layer appends it to them.
    struct AddedColumn
    {
        QString table;
        QString column;
        QString declaration;
    };

    // An index that every file gets: the child rows of a stored result are
    // found by their parent's key and a result's revisions by its identifier,
    // so reading one tree costs the same in a small file as in a full one.
    struct AddedIndex
    {
        QString name;
        QString table;
        QStringList columns;
    };

    static const QVector<Table>& tables();
    static const QVector<AddedColumn>& addedColumns();
    static const QVector<AddedIndex>& addedIndexes();

    // nullptr for a name that is no table of the schema.
    static const Table* table(const QString& name);
    // The catalogue's spelling, or an empty text when unknown.
    static QString tableName(const QString& name);
    static QString columnName(const QString& table, const QString& column);
    // A table whose rows carry their own recordKey.
    static bool isKeyed(const QString& table);
};
