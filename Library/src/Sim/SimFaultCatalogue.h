#pragma once

#include "Sim/SimFaultSetting.h"

#include <QHash>
#include <QStringList>
#include <QVector>

// What a program's simulated unit can be made to do wrong: its devices, the
// kinds of fault each takes (with the narrowing keys each kind honours), and
// the faults a scenario switches on by name alone. Fixed per program, so a
// scenario file is checked before any unit exists.
class SimFaultCatalogue
{
public:
    struct Kind
    {
        QString name;
        QStringList narrowing; // among "command", "after", "times"
    };
    struct Named
    {
        SimFaultSetting setting;
        QString effect; // what a user sees, for the documentation
    };

    static const QStringList allNarrowing;
    // What every chip on a simulated I2C or SPI bus takes through its bus.
    static QVector<Kind> i2cChipKinds();
    static QVector<Kind> spiChipKinds();

    // A program's table of named faults.
    struct NamedRow
    {
        const char* name;
        const char* device;
        const char* kind;
        const char* effect;
    };

    void addDevice(const QString& device, const QVector<Kind>& kinds);
    void addNamed(const QString& name, const QString& device, const QString& kind, const QString& effect);
    void addNamed(const QVector<NamedRow>& rows);

    bool hasDevice(const QString& device) const { return kinds.contains(device); }
    QStringList devices() const;
    // Null when the device does not take that kind.
    const Kind* kindOf(const QString& device, const QString& kind) const;
    QStringList kindNames(const QString& device) const;

    bool hasNamed(const QString& name) const { return namedFaults.contains(name); }
    Named named(const QString& name) const { return namedFaults.value(name); }
    QStringList names() const { return namedOrder; }

private:
    QHash<QString, QVector<Kind>> kinds;
    QHash<QString, Named> namedFaults;
    QStringList namedOrder;
};
