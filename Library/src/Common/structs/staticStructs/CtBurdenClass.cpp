/*
 * Holds the standard CT burdens as table rows and groups them into the lists that pages and
 * lookups use. The rows feed two lists, one per naming scheme, which are joined into
 * allBurdenClasses, the list that getBurdenClass() of the base class searches. Each name list is
 * derived from its row list, so names and rows keep the same order and index.
 */
#include "CtBurdenClass.h"

#include "Common/structs/staticStructs/StaticTable.h"

// clang-format off
//                        row function        name      VA     PF   ohms  mH     impedance
STATIC_ROW(CtBurdenClass, class_B_8_0,        "8.0",    200,   0.5, 4,    18.4,  8)
STATIC_ROW(CtBurdenClass, class_B_4_0,        "4.0",    100,   0.5, 2,    9.2,   4)
STATIC_ROW(CtBurdenClass, class_B_2_0,        "2.0",    50,    0.5, 1,    4.6,   2)
STATIC_ROW(CtBurdenClass, class_B_1_0,        "1.0",    25,    0.5, 0.5,  2.3,   1)
STATIC_ROW(CtBurdenClass, class_B_0_5,        "0.5",    12.5,  0.9, 0.45, 0.58,  0.5)
STATIC_ROW(CtBurdenClass, class_B_0_2,        "0.2",    5,     0.9, 0.18, 0.232, 0.2)
STATIC_ROW(CtBurdenClass, class_B_0_1,        "0.1",    2.5,   0.9, 0.09, 0.116, 0.1)
STATIC_ROW(CtBurdenClass, ANSI_class_E_0_04,  "E-0.04", 1,     1,   0.04, 0,     0.04)
STATIC_ROW(CtBurdenClass, ANSI_class_E_0_2,   "E-0.2",  5,     1,   0.2,  0,     0.2)
STATIC_ROW(CtBurdenClass, ANSI_class_B_0_1,   "B-0.1",  2.5,   0.9, 0.09, 0.116, 0.1)
STATIC_ROW(CtBurdenClass, ANSI_class_B_0_2,   "B-0.2",  5,     0.9, 0.18, 0.232, 0.2)
STATIC_ROW(CtBurdenClass, ANSI_class_B_0_5,   "B-0.5",  12.5,  0.9, 0.45, 0.58,  0.5)
STATIC_ROW(CtBurdenClass, ANSI_class_B_0_9,   "B-0.9",  22.5,  0.9, 0.81, 1.04,  0.9)
STATIC_ROW(CtBurdenClass, ANSI_class_B_1_8,   "B-1.8",  45,    0.9, 1.62, 2.08,  1.8)
STATIC_ROW(CtBurdenClass, ANSI_class_B_1_0,   "B-1",    25,    0.5, 0.5,  2.3,   1)
STATIC_ROW(CtBurdenClass, ANSI_class_B_2_0,   "B-2",    50,    0.5, 1,    4.6,   2)
STATIC_ROW(CtBurdenClass, ANSI_class_B_4_0,   "B-4",    100,   0.5, 2,    9.2,   4)
STATIC_ROW(CtBurdenClass, ANSI_class_B_8_0,   "B-8",    200,   0.5, 4,    18.4,  8)
STATIC_ROW(CtBurdenClass, class_external,     "EXT",    0,     0,   0,    0,     0)
// clang-format on

namespace {
// Takes the names from the rows passed in, so a row added to a list appears in its name list
// without a second edit.
QVector<QString> namesOf(const QVector<CtBurdenClass>& rows)
{
    return StaticTable::keysOf<QVector<QString>>(rows, &CtBurdenClass::className);
}
}

const QVector<CtBurdenClass> CtBurdenClass::allSTBurdenClasses = {
    class_B_8_0(), class_B_4_0(), class_B_2_0(), class_B_1_0(), class_B_0_5(), class_B_0_2(), class_B_0_1(),
};
const QVector<QString> CtBurdenClass::allSTBurdenClassNames = namesOf(allSTBurdenClasses);
// "B-1.8" before "B-1": the order pages show.
const QVector<CtBurdenClass> CtBurdenClass::allANSIBurdenClasses = {
    ANSI_class_E_0_04(), ANSI_class_E_0_2(), ANSI_class_B_0_1(), ANSI_class_B_0_2(),
    ANSI_class_B_0_5(),  ANSI_class_B_0_9(), ANSI_class_B_1_8(), ANSI_class_B_1_0(),
    ANSI_class_B_2_0(),  ANSI_class_B_4_0(), ANSI_class_B_8_0(),
};
const QVector<QString> CtBurdenClass::allANSIBurdenClassNames = namesOf(allANSIBurdenClasses);
// Needs both partial lists to be built first, so it stays below them. The two naming schemes share
// no name, which keeps a lookup by name unambiguous.
const QVector<CtBurdenClass> CtBurdenClass::allBurdenClasses = allSTBurdenClasses + allANSIBurdenClasses;
const QVector<QString> CtBurdenClass::allBurdenClassNames = namesOf(allBurdenClasses);
