#include "workers/YarloMetaTypes.h"

#include "Common/structs/db/Ct.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/mcStructs/McApplicationInfo.h"
#include "Linux/drivers/LibraryMetaTypes.h"
#include "Projects/Yarlo/YarloTemperatures.h"
#include "workers/SerialComm.h"

#include <QMetaType>

void YarloMetaTypes::registerAll()
{
    LibraryMetaTypes::registerAll();

    qRegisterMetaType<YarloTemperatures>("YarloTemperatures");
    qRegisterMetaType<Ct>("Ct");
    qRegisterMetaType<Vt>("Vt");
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
    qRegisterMetaType<McApplicationInfo>("McApplicationInfo");
    qRegisterMetaType<SerialCommActiveCompStatus>("SerialCommActiveCompStatus");
    qRegisterMetaType<SerialCommActiveBurdenStatus>("SerialCommActiveBurdenStatus");
}
