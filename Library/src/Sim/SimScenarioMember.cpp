/*
 * Builds the entries of a scenario's key table, each a pair of closures that check and store a
 * JSON value or give the current one back. The closures of plain values hold references to the
 * fields, so a table must not outlive the object it was built for. Objects and arrays keep copies
 * of their inner tables, whose closures still reach the same fields. Reading goes down through the
 * nested entries with the key path so far and stops at the first error, while fields read before
 * it keep their new values.
 */
#include "SimScenarioMember.h"

#include "Common/structs/jsonable/JsonConvert.h"
#include "Sim/SimJsonCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

SimScenarioMember SimScenarioMember::number(const QString& key, double& field, double min, double max)
{
    return {key, [&field, min, max](const QJsonValue& value, const QString& at) {
                return SimJsonCheck::number(value, at, min, max, field);
            },
            [&field] { return toQJsonValue(field); }};
}

SimScenarioMember SimScenarioMember::optionalNumber(const QString& key, double& field, double min, double max)
{
    return {key,
            [&field, min, max](const QJsonValue& value, const QString& at) {
                // NaN stands for null in the field because JSON has no NaN; the writer below turns
                // it back.
                if (value.isNull()) {
                    field = std::numeric_limits<double>::quiet_NaN();
                    return ErrorCodeString();
                }
                // Tested here so that the message also offers null as a choice.
                if (!value.isDouble())
                    return SimJsonCheck::bad(at, QStringLiteral("must be a number or null"));
                return SimJsonCheck::number(value, at, min, max, field);
            },
            [&field] { return std::isnan(field) ? QJsonValue(QJsonValue::Null) : QJsonValue(field); }};
}

SimScenarioMember SimScenarioMember::integer(const QString& key, qint32& field, qint32 min, qint32 max)
{
    return {key,
            [&field, min, max](const QJsonValue& value, const QString& at) {
                // Read wide, then narrowed: the range is given in qint32, so a value that passes
                // the check fits the field.
                qint64 read = 0;
                const ErrorCodeString error = SimJsonCheck::integer(value, at, min, max, read);
                if (error.errorCode == ERR_NONE)
                    field = qint32(read);
                return error;
            },
            [&field] { return QJsonValue(field); }};
}

SimScenarioMember SimScenarioMember::boolean(const QString& key, bool& field)
{
    return {key, [&field](const QJsonValue& value, const QString& at) {
                return SimJsonCheck::boolean(value, at, field);
            },
            [&field] { return QJsonValue(field); }};
}

SimScenarioMember SimScenarioMember::text(const QString& key, QString& field, const QStringList& allowed)
{
    // The list is copied into the closure, so the caller's may be a temporary.
    return {key, [&field, allowed](const QJsonValue& value, const QString& at) {
                return SimJsonCheck::text(value, at, allowed, field);
            },
            [&field] { return QJsonValue(field); }};
}

SimScenarioMember SimScenarioMember::object(const QString& key, const QVector<SimScenarioMember>& members)
{
    return {key,
            [members](const QJsonValue& value, const QString& at) {
                // toObject() gives an empty object for any other type, which would pass as one
                // with no keys.
                if (!value.isObject())
                    return SimJsonCheck::bad(at, QStringLiteral("must be an object"));
                return readObject(members, value.toObject(), at);
            },
            [members] { return QJsonValue(writeObject(members)); }};
}

SimScenarioMember SimScenarioMember::array(const QString& key, const QVector<SimScenarioMember>& elements, bool whole)
{
    return {key,
            [elements, whole](const QJsonValue& value, const QString& at) {
                const QJsonArray array = value.toArray();
                // toArray() is empty for a value that is no list, so the type is tested as well.
                // With three elements, a list of two is accepted unless `whole` is set; a list of
                // four is refused either way.
                if (!value.isArray() || array.size() > elements.size() || (whole && array.size() != elements.size()))
                    return SimJsonCheck::bad(at, QStringLiteral("must be a list of %1%2 entries")
                                                     .arg(whole ? QString() : QStringLiteral("up to "))
                                                     .arg(elements.size()));
                // Runs over the entries given, so the fields of elements past a shorter list's end
                // keep their values.
                for (int i = 0; i < array.size(); ++i) {
                    const ErrorCodeString error = elements.at(i).read(array.at(i), SimJsonCheck::element(at, i));
                    if (error.errorCode != ERR_NONE)
                        return error;
                }
                return ErrorCodeString();
            },
            [elements] {
                QJsonArray array;
                for (const SimScenarioMember& element : elements)
                    array.append(element.write());
                return QJsonValue(array);
            }};
}

ErrorCodeString SimScenarioMember::readObject(const QVector<SimScenarioMember>& members, const QJsonObject& object,
                                              const QString& key)
{
    // Goes through the file's keys, not the table's: that finds unknown keys, and a member whose
    // key is absent is never touched.
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        // Keys within one table have to differ: reading takes the first match, while writing would
        // keep the last one inserted.
        const auto member = std::find_if(members.begin(), members.end(),
                                         [&entry](const SimScenarioMember& m) { return m.key == entry.key(); });
        if (member == members.end())
            return SimJsonCheck::bad(SimJsonCheck::child(key, entry.key()), QStringLiteral("unknown key"));
        const ErrorCodeString error = member->read(entry.value(), SimJsonCheck::child(key, entry.key()));
        if (error.errorCode != ERR_NONE)
            return error;
    }
    return ErrorCodeString();
}

QJsonObject SimScenarioMember::writeObject(const QVector<SimScenarioMember>& members)
{
    // QJsonObject keeps its keys sorted, so the table's order does not show in what is written.
    QJsonObject object;
    for (const SimScenarioMember& member : members)
        object.insert(member.key, member.write());
    return object;
}
