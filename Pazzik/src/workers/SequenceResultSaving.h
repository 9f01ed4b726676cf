#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/results/MeterSequenceResult.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QDateTime>
#include <QString>

#include <functional>

class DatabaseHandle;

// Saving the sockets' sequence results: a meter known only by its serial is
// stored first under a new key; each sequence result, its test results and
// their embedded metrology result and generator target get keys where they
// have none, their links and the one stamp of the save, so that a second
// save stores the same tree under the same keys. A socket without a meter
// serial saves nothing. resultsSaved turns true only when every socket that
// had something to save was saved.
class SequenceResultSaving
{
public:
    struct Store
    {
        std::function<qint64()> newKey;
        std::function<ErrorCodeString(const Meter&)> saveMeter;
        std::function<ErrorCodeString(const MeterSequenceResult&)> saveSequenceResult;
    };

    SequenceResultSaving() = delete;

    // The meters' and sequence results' tables of the database.
    static Store storeIn(DatabaseHandle& db);

    // Success, or the first failure (the other sockets are still saved
    // unless a meter could not be stored).
    static ErrorCodeString save(PazzikStatus& status, qint32 sockets, const QString& user, const QDateTime& when,
                                const Store& store);
    // Keys, links and stamp of one sequence result for its meter.
    static void stamp(MeterSequenceResult& result, const Meter& meter, const QString& user, const QDateTime& when,
                      const std::function<qint64()>& newKey);
};
