#include "DbLatestRecordSearch.h"

#include "Common/database/DbSession.h"

#include <QSet>

namespace {
const QString recordKey = QStringLiteral("recordKey");

QStringList sorted(const QSet<QString>& values)
{
    QStringList list = values.values();
    list.sort();
    return list;
}
}

SqlTemplate DbLatestRecordSearch::oldestFirst(const QString& table, const QStringList& idColumns, const QString& column)
{
    SqlTemplate search = DbRowReader::latest(table, idColumns);
    search.setColumns({column}).setOrder(QStringLiteral("insertedDateTime"), true).setPage(-1, 0);
    return search;
}

QStringList DbLatestRecordSearch::searchMeterManufacturers(const QString& searchStr) const
{
    const QString manufacturer = QStringLiteral("meterManufacturer");
    const QStringList found = reader.column(
        oldestFirst(QStringLiteral("Meter"), {QStringLiteral("meterSerial")}, manufacturer)
            .addContainsCondition(manufacturer, searchStr)
            .toQuery(),
        manufacturer);
    return sorted(QSet<QString>(found.cbegin(), found.cend()));
}

QStringList DbLatestRecordSearch::searchTestReason(const QString& searchStr) const
{
    const QString reason = QStringLiteral("testReason");
    QSet<QString> reasons;
    for (const char* table : {"Sequence", "MeterSequenceResult", "MeterStationSequenceResult"}) {
        KeyValueArray rows;
        const ErrorCodeString ran = reader.db.querySqlite3(
            oldestFirst(QLatin1String(table), {reason}, reason).addContainsCondition(reason, searchStr).toQuery(),
            &rows);
        if (ran.errorCode != ERR_NONE) {
            reader.warn(ran);
            return QStringList();
        }
        for (const KeyValues& row : rows)
            reasons.insert(row.value(reason));
    }
    return sorted(reasons);
}

QVector<qint64> DbLatestRecordSearch::keys(const SqlQuery& query) const
{
    QVector<qint64> result;
    for (const QString& key : reader.column(query, recordKey))
        result << key.toLongLong();
    return result;
}

QVector<qint64> DbLatestRecordSearch::getRecordKeysOfLatestMeters() const
{
    return keys(oldestFirst(QStringLiteral("Meter"), {QStringLiteral("meterSerial")}, recordKey).toQuery());
}

QVector<qint64> DbLatestRecordSearch::getRecordKeysOfLatestMeterStations() const
{
    return keys(oldestFirst(QStringLiteral("MeterStation"), {QStringLiteral("meterStationId")}, recordKey).toQuery());
}

QVector<qint64> DbLatestRecordSearch::getRecordKeysOfLatestEvseChargers() const
{
    return keys(oldestFirst(QStringLiteral("EvseCharger"), {QStringLiteral("chargerSerial")}, recordKey).toQuery());
}

QVector<qint64> DbLatestRecordSearch::getRecordKeysOfLatestSequences(Sequence::SEQUENCE_DEVICE_TYPE deviceType) const
{
    // Grouped by the device type too: each type's rows have their own history.
    const QString type = QStringLiteral("deviceType");
    return keys(oldestFirst(QStringLiteral("Sequence"), {type, QStringLiteral("sequenceName")}, recordKey)
                    .addCondition(type, QStringLiteral("="), Sequence::toDeviceTypeString(deviceType))
                    .toQuery());
}
