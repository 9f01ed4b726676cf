#include "workers/DromilMetaTypes.h"

#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/EvseCharger.h"
#include "Linux/drivers/LibraryMetaTypes.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilStatus.h"
#include "Projects/Dromil/DromilTemperatures.h"
#include "structs/ChargerControllerStatus.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"
#include "structs/UnitMonitorStatus.h"

#include <QMetaType>

void DromilMetaTypes::registerAll()
{
    LibraryMetaTypes::registerAll();

    qRegisterMetaType<DromilConfig>("DromilConfig");
    qRegisterMetaType<DromilFixedConfig>("DromilFixedConfig");
    qRegisterMetaType<DromilPreferences>("DromilPreferences");
    qRegisterMetaType<DromilStatus>("DromilStatus");
    qRegisterMetaType<DromilTemperatures>("DromilTemperatures");

    qRegisterMetaType<ChargeParameter>("ChargeParameter");
    qRegisterMetaType<ChargerControllerStatus>("ChargerControllerStatus");
    qRegisterMetaType<SerialComGfciStatus>("SerialComGfciStatus");
    qRegisterMetaType<SerialComPerifStatus>("SerialComPerifStatus");
    qRegisterMetaType<UnitMonitorStatus>("UnitMonitorStatus");
    qRegisterMetaType<GfciGroundFaultParams>("GfciGroundFaultParams");
    qRegisterMetaType<GfciProxStruct>("GfciProxStruct");
    qRegisterMetaType<MitmProductInfo>("MitmProductInfo");
    qRegisterMetaType<CompanyVehicleLibrary>("CompanyVehicleLibrary");
    // The window's charger selection crosses to the core's thread.
    qRegisterMetaType<EvseCharger>("EvseCharger");
}
