/*
 * Makes the program's own types known to Qt's meta-type system, the library's first. Qt copies the
 * arguments of a queued signal into an event and needs the type registered to do so; without it
 * the queued call is dropped with a warning at run time. registerAll therefore has to run before
 * the first queued signal carries one of these types.
 */
#include "workers/DromilMetaTypes.h"

#include "Linux/drivers/LibraryMetaTypes.h"
#include "Projects/Dromil/DromilConfig.h"
#include "Projects/Dromil/DromilFixedConfig.h"
#include "Projects/Dromil/DromilPreferences.h"
#include "Projects/Dromil/DromilStatus.h"
#include "Projects/Dromil/DromilTemperatures.h"
#include "drivers/deviceDrivers/GFCI.h"
#include "structs/ChargerControllerStatus.h"
#include "structs/ChargerStatus.h"
#include "structs/SerialComGfciStatus.h"
#include "structs/SerialComPerifStatus.h"
#include "structs/UnitMonitorStatus.h"
#include "workers/PlcComm.h"

#include <QMetaType>

namespace {
// A type newly used in a queued signal needs its line here, with the string spelled as in the
// signal's signature.
void registerTypes()
{
    LibraryMetaTypes::registerAll();

    qRegisterMetaType<DromilConfig>("DromilConfig");
    qRegisterMetaType<DromilFixedConfig>("DromilFixedConfig");
    qRegisterMetaType<DromilPreferences>("DromilPreferences");
    qRegisterMetaType<DromilStatus>("DromilStatus");
    qRegisterMetaType<DromilTemperatures>("DromilTemperatures");

    qRegisterMetaType<ChargeParameter>("ChargeParameter");
    qRegisterMetaType<ChargerControllerStatus>("ChargerControllerStatus");
    qRegisterMetaType<ChargerStatus>("ChargerStatus");
    qRegisterMetaType<sLambda>("sLambda");
    qRegisterMetaType<SerialComGfciStatus>("SerialComGfciStatus");
    qRegisterMetaType<SerialComPerifStatus>("SerialComPerifStatus");
    qRegisterMetaType<UnitMonitorStatus>("UnitMonitorStatus");
    qRegisterMetaType<GfciGroundFaultParams>("GfciGroundFaultParams");
    qRegisterMetaType<GfciProxStruct>("GfciProxStruct");
    qRegisterMetaType<GFCI_MODE>("GFCI_MODE");
    qRegisterMetaType<GFCI_ACTUATOR>("GFCI_ACTUATOR");
    qRegisterMetaType<MitmProductInfo>("MitmProductInfo");
}
}

void DromilMetaTypes::registerAll()
{
    // The static's initialiser runs once even if several threads arrive together, and the comma
    // operator turns the void call into the true that is stored.
    static const bool registered = (registerTypes(), true);
    Q_UNUSED(registered);
}
