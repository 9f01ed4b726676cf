#include "AdministrationStore.h"

#include "Common/database/DbOperationName.h"
#include "Common/database/DbRecordStatements.h"
#include "Common/database/DbRecordWriter.h"
#include "Common/database/DbSession.h"
#include "Common/database/administration/DbFileReplacement.h"
#include "Common/database/administration/DbMigration.h"
#include "Common/database/administration/DbSchemaCheck.h"
#include "Common/database/administration/DbTableAccess.h"
#include "Common/structs/db/I_DbMiniRecord.h"
#include "Common/structs/db/I_DbRecord.h"
#include <QDebug>

QString AdministrationStore::getSchemaName()
{
    return DbMigration(session).schemaName();
}

Version AdministrationStore::getSchemaRev()
{
    return DbMigration(session).schemaRev();
}

ErrorCodeString AdministrationStore::verifySchema()
{
    return DbSchemaCheck(session).verify();
}

ErrorCodeString AdministrationStore::updateToSchemaVersion(const Version& target)
{
    return DbMigration(session).toVersion(target);
}

ErrorCodeString AdministrationStore::updateToLatestSchema()
{
    return DbMigration(session).toLatest(writeDefaults);
}

ErrorCodeString AdministrationStore::setDatabaseBinary(const QByteArray& dbBinary)
{
    return DbFileReplacement(session).receive(dbBinary);
}

QByteArray AdministrationStore::readDatabaseBinary()
{
    const QByteArray bytes = session.connection().readFile();
    if (bytes.isEmpty())
        qWarning() << DbOperationName::shown(Q_FUNC_INFO).constData() << "This should never happen!";
    return bytes;
}

SqlQuery AdministrationStore::genDeleteQueryWhere(const QString& table, const QString& column, const QVariant& value)
{
    return DbTableAccess::deleteWhere(table, column, value);
}

SqlQuery AdministrationStore::genDeleteQueryWhereNotIn(const QString& table, const QString& column,
                                                  const QStringList& otherColumns, const QStringList& otherTables)
{
    return DbTableAccess::deleteWhereNotIn(table, column, otherColumns, otherTables);
}

SqlQuery AdministrationStore::genInsertRecordQuery(const I_DbMiniRecord& record)
{
    return DbTableAccess::insertRow(record);
}

SqlQuery AdministrationStore::genInsertRecordQuery(const I_DbRecord& record)
{
    return DbRecordStatements::insert(record);
}

QStringList AdministrationStore::getAllTableNames()
{
    return DbTableAccess(session, Q_FUNC_INFO).tableNames();
}

KeyValueArray AdministrationStore::getTableSchema(const QString& table)
{
    return DbTableAccess(session, Q_FUNC_INFO).schema(table);
}

QStringList AdministrationStore::getColumnNames(const QString& table)
{
    return DbTableAccess(session, Q_FUNC_INFO).columnNames(table);
}

KeyValueArray AdministrationStore::getTableRecords(const QString& table, qint64 limit, qint64 offset)
{
    return DbTableAccess(session, Q_FUNC_INFO).records(table, limit, offset);
}

qint32 AdministrationStore::getNumTableRecords(const QString& table)
{
    return DbTableAccess(session, Q_FUNC_INFO).count(table);
}

QVector<qint64> AdministrationStore::getAllKeys(const QString& table)
{
    return DbTableAccess(session, Q_FUNC_INFO).keys(table);
}

QVector<qint64> AdministrationStore::getAllKeys(const QString& table, const QString& column, const QString& value)
{
    return DbTableAccess(session, Q_FUNC_INFO).keys(table, column, value);
}

QStringList AdministrationStore::getQueryFields(const QString& sql)
{
    return DbTableAccess(session, Q_FUNC_INFO).queryFields(sql);
}





ErrorCodeString AdministrationStore::markRecordAsDirty(const I_DbRecord& record)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).markDirty(record);
}

SqlQuery AdministrationStore::genMarkRecordAsDirtyQuery(const I_DbRecord& record)
{
    return DbRecordStatements::markDirty(record);
}














