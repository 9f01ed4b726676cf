#include "workers/YarloMetaTypes.h"

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetFdPower.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetHarmonics.h"
#include "Common/structs/MetTdPower.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/mcStructs/McApplicationInfo.h"
#include "Linux/drivers/I_JsonClient.h"
#include "Projects/Yarlo/YarloTemperatures.h"
#include "workers/SerialComm.h"

#include <QEvent>
#include <QMetaType>

Q_DECLARE_METATYPE(QEvent::Type)

void YarloMetaTypes::registerAll()
{
    qRegisterMetaType<uint8_t>("uint8_t");
    qRegisterMetaType<uint16_t>("uint16_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<int64_t>("int64_t");

    qRegisterMetaType<Lambda>("Lambda");
    qRegisterMetaType<eLambda>("eLambda");
    qRegisterMetaType<ErrorCodeString>("ErrorCodeString");
    qRegisterMetaType<QByteArray>("QByteArray");
    qRegisterMetaType<Network>("Network");
    qRegisterMetaType<YarloTemperatures>("YarloTemperatures");
    qRegisterMetaType<Ct>("Ct");
    qRegisterMetaType<Vt>("Vt");
    qRegisterMetaType<YarloBoralt>("YarloBoralt");
    qRegisterMetaType<YarloBurden>("YarloBurden");
    qRegisterMetaType<YarloConfig>("YarloConfig");
    qRegisterMetaType<YarloFixedConfig>("YarloFixedConfig");
    qRegisterMetaType<YarloPreferences>("YarloPreferences");
    qRegisterMetaType<YarloStatus>("YarloStatus");
    qRegisterMetaType<MetTdResults>("MetTdResults");
    qRegisterMetaType<MetFdResults>("MetFdResults");
    qRegisterMetaType<MetAcquire>("MetAcquire");
    qRegisterMetaType<MetCalibration>("MetCalibration");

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
    qRegisterMetaType<ActiveCompStatus>("ActiveCompStatus");
    qRegisterMetaType<ActiveBurdenStatus>("ActiveBurdenStatus");
    qRegisterMetaType<SerialComm::SCM_BOARD>("SerialComm::SCM_BOARD");
    qRegisterMetaType<ACTIVE_COMP_ADC1>("ACTIVE_COMP_ADC1");
    qRegisterMetaType<ActiveCompAdcResultsBufferLambda>("ActiveCompAdcResultsBufferLambda");
    qRegisterMetaType<McApplicationInfo>("McApplicationInfo");
    qRegisterMetaType<SerialCommActiveCompStatus>("SerialCommActiveCompStatus");
    qRegisterMetaType<SerialCommActiveBurdenStatus>("SerialCommActiveBurdenStatus");
}
