/*
 * Joins the two sides of fault injection: a catalogue that lists which device names, fault kinds
 * and named shortcuts exist, and targets that tie the same device names to the code that sets or
 * clears a fault on the simulated device. The catalogue is built once and shared, while the
 * targets are filled by the constructor for the hardware and boards it is given. The device names
 * are plain strings on both sides and have to stay equal.
 */
#include "sim/SimConsoleFaults.h"

#include "Common/structs/ErrorCodes.h"
#include "Sim/SimCompanionCoreFaults.h"
#include "Sim/SimMcBoard.h"
#include "drivers/deviceDrivers/YarloFpga.h"
#include "sim/SimConsoleBoards.h"
#include "sim/SimConsoleHardware.h"
#include "workers/M4Simulator.h"

#include <QHash>

namespace {
// Later than any wait of the console for a board's acknowledgement.
constexpr int slowReplyMs = 2500;

// The fault a board gets for each kind name. The constructor's setter looks kinds up with value(),
// which returns a default-built fault for a missing key instead of failing, so each name in
// boardCatalogueKinds() needs its entry here.
const QHash<QString, SimMcFault> boardKinds{
    {QStringLiteral("noAck"), SimMcFault::of(SimMcFault::NoAck)},
    {QStringLiteral("nak"), SimMcFault::nak(SimMcFault::Nak, ERR_BPP_UNKNOWN_CMD, QStringLiteral("Unknown command"))},
    {QStringLiteral("retryCode"), SimMcFault::nak(SimMcFault::RetryCode, ERR_BPP_DATA_PAYLOAD_TIMEOUT,
                                                  QStringLiteral("Rx timeout"))},
    {QStringLiteral("wrongCrc"), SimMcFault::of(SimMcFault::WrongCrc)},
    {QStringLiteral("wrongReplyCrc"), SimMcFault::of(SimMcFault::WrongReplyCrc)},
    {QStringLiteral("slowReply"), SimMcFault::slow(slowReplyMs)},
    {QStringLiteral("noReply"), SimMcFault::of(SimMcFault::NoReply)},
    {QStringLiteral("lineNoise"), SimMcFault::of(SimMcFault::LineNoise)},
    {QStringLiteral("wrongAddress"), SimMcFault::of(SimMcFault::WrongAddress)},
    {QStringLiteral("vanished"), SimMcFault::of(SimMcFault::Vanished)},
};

// A QHash keeps its keys in no fixed order, so the order of the board kinds is set by this list
// and not by boardKinds.
QVector<SimFaultCatalogue::Kind> boardCatalogueKinds()
{
    QVector<SimFaultCatalogue::Kind> kinds;
    for (const char* name : {"noAck", "nak", "retryCode", "wrongCrc", "wrongReplyCrc", "slowReply", "noReply",
                             "lineNoise", "wrongAddress", "vanished"})
        kinds.append({QLatin1String(name), SimFaultCatalogue::allNarrowing});
    return kinds;
}

// A sensor takes the common I2C chip kinds plus "frozen", which acts on the sensor model itself
// through frozenSensor().
QVector<SimFaultCatalogue::Kind> sensorKinds()
{
    QVector<SimFaultCatalogue::Kind> kinds = SimFaultCatalogue::i2cChipKinds();
    kinds.append({QStringLiteral("frozen"), {}});
    return kinds;
}

// Each row holds a short name, a device, a kind and a description. Device and kind refer to
// entries made in buildCatalogue(): "burdenBoardGone", for instance, needs the device
// "burdenBoard" with its kind "vanished".
const QVector<SimFaultCatalogue::NamedRow> namedFaults{
    {"stall", "companionCore", "stall", "samples stop, the heartbeat goes on"},
    {"frozenHeartbeat", "companionCore", "frozenHeartbeat", "the heartbeat stops, samples go on"},
    {"slip", "companionCore", "slip", "one stray word between two sample sets"},
    {"countGap", "companionCore", "countGap", "sample sets are lost: their count jumps"},
    {"fpgaNoAck", "fpga", "noAck", "every I2C transaction with the FPGA fails"},
    {"frontEndSensorFrozen", "sensorFrontEnd0", "frozen", "front end 0's temperature stays where it was"},
    {"ctSensorMissing", "sensorCtA", "noAck", "CT input A's sensor does not answer on I2C"},
    {"compBoardSilent", "compBoard", "noAck", "requests to the compensation board go unanswered"},
    {"compBoardRefuses", "compBoard", "nak", "the compensation board refuses every request"},
    {"burdenBoardBadCrc", "burdenBoard", "wrongCrc", "the burden board's acknowledgements carry a wrong CRC"},
    {"burdenBoardGone", "burdenBoard", "vanished", "the burden board is gone from the bus"},
};

// Reads namedFaults and also sensorNames, which is defined further down. Both are ready once this
// file's static objects are set up, so catalogue() must not be first called from a static
// initialiser elsewhere that could run earlier.
SimFaultCatalogue buildCatalogue()
{
    SimFaultCatalogue c;
    c.addDevice(QStringLiteral("companionCore"), SimCompanionCoreFaults::kinds());
    c.addDevice(QStringLiteral("fpga"), SimFaultCatalogue::i2cChipKinds());
    for (const QString& sensor : SimConsoleFaults::sensorNames)
        c.addDevice(sensor, sensorKinds());
    c.addDevice(QStringLiteral("compBoard"), boardCatalogueKinds());
    c.addDevice(QStringLiteral("burdenBoard"), boardCatalogueKinds());
    c.addNamed(namedFaults);
    return c;
}

// The returned action holds its own share of the sensor, so the model lives at least as long as
// the action. The setting is not used.
SimFaultTargets::Take frozenSensor(std::shared_ptr<SimPct2075> sensor)
{
    return [sensor](const SimFaultSetting&) { sensor->setFault(SimPct2075Fault::Frozen); };
}
}

