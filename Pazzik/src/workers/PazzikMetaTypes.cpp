#include "workers/PazzikMetaTypes.h"

#include "Linux/drivers/LibraryMetaTypes.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikTemperatures.h"
#include "structs/PazzikCallbackTypes.h"

#include <QMetaType>

namespace {
void registerTypes()
{
    LibraryMetaTypes::registerAll();
    PazzikCallbackTypes::registerAll();

    qRegisterMetaType<PazzikTemperatures>("PazzikTemperatures");
    qRegisterMetaType<VrmStatus>("VrmStatus");
    qRegisterMetaType<XfrmStatus>("XfrmStatus");
    qRegisterMetaType<PazzikConfig>("PazzikConfig");
    qRegisterMetaType<PazzikPreferences>("PazzikPreferences");
    qRegisterMetaType<PazzikFixedConfig>("PazzikFixedConfig");
    qRegisterMetaType<PazzikStatus>("PazzikStatus");
}
}

void PazzikMetaTypes::registerAll()
{
    static const bool registered = (registerTypes(), true);
    Q_UNUSED(registered);
}
