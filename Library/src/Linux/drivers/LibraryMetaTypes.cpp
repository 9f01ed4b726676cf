/*
 * Registers with Qt's meta-type system the types that queued signals carry, each under the name
 * the signatures spell. registerAll() is the way in, and a static local in it runs registerTypes()
 * once per process. A queued call copies its arguments into an event and needs each type's id for
 * that, so registration has to come before the first such call.
 */
#include "Linux/drivers/LibraryMetaTypes.h"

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
#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/StdPulseParams.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/Ct.h"
#include "Common/structs/db/CtRatio.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/Vt.h"
#include "Common/structs/db/VtRatio.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/db/WfgTarget.h"
#include "Common/structs/mcStructs/McApplicationInfo.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Common/structs/staticStructs/EvsePilot.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Linux/drivers/I_JsonClient.h"
#include "Linux/workers/I_WfgEngine.h"

#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QMetaType>

namespace {
// A type left out of this list can still compile. Where Qt finds no id for an argument, it warns
// at run time that it cannot queue it, and the slot is not called.
void registerTypes()
{
    // Signals name these typedefs; queued connections look the names up.
    qRegisterMetaType<int8_t>("int8_t");
    // Naming a typedef of a built-in type adds a second name for the id that type already has, so
    // uint8_t and unsigned char share one.
    qRegisterMetaType<uint8_t>("uint8_t");
    qRegisterMetaType<uint16_t>("uint16_t");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<int32_t>("int32_t");
    qRegisterMetaType<int64_t>("int64_t");

    qRegisterMetaType<ErrorCodeString>("ErrorCodeString");
    qRegisterMetaType<QByteArray>("QByteArray");
    qRegisterMetaType<QDate>("QDate");
    qRegisterMetaType<QDateTime>("QDateTime");
    qRegisterMetaType<Network>("Network");
    qRegisterMetaType<Sequence>("Sequence");
    qRegisterMetaType<StdPulseParams>("StdPulseParams");
    qRegisterMetaType<MetHarmonics>("MetHarmonics");
    qRegisterMetaType<MetTdResults>("MetTdResults");
    qRegisterMetaType<MetFdResults>("MetFdResults");
    qRegisterMetaType<MetAcquire>("MetAcquire");
    qRegisterMetaType<MetCalibration>("MetCalibration");
    qRegisterMetaType<BatteryInfo>("BatteryInfo");
    // One struct under two names, so that signals may spell either: the lookup goes by the text
    // and not by the C++ type. The two WfgCalibration names below work the same way.
    qRegisterMetaType<ProbeCalStruct_1_1_1>("ProbeCalStruct");
    qRegisterMetaType<ProbeCalStruct_1_1_1>("ProbeCalStruct_1_1_1");
    qRegisterMetaType<WfgCalibration_1_0_0>("WfgCalibration");
    qRegisterMetaType<WfgCalibration_1_0_0>("WfgCalibration_1_0_0");

    // The database records that requests carry.
    qRegisterMetaType<WfgSetup>("WfgSetup");
    qRegisterMetaType<WfgTarget>("WfgTarget");
    qRegisterMetaType<MeterStation>("MeterStation");
    qRegisterMetaType<Meter>("Meter");
    // The container's name is looked up apart from its element's, so the line for Meter does not
    // cover it.
    qRegisterMetaType<QVector<Meter>>("QVector<Meter>");
    qRegisterMetaType<CtRatio>("CtRatio");
    qRegisterMetaType<VtRatio>("VtRatio");
    qRegisterMetaType<Ct>("Ct");
    qRegisterMetaType<Vt>("Vt");
    qRegisterMetaType<EvseCharger>("EvseCharger");
    qRegisterMetaType<CompanyVehicleLibrary>("CompanyVehicleLibrary");
    // The scope is part of the name: a lookup of "PortType::PORT_TYPE" would not find a plain
    // "PORT_TYPE".
    qRegisterMetaType<PortType::PORT_TYPE>("PortType::PORT_TYPE");
    qRegisterMetaType<EVSE_CP_STATE>("EVSE_CP_STATE");

    // The boards' identities on the serial bus.
    qRegisterMetaType<PartNumber>("PartNumber");
    qRegisterMetaType<SerialNumber>("SerialNumber");
    qRegisterMetaType<SerialMcDeviceInfo>("SerialMcDeviceInfo");
    qRegisterMetaType<QList<SerialMcDeviceInfo>>("QList<SerialMcDeviceInfo>");
    qRegisterMetaType<QVector<SerialMcDeviceInfo>>("QVector<SerialMcDeviceInfo>");
    qRegisterMetaType<McApplicationInfo>("McApplicationInfo");

    // Callbacks travel as arguments beside the record they belong to, as in
    // setUserPreferencesReq(Prefs prefs, eLambda retLambda). A queued call copies them, so
    // whatever a callback captures must still be valid when the receiving thread runs it.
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
    qRegisterMetaType<WfgCalLambda>("WfgCalLambda");
    qRegisterMetaType<ErrorByteArrayLambda>("ErrorByteArrayLambda");

    // These Qt enums are not among the ids built into QMetaType, so they are named here like the
    // library's own types.
    qRegisterMetaType<Qt::MouseButton>("Qt::MouseButton");
    qRegisterMetaType<QEvent::Type>("QEvent::Type");
}
}

void LibraryMetaTypes::registerAll()
{
    // The comma expression runs registerTypes() and yields true for the static. C++ initialises
    // such a static once even when several threads arrive together; the others wait, so no caller
    // returns before the types are registered.
    static const bool registered = (registerTypes(), true);
    Q_UNUSED(registered);
}
