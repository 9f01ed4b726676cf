#include "sim/SimPazzikFaults.h"

#include "sim/SimPazzikCompanionCore.h"
#include "sim/SimPazzikConverters.h"

namespace {
const QVector<SimFaultCatalogue::NamedRow> namedFaults{
    {"stalledStream", "m4", "stall", "the companion core writes no frames, its heartbeat goes on"},
    {"frozenHeartbeat", "m4", "frozenHeartbeat", "the companion core's heartbeat stands, frames go on"},
    {"wordSlip", "m4", "slip", "one stray word between two frames"},
    {"counterGap", "m4", "countGap", "a frame is lost, the frame count moves on"},
    {"imageLoadFails", "m4", "imageLoadFails", "the companion core stays in reset when its image is started: no heartbeat, no frames"},
    {"fpgaNeedsProgramming", "fpga", "needsProgramming", "the main-board FPGA is not programmed and runs nothing"},
    {"frozenFifo", "wfg", "frozenFifo", "the companion core stops reading the generator's FIFO: its index stands"},
    {"openLoop", "wfg", "openLoop", "the current amplifiers' loop is broken: they drive no current"},
};

SimFaultCatalogue buildCatalogue()
{
    SimFaultCatalogue c;
    QVector<SimFaultCatalogue::Kind> core;
    for (const char* kind : {"stall", "frozenHeartbeat", "slip", "countGap", "imageLoadFails"})
        core.append({QString::fromLatin1(kind), {}});
    c.addDevice(QStringLiteral("m4"), core);
    c.addDevice(QStringLiteral("fpga"), {{QStringLiteral("needsProgramming"), {}}});
    c.addDevice(QStringLiteral("wfg"), {{QStringLiteral("frozenFifo"), {}}, {QStringLiteral("openLoop"), {}}});
    c.addNamed(namedFaults);
    return c;
}
}

const SimFaultCatalogue& SimPazzikFaults::catalogue()
{
    static const SimFaultCatalogue c = buildCatalogue();
    return c;
}

void SimPazzikFaults::apply(const SimFaultPlan& plan, SimPazzikCompanionCore& core, SimPazzikConverters& fpga)
{
    core.setFault(SimPazzikCompanionCore::Stall, false);
    core.setFault(SimPazzikCompanionCore::FrozenHeartbeat, false);
    core.setFault(SimPazzikCompanionCore::ImageLoadFails, false);
    core.setFault(SimPazzikCompanionCore::FrozenFifo, false);
    core.setOpenLoop(false);
    fpga.setFpgaOn(true);
    for (const SimFaultSetting& fault : plan.faults()) {
        if (fault.device == QLatin1String("fpga"))
            fpga.setFpgaOn(false);
        else if (fault.kind == QLatin1String("stall"))
            core.setFault(SimPazzikCompanionCore::Stall, true);
        else if (fault.kind == QLatin1String("frozenHeartbeat"))
            core.setFault(SimPazzikCompanionCore::FrozenHeartbeat, true);
        else if (fault.kind == QLatin1String("imageLoadFails"))
            core.setFault(SimPazzikCompanionCore::ImageLoadFails, true);
        else if (fault.kind == QLatin1String("slip"))
            core.slipOneWord();
        else if (fault.kind == QLatin1String("countGap"))
            core.loseRecords(1);
        else if (fault.kind == QLatin1String("frozenFifo"))
            core.setFault(SimPazzikCompanionCore::FrozenFifo, true);
        else if (fault.kind == QLatin1String("openLoop"))
            core.setOpenLoop(true);
    }
}
