#include "Linux/drivers/LibraryMetaTypes.h"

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
#include "Common/structs/db/Sequence.h"
#include "Linux/drivers/I_JsonClient.h"

#include <QDateTime>
#include <QEvent>
#include <QMetaType>

namespace {
void registerTypes()
{
    // Signals name these typedefs; queued connections look the names up.
    qRegisterMetaType<uint8_t>("uint8_t");
    qRegisterMetaType<uint16_t>("uint16_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<int64_t>("int64_t");

    qRegisterMetaType<ErrorCodeString>("ErrorCodeString");
    qRegisterMetaType<QByteArray>("QByteArray");
    qRegisterMetaType<QDateTime>("QDateTime");
    qRegisterMetaType<Network>("Network");
    qRegisterMetaType<Sequence>("Sequence");
    qRegisterMetaType<StdPulseParams>("StdPulseParams");
    qRegisterMetaType<MetHarmonics>("MetHarmonics");
    qRegisterMetaType<MetTdResults>("MetTdResults");
    qRegisterMetaType<MetFdResults>("MetFdResults");
    qRegisterMetaType<MetAcquire>("MetAcquire");
    qRegisterMetaType<MetCalibration>("MetCalibration");

    qRegisterMetaType<Lambda>("Lambda");
    qRegisterMetaType<eLambda>("eLambda");
    qRegisterMetaType<IntLambda>("IntLambda");
    qRegisterMetaType<DoubleLambda>("DoubleLambda");
    qRegisterMetaType<ByteArrayLambda>("ByteArrayLambda");
    qRegisterMetaType<IntArrayLambda>("IntArrayLambda");
    qRegisterMetaType<DoubleArrayLambda>("DoubleArrayLambda");
    qRegisterMetaType<MetCalLambda>("MetCalLambda");
    qRegisterMetaType<MetAcquireLambda>("MetAcquireLambda");
    qRegisterMetaType<MetTdResultLambda>("MetTdResultLambda");
    qRegisterMetaType<MetFdResultLambda>("MetFdResultLambda");
    qRegisterMetaType<MetTdPowerLambda>("MetTdPowerLambda");
    qRegisterMetaType<MetFdPowerLambda>("MetFdPowerLambda");

    qRegisterMetaType<Qt::MouseButton>("Qt::MouseButton");
    qRegisterMetaType<QEvent::Type>("QEvent::Type");
}
}

void LibraryMetaTypes::registerAll()
{
    static const bool registered = (registerTypes(), true);
    Q_UNUSED(registered);
}
