#pragma once

#include "Common/database/DbRevisionQuery.h"
#include "Common/database/DbRowReader.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/Vt.h"

#include <algorithm>
#include <optional>

class DbSession;

// The equipment readers of the handle (getMeter ... getAllRevisionsOf*; the
// contracts are written there). The find forms tell a missing record apart
// from every stored one, for the writers.
class DbEquipmentReader
{
public:
    // `operation`: the full signature of the store's member, for the log.
    DbEquipmentReader(DbSession& db, const char* operation) : reader(db, operation) {}

    template<typename Record>
    Record get(qint64 recordKey, bool latestCor)
    {
        return find<Record>(recordKey, latestCor).value_or(Record());
    }
    // `allowDirty` (stations only) takes the newest row even when it is dirty.
    template<typename Record>
    Record get(const QString& id, bool allowDirty = false)
    {
        return findCurrent<Record>(id, allowDirty).value_or(Record());
    }

    // A transformer's ratio rows by index; rows of equal index keep their stored order.
    template<typename Ratio>
    static void sortRatios(QVector<Ratio>& rows, qint32 Ratio::*index)
    {
        std::stable_sort(rows.begin(), rows.end(), [index](const Ratio& a, const Ratio& b) { return a.*index < b.*index; });
    }

    template<typename Record>
    std::optional<Record> find(qint64 recordKey, bool latestCor)
    {
        const QString table = Record().getTableName();
        const SqlQuery query = latestCor ? DbRevisionQuery::latestCorrection(table, recordKey)
                                         : DbRevisionQuery::byKey(table, recordKey);
        return complete(reader.first<Record>(query), latestCor);
    }
    template<typename Record>
    std::optional<Record> findCurrent(const QString& id, bool allowDirty = false)
    {
        const SqlQuery query = DbRevisionQuery::current(Record().getTableName(), id, allowDirty);
        return complete(reader.first<Record>(query), true);
    }

    template<typename Record>
    QVector<Record> allRevisions(const QString& id)
    {
        const QVector<Record> rows = reader.all<Record>(DbRevisionQuery::allRevisions(Record().getTableName(), id));
        QVector<Record> revisions;
        revisions.reserve(rows.size());
        for (const Record& row : rows) {
            const std::optional<Record> revision = complete<Record>(row, false);
            if (!revision)
                return {};
            revisions.append(*revision);
        }
        return revisions;
    }

    // The record of one stored row with everything it refers to, the parts
    // read by their keys (`latestCor` as for find); nothing when a part is missing.
    template<typename Record>
    std::optional<Record> complete(std::optional<Record> record, bool latestCor)
    {
        if (record && !completeParts(*record, latestCor))
            return std::nullopt;
        return record;
    }

private:
    bool completeParts(Meter&, bool) { return true; }
    bool completeParts(Site&, bool) { return true; }
    bool completeParts(Ct& ct, bool latestCor);
    bool completeParts(Vt& vt, bool latestCor);
    bool completeParts(EvseCharger& charger, bool latestCor);
    bool completeParts(MeterStation& station, bool latestCor);
    // The CT or VT of every slot whose key is not 0.
    template<typename Transformer>
    bool readSlots(JArray<Transformer, 3>& phases, bool latestCor);

    DbRowReader reader;
};
