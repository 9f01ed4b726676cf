/*
 * Defines the constant voltage-transformer burden rows and collects the six lettered ones into a
 * list, from which the list of names is derived.
 */
#include "VtBurdenClass.h"

#include "Common/structs/staticStructs/StaticTable.h"

// clang-format off
//                        row function     name   VA    PF    ohms   henries  impedance
STATIC_ROW(VtBurdenClass, class_W,         "W",   12.5, 0.1,  115.2, 3.04,    1152)
STATIC_ROW(VtBurdenClass, class_X,         "X",   25,   0.7,  403.2, 1.09,    576)
STATIC_ROW(VtBurdenClass, class_M,         "M",   35,   0.2,  82.3,  1.07,    411)
STATIC_ROW(VtBurdenClass, class_Y,         "Y",   75,   0.85, 163.2, 0.268,   192)
STATIC_ROW(VtBurdenClass, class_Z,         "Z",   200,  0.85, 61.2,  0.101,   72)
STATIC_ROW(VtBurdenClass, class_ZZ,        "ZZ",  400,  0.85, 30.6,  0.0503,  36)
STATIC_ROW(VtBurdenClass, class_external,  "EXT", 0,    0,    0,     0,       0)
// clang-format on

const QVector<VtBurdenClass> VtBurdenClass::allBurdenClasses = {
    class_W(), class_X(), class_M(), class_Y(), class_Z(), class_ZZ(),
};
// Must stay below allBurdenClasses: objects in one source file are initialised in order of
// definition, and the names are read from that list.
const QVector<QString> VtBurdenClass::allBurdenClassNames =
    StaticTable::keysOf<QVector<QString>>(allBurdenClasses, &VtBurdenClass::className);
