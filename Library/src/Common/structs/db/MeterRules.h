#pragma once

// The nameplate rules that meters and meter library entries share, and the
// form lookups of the meter records. A form is judged on its whole number:
// 265 is not form 9.

#include "Common/structs/staticStructs/MeterFormInfo.h"

#include <QString>

namespace MeterRules {

// The form table's row, or the empty row (form 0) for a number the table
// lacks, those beyond eight bits included.
MeterFormInfo formInfo(qint32 form);
bool isKnownForm(qint32 form);
bool isTransformerRated(qint32 form);

// Kh a whole multiple of Kt, up to rounding noise: the quotient is rounded to
// three decimals before truncation (0.3 / 0.1 is 2.9999999999999996), and
// must then lie within 1e-12 of that whole number.
QString pulseRatioProblem(double kh, double kt);
bool isSupportedBase(const QString& base);
bool isSupportedClass(qint32 meterClass);
bool isSupportedAccuracyClass(double accuracyClass);

// Rules shared by Meter and MeterLibrary, in their order, from the form to the
// class; the reason of the first that fails, or an empty text.
template<typename R>
QString nameplateProblem(const R& record, const QString& unknownFormReason)
{
    if (!isKnownForm(record.meterForm))
        return unknownFormReason;
    if (record.meterKh <= 0)
        return QStringLiteral("Kh cannot be less than or equal to 0!");
    if (record.meterKt <= 0)
        return QStringLiteral("Kt cannot be less than or equal to 0!");
    if (const QString ratio = pulseRatioProblem(record.meterKh, record.meterKt); !ratio.isEmpty())
        return ratio;
    if (record.meterTA <= 0)
        return QStringLiteral("Test amps cannot be less than or equal to 0!");
    if (!isSupportedBase(record.meterBase))
        return QStringLiteral("Unsupported Meter base!");
    if (!isSupportedClass(record.meterClass))
        return QStringLiteral("Unsupported Meter class!");
    return QString();
}

QString multiplierProblem(double multiplier);
}
