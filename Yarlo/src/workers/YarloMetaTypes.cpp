/*
 * Makes the console's value types known to Qt by name, which a queued signal needs before it can
 * carry them between threads. The library's types go first, then the console's own, and repeated
 * calls register nothing further.
 */
#include "workers/YarloMetaTypes.h"

#include "Linux/drivers/LibraryMetaTypes.h"
#include "Projects/Yarlo/YarloTemperatures.h"
#include "workers/SerialComm.h"

#include <QMetaType>

namespace {
void registerTypes()
{
    LibraryMetaTypes::registerAll();

    qRegisterMetaType<YarloTemperatures>("YarloTemperatures");
    qRegisterMetaType<YarloBoralt>("YarloBoralt");
    qRegisterMetaType<YarloBurden>("YarloBurden");
    qRegisterMetaType<YarloConfig>("YarloConfig");
    qRegisterMetaType<YarloFixedConfig>("YarloFixedConfig");
    qRegisterMetaType<YarloPreferences>("YarloPreferences");
    qRegisterMetaType<YarloStatus>("YarloStatus");

    qRegisterMetaType<ActiveCompStatus>("ActiveCompStatus");
    qRegisterMetaType<ActiveBurdenStatus>("ActiveBurdenStatus");
    qRegisterMetaType<SerialComm::SCM_BOARD>("SerialComm::SCM_BOARD");
    qRegisterMetaType<ACTIVE_COMP_ADC1>("ACTIVE_COMP_ADC1");
    qRegisterMetaType<ActiveCompAdcResultsBufferLambda>("ActiveCompAdcResultsBufferLambda");
    qRegisterMetaType<SerialCommActiveCompStatus>("SerialCommActiveCompStatus");
    qRegisterMetaType<SerialCommActiveBurdenStatus>("SerialCommActiveBurdenStatus");
}
}

void YarloMetaTypes::registerAll()
{
    // The comma expression runs registerTypes for its effect and yields true, so the one-time,
    // thread-safe initialisation of a local static does the work.
    static const bool registered = (registerTypes(), true);
    Q_UNUSED(registered);
}
