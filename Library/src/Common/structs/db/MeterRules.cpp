#include "MeterRules.h"

#include "Common/structs/jsonable/JsonConvert.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace MeterRules {

MeterFormInfo formInfo(qint32 form)
{
    return form >= 0 && form <= std::numeric_limits<quint8>::max() ? MeterFormInfo(static_cast<quint8>(form))
                                                                     : MeterFormInfo();
}

bool isKnownForm(qint32 form)
{
    return form >= 0 && form <= std::numeric_limits<quint8>::max()
        && MeterFormInfo::allMeterFormInfoForms.contains(static_cast<quint8>(form));
}

bool isTransformerRated(qint32 form)
{
    return form >= 0 && form <= std::numeric_limits<quint8>::max()
        && MeterFormInfo::transformerRatedMeterFormInfoForms.contains(static_cast<quint8>(form));
}

QString pulseRatioProblem(double kh, double kt)
{
    const double ratio = kh / kt;
    // Clamped so that a quotient beyond the integer range (or not a number) stays defined.
    const double whole = JsonConvert::truncateClamp(std::round(ratio * 1000) / 1000,
                                                    std::numeric_limits<qint32>::min(),
                                                    std::numeric_limits<qint32>::max());
    if (whole < 1)
        return QStringLiteral("Kh divided by Kt cannot be less than 1");
    if (std::fabs(ratio - whole) > 1e-12)
        return QStringLiteral("Kh divided by Kt value should be an integer");
    return QString();
}

bool isSupportedBase(const QString& base)
{
    static const QStringList bases = {"S", "A", "B", "K", "R", "T", "Z"};
    return bases.contains(base);
}

bool isSupportedClass(qint32 meterClass)
{
    static const QVector<qint32> classes = {2, 10, 20, 100, 200, 320, 480};
    return classes.contains(meterClass);
}

bool isSupportedAccuracyClass(double accuracyClass)
{
    static const QVector<double> classes = {0.1, 0.2, 0.5, 1.0, 2.0};
    return classes.contains(accuracyClass);
}

QString multiplierProblem(double multiplier)
{
    return multiplier <= 0 ? QStringLiteral("multiplier cannot be less than or equal to 0!") : QString();
}
}
