#include "workers/KevaruMetaTypes.h"

#include "Common/structs/BatteryInfo.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetFdPower.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetHarmonics.h"
#include "Common/structs/MetTdPower.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/StdPulseParams.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/VtRatio.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/jsonable/JArray.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Linux/drivers/I_JsonClient.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"
#include "Projects/Kevaru/KevaruTemperatures.h"

#include <QDate>
#include <QEvent>
#include <QMetaType>

namespace {
using IntTriple = JArray<int32_t, 3>;
}
Q_DECLARE_METATYPE(QEvent::Type)
Q_DECLARE_METATYPE(IntTriple)

void KevaruMetaTypes::registerAll()
{
    qRegisterMetaType<uint8_t>("uint8_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<Lambda>("Lambda");
    qRegisterMetaType<eLambda>("eLambda");
    qRegisterMetaType<ErrorCodeString>("ErrorCodeString");
    qRegisterMetaType<QByteArray>("QByteArray");
    qRegisterMetaType<Network>("Network");
    qRegisterMetaType<KevaruTemperatures>("KevaruTemperatures");
    qRegisterMetaType<BatteryInfo>("BatteryInfo");
    qRegisterMetaType<ProbeCalStruct_1_1_1>("ProbeCalStruct");
    qRegisterMetaType<ProbeCalStruct_1_1_1>("ProbeCalStruct_1_1_1");
    qRegisterMetaType<KevaruConfig_2_0_0>("KevaruConfig");
    qRegisterMetaType<KevaruConfig_2_0_0>("KevaruConfig_2_0_0");
    qRegisterMetaType<KevaruFixedConfig>("KevaruFixedConfig");
    qRegisterMetaType<KevaruPreferences1_0_1>("KevaruPreferences");
    qRegisterMetaType<KevaruPreferences1_0_1>("KevaruPreferences1_0_1");
    qRegisterMetaType<Sequence>("Sequence");
    qRegisterMetaType<MeterStation>("MeterStation");
    qRegisterMetaType<KevaruStatus>("KevaruStatus");
    qRegisterMetaType<CtRatio>("CtRatio");
    qRegisterMetaType<VtRatio>("VtRatio");
    qRegisterMetaType<WfgSetup>("WfgSetup");
    qRegisterMetaType<WfgTarget>("WfgTarget");
    qRegisterMetaType<WfgCalibration_1_0_0>("WfgCalibration");
    qRegisterMetaType<StdPulseParams>("StdPulseParams");
    qRegisterMetaType<MetTdResults>("MetTdResults");
    qRegisterMetaType<MetFdResults>("MetFdResults");
    qRegisterMetaType<MetAcquire>("MetAcquire");
    qRegisterMetaType<MetCalibration_3_0_0>("MetCalibration");
    qRegisterMetaType<IntLambda>("IntLambda");
    qRegisterMetaType<DoubleLambda>("DoubleLambda");
    qRegisterMetaType<MetCalLambda>("MetCalLambda");
    qRegisterMetaType<MetAcquireLambda>("MetAcquireLambda");
    qRegisterMetaType<MetTdResultLambda>("MetTdResultLambda");
    qRegisterMetaType<MetFdResultLambda>("MetFdResultLambda");
    qRegisterMetaType<MetTdPowerLambda>("MetTdPowerLambda");
    qRegisterMetaType<MetFdPowerLambda>("MetFdPowerLambda");
    qRegisterMetaType<IntArrayLambda>("IntArrayLambda");
    qRegisterMetaType<DoubleArrayLambda>("DoubleArrayLambda");
    qRegisterMetaType<ByteArrayLambda>("ByteArrayLambda");
    qRegisterMetaType<Qt::MouseButton>("Qt::MouseButton");
    qRegisterMetaType<QEvent::Type>("QEvent::Type");
    qRegisterMetaType<MetHarmonics>("MetHarmonics");
    qRegisterMetaType<QDate>("QDate");
    qRegisterMetaType<IntTriple>("JArray<int32_t, 3>");
}
