#include "JsonDbTable.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Common/structs/jsonable/JsonConvert.h"

#include <QVector>

namespace {
template <typename R>
JsonDbTable served(std::function<R(DatabaseHandle&, qint64)> read,
                   ErrorCodeString (DatabaseHandle::*save)(const QVector<R>&),
                   ErrorCodeString (DatabaseHandle::*remove)(qint64))
{
    return JsonDbTable{
        R().getTableName(),
        [read](DatabaseHandle& db, qint64 recordKey) {
            // Readers give the default record, key 0, for what they cannot find.
            const R record = read(db, recordKey);
            return record.recordKey == 0 ? QJsonValue(QJsonValue::Undefined) : record.toJsonVal();
        },
        [save](DatabaseHandle& db, const QJsonValue& json) {
            QVector<R> records;
            fromQJsonVal(json, records);
            // A record whose arrays were refused is not what the peer sent.
            const ErrorCodeString refused = JsonReadBudget::refusal();
            return refused.errorCode != 0 ? refused : (db.*save)(records);
        },
        [remove](DatabaseHandle& db, qint64 recordKey) { return (db.*remove)(recordKey); },
    };
}

// Equipment and libraries are read as stored under the key, not as their
// latest correction.
// A reader is a member of the handle's store of its kind.
template <typename R, typename Store>
std::function<R(DatabaseHandle&, qint64)> asStored(R (Store::*read)(qint64, bool))
{
    return [read](DatabaseHandle& db, qint64 recordKey) { return (db.*read)(recordKey, false); };
}

template <typename R, typename Store>
std::function<R(DatabaseHandle&, qint64)> byKey(R (Store::*read)(qint64))
{
    return [read](DatabaseHandle& db, qint64 recordKey) { return (db.*read)(recordKey); };
}

const QVector<JsonDbTable>& servedTables()
{
    using D = DatabaseHandle;
    static const QVector<JsonDbTable> tables{
        served<Sequence>(byKey<Sequence>(&D::getSequence), &D::saveSequence, &D::deleteSequence),
        served<MeterStation>(asStored(&D::getMeterStation), &D::saveMeterStation, &D::deleteMeterStation),
        served<EvseCharger>(asStored(&D::getEvseCharger), &D::saveEvseCharger, &D::deleteEvseCharger),
        served<MeterStationSequenceResult>(byKey<MeterStationSequenceResult>(&D::getMeterStationSequenceResult),
                                           &D::saveMeterStationSequenceResult, &D::deleteMeterStationSequenceResult),
        served<EvseSequenceResult>(byKey<EvseSequenceResult>(&D::getEvseSequenceResult), &D::saveEvseSequenceResult,
                                   &D::deleteEvseSequenceResult),
        served<MeterLibrary>(asStored(&D::getMeterLibrary), &D::saveMeterLibrary, &D::deleteMeterLibrary),
        served<CtLibrary>(asStored(&D::getCtLibrary), &D::saveCtLibrary, &D::deleteCtLibrary),
        served<VtLibrary>(asStored(&D::getVtLibrary), &D::saveVtLibrary, &D::deleteVtLibrary),
    };
    return tables;
}
}

const JsonDbTable* JsonDbTable::find(const QString& name)
{
    for (const JsonDbTable& table : servedTables()) {
        if (table.name == name)
            return &table;
    }
    return nullptr;
}
