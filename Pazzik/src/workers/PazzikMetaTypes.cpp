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
#include "workers/PazzikCallbackTypes.h"

#include <QMetaType>
#include <QVector>

void PazzikMetaTypes::registerAll()
{
    LibraryMetaTypes::registerAll();

    qRegisterMetaType<int8_t>("int8_t");
    qRegisterMetaType<ErrorBoolLambda>("ErrorBoolLambda");
    qRegisterMetaType<ErrorIntStringLambda>("ErrorIntStringLambda");
    qRegisterMetaType<ErrorStringBoolMapLambda>("ErrorStringBoolMapLambda");
    qRegisterMetaType<WfgCalLambda>("WfgCalLambda");
    qRegisterMetaType<eSerialMcDeviceInfoLambda>("eSerialMcDeviceInfoLambda");
    qRegisterMetaType<eVrmStatusLambda>("eVrmStatusLambda");
    qRegisterMetaType<eXfrmCtrlBrdStatusLambda>("eXfrmCtrlBrdStatusLambda");
    qRegisterMetaType<ePazzikFixedConfigLambda>("ePazzikFixedConfigLambda");
    qRegisterMetaType<ePazzikStatusLambda>("ePazzikStatusLambda");
    qRegisterMetaType<ErrorByteArrayLambda>("ErrorByteArrayLambda");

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
