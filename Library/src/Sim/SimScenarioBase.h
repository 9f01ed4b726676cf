#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Sim/SimFaultCatalogue.h"
#include "Sim/SimFaultPlan.h"
#include "Sim/SimScenarioMember.h"

#include <QJsonObject>
#include <QString>
#include <QVector>

// What a program's simulated scenario shares: a JSON object file of at most
// maxFileSize bytes (a larger one is refused before it is read) whose keys
// are the scenario's members, listed once in members(), plus "faults", the
// fault plan checked against the program's catalogue. A key that is unknown,
// of the wrong type or out of range, or given twice in one object, is
// refused with an error that names it; an absent key keeps its value.
class SimScenarioBase
{
public:
    static constexpr qint64 maxFileSize = 64 * 1024;
    // What the document of a file of maxFileSize may cost at most (every
    // byte a value or a container): the bound refuses no such file.
    static constexpr qint64 maxDocumentBytes = 16 * 1024 * 1024;

    virtual ~SimScenarioBase() = default;

    // On an error the scenario may hold part of the object: read into a copy.
    ErrorCodeString readJson(const QJsonObject& object);
    QJsonObject writeJson() const;

    // The JSON object of a file, bounded and parsed.
    static ErrorCodeString readFileObject(const QString& path, QJsonObject& object);
    // A scenario file read over a default scenario; `scenario` changes only
    // when the whole file is valid.
    template<typename Scenario>
    static ErrorCodeString readFile(const QString& path, Scenario& scenario)
    {
        QJsonObject object;
        const ErrorCodeString readable = readFileObject(path, object);
        if (readable.errorCode != ERR_NONE)
            return readable;
        Scenario read;
        const ErrorCodeString valid = read.readJson(object);
        if (valid.errorCode == ERR_NONE)
            scenario = read;
        return valid;
    }

    virtual const SimFaultCatalogue& faultCatalogue() const = 0;

    SimFaultPlan faults;

protected:
    SimScenarioBase() = default;
    SimScenarioBase(const SimScenarioBase&) = default;
    SimScenarioBase& operator=(const SimScenarioBase&) = default;

    // The scenario's keys, "faults" aside, bound to this object's members.
    virtual QVector<SimScenarioMember> members() = 0;

private:
    QVector<SimScenarioMember> allMembers();
};
