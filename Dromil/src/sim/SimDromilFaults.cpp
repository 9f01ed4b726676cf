/*
 * Turns the faults a scenario asks for into calls on the bench's boards, charger and companion
 * core. The catalogue lists which kinds each device knows and is built apart from any bench. The
 * constructor registers a pair of functions per device under the same names, one that sets a fault
 * and one that clears the device's faults, and apply() hands a plan to that table. The functions
 * keep a reference to the bench, so the bench has to outlive this object.
 */
#include "SimDromilFaults.h"

#include "Sim/SimMcBoard.h"
#include "Sim/SimMcFaultKinds.h"
#include "sim/SimDornel5Commands.h"
#include "sim/SimDornel7Commands.h"
#include "sim/SimDromilBench.h"
#include "sim/SimDromilInstrument.h"

namespace {
// Later than any wait of the serial worker for an acknowledgement.
constexpr int slowReplyMs = 1500;
// What a box's self-test reports when made to fail without a scenario code.
constexpr qint32 selfTestShortSensed = 20219;

// Each row gives a scenario-facing name, the device, the fault kind on that device and a
// description. "loadBoxSilent", for example, stands for kind "noAck" on "dornel7". Device and kind
// must be spelled as in buildCatalogue() and the constructor, since they are matched as strings.
const QVector<SimFaultCatalogue::NamedRow> namedFaults{
    {"gfciSilent", "gfci", "noAck", "the GFCI board answers nothing"},
    {"loadBoxSilent", "dornel7", "noAck", "the Dornel7 load box answers nothing"},
    {"oldGfciFirmware", "gfci", "oldFirmware", "the GFCI board runs 1.0.1r and has no part number"},
    {"oldLoadBoxFirmware", "dornel7", "oldFirmware", "the Dornel7 load box runs an older main application"},
    {"selfTestFails", "dornel7", "selfTestFails", "the Dornel7 load box's self-test fails"},
    {"loadBoxDropsToIdle", "dornel7", "dropsToIdle",
     "the Dornel7 load box falls back to idle once working, logging no error"},
    {"chargerNeverTrips", "charger", "neverTrips", "the charger's ground-fault protection never opens the line"},
    {"lineLive", "charger", "lineLive", "230 V on the line before any session"},
    {"energisesWithoutDiode", "charger", "energisesWithoutDiode",
     "the charger closes its contactor although the vehicle's pilot diode is bypassed"},
    {"chargerHoldsStateC", "charger", "holdsStateC",
     "the charger's pilot reads state C and its contactor stays closed until the vehicle disconnects"},
    {"noFrames", "m4", "noFrames", "the companion core writes no frames, its counter runs on"},
    {"frozenCounter", "m4", "frozenCounter", "the companion core's counter stands, frames go on"},
    {"m4ErrorCode", "m4", "errorCode", "the companion core reports an error code in word 5005"},
    {"wordSlip", "m4", "slip", "one stray word between two frames"},
    {"sequenceGap", "m4", "sequenceGap", "a frame is lost, the frame count moves on"},
};

// Read twice: to fill the catalogue and to clear the charger. A kind added to the catalogue by
// another route would stay set on the charger after a clear.
const QStringList chargerKinds{QStringLiteral("neverTrips"), QStringLiteral("lineLive"),
                               QStringLiteral("energisesWithoutDiode"), QStringLiteral("holdsStateC")};
const QStringList coreKinds{QStringLiteral("noFrames"), QStringLiteral("frozenCounter"), QStringLiteral("errorCode"),
                            QStringLiteral("slip"), QStringLiteral("sequenceGap")};

SimFaultCatalogue buildCatalogue()
{
    SimFaultCatalogue c;
    const QString oldFirmware = QStringLiteral("oldFirmware");
    // The load boxes share these extra kinds because takeBoxFault() handles both; the GFCI board
    // and the MITM cable get only the old firmware.
    const QStringList boxKinds{oldFirmware, QStringLiteral("selfTestFails"), QStringLiteral("dropsToIdle")};
    c.addDevice(QStringLiteral("gfci"), SimMcFaultKinds::kinds({oldFirmware}));
    c.addDevice(QStringLiteral("dornel7"), SimMcFaultKinds::kinds(boxKinds));
    c.addDevice(QStringLiteral("dornel5"), SimMcFaultKinds::kinds(boxKinds));
    c.addDevice(QStringLiteral("mitm"), SimMcFaultKinds::kinds({oldFirmware}));
    QVector<SimFaultCatalogue::Kind> charger;
    for (const QString& kind : chargerKinds)
        charger.append({kind, {}});
    c.addDevice(QStringLiteral("charger"), charger);
    QVector<SimFaultCatalogue::Kind> core;
    for (const QString& kind : coreKinds)
        core.append({kind, {}});
    c.addDevice(QStringLiteral("m4"), core);
    c.addNamed(namedFaults);
    return c;
}

// The box faults of a load box's command set.
template<typename Box>
bool takeBoxFault(Box& box, const QString& kind)
{
    // True means the kind was consumed here, so the caller stops; false leaves it to be tried as a
    // frame fault.
    if (kind == QLatin1String("selfTestFails")) {
        box.setSelfTestFailure(selfTestShortSensed);
        return true;
    }
    if (kind == QLatin1String("dropsToIdle")) {
        box.setDropToIdle(true);
        return true;
    }
    return false;
}
}

