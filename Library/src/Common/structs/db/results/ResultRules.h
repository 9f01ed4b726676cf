#pragma once

#include <QLatin1String>
#include <QString>

#include <tuple>

// Checks shared by the result records. A value that is not a number never
// meets a bound: a NaN from a failed measurement must not slip through as if
// it were in range.
namespace ResultRules {
inline bool below(double value, double limit)
{
    return !(value >= limit);
}

// Integers have no NaN; the overload keeps call sites uniform.
inline bool below(qint64 value, qint64 limit)
{
    return value < limit;
}

// The first member of `fields` (recordField list) below 0, as
// "<name> should not be negative!"; empty when none is.
template<typename R, typename Fields>
QString firstNegative(const R& record, const Fields& fields)
{
    QString reason;
    std::apply([&](const auto&... field) {
        ((reason.isEmpty() && below(record.*(field.member), 0)
              ? void(reason = QLatin1String(field.key) + QStringLiteral(" should not be negative!"))
              : void()),
         ...);
    }, fields);
    return reason;
}
}
