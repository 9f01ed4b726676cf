#pragma once

#include "Common/database/KeyValueArray.h"
#include "Common/database/SqlQuery.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class DbSession;
class I_DbMiniRecord;

// Any table of the catalogue by name, for the database viewer and the JSON
// commands, and the statements built from a caller's names. The contracts
// are the handle's (getAllTableNames ... getQueryFields, genDeleteQueryWhere,
// genDeleteQueryWhereNotIn, genInsertRecordQuery of a child row).
class DbTableAccess
{
public:
    // `operation`: the signature that a failure is logged under.
    DbTableAccess(DbSession& db, const char* operation) : db(db), operation(operation) {}

    QStringList tableNames();
    QStringList columnNames(const QString& table);
    KeyValueArray schema(const QString& table);
    KeyValueArray records(const QString& table, qint64 limit, qint64 offset);
    qint32 count(const QString& table);
    QVector<qint64> keys(const QString& table);
    QVector<qint64> keys(const QString& table, const QString& column, const QString& value);
    QStringList queryFields(const QString& sql);

    static SqlQuery deleteWhere(const QString& table, const QString& column, const QVariant& value);
    static SqlQuery deleteWhereNotIn(const QString& table, const QString& column, const QStringList& otherColumns,
                                     const QStringList& otherTables);
    static SqlQuery insertRow(const I_DbMiniRecord& record);

private:
    KeyValueArray tableRows(const SqlQuery& query);

    DbSession& db;
    const char* operation;
};
