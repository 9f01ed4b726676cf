/*
 * Checks the values of a CT or VT ratio row one group of rules at a time and gives the reason of
 * the first broken rule as text. An empty text means the group passed, so the callers run the
 * groups in turn and stop at the first reason; toResult then turns that text into the error code.
 */
#include "RatioRowRules.h"

namespace RatioRowRules {

QString keyAndNominalProblem(const Wording& wording, bool checkRecordKey, qint64 key, qint32 ratioIndex,
                             double priNoml, double secNoml)
{
    if (checkRecordKey && key == 0)
        return QString::fromLatin1(wording.keyZero);
    if (ratioIndex < 0)
        return QString::fromLatin1(wording.indexNegative);
    // A primary of 0 gives the primary reason under a wording with zeroPrimaryFails and passes
    // under one without it; -1 fails under both.
    if (priNoml < 0 || (wording.zeroPrimaryFails && priNoml == 0))
        return QString::fromLatin1(wording.primary);
    if (secNoml <= 0)
        return QString::fromLatin1(wording.secondary);
    return QString();
}

QString classProblem(const QString& accClass, const QVector<QString>& accuracyNames, const QString& burdenClass,
                     const QVector<QString>& burdenNames)
{
    if (!accuracyNames.contains(accClass))
        return QStringLiteral("Unsupported accuracy class '") + accClass + QStringLiteral("'!");
    if (!burdenNames.contains(burdenClass))
        return QStringLiteral("Unsupported burden class '") + burdenClass + QStringLiteral("'!");
    return QString();
}

QString ctLimitsProblem(double ratingFactor, double maxTestBurden)
{
    if (ratingFactor < 0)
        return QStringLiteral("Rating factor should be greater than or equal to 0!");
    if (maxTestBurden <= 0)
        return QStringLiteral("Max. Test Burden cannot be less than or equal to 0!");
    return QString();
}

ErrorCodeString toResult(const QString& reason)
{
    return reason.isEmpty() ? ErrorCodeString() : ErrorCodeString(ERR_BAD_DATA, reason);
}
}
