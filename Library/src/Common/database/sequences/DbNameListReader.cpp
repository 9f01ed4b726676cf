#include "DbNameListReader.h"

#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"

QStringList DbNameListReader::sequenceNames(const char* file, const QString& serviceName,
                                            Sequence::SEQUENCE_DEVICE_TYPE deviceType) const
{
    const SqlQuery query = SqlTemplate::fromFile(DbScripts::helperSqlScriptsPath + QLatin1String(file))
                               .setValue(QStringLiteral("SEQ_DEV_TYPE"), Sequence::toDeviceTypeString(deviceType))
                               .setValue(QStringLiteral("SERVICE_NAME"), serviceName)
                               .toQuery();
    return reader.column(query, QStringLiteral("Sequence Name"));
}

QStringList DbNameListReader::distinctValues(const char* table, const char* column) const
{
    const QString name = SqlQuery::quotedName(QLatin1String(column));
    return reader.column(SqlQuery(QStringLiteral("SELECT DISTINCT ") + name + QStringLiteral(" FROM ")
                                  + SqlQuery::quotedName(QLatin1String(table)) + QStringLiteral(" ORDER BY ") + name),
                         QLatin1String(column));
}
