/*
 * Turns a CT class name and current into a limit, resolving placeholder values first, and derives
 * the parallelogram's corners from that limit.
 */
#include "AccuracyClass.h"

#include "Common/structs/staticStructs/CtAccuracyClass.h"

AccuracyClass AccuracyClass::ofCt(const QString& className, double fractionOfRated)
{
    return AccuracyClass(resolvedLimit(CtAccuracyClass::getRelativeAccuracy(className, fractionOfRated), className));
}

QList<QPointF> AccuracyClass::corners() const
{
    // A ratio limit of 0.3 gives 0.3 / 0.15 * 7.8 = 15.6 minutes.
    const double p = phaseLimit();
    return {QPointF(0, ratio), QPointF(p, ratio), QPointF(0, -ratio), QPointF(-p, -ratio)};
}

double AccuracyClass::resolvedLimit(double limit, const QString& className)
{
    if (limit == -1)
        return CtAccuracyClass::getAccuracyClass(className).lowAccuracy();
    if (limit == -2)
        return CtAccuracyClass::getAccuracyClass(className).fullAccuracy();
    return limit;
}
