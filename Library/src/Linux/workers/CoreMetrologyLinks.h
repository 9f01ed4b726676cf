#pragma once

#include "Common/structs/MetTdResults.h"
#include "Linux/workers/I_MetrologyEngine.h"

#include <QObject>

// The links every core makes to its metrology engine: the engine's errors to
// the core's deviceError, each frequency-domain result to newFdMeasurement,
// and each time-domain result left in the core's waiting record on the
// engine's thread (a direct connection), so that a cycle alone does not wake
// the core.
class CoreMetrologyLinks
{
public:
    CoreMetrologyLinks() = delete;

    template<typename Core>
    static void connect(I_MetrologyEngine* met, Core* core)
    {
        QObject::connect(met, &I_MetrologyEngine::metrologyError, core, &Core::deviceError);
        QObject::connect(met, &I_MetrologyEngine::tdMeasured, core,
                         [waiting = core->waitingTdResults()](const MetTdResults& results) { waiting->put(results); },
                         Qt::DirectConnection);
        QObject::connect(met, &I_MetrologyEngine::fdMeasured, core, &Core::newFdMeasurement);
    }
};
