/*
 * Registers the types with Qt's meta-type system by name, which a queued connection needs to copy
 * its arguments between threads.
 */
#include "workers/KevaruMetaTypes.h"

#include "Common/structs/jsonable/JArray.h"
#include "Linux/drivers/LibraryMetaTypes.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"
#include "Projects/Kevaru/KevaruTemperatures.h"

#include <QMetaType>

namespace {
using IntTriple = JArray<int32_t, 3>;
}
// The alias is needed because the comma in JArray<int32_t, 3> would split it into two macro
// arguments.
Q_DECLARE_METATYPE(IntTriple)

namespace {
void registerTypes()
{
    LibraryMetaTypes::registerAll();

    qRegisterMetaType<KevaruTemperatures>("KevaruTemperatures");
    // One type under two names, so that a lookup by either spelling finds it.
    qRegisterMetaType<KevaruConfig_2_0_0>("KevaruConfig");
    qRegisterMetaType<KevaruConfig_2_0_0>("KevaruConfig_2_0_0");
    qRegisterMetaType<KevaruFixedConfig>("KevaruFixedConfig");
    qRegisterMetaType<KevaruPreferences1_0_1>("KevaruPreferences");
    qRegisterMetaType<KevaruPreferences1_0_1>("KevaruPreferences1_0_1");
    qRegisterMetaType<KevaruStatus>("KevaruStatus");
    qRegisterMetaType<IntTriple>("JArray<int32_t, 3>");
}
}

void KevaruMetaTypes::registerAll()
{
    // The static's initialiser runs once, even with concurrent callers; the comma operator turns
    // the void call into a bool.
    static const bool registered = (registerTypes(), true);
    Q_UNUSED(registered);
}