// The position is the sensor's index: the constructor pairs entry i with sensor(i) and
// sensorAddresses[i], so entry 6, "sensorCtA", belongs to address 0x4A. A change of order has to
// be made in both lists.
const QStringList SimConsoleFaults::sensorNames{
    QStringLiteral("sensorFrontEnd0"), QStringLiteral("sensorFrontEnd1"), QStringLiteral("sensorFrontEnd2"),
    QStringLiteral("sensorFrontEnd3"), QStringLiteral("sensorFrontEnd4"), QStringLiteral("sensorFrontEnd5"),
    QStringLiteral("sensorCtA"),       QStringLiteral("sensorCtB"),       QStringLiteral("sensorCtC")};

// The local static is built on the first call, once even if several threads call together.
const SimFaultCatalogue& SimConsoleFaults::catalogue()
{
    static const SimFaultCatalogue faults = buildCatalogue();
    return faults;
}

// The board actions capture plain pointers, so the boards must outlive the use of these targets.
SimConsoleFaults::SimConsoleFaults(SimConsoleHardware& hardware, SimConsoleBoards& boards, M4Simulator* simulator)
{
    if (simulator)
        SimCompanionCoreFaults::add(targets, QStringLiteral("companionCore"), simulator);
    const auto platform = hardware.platform();
    targets.addI2cChip(QStringLiteral("fpga"), platform->i2cBus(YarloFpga::i2cBus), {YarloFpga::i2cAddress});
    for (int i = 0; i < SimConsoleHardware::numSensors; ++i) {
        const auto sensor = hardware.sensor(i);
        targets.addI2cChip(sensorNames.at(i), platform->i2cBus(SimConsoleHardware::sensorBus),
                           {SimConsoleHardware::sensorAddresses[i]}, frozenSensor(sensor),
                           [sensor] { sensor->setFault(SimPct2075Fault::None); });
    }
    for (SimMcBoard* board : {&boards.compBoard(), &boards.burdenBoard()}) {
        const QString device = board == &boards.compBoard() ? QStringLiteral("compBoard") : QStringLiteral("burdenBoard");
        targets.add(
            device,
            [board](const SimFaultSetting& setting) {
                // This is a copy of the table's entry, so the narrowing set next does not leak
                // into later faults of the same kind.
                SimMcFault fault = boardKinds.value(setting.kind);
                // Assigns only the SimFaultNarrowing part of the fault. What boardKinds supplied
                // stays: "slowReply" keeps its 2500 ms whatever narrowing the plan gives.
                static_cast<SimFaultNarrowing&>(fault) = setting.narrowing;
                board->setFault(fault);
            },
            [board] { board->clearFaults(); });
    }
}

void SimConsoleFaults::apply(const SimFaultPlan& plan)
{
    targets.apply(plan);
}
