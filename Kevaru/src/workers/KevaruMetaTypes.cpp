#include "workers/KevaruMetaTypes.h"

#include "Common/structs/BatteryInfo.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/VtRatio.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Linux/drivers/LibraryMetaTypes.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"
#include "Projects/Kevaru/KevaruTemperatures.h"

#include <QDate>
#include <QMetaType>

namespace {
using IntTriple = JArray<int32_t, 3>;
}
Q_DECLARE_METATYPE(IntTriple)

void KevaruMetaTypes::registerAll()
{
    LibraryMetaTypes::registerAll();

    qRegisterMetaType<KevaruTemperatures>("KevaruTemperatures");
    qRegisterMetaType<BatteryInfo>("BatteryInfo");
    qRegisterMetaType<ProbeCalStruct_1_1_1>("ProbeCalStruct");
    qRegisterMetaType<ProbeCalStruct_1_1_1>("ProbeCalStruct_1_1_1");
    qRegisterMetaType<KevaruConfig_2_0_0>("KevaruConfig");
    qRegisterMetaType<KevaruConfig_2_0_0>("KevaruConfig_2_0_0");
    qRegisterMetaType<KevaruFixedConfig>("KevaruFixedConfig");
    qRegisterMetaType<KevaruPreferences1_0_1>("KevaruPreferences");
    qRegisterMetaType<KevaruPreferences1_0_1>("KevaruPreferences1_0_1");
    qRegisterMetaType<KevaruStatus>("KevaruStatus");
    qRegisterMetaType<MeterStation>("MeterStation");
    qRegisterMetaType<CtRatio>("CtRatio");
    qRegisterMetaType<VtRatio>("VtRatio");
    qRegisterMetaType<WfgSetup>("WfgSetup");
    qRegisterMetaType<WfgTarget>("WfgTarget");
    qRegisterMetaType<WfgCalibration_1_0_0>("WfgCalibration");
    qRegisterMetaType<QDate>("QDate");
    qRegisterMetaType<IntTriple>("JArray<int32_t, 3>");
}
