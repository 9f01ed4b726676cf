/*
 * Holds both halves of the fault scheme: the catalogue of device and kind names a scenario may
 * use, and the code that turns a plan's settings into calls on the simulated parts. apply serves
 * the companion core and the converters and goes by kind; applyToBus serves the serial boards and
 * goes by device. Both first switch off what an earlier plan left on, and each passes over the
 * settings meant for the other. A new kind on m4, fpga or wfg therefore needs its own branch in
 * apply to have an effect.
 */
#include "sim/SimPazzikFaults.h"

#include "Sim/SimMcBoard.h"
#include "sim/SimPazzikBoards.h"
#include "sim/SimPazzikCompanionCore.h"
#include "sim/SimPazzikConverters.h"

namespace {
// Each row gives a short name, then the device and kind it stands for, then its description.
// Device and kind have to match what buildCatalogue adds, and the kind is the string apply
// compares with; the short name may differ, as "stalledStream" does from "stall".
const QVector<SimFaultCatalogue::NamedRow> namedFaults{
    {"stalledStream", "m4", "stall", "the companion core writes no frames, its heartbeat goes on"},
    {"frozenHeartbeat", "m4", "frozenHeartbeat", "the companion core's heartbeat stands, frames go on"},
    {"wordSlip", "m4", "slip", "one stray word between two frames"},
    {"counterGap", "m4", "countGap", "a frame is lost, the frame count moves on"},
    {"imageLoadFails", "m4", "imageLoadFails", "the companion core stays in reset when its image is started: no heartbeat, no frames"},
    {"fpgaNeedsProgramming", "fpga", "needsProgramming", "the main-board FPGA is not programmed and runs nothing"},
    {"slowSampleClock", "fpga", "clockLost",
     "the converters' master clock is lost: their frames trickle at a hundredth of the rate, too few for a result"},
    {"frozenFifo", "wfg", "frozenFifo", "the companion core stops reading the generator's FIFO: its index stands"},
    {"openLoop", "wfg", "openLoop", "the current amplifiers' loop is broken: they drive no current"},
    {"silentModule", "socket1", "silent", "the first socket's module answers nothing"},
    {"slowBus", "bus", "slow", "every board on the serial bus answers 20 ms late"},
};

constexpr int slowBusDelayMs = 20;

// The kinds on m4, fpga and wfg get an empty list of narrowing keys because apply reads nothing
// but the kind; the socket and bus kinds take "command", "after" and "times", which applyToBus
// hands on to the boards.
SimFaultCatalogue buildCatalogue()
{
    SimFaultCatalogue c;
    QVector<SimFaultCatalogue::Kind> core;
    for (const char* kind : {"stall", "frozenHeartbeat", "slip", "countGap", "imageLoadFails"})
        core.append({QString::fromLatin1(kind), {}});
    c.addDevice(QStringLiteral("m4"), core);
    c.addDevice(QStringLiteral("fpga"), {{QStringLiteral("needsProgramming"), {}}, {QStringLiteral("clockLost"), {}}});
    c.addDevice(QStringLiteral("wfg"), {{QStringLiteral("frozenFifo"), {}}, {QStringLiteral("openLoop"), {}}});
    const QStringList narrowing{QStringLiteral("command"), QStringLiteral("after"), QStringLiteral("times")};
    // Names count from 1 and boards from 0: "socket1" ends up at socketBoard(0).
    for (int socket = 1; socket <= 4; ++socket)
        c.addDevice(QStringLiteral("socket%1").arg(socket), {{QStringLiteral("silent"), narrowing}});
    c.addDevice(QStringLiteral("bus"), {{QStringLiteral("slow"), narrowing}});
    c.addNamed(namedFaults);
    return c;
}
}

const SimFaultCatalogue& SimPazzikFaults::catalogue()
{
    // Built at the first call. The language initialises a local static once even when two threads
    // ask together, and the reference stays good until the program exits.
    static const SimFaultCatalogue c = buildCatalogue();
    return c;
}

void SimPazzikFaults::apply(const SimFaultPlan& plan, SimPazzikCompanionCore& core, SimPazzikConverters& fpga)
{
    // Clearing comes before the loop, so a fault absent from the new plan ends here. slip and
    // countGap have nothing to clear: they are single events, and happen again each time a plan
    // holding them is applied.
    core.setFault(SimPazzikCompanionCore::Stall, false);
    core.setFault(SimPazzikCompanionCore::FrozenHeartbeat, false);
    core.setFault(SimPazzikCompanionCore::ImageLoadFails, false);
    core.setFault(SimPazzikCompanionCore::FrozenFifo, false);
    core.setOpenLoop(false);
    fpga.setFpgaOn(true);
    fpga.setClockLost(false);
    // The device is not compared, which works because no kind name is shared between two devices
    // in the catalogue. A name used twice would act here for both.
    for (const SimFaultSetting& fault : plan.faults()) {
        if (fault.kind == QLatin1String("needsProgramming"))
            fpga.setFpgaOn(false);
        else if (fault.kind == QLatin1String("clockLost"))
            fpga.setClockLost(true);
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

void SimPazzikFaults::applyToBus(const SimFaultPlan& plan, SimPazzikBoards& boards)
{
    // Null entries are kept in the list, so every loop over it has to test the pointer.
    QVector<SimMcBoard*> all;
    for (int socket = 0; socket < 4; ++socket)
        all << boards.socketBoard(socket);
    all << boards.xfrmBoard() << boards.unitBoard();
    for (SimMcBoard* board : all) {
        if (board)
            board->clearFaults();
    }
    for (const SimFaultSetting& fault : plan.faults()) {
        // Whatever is not "slow" becomes NoAck, including a setting for m4 or fpga; the device
        // tests below then drop that one.
        SimMcFault mcFault = fault.kind == QLatin1String("slow") ? SimMcFault::slow(slowBusDelayMs)
                                                                 : SimMcFault::of(SimMcFault::NoAck);
        // Assigning through the base reference replaces just the SimFaultNarrowing part and leaves
        // what SimMcFault itself adds as built above.
        static_cast<SimFaultNarrowing&>(mcFault) = fault.narrowing;
        if (fault.device == QLatin1String("bus")) {
            for (SimMcBoard* board : all) {
                if (board)
                    board->setFault(mcFault);
            }
        } else if (fault.device.startsWith(QLatin1String("socket"))) {
            // "socket3" gives "3" after its six letters, so board 2.
            SimMcBoard* board = boards.socketBoard(fault.device.mid(6).toInt() - 1);
            if (board)
                board->setFault(mcFault);
        }
    }
}
