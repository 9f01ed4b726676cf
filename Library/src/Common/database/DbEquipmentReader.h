#pragma once

#include "Common/database/DbRevisionQuery.h"
#include "Common/database/DbRowReader.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Site.h"
#include "Common/structs/db/Vt.h"

#include <optional>

class DatabaseHandle;

// Reads meters, CTs, VTs, sites, meter stations and chargers back into
// records with their ratio rows, ports and embedded equipment. By key: the
// row exactly as stored or, with `latestCor`, the latest correction of it (the
// newest row of the same item and modification number). By identifying text:
// the item's current row, whose embedded equipment is read as latest
// corrections. The get forms give the default record (key 0) for anything
// missing; the find forms tell a missing record apart from every stored one.
class DbEquipmentReader
{
public:
    // `operation`: the full signature of the handle's member, for the log.
    DbEquipmentReader(DatabaseHandle& db, const char* operation) : reader(db, operation) {}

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
    // A stored meter by the trimmed code, else by the code less its first
    // three characters; else an unsaved meter decoded from the code.
    Meter getMeterInfoByCode(const QString& code);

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

    // Every row of the item, deletion rows included, newest first, each with
    // the very parts its row names (by exact key). All or nothing: when one
    // revision cannot be assembled the result is empty.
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
