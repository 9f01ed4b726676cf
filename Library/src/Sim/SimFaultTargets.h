#pragma once

#include "Sim/SimFaultPlan.h"

#include <QHash>
#include <QSet>
#include <QVector>

#include <functional>
#include <memory>

class SimI2cBusModel;
class SimSpiBusModel;

// The devices of a simulated unit by the names its fault catalogue gives
// them: how each takes a fault and how it is cleared again. Applying a plan
// clears what the previous plan switched on, so a reloaded scenario leaves
// only its own faults in force.
class SimFaultTargets
{
public:
    using Take = std::function<void(const SimFaultSetting&)>;
    using Clear = std::function<void()>;

    void add(const QString& device, Take take, Clear clear = Clear());
    // A chip on a simulated bus at these addresses (a memory of two banks
    // has two): the bus's own faults, and `own` for the kinds of the chip.
    void addI2cChip(const QString& device, std::shared_ptr<SimI2cBusModel> bus, const QVector<quint8>& addresses,
                    Take own = Take(), Clear clearOwn = Clear());
    void addSpiChip(const QString& device, std::shared_ptr<SimSpiBusModel> bus, quint8 chipSelect,
                    Take own = Take(), Clear clearOwn = Clear());

    bool has(const QString& device) const { return targets.contains(device); }
    void apply(const SimFaultPlan& plan);

private:
    struct Target
    {
        Take take;
        Clear clear;
    };
    QHash<QString, Target> targets;
    QSet<QString> touched;
};
