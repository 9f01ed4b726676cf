#pragma once

#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/EvsePort.h"
#include "Common/structs/db/results/EvseSequenceResult.h"

#include <QDateTime>
#include <QString>

#include <functional>

// What a save does to the records before they go to the database: a charger
// that was never stored becomes "TMPCHARGER-<key>", and the sequence result
// and each test result get a key where they have none, their parent's keys
// and the one stamp of the save. Records with a key keep it, so a second
// save replaces the first under the same keys.
class EvseResultSaving
{
public:
    using KeyMaker = std::function<qint64()>;

    EvseResultSaving() = delete;

    static EvseCharger temporaryCharger(const EvseCharger& charger, qint64 key, const QString& user,
                                        const QDateTime& now);
    static void stamp(EvseSequenceResult& result, const EvseCharger& charger, const EvsePort& port,
                      const QString& user, const QDateTime& now, const KeyMaker& newKey);
};
