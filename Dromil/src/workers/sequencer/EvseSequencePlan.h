#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/EvsePort.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Projects/Dromil/DromilFixedConfig.h"

#include <QDateTime>
#include <QVector>

// How a charger sequence becomes work: whether this unit can run it, whether
// it continues the charger's open result, the result it opens otherwise and
// the queue of single runs (one per setup and iteration, the iteration
// number in testIterations).
class EvseSequencePlan
{
public:
    EvseSequencePlan() = delete;

    static ErrorCodeString isSequenceApplicable(const Sequence& sequence, bool allow800VTest);
    // The setups numbered firstIndex, firstIndex + 1 ... in list order.
    static Sequence numbered(const Sequence& sequence, qint32 firstIndex);
    // A stored charger's sequence on the same port with the same tolerance
    // adds to the results already gathered.
    static bool continuesResult(const EvseCharger& charger, const EvsePort& port, const EvseSequenceResult& current,
                                const Sequence& currentSequence, const Sequence& next);
    static EvseSequenceResult openResult(const EvseCharger& charger, const EvsePort& port, const Sequence& sequence,
                                         const DromilFixedConfig& fixedConfig, const QString& userName,
                                         const QDateTime& now);
    static QVector<TestSetup> buildQueue(const Sequence& sequence);
};