// A name added here gets a target, but its kinds must also be added in buildCatalogue(), and
// addressOf() must know it.
const QStringList SimDromilFaults::boardDevices{QStringLiteral("gfci"), QStringLiteral("dornel7"),
                                                QStringLiteral("dornel5"), QStringLiteral("mitm")};

const SimFaultCatalogue& SimDromilFaults::catalogue()
{
    // Built on the first call, not at program start, because it reads the lists above, which must
    // be constructed by then.
    static const SimFaultCatalogue faults = buildCatalogue();
    return faults;
}

SimDromilFaults::SimDromilFaults(SimDromilBench& bench)
{
    for (const QString& device : boardDevices) {
        const quint8 address = SimDromilBench::addressOf(device);
        // Looked up once and kept by the functions below, so the bench must have its boards in
        // place before it makes this object.
        SimMcBoard* board = bench.board(address);
        targets.add(
            device,
            [&bench, board, address](const SimFaultSetting& setting) {
                // Old firmware replaces the board's whole state instead of setting a frame fault,
                // so it is handled first.
                if (setting.kind == QLatin1String("oldFirmware")) {
                    board->setState(SimDromilBench::oldBoardState(address));
                    return;
                }
                if (address == SimDromilBench::dornel7Address && takeBoxFault(bench.dornel7(), setting.kind))
                    return;
                if (address == SimDromilBench::dornel5Address && takeBoxFault(bench.dornel5(), setting.kind))
                    return;
                // A kind that nothing above took and that is no frame kind is ignored.
                if (SimMcFaultKinds::isFrameKind(setting.kind))
                    board->setFault(SimMcFaultKinds::fault(setting, slowReplyMs));
            },
            [&bench, board, address] {
                // Frame faults sit on the board, but the self-test and idle faults sit in the
                // box's command set, so a load box needs both cleared. Code 0 takes back the 20219
                // that takeBoxFault() set.
                board->clearFaults();
                if (address == SimDromilBench::dornel7Address) {
                    bench.dornel7().setSelfTestFailure(0);
                    bench.dornel7().setDropToIdle(false);
                } else if (address == SimDromilBench::dornel5Address) {
                    bench.dornel5().setSelfTestFailure(0);
                    bench.dornel5().setDropToIdle(false);
                }
            });
    }
    targets.add(
        QStringLiteral("charger"), [&bench](const SimFaultSetting& setting) { bench.setChargerFault(setting.kind, true); },
        [&bench] {
            // Switches off all four kinds, whichever were on, so no record of the set ones is
            // needed.
            for (const QString& kind : chargerKinds)
                bench.setChargerFault(kind, false);
        });
    // Without an instrument there is no companion core to fail.
    targets.add(
        QStringLiteral("m4"),
        [&bench](const SimFaultSetting& setting) {
            // Asked at each call, not once in the constructor, so an instrument attached later is
            // still reached.
            if (bench.instrument())
                bench.instrument()->applyCoreFault(setting.kind);
        },
        [&bench] {
            if (bench.instrument())
                bench.instrument()->clearCoreFaults();
        });
}

void SimDromilFaults::apply(const SimFaultPlan& plan)
{
    targets.apply(plan);
}
