/*
 * Turns a scenario's JSON into fault settings and back. read() takes names straight from the
 * catalogue or passes object entries to readEntry(), which settles the device and kind and leaves
 * the narrowing keys to readNarrowing(). The first error ends the reading and is returned to the
 * caller.
 */
#include "SimFaultPlan.h"

#include "Sim/SimJsonCheck.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
const QStringList entryKeys{QStringLiteral("device"), QStringLiteral("kind"), QStringLiteral("command"),
                            QStringLiteral("after"), QStringLiteral("times")};
}

ErrorCodeString SimFaultPlan::read(const QJsonValue& value, const SimFaultCatalogue& catalogue, const QString& key)
{
    // Settings gather in a local list and replace the plan only at the end, so an error in the
    // third of five entries does not leave two of them switched on.
    QVector<SimFaultSetting> read;
    if (value.isArray()) {
        const QJsonArray names = value.toArray();
        if (names.size() > maxFaults)
            return SimJsonCheck::bad(key, QStringLiteral("holds more than %1 faults").arg(maxFaults));
        for (int i = 0; i < names.size(); ++i) {
            const QString at = SimJsonCheck::element(key, i);
            if (!names.at(i).isString())
                return SimJsonCheck::bad(at, QStringLiteral("must be the name of a fault"));
            const QString name = names.at(i).toString();
            if (!catalogue.hasNamed(name))
                return SimJsonCheck::bad(at, QStringLiteral("no fault is named \"%1\"").arg(name));
            read.append(catalogue.named(name).setting);
        }
    } else if (value.isObject()) {
        const QJsonObject entries = value.toObject();
        if (entries.size() > maxFaults)
            return SimJsonCheck::bad(key, QStringLiteral("holds more than %1 faults").arg(maxFaults));
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            // Skipped before any check, so a fault that is switched off may have a name the
            // catalogue does not know.
            if (entry.value().isBool() && !entry.value().toBool())
                continue;
            SimFaultSetting setting;
            const ErrorCodeString error = readEntry(entry.key(), entry.value(), catalogue, key, setting);
            if (error.errorCode != ERR_NONE)
                return error;
            read.append(setting);
        }
    } else if (!value.isUndefined() && !value.isNull()) {
        return SimJsonCheck::bad(key, QStringLiteral("must be a list of fault names or an object of faults"));
    }
    // A missing or null value arrives here with an empty list and so clears the plan.
    settings = read;
    return ErrorCodeString();
}

ErrorCodeString SimFaultPlan::readEntry(const QString& name, const QJsonValue& value,
                                        const SimFaultCatalogue& catalogue, const QString& key, SimFaultSetting& setting)
{
    const QString at = SimJsonCheck::child(key, name);
    if (name.isEmpty() || name.size() > SimJsonCheck::maxText)
        return SimJsonCheck::bad(at, QStringLiteral("a fault needs a name of 1 to %1 characters")
                                         .arg(SimJsonCheck::maxText));
    const bool named = catalogue.hasNamed(name);
    // Only true gets this far, since read() has skipped false; it takes the catalogue's setting
    // unchanged.
    if (value.isBool()) {
        if (!named)
            return SimJsonCheck::bad(at, QStringLiteral("no fault is named so: give its device and kind"));
        setting = catalogue.named(name).setting;
        return ErrorCodeString();
    }
    if (!value.isObject())
        return SimJsonCheck::bad(at, QStringLiteral("must be true, false or an object"));
    const QJsonObject entry = value.toObject();
    // Checked first, so a misspelt "time" is reported instead of leaving the fault without its
    // limit.
    for (auto field = entry.begin(); field != entry.end(); ++field) {
        if (!entryKeys.contains(field.key()))
            return SimJsonCheck::bad(SimJsonCheck::child(at, field.key()), QStringLiteral("unknown key"));
    }
    // A known name starts from its catalogue setting, and the entry overrides only the keys it
    // gives. An unknown name starts blank, which is why device and kind are then required.
    setting = named ? catalogue.named(name).setting : SimFaultSetting();
    setting.name = name;
    if (entry.contains(QLatin1String("device")) || !named) {
        const QString deviceKey = SimJsonCheck::child(at, QStringLiteral("device"));
        ErrorCodeString error = SimJsonCheck::text(entry.value(QLatin1String("device")), deviceKey,
                                                   catalogue.devices(), setting.device);
        if (error.errorCode != ERR_NONE)
            return error;
    }
    // The permitted kinds depend on the device, so this step has to follow the one above.
    if (entry.contains(QLatin1String("kind")) || !named) {
        const QString kindKey = SimJsonCheck::child(at, QStringLiteral("kind"));
        ErrorCodeString error = SimJsonCheck::text(entry.value(QLatin1String("kind")), kindKey,
                                                   catalogue.kindNames(setting.device), setting.kind);
        if (error.errorCode != ERR_NONE)
            return error;
    }
    // Still needed after the text checks: an entry that changes only the device of a known fault
    // keeps the catalogue's kind, which the new device may not take.
    const SimFaultCatalogue::Kind* kind = catalogue.kindOf(setting.device, setting.kind);
    if (!kind)
        return SimJsonCheck::bad(SimJsonCheck::child(at, QStringLiteral("kind")),
                                 QStringLiteral("must be one of ") + catalogue.kindNames(setting.device).join(", "));
    return readNarrowing(entry, *kind, at, setting.narrowing);
}

ErrorCodeString SimFaultPlan::readNarrowing(const QJsonObject& entry, const SimFaultCatalogue::Kind& kind,
                                            const QString& key, SimFaultNarrowing& narrowing)
{
    struct Field
    {
        const char* name;
        qint64 min;
        qint64 max;
        int* target;
    };
    // The lower bounds keep out -1, which stands for any command or no limit, and a "times" of 0,
    // which would never act. With "after" 2 and "times" 3, two matching requests pass, the next
    // three are hit and later ones pass again.
    const Field fields[] = {{"command", 0, 255, &narrowing.onlyCommand},
                            {"after", 0, maxCount, &narrowing.skip},
                            {"times", 1, maxCount, &narrowing.count}};
    for (const Field& field : fields) {
        const QString name = QLatin1String(field.name);
        // A key left out keeps the value already in the setting, from the catalogue or the
        // default.
        if (!entry.contains(name))
            continue;
        const QString at = SimJsonCheck::child(key, name);
        if (!kind.narrowing.contains(name))
            return SimJsonCheck::bad(at, QStringLiteral("the kind \"%1\" takes no %2").arg(kind.name, name));
        qint64 value = 0;
        const ErrorCodeString error = SimJsonCheck::integer(entry.value(name), at, field.min, field.max, value);
        if (error.errorCode != ERR_NONE)
            return error;
        *field.target = int(value);
    }
    return ErrorCodeString();
}

QJsonValue SimFaultPlan::toJson() const
{
    QJsonObject object;
    for (const SimFaultSetting& setting : settings) {
        QJsonObject entry{{QStringLiteral("device"), setting.device}, {QStringLiteral("kind"), setting.kind}};
        // Defaults are left out, not written as -1, which readNarrowing() would refuse as out of
        // range. A fault without narrowing becomes just its device and kind.
        if (setting.narrowing.onlyCommand >= 0)
            entry.insert(QStringLiteral("command"), setting.narrowing.onlyCommand);
        if (setting.narrowing.skip > 0)
            entry.insert(QStringLiteral("after"), setting.narrowing.skip);
        if (setting.narrowing.count >= 0)
            entry.insert(QStringLiteral("times"), setting.narrowing.count);
        object.insert(setting.name, entry);
    }
    return object;
}
