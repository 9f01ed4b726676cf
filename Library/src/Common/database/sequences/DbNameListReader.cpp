#include "DbNameListReader.h"

#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"

QStringList DbNameListReader::getAllSequenceNames(Sequence::SEQUENCE_DEVICE_TYPE deviceType) const
{
    // Grouping by the device type too keeps each type's revision history
    // apart, as if its rows were taken alone.
    const QString name = QStringLiteral("sequenceName");
    return reader.column(
        DbRowReader::latest(QStringLiteral("Sequence"), {QStringLiteral("deviceType"), name})
            .setColumns({name})
            .addCondition(QStringLiteral("deviceType"), QStringLiteral("="), Sequence::toDeviceTypeString(deviceType))
            .setOrder(name, true)
            .setPage(-1, 0)
            .toQuery(),
        name);
}

QStringList DbNameListReader::getAllSequenceNames(const QString& serviceName,
                                                  Sequence::SEQUENCE_DEVICE_TYPE deviceType) const
{
    return sequenceNames("getAllSequenceNamesByDevTypeAndService.sql", serviceName, deviceType);
}

QStringList DbNameListReader::getAllSequenceNamesByPassComp(const QString& serviceName,
                                                            Sequence::SEQUENCE_DEVICE_TYPE deviceType) const
{
    return sequenceNames("getAllSequenceNamesByDevTypeAndServiceByPassComp.sql", serviceName, deviceType);
}

QStringList DbNameListReader::sequenceNames(const char* file, const QString& serviceName,
                                            Sequence::SEQUENCE_DEVICE_TYPE deviceType) const
{
    const SqlQuery query = SqlTemplate::fromFile(DbScripts::helperSqlScriptsPath + QLatin1String(file))
                               .setValue(QStringLiteral("SEQ_DEV_TYPE"), Sequence::toDeviceTypeString(deviceType))
                               .setValue(QStringLiteral("SERVICE_NAME"), serviceName)
                               .toQuery();
    return reader.column(query, QStringLiteral("Sequence Name"));
}

QStringList DbNameListReader::getAllSequencPreTestNotes() const
{
    return distinctValues("MeterSequenceResult", "preTestNotes");
}

QStringList DbNameListReader::getAllSequencTestReason() const
{
    return distinctValues("MeterSequenceResult", "testReason");
}

QStringList DbNameListReader::getAllUniqueMeterFunctionalityCodes() const
{
    return distinctValues("Meter", "meterFunctionalityCode");
}

QStringList DbNameListReader::distinctValues(const char* table, const char* column) const
{
    const QString name = SqlQuery::quotedName(QLatin1String(column));
    return reader.column(SqlQuery(QStringLiteral("SELECT DISTINCT ") + name + QStringLiteral(" FROM ")
                                  + SqlQuery::quotedName(QLatin1String(table)) + QStringLiteral(" ORDER BY ") + name),
                         QLatin1String(column));
}
