#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <limits>
#include <utility>

// One key of a simulator's scenario file, bound to the member that holds it:
// its name, its type and range in how it is read (a wrong type or a value
// out of range is refused with the key's name), and how it is written back.
// The member's own initialiser is its default. A scenario lists its members
// once, as a table of these.
struct SimScenarioMember
{
    using Read = std::function<ErrorCodeString(const QJsonValue& value, const QString& key)>;
    using Write = std::function<QJsonValue()>;

    static constexpr double unbounded = std::numeric_limits<double>::infinity();
    // The smallest range that refuses 0 and negative numbers.
    static constexpr double positive = std::numeric_limits<double>::min();

    static SimScenarioMember number(const QString& key, double& field, double min = -unbounded,
                                    double max = unbounded);
    // A number that may also be absent in the instrument ("no sensor"): NaN
    // in the member, null in the file.
    static SimScenarioMember optionalNumber(const QString& key, double& field, double min = -unbounded,
                                            double max = unbounded);
    static SimScenarioMember integer(const QString& key, qint32& field, qint32 min, qint32 max);
    static SimScenarioMember boolean(const QString& key, bool& field);
    // `allowed` empty: any text.
    static SimScenarioMember text(const QString& key, QString& field, const QStringList& allowed = QStringList());
    static SimScenarioMember object(const QString& key, const QVector<SimScenarioMember>& members);
    // A JSON array whose element i is read by elements[i] (their keys are not
    // used): at most that many, or exactly that many when `whole`.
    static SimScenarioMember array(const QString& key, const QVector<SimScenarioMember>& elements,
                                   bool whole = false);
    // A list of up to maxCount objects, each of the members `membersOf` binds
    // to an element; a list read replaces the whole one.
    template<typename T>
    static SimScenarioMember list(const QString& key, QVector<T>& values, int maxCount,
                                  std::function<QVector<SimScenarioMember>(T&)> membersOf);

    // Every key of `object` must be a member's; `key` is the object's own, for errors.
    static ErrorCodeString readObject(const QVector<SimScenarioMember>& members, const QJsonObject& object,
                                      const QString& key);
    static QJsonObject writeObject(const QVector<SimScenarioMember>& members);

    QString key;
    Read read;
    Write write;
};

template<typename T>
SimScenarioMember SimScenarioMember::list(const QString& key, QVector<T>& values, int maxCount,
                                          std::function<QVector<SimScenarioMember>(T&)> membersOf)
{
    SimScenarioMember member;
    member.key = key;
    member.read = [&values, maxCount, membersOf](const QJsonValue& value, const QString& at) {
        if (!value.isArray())
            return ErrorCodeString(ERR_BAD_DATA, at + QStringLiteral(": must be a list"));
        const QJsonArray array = value.toArray();
        if (array.size() > maxCount)
            return ErrorCodeString(ERR_BAD_DATA, at + QStringLiteral(": holds more than %1 entries").arg(maxCount));
        QVector<T> read(array.size());
        for (int i = 0; i < array.size(); ++i) {
            const QString elementKey = at + QStringLiteral("[%1]").arg(i);
            if (!array.at(i).isObject())
                return ErrorCodeString(ERR_BAD_DATA, elementKey + QStringLiteral(": must be an object"));
            const ErrorCodeString error = readObject(membersOf(read[i]), array.at(i).toObject(), elementKey);
            if (error.errorCode != ERR_NONE)
                return error;
        }
        values = read;
        return ErrorCodeString();
    };
    // Written from copies: a scenario written out is not changed, not even detached.
    member.write = [&values, membersOf] {
        QJsonArray array;
        for (T element : std::as_const(values))
            array.append(writeObject(membersOf(element)));
        return QJsonValue(array);
    };
    return member;
}
