#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Sim/SimFaultCatalogue.h"
#include "Sim/SimFaultSetting.h"

#include <QJsonValue>
#include <QVector>

// The faults a scenario switches on, read from its "faults" entry: either a
// list of names the program's catalogue knows (["stall", "gpsSilent"]), or
// an object of names to true (on), false (off) or
// {"device", "kind", "command", "after", "times"}, where a name the catalogue
// knows may leave device and kind out. The simulated unit hands each fault to
// its device (SimFaultTargets).
class SimFaultPlan
{
public:
    static constexpr int maxFaults = 64;
    static constexpr int maxCount = 1000000;

    // On an error, which names its key, the plan is left as it was.
    ErrorCodeString read(const QJsonValue& value, const SimFaultCatalogue& catalogue,
                         const QString& key = QStringLiteral("faults"));
    // The object form, which reads back to the same plan.
    QJsonValue toJson() const;

    void add(const SimFaultSetting& fault) { settings.append(fault); }
    const QVector<SimFaultSetting>& faults() const { return settings; }
    bool isEmpty() const { return settings.isEmpty(); }
    bool operator==(const SimFaultPlan& other) const { return settings == other.settings; }
    bool operator!=(const SimFaultPlan& other) const { return !(*this == other); }

private:
    static ErrorCodeString readEntry(const QString& name, const QJsonValue& value,
                                     const SimFaultCatalogue& catalogue, const QString& key, SimFaultSetting& setting);
    static ErrorCodeString readNarrowing(const QJsonObject& entry, const SimFaultCatalogue::Kind& kind,
                                         const QString& key, SimFaultNarrowing& narrowing);

    QVector<SimFaultSetting> settings;
};
