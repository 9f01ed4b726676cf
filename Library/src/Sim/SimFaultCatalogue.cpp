/*
 * Holds the tables that a scenario's faults are checked against: the kinds each device takes, and
 * the faults that can be called by name alone. addDevice() and addNamed() fill them, and the
 * lookups only read. An unknown device gives null or an empty list, not an error.
 */
#include "SimFaultCatalogue.h"

#include <algorithm>

const QStringList SimFaultCatalogue::allNarrowing{QStringLiteral("command"), QStringLiteral("after"),
                                                  QStringLiteral("times")};

QVector<SimFaultCatalogue::Kind> SimFaultCatalogue::i2cChipKinds()
{
    // An I/O error clears itself once it has acted: it takes no count.
    return {{QStringLiteral("noAck"), allNarrowing},
            {QStringLiteral("nakOnWrite"), allNarrowing},
            {QStringLiteral("ioError"), {QStringLiteral("command"), QStringLiteral("after")}}};
}

QVector<SimFaultCatalogue::Kind> SimFaultCatalogue::spiChipKinds()
{
    return {{QStringLiteral("ioError"), {QStringLiteral("command"), QStringLiteral("after")}},
            {QStringLiteral("vanished"), {}}};
}

void SimFaultCatalogue::addDevice(const QString& device, const QVector<Kind>& deviceKinds)
{
    // The first call for a device creates its entry and later calls extend it, so bus kinds and a
    // chip's own kinds can be added separately.
    kinds[device] += deviceKinds;
}

void SimFaultCatalogue::addNamed(const QString& name, const QString& device, const QString& kind,
                                 const QString& effect)
{
    // A name added again replaces the stored fault but keeps its first place in the order, so
    // names() lists it once.
    if (!namedFaults.contains(name))
        namedOrder << name;
    Named named;
    named.setting.name = name;
    named.setting.device = device;
    named.setting.kind = kind;
    named.effect = effect;
    namedFaults.insert(name, named);
}

void SimFaultCatalogue::addNamed(const QVector<NamedRow>& rows)
{
    for (const NamedRow& row : rows)
        addNamed(QLatin1String(row.name), QLatin1String(row.device), QLatin1String(row.kind),
                 QLatin1String(row.effect));
}

QStringList SimFaultCatalogue::devices() const
{
    QStringList names = kinds.keys();
    std::sort(names.begin(), names.end());
    return names;
}

const SimFaultCatalogue::Kind* SimFaultCatalogue::kindOf(const QString& device, const QString& kind) const
{
    const auto found = kinds.find(device);
    if (found == kinds.end())
        return nullptr;
    // The result points into the catalogue's own table, so it must not be kept across a later
    // addDevice().
    for (const Kind& k : *found) {
        if (k.name == kind)
            return &k;
    }
    return nullptr;
}

QStringList SimFaultCatalogue::kindNames(const QString& device) const
{
    QStringList names;
    for (const Kind& k : kinds.value(device))
        names << k.name;
    return names;
}
