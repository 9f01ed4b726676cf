/*
 * Keeps three accuracy classes and picks the low or full accuracy figure of one by its name and
 * the fraction of the rated value.
 */
#include "VtAccuracyClass.h"

#include "Common/structs/staticStructs/StaticTable.h"

// clang-format off
//                          row function  name   lowPercent  lowAccuracy  fullAccuracy
STATIC_ROW(VtAccuracyClass, class1_2,     "1.2", 0.1,        0.988,       1.012)
STATIC_ROW(VtAccuracyClass, class0_6,     "0.6", 0.1,        0.994,       1.006)
STATIC_ROW(VtAccuracyClass, class0_3,     "0.3", 0.1,        0.997,       1.003)
// clang-format on

const QVector<VtAccuracyClass> VtAccuracyClass::allAccuracyClasses = {class1_2(), class0_6(), class0_3()};
// Derived from the vector above, so it has to stay below it.
const QVector<QString> VtAccuracyClass::allAccuracyClassNames =
    StaticTable::keysOf<QVector<QString>>(allAccuracyClasses, &VtAccuracyClass::className);

// Copies the first row with exactly this name; another spelling, "0.30" for example, gives a
// default object.
VtAccuracyClass::VtAccuracyClass(const QString& className)
    : VtAccuracyClass(StaticTable::firstRow(allAccuracyClasses, &VtAccuracyClass::className, className,
                                            VtAccuracyClass()))
{
}

VtAccuracyClass::VtAccuracyClass(const QString& className, double lowPercent, double lowAccuracy,
                                 double fullAccuracy)
    : m_className(className), m_lowPercent(lowPercent), m_lowAccuracy(lowAccuracy), m_fullAccuracy(fullAccuracy)
{
}

double VtAccuracyClass::getRelativeAccuracy(const QString& className, double fractionOfRated)
{
    const VtAccuracyClass row(className);
    // Class "0.3" gives 0.997 at a fraction of 0.5 and 1.003 at 1, since exactly 1 already counts
    // as full.
    return fractionOfRated < 1 ? row.m_lowAccuracy : row.m_fullAccuracy;
}
