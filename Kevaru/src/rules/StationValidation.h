#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/MeterStation.h"

class StationStore;

// The station editor's checks of a station read from its form, in the order
// the user meets them: blank fields, the meter's test amperes, the record's
// own check, then serials and the station ID against the database. The
// revision the editor was opened with tells which serials and which ID the
// station already owned.
class StationValidation
{
public:
    struct Words
    {
        QString nomSite;
        QString nomLocID;
    };

    StationValidation(StationStore& db, const Words& words, double maxSynCurrent)
        : db(db), words(words), maxSynCurrent(maxSynCurrent)
    {
    }

    // Success, or the first rule that fails with code 4.
    ErrorCodeString validate(const MeterStation& station, const MeterStation& lastRevision) const;

    // Whether the service named (a field service) uses the channel.
    static bool fieldServiceUses(const QString& serviceName, int channel);

private:
    ErrorCodeString checkCts(const MeterStation& station, const MeterStation& lastRevision) const;
    ErrorCodeString checkVts(const MeterStation& station, const MeterStation& lastRevision) const;
    ErrorCodeString fail(const QString& message) const;

    StationStore& db;
    Words words;
    double maxSynCurrent;
};
