/*
 * Reads typed keys out of one request and remembers the first that fails. Each reader goes through
 * passes(), which checks presence and JSON type against a table indexed by Kind; the bounded
 * integer readers then hand their value to judged().
 */
#include "JsonRequestKeys.h"

#include "Common/structs/jsonable/JsonConvert.h"

#include <algorithm>

namespace {
// The test for one Kind and the words that end its message after "must be".
struct KindRule
{
    bool (*hasType)(const QJsonValue& value);
    const char* expected;
};

// In the order of JsonRequestKeys::Kind.
const KindRule kindRules[] = {
    {[](const QJsonValue& v) { return v.isBool(); }, "a boolean"},
    {[](const QJsonValue& v) { return JsonConvert::isInt32(v); }, "an integer"},
    {[](const QJsonValue& v) { return v.isDouble(); }, "a number"},
    {[](const QJsonValue& v) { return v.isString(); }, "a String"},
    {[](const QJsonValue& v) { return v.isObject(); }, "an object"},
    {[](const QJsonValue& v) { return v.isArray(); }, "an array"},
};
}

ErrorCodeString JsonRequestKeys::check(const QJsonObject& request, const QString& key, Kind kind)
{
    const auto value = request.constFind(key);
    // A key holding null is found here, so it goes on to the type check and is not reported
    // missing.
    if (value == request.constEnd())
        return ErrorCodeString(ERR_JSON_MISSING_FIELD, QStringLiteral("Missing field: \"%1\"").arg(key));
    const KindRule& rule = kindRules[kind];
    if (!rule.hasType(value.value()))
        return ErrorCodeString(ERR_JSON_WRONG_FIELD_TYPE, QStringLiteral("Wrong field type: \"%1\" must be %2")
                                                              .arg(key, QLatin1String(rule.expected)));
    return ErrorCodeString();
}

ErrorCodeString JsonRequestKeys::invalid(const QString& key)
{
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid %1").arg(key));
}

bool JsonRequestKeys::passes(const QString& key, Kind kind)
{
    // Without this return a later key that passes would overwrite the kept refusal with success,
    // as the assignment below stores either result.
    if (refused())
        return false;
    firstRefusal = check(request, key, kind);
    return !refused();
}

qint32 JsonRequestKeys::judged(const QString& key, qint32 value, bool allowed)
{
    if (allowed)
        return value;
    // The callers come here only after passes() returned true, so no earlier refusal is
    // overwritten.
    firstRefusal = invalid(key);
    return 0;
}

qint32 JsonRequestKeys::integer(const QString& key)
{
    return passes(key, Integer) ? qint32(request.value(key).toDouble()) : 0;
}

qint32 JsonRequestKeys::integer(const QString& key, qint32 low, qint32 high)
{
    if (!passes(key, Integer))
        return 0;
    const qint32 value = qint32(request.value(key).toDouble());
    // Both bounds are allowed: with low 1 and high 4, a 4 is returned, while a 5 is refused and
    // read as 0.
    return judged(key, value, value >= low && value <= high);
}

qint32 JsonRequestKeys::oneOf(const QString& key, std::initializer_list<qint32> allowed)
{
    if (!passes(key, Integer))
        return 0;
    const qint32 value = qint32(request.value(key).toDouble());
    return judged(key, value, std::find(allowed.begin(), allowed.end(), value) != allowed.end());
}

double JsonRequestKeys::number(const QString& key)
{
    return passes(key, Number) ? request.value(key).toDouble() : 0;
}

bool JsonRequestKeys::boolean(const QString& key)
{
    return passes(key, Boolean) && request.value(key).toBool();
}
