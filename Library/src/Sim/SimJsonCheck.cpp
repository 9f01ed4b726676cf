/*
 * Checks single JSON values for type and range and turns a failure into an error text that starts
 * with the key. Each reader writes `out` only on success, so a caller's default survives a refused
 * value, and returns a default ErrorCodeString when all is well.
 */
#include "SimJsonCheck.h"

#include <cmath>
#include <limits>

namespace {
// Words the allowed range for an error, with an infinite bound meaning no limit on that side. 0 to
// infinity gives "must not be negative", 1 to 10 gives "must be 1 to 10".
QString range(double min, double max)
{
    const bool noMin = std::isinf(min);
    const bool noMax = std::isinf(max);
    // The smallest positive double stands for "above 0".
    const bool positive = min == std::numeric_limits<double>::min();
    if (noMin && noMax)
        return QStringLiteral("must be a finite number");
    // Has to come before the general cases, which would print the tiny minimum as a number.
    if (positive)
        return noMax ? QStringLiteral("must be above 0") : QStringLiteral("must be above 0 and at most %1").arg(max);
    if (noMax)
        return min == 0 ? QStringLiteral("must not be negative") : QStringLiteral("must be at least %1").arg(min);
    if (noMin)
        return QStringLiteral("must be at most %1").arg(max);
    return QStringLiteral("must be %1 to %2").arg(min).arg(max);
}
}

ErrorCodeString SimJsonCheck::bad(const QString& key, const QString& problem)
{
    return ErrorCodeString(ERR_BAD_DATA, key + QStringLiteral(": ") + problem);
}

ErrorCodeString SimJsonCheck::number(const QJsonValue& value, const QString& key, double min, double max,
                                     double& out)
{
    if (!value.isDouble())
        return bad(key, QStringLiteral("must be a number"));
    const double read = value.toDouble();
    // Infinite bounds still do not admit an infinite or NaN value.
    if (!std::isfinite(read) || read < min || read > max)
        return bad(key, range(min, max));
    out = read;
    return ErrorCodeString();
}

ErrorCodeString SimJsonCheck::integer(const QJsonValue& value, const QString& key, qint64 min, qint64 max,
                                      qint64& out)
{
    const double read = value.toDouble();
    // JSON numbers arrive as doubles, so wholeness is tested by value: 3.0 is taken as 3, 2.5 is
    // refused.
    if (!value.isDouble() || !std::isfinite(read) || std::floor(read) != read)
        return bad(key, QStringLiteral("must be a whole number"));
    // Compared as doubles, before the conversion, because casting a double that does not fit
    // qint64 is undefined.
    if (read < double(min) || read > double(max))
        return bad(key, QStringLiteral("must be %1 to %2").arg(min).arg(max));
    out = qint64(read);
    return ErrorCodeString();
}

ErrorCodeString SimJsonCheck::boolean(const QJsonValue& value, const QString& key, bool& out)
{
    if (!value.isBool())
        return bad(key, QStringLiteral("must be true or false"));
    out = value.toBool();
    return ErrorCodeString();
}

ErrorCodeString SimJsonCheck::text(const QJsonValue& value, const QString& key, const QStringList& allowed,
                                   QString& out)
{
    if (!value.isString())
        return bad(key, QStringLiteral("must be a text"));
    const QString read = value.toString();
    // An empty list skips this test, but the length limit below holds for listed texts as well.
    if (!allowed.isEmpty() && !allowed.contains(read))
        return bad(key, QStringLiteral("must be one of ") + allowed.join(QStringLiteral(", ")));
    if (read.size() > maxText)
        return bad(key, QStringLiteral("is longer than %1 characters").arg(maxText));
    out = read;
    return ErrorCodeString();
}
