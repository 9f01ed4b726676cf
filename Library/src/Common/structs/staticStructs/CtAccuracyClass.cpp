/*
 * Builds the table of CT accuracy classes and answers lookups by class name. The lists are filled
 * during static initialization from the row functions, and both static lookups search the finished
 * class list. They therefore give useful results only once that list has been built.
 */
#include "CtAccuracyClass.h"

#include "Common/structs/staticStructs/StaticTable.h"

// clang-format off
//                          row function  name     lowPercent  lowAccuracy  fullAccuracy
STATIC_ROW(CtAccuracyClass, class2_4,     "2.4",   0.1,        4.8,         2.4)
STATIC_ROW(CtAccuracyClass, class1_2,     "1.2",   0.1,        2.4,         1.2)
STATIC_ROW(CtAccuracyClass, class0_6,     "0.6",   0.1,        1.2,         0.6)
STATIC_ROW(CtAccuracyClass, class0_3,     "0.3",   0.1,        0.6,         0.3)
STATIC_ROW(CtAccuracyClass, class0_3S,    "0.3S",  0.05,       0.3,         0.3)
STATIC_ROW(CtAccuracyClass, class0_3E,    "0.3E",  0.01,       0.3,         0.3)
STATIC_ROW(CtAccuracyClass, class0_15,    "0.15",  0.1,        0.3,         0.15)
STATIC_ROW(CtAccuracyClass, class0_15S,   "0.15S", 0.05,       0.15,        0.15)
STATIC_ROW(CtAccuracyClass, class0_15E,   "0.15E", 0.01,       0.15,        0.15)
// clang-format on

const QVector<CtAccuracyClass> CtAccuracyClass::allAccuracyClasses = {
    class2_4(), class1_2(), class0_6(), class0_3(), class0_3S(), class0_3E(), class0_15(), class0_15S(), class0_15E(),
};
// Must stay below allAccuracyClasses: statics in one source file are initialized in the order of
// their definitions, and this one reads the list above.
const QVector<QString> CtAccuracyClass::allAccuracyClassNames =
    StaticTable::keysOf<QVector<QString>>(allAccuracyClasses, &CtAccuracyClass::className);
const QVector<double> CtAccuracyClass::multipliersList = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1.5, 1};

CtAccuracyClass::CtAccuracyClass(const QString& className, double lowPercent, double lowAccuracy,
                                 double fullAccuracy)
    : m_className(className), m_lowPercent(lowPercent), m_lowAccuracy(lowAccuracy), m_fullAccuracy(fullAccuracy)
{
}

CtAccuracyClass CtAccuracyClass::getAccuracyClass(const QString& className)
{
    return StaticTable::firstRow(allAccuracyClasses, &CtAccuracyClass::className, className, CtAccuracyClass());
}

double CtAccuracyClass::getRelativeAccuracy(const QString& className, double fractionOfRated)
{
    // An unknown name yields the default row, whose limits are 0, so a result of 0 means "no such
    // class", not a perfect transformer.
    const CtAccuracyClass row = getAccuracyClass(className);
    // The fraction is 1 at rated current, not 100. Class "0.6" gives 1.2 at 0.5 and 0.6 at exactly
    // 1; the row's lowPercent plays no part in the choice.
    return fractionOfRated < 1 ? row.m_lowAccuracy : row.m_fullAccuracy;
}
