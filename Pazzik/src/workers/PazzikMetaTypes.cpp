#include "workers/PazzikMetaTypes.h"

#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/WfgTarget.h"
#include "Linux/drivers/LibraryMetaTypes.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikTemperatures.h"
#include "Linux/workers/I_WfgEngine.h"
#include "structs/PazzikCallbackTypes.h"

#include <QMetaType>
#include <QVector>

void PazzikMetaTypes::registerAll()
{
    LibraryMetaTypes::registerAll();

    PazzikCallbackTypes::registerAll();

    qRegisterMetaType<int8_t>("int8_t");
    qRegisterMetaType<WfgCalLambda>("WfgCalLambda");

    qRegisterMetaType<PazzikTemperatures>("PazzikTemperatures");
    qRegisterMetaType<VrmStatus>("VrmStatus");
    qRegisterMetaType<XfrmStatus>("XfrmStatus");
    qRegisterMetaType<SerialMcDeviceInfo>("SerialMcDeviceInfo");
    qRegisterMetaType<QVector<SerialMcDeviceInfo>>("QVector<SerialMcDeviceInfo>");
    qRegisterMetaType<PazzikConfig>("PazzikConfig");
    qRegisterMetaType<PazzikPreferences>("PazzikPreferences");
    qRegisterMetaType<PazzikFixedConfig>("PazzikFixedConfig");
    qRegisterMetaType<Meter>("Meter");
    qRegisterMetaType<QVector<Meter>>("QVector<Meter>");
    qRegisterMetaType<PazzikStatus>("PazzikStatus");
    qRegisterMetaType<WfgSetup>("WfgSetup");
    qRegisterMetaType<WfgTarget>("WfgTarget");
    qRegisterMetaType<WfgCalibration_1_0_0>("WfgCalibration");
    qRegisterMetaType<PartNumber>("PartNumber");
    qRegisterMetaType<SerialNumber>("SerialNumber");
}
