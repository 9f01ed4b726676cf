#include "PazzikCallbackTypes.h"

#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/WfgSetup.h"
#include "Projects/Pazzik/PazzikConfig.h"

#include <QDateTime>

void PazzikCallbackTypes::registerAll()
{
    qRegisterMetaType<eLambda>("eLambda");
    qRegisterMetaType<eSerialMcDeviceInfoLambda>("eSerialMcDeviceInfoLambda");
    qRegisterMetaType<eVrmStatusLambda>("eVrmStatusLambda");
    qRegisterMetaType<eXfrmCtrlBrdStatusLambda>("eXfrmCtrlBrdStatusLambda");
    qRegisterMetaType<ePazzikFixedConfigLambda>("ePazzikFixedConfigLambda");
    qRegisterMetaType<ePazzikStatusLambda>("ePazzikStatusLambda");
    qRegisterMetaType<ErrorBoolLambda>("ErrorBoolLambda");
    qRegisterMetaType<ErrorStringBoolMapLambda>("ErrorStringBoolMapLambda");
    qRegisterMetaType<ErrorIntStringLambda>("ErrorIntStringLambda");
    qRegisterMetaType<ErrorByteArrayLambda>("ErrorByteArrayLambda");
    qRegisterMetaType<ErrorCodeString>("ErrorCodeString");
    qRegisterMetaType<SerialMcDeviceInfo>("SerialMcDeviceInfo");
    qRegisterMetaType<QList<SerialMcDeviceInfo>>("QList<SerialMcDeviceInfo>");
    qRegisterMetaType<PazzikConfig>("PazzikConfig");
    qRegisterMetaType<PazzikFixedConfig>("PazzikFixedConfig");
    qRegisterMetaType<PazzikStatus>("PazzikStatus");
    qRegisterMetaType<VrmStatus>("VrmStatus");
    qRegisterMetaType<XfrmStatus>("XfrmStatus");
    qRegisterMetaType<AmpXfrmState>("AmpXfrmState");
    qRegisterMetaType<AuxXfrmState>("AuxXfrmState");
    qRegisterMetaType<currentModeFlags>("currentModeFlags");
    qRegisterMetaType<Network>("Network");
    qRegisterMetaType<PartNumber>("PartNumber");
    qRegisterMetaType<SerialNumber>("SerialNumber");
    qRegisterMetaType<WfgSetup>("WfgSetup");
    qRegisterMetaType<WfgCalibration_1_0_0>("WfgCalibration_1_0_0");
    qRegisterMetaType<MetTdResults>("MetTdResults");
    qRegisterMetaType<MetFdResults>("MetFdResults");
}
