#pragma once

#include "Sim/SimFaultCatalogue.h"
#include "Sim/SimFaultTargets.h"

// A simulated companion core as the fault target a scenario's plan names,
// for any core that takes its faults by name the way the kit's ring writer
// does (Core::faultFromName(kind, core)) and switches its states with
// setFault(Core::Stall | Core::FrozenHeartbeat, on). "stall" and
// "frozenHeartbeat" hold while the plan does; "slip" and "countGap" happen
// "times" times, once when no count is given.
class SimCompanionCoreFaults
{
public:
    // The device's kinds: the two states, then the core's own, then the two
    // events that take "times".
    static QVector<SimFaultCatalogue::Kind> kinds(const QVector<SimFaultCatalogue::Kind>& own = {});

    // `clearOwn` switches off the states of the core's own kinds.
    template<class Core>
    static void add(SimFaultTargets& targets, const QString& device, Core* core,
                    SimFaultTargets::Clear clearOwn = SimFaultTargets::Clear());
};

template<class Core>
void SimCompanionCoreFaults::add(SimFaultTargets& targets, const QString& device, Core* core,
                                 SimFaultTargets::Clear clearOwn)
{
    const auto take = [core](const SimFaultSetting& setting) {
        for (int i = 0; i < setting.narrowing.occurrences(); ++i)
            Core::faultFromName(setting.kind, core);
    };
    const auto clear = [core, clearOwn] {
        core->setFault(Core::Stall, false);
        core->setFault(Core::FrozenHeartbeat, false);
        if (clearOwn)
            clearOwn();
    };
    targets.add(device, take, clear);
}
