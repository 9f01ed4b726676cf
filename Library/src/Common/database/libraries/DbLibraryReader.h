/*
 * Reads one library or waveform record, by key or by identifying value, together with its child
 * rows. Each public reader builds a revision query from the record type's own table name, takes
 * the first row and passes it through complete(), where overload resolution picks the child reader
 * for that type. A caller of get() sees a default record when nothing was found, while find()
 * keeps that case apart as nullopt.
 */
#pragma once

#include "Common/database/DbRevisionQuery.h"
#include "Common/database/DbRowReader.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/CtLibrary.h"
#include "Common/structs/db/EvseChargerLibrary.h"
#include "Common/structs/db/LocationCodeLibrary.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/db/SynthWaveform.h"
#include "Common/structs/db/VtLibrary.h"

#include <optional>

class DbSession;

// The library and waveform readers of the handle (getLocationCodeLibrary ...
// getCompanyVehicleLibrary; the contracts are written there).
class DbLibraryReader
{
public:
    // `operation`: the full signature of the store's member, for the log.
    DbLibraryReader(DbSession& db, const char* operation) : reader(db, operation) {}

    template<typename Record>
    Record get(qint64 recordKey, bool latestCor)
    {
        const QString table = Record().getTableName();
        return complete(reader.first<Record>(latestCor ? DbRevisionQuery::currentOfKey(table, recordKey)
                                                       : DbRevisionQuery::byKey(table, recordKey)))
            .value_or(Record());
    }
    template<typename Record>
    Record get(const QString& id)
    {
        return find<Record>(id).value_or(Record());
    }
    template<typename Record>
    std::optional<Record> find(const QString& id)
    {
        return complete(reader.first<Record>(DbRevisionQuery::current(Record().getTableName(), id)));
    }

private:
    template<typename Record>
    std::optional<Record> complete(std::optional<Record> record)
    {
        // When the child reader returns false the parent is dropped as well, so get() then falls
        // back to a default record.
        if (record && !readChildren(*record))
            return std::nullopt;
        return record;
    }

    // Fallback for types without child rows. The plain overloads below win for their own types,
    // since a non-template exact match is preferred.
    template<typename Record>
    bool readChildren(Record&)
    {
        return true;
    }
    bool readChildren(CtLibrary& library);
    bool readChildren(VtLibrary& library);
    bool readChildren(EvseChargerLibrary& library);

    DbRowReader reader;
};
