/*
 * Wires the simulated charger, the peripheral boards and the DC output together and keeps them in
 * step with one scenario. setScenario() is the centre: the constructor, both attach functions and
 * reloadScenario() go through it, so a part attached late still receives the settings in force.
 * The boards share the charger model and the output's load is read back from the load boxes. With
 * an instrument attached, measuring is left to it; without one, a timer publishes a result as
 * mains cycles pass. The destructor takes the parts down in the reverse of who reads whom.
 */
#include "SimDromilBench.h"

#include "Sim/SimMcBoard.h"
#include "Sim/SimMcBus.h"
#include "Common/drivers/RootPath.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimCanNodeThread.h"
#include "sim/SimChademoCharger.h"
#include "sim/SimChargerMeter.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDcCharger.h"
#include "sim/SimDcOutput.h"
#include "sim/SimDornel5Commands.h"
#include "sim/SimDornel7Commands.h"
#include "sim/SimDromilFaults.h"
#include "sim/SimDromilInstrument.h"
#include "sim/SimGfciCommands.h"
#include "sim/SimMitmCommands.h"
#include "sim/SimPowerLine.h"
#include "sim/SimSecc.h"
#include "sim/SimTeslaCharger.h"

#include <QFile>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {
// One row per board; stateOf() makes either a current or an old board from it.
struct BoardRow
{
    quint8 address;
    const char* device;
    const char* bootLoader;
    const char* mainApp;
    Version required;
    Version old;
    const char* partNumber; // as the factory programs it; the old units have none
};
const BoardRow boardRows[] = {
    {SimDromilBench::gfciAddress, "gfci", "GFCI-BL", "GFCI-MA", Version(1, 1, 13, 'r'), Version(1, 0, 1, 'r'),
     "846-0541-0002-0A01"},
    {SimDromilBench::dornel7Address, "dornel7", "Dornel7-BL", "Dornel7-MA", Version(1, 2, 1, 'r'),
     Version(1, 0, 0, 'r'), "846-0542-0001-0A00"},
    {SimDromilBench::dornel5Address, "dornel5", "Dornel5-BL", "Dornel5-MA", Version(1, 0, 4, 'r'),
     Version(1, 0, 0, 'r'), "846-0543-0001-0A00"},
    {SimDromilBench::mitmAddress, "mitm", "MITM-BL", "MITM-MA", Version(1, 0, 3, 'r'), Version(1, 0, 2, 'r'),
     "846-0544-0001-0A00"},
};

const BoardRow& rowOf(quint8 address)
{
    for (const BoardRow& row : boardRows) {
        if (row.address == address)
            return row;
    }
    // An address not in the table gets the first row, the GFCI board's. addressOf() differs and
    // returns 0 for an unknown device.
    return boardRows[0];
}

// Makes a board with both its programs installed and the main application running. The same
// page-sized filler image serves for both programs, and the serial number comes from the address,
// so address 5 would give SIM-5.
SimMcBoardState stateOf(const BoardRow& row, const Version& mainApp, bool withPartNumber)
{
    SimMcBoardState state(row.address);
    const QByteArray image(int(state.pageSize()), '\x5A');
    const Version bootLoader = row.address == SimDromilBench::gfciAddress ? Version(1, 1, 0, 'r') : Version(1, 0, 0, 'r');
    state.install(SimMcBoardState::Bootloader, McSwRevName(row.bootLoader, bootLoader), image);
    state.install(SimMcBoardState::MainApp, McSwRevName(row.mainApp, mainApp), image);
    state.setRunning(SimMcBoardState::MainApp);
    if (withPartNumber)
        state.setPartNumber(PartNumber(row.partNumber));
    state.setSerialNumber(SerialNumber(QStringLiteral("SIM-%1").arg(row.address)));
    return state;
}

constexpr int cycleTimerMs = 4;
// What a DC charger's pilot shows: digital communication required.
constexpr double digitalCommunicationDuty = 5;

SimChargerModel::Plug plugOf(const QString& text)
{
    if (text == QLatin1String("unplugged"))
        return SimChargerModel::Unplugged;
    // Text that is neither of the two known words counts as plugged.
    return text == QLatin1String("buttonPressed") ? SimChargerModel::ButtonPressed : SimChargerModel::Plugged;
}

// Writes the same values as instant and average, since the simulated signal has no noise to
// average out. The true RMS combines both parts: 3 AC and 4 DC give 5. Both channel lists must
// already be long enough.
void setChannel(MetTdResults& results, int channel, double acRms, double dc)
{
    MetTdChan& inst = results.chanInst[channel];
    inst.acRms = acRms;
    inst.dc = dc;
    inst.trueRms = std::sqrt(acRms * acRms + dc * dc);
    MetTdChanStat& avg = results.chanAvg[channel];
    avg.acRms = acRms;
    avg.dc = dc;
    avg.trueRms = inst.trueRms;
}
}

SimDromilBench::SimDromilBench(std::shared_ptr<I_Clock> clock, QObject* parent)
    : QObject(parent),
      clock(clock),
      model(std::make_shared<SimChargerModel>(clock)),
      line(new SimMcBus(QStringLiteral("/dev/ttymxc1"), lineBaud)),
      output(std::make_shared<SimDcOutput>(clock)),
      dcSession(std::make_shared<SimDcCharger>(output, clock)),
      cycleTimer(new QTimer(this)),
      startMs(clock->nowMs())
{
    auto gfciCommands = std::make_unique<SimGfciCommands>(model, clock);
    auto dornel7Commands = std::make_unique<SimDornel7Commands>(clock);
    auto dornel5Commands = std::make_unique<SimDornel5Commands>(clock);
    auto mitmCommands = std::make_unique<SimMitmCommands>(model, clock);
    // The boards take ownership of the command sets below, so the plain pointers are taken first.
    // They stay usable for as long as the line holds its boards.
    gfciSet = gfciCommands.get();
    dornel7Set = dornel7Commands.get();
    dornel5Set = dornel5Commands.get();
    mitmSet = mitmCommands.get();
    // Each poll wakes only the board it is for.
    line->deliverByAddress(true);
    line->addBoard(boardState(gfciAddress))->addCommandSet(std::move(gfciCommands));
    line->addBoard(boardState(dornel7Address))->addCommandSet(std::move(dornel7Commands));
    line->addBoard(boardState(dornel5Address))->addCommandSet(std::move(dornel5Commands));
    line->addBoard(boardState(mitmAddress))->addCommandSet(std::move(mitmCommands));
    // The GFCI board switches the supply of the three boards behind it, so turning it off takes
    // all of them down together.
    gfciSet->setPowerSwitch([this](bool on) {
        dornel7Set->setSupply(on);
        dornel5Set->setSupply(on);
        mitmSet->setSupply(on);
    });
    // Local copies let the load function capture the two boards alone and not the bench, whose
    // members other threads should not have to read.
    SimDornel7Commands* dornel7 = dornel7Set;
    SimDornel5Commands* dornel5 = dornel5Set;
    output->setLoad([dornel7, dornel5] { return dornel7->dcDraw() + dornel5->dcDraw(); });
    // Needs the boards in place, and must exist before setScenario() below, which applies the
    // fault plan through it.
    faults = std::make_unique<SimDromilFaults>(*this);
    cycleTimer->setTimerType(Qt::PreciseTimer);
    connect(cycleTimer, &QTimer::timeout, this, &SimDromilBench::publishDue);
    setScenario(current);
}

SimDromilBench::~SimDromilBench()
{
    // The nodes read the instrument's meter and the GFCI board the line holds.
    dropCanNode(teslaThread);
    dropCanNode(chademoThread);
    // The output is shared and can outlive the line, while its load function points at boards the
    // line owns. Cleared, the output reports no current.
    output->setLoad(nullptr);
    // The SECC reads the power line this bench owns.
    if (seccPlatform)
        seccPlatform->setSeccEndpoint(nullptr);
    // The simulator samples the load boxes the line holds.
    instrumentPart.reset();
    // Comes last, as the parts taken down above hold pointers to boards and command sets on this
    // line.
    ThreadedWorker::destroyAndWait(line);
}

SimDromilInstrument& SimDromilBench::attachInstrument(std::shared_ptr<SimPlatformFactory> platform)
{
    // Fetched before platform is moved from two lines below.
    canBus = platform->canBus(QStringLiteral("can0"));
    instrumentPart = std::make_unique<SimDromilInstrument>(std::move(platform), model, clock);
    SimDornel7Commands* dornel7 = dornel7Set;
    SimDornel5Commands* dornel5 = dornel5Set;
    instrumentPart->setLoad([dornel7, dornel5] { return dornel7->acDraw() + dornel5->acDraw(); },
                            [dornel7, dornel5] { return dornel7->dcDraw() + dornel5->dcDraw(); }, output);
    // Run again because the instrument and the CAN bus were missing the first time; a CAN charger
    // in the scenario gets its node started here.
    setScenario(current);
    return *instrumentPart;
}

SimSecc& SimDromilBench::attachPowerLine(std::shared_ptr<SimPlatformFactory> platform)
{
    powerLinePart = std::make_unique<SimPowerLine>(platform, quint8(current.plcAttenuationDb));
    SimPowerLine* line = powerLinePart.get();
    const std::atomic<bool>* dc = &isDcCharger;
    // The condition holds only while the scenario has a DC charger and the modem reports a match.
    // It reads the flag through a pointer to the atomic, so a later scenario change is seen
    // without making the SECC anew.
    seccPart = std::make_shared<SimSecc>(dcSession, [dc, line] { return dc->load() && line->charger().matched(); });
    platform->setSeccEndpoint(seccPart);
    // Kept so that the destructor can withdraw the endpoint from the platform.
    seccPlatform = std::move(platform);
    setScenario(current);
    return *seccPart;
}

ErrorCodeString SimDromilBench::start()
{
    line->startWorker(true);
    // Checked before the timer or the instrument starts, so a line that could not be made leaves
    // neither running.
    if (!line->isReady())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("The peripheral line could not be made"));
    // With its instrument the engine measures the model itself: a result a
    // cycle would only wake this thread.
    if (!instrumentPart)
        cycleTimer->start(cycleTimerMs);
    return instrumentPart ? instrumentPart->start() : ErrorCodeString();
}

ErrorCodeString SimDromilBench::reloadScenario(const QString& path, bool* changed)
{
    // Reads into a copy, so a file that fails to load leaves the scenario in force untouched.
    SimDromilScenario read = current;
    const ErrorCodeString error = SimDromilScenario::fromFile(path, read);
    if (error.errorCode != ERR_NONE)
        return error;
    // Has to be compared before setScenario() replaces current. The scenario is applied even when
    // nothing changed, which also applies its faults again.
    if (changed)
        *changed = read.writeJson() != current.writeJson();
    setScenario(read);
    return ErrorCodeString();
}

double SimDromilBench::lineFrequency() const
{
    return current.lineFrequency;
}

// Applies a whole scenario to every part that exists so far, and may be called again at any time,
// also with current itself. The order matters: current is replaced before the helpers that read
// it, old faults are cleared before the new plan goes on, and absent boards are silenced after
// that plan.
void SimDromilBench::setScenario(const SimDromilScenario& scenario)
{
    // A part number the scenario does not change stays as the board keeps it.
    if (scenario.gfciPartNumber != current.gfciPartNumber) {
        SimMcBoard* gfciBoard = board(gfciAddress);
        SimMcBoardState state = gfciBoard->state();
        state.setPartNumber(PartNumber(scenario.gfciPartNumber));
        gfciBoard->setState(state);
    }
    current = scenario;
    // Starts from the model's present settings, so fields not assigned here, such as the flags of
    // setChargerFault(), keep their values.
    SimChargerModel::Settings charger = model->settings();
    charger.plug = plugOf(scenario.plug);
    charger.offerAmps = scenario.offerAmps;
    charger.pwmOffered = scenario.pwmOffered;
    charger.fixedDuty = scenario.pilotDuty;
    charger.fixedDutyMs = scenario.pilotDutyMs;
    charger.loweredOfferAmps = scenario.lowerOfferTo;
    charger.lowerOfferAfterMs = scenario.lowerOfferAfterMs;
    charger.dropStateCAfterMs = scenario.dropStateCAfterMs;
    charger.lineVoltage = scenario.lineVoltage;
    charger.lineFrequency = scenario.lineFrequency;
    charger.gfRatingAmps = scenario.gfRatingAmps;
    charger.dialogue = scenario.canCharger == QLatin1String("tesla")     ? SimChargerModel::Dialogue::TeslaCan
                       : scenario.canCharger == QLatin1String("chademo") ? SimChargerModel::Dialogue::ChademoCan
                                                                         : SimChargerModel::Dialogue::Pilot;
    // Has to follow the general assignments, as it overrides three of them: a DC charger shows its
    // fixed duty whatever pilotDuty says, and puts no AC on the line.
    if (scenario.dcCharger) {
        charger.fixedDuty = digitalCommunicationDuty;
        charger.fixedDutyMs = 0;
        charger.lineVoltage = 0;
    }
    model->setSettings(charger);
    applyDcCharger(scenario);

    SimGfciCommands::Settings gfciSettings;
    gfciSettings.gainError = scenario.gfciGainError;
    gfciSettings.lockTravelMs = scenario.lockTravelMs;
    gfciSettings.ambient = float(scenario.ambientTemp);
    gfciSettings.chademoPlugged = scenario.chademoPlugged;
    gfciSettings.chademoStarted = scenario.chademoStarted;
    gfciSet->setSettings(gfciSettings);

    SimLoadBox::Settings box;
    box.currentError = scenario.loadCurrentError;
    box.selfTestErrCode = scenario.selfTestErrCode;
    box.ambient = float(scenario.ambientTemp);
    dornel7Set->setSettings(box);
    dornel5Set->setSettings(box);
    mitmSet->setCable(MitmStatus::CCS1_CABLE, float(scenario.ambientTemp));
    // The casts give the list one element type, so a single loop can set the boot time on the
    // three different command sets.
    for (SimPeripheralCommands* peripheral : {static_cast<SimPeripheralCommands*>(dornel7Set),
                                              static_cast<SimPeripheralCommands*>(dornel5Set),
                                              static_cast<SimPeripheralCommands*>(mitmSet)})
        peripheral->setBootMs(scenario.peripheralBootMs);

    // A board silenced as absent by the previous scenario may be the present one now.
    for (quint8 address : {dornel7Address, dornel5Address, mitmAddress})
        board(address)->clearFaults();
    if (instrumentPart)
        instrumentPart->setScenario(scenario);
    // Goes before applyPresence(), so a fault planned for an absent board cannot make it answer.
    faults->apply(scenario.faults);
    applyPresence();
    applyCanCharger();
}

void SimDromilBench::attachCanBus(std::shared_ptr<SimCanBusModel> bus)
{
    canBus = std::move(bus);
    applyCanCharger();
}

// Makes the CAN nodes match the current scenario: drops those it does not name, starts the one it
// names if it is not running, and does nothing more while there is no bus. It can therefore run on
// each scenario change without restarting a charger that stays.
void SimDromilBench::applyCanCharger()
{
    const bool tesla = current.canCharger == QLatin1String("tesla");
    const bool chademo = current.canCharger == QLatin1String("chademo");
    // One node on the wire at a time: the old one goes before its successor
    // takes the bus's listener. A node the scenario keeps keeps its session.
    if (!tesla || !canBus)
        dropCanNode(teslaThread);
    if (!chademo || !canBus)
        dropCanNode(chademoThread);
    if (!canBus)
        return;
    if (tesla && !teslaThread) {
        // The bus speed is set before the node starts, so its first frames already go out at the
        // right rate; the two kinds of charger use different speeds.
        canBus->setNodeBitrate(33300);
        SimTeslaCharger::Wiring wiring;
        // The tester's CAN relay (GPIO 111) connects the charger's bus.
        wiring.relayClosed = [] {
            // Looked up under the simulation's root. A file that is missing or cannot be read
            // counts as an open relay.
            QFile value(RootPath::resolve(QStringLiteral("/sys/class/gpio/gpio111/value")));
            return value.open(QIODevice::ReadOnly) && value.readAll().trimmed() == "1";
        };
        // Captured once, when the node is made. Without an instrument the energy reads 0. The
        // destructor drops the node before the instrument, which keeps this pointer valid for the
        // node's whole life.
        SimDromilInstrument* instrument = instrumentPart.get();
        wiring.registeredKWh = [instrument] { return instrument ? instrument->meter().registeredKWh() : 0.0; };
        // Shared copies keep the bus and the model alive for as long as the node's thread may use
        // them.
        const std::shared_ptr<SimCanBusModel> wire = canBus;
        const std::shared_ptr<SimChargerModel> charger = model;
        teslaThread = startCanNode(QStringLiteral("Tesla SIM"), [wire, charger, wiring] {
            return std::make_unique<SimTeslaCharger>(wire, charger, wiring);
        });
    } else if (chademo) {
        // Only the start is skipped for a running node; the limits below are set on each scenario,
        // so a reload can change them in mid-session.
        if (!chademoThread) {
            canBus->setNodeBitrate(500000);
            SimGfciCommands* gfci = gfciSet;
            const std::shared_ptr<SimCanBusModel> wire = canBus;
            const std::shared_ptr<SimChargerModel> charger = model;
            const std::shared_ptr<SimDcOutput> dcOutput = output;
            chademoThread = startCanNode(QStringLiteral("CHAdeMO SIM"), [wire, charger, dcOutput, gfci] {
                return std::make_unique<SimChademoCharger>(wire, charger, dcOutput,
                                                           [gfci] { return gfci->chargePermitted(); });
            });
        }
        // Its limits as its frames carry them: volts in 16 bits, amps in 8.
        SimChademoCharger::Settings chademoSettings;
        // Bounded before rounding, so the casts cannot wrap: 450.6 V becomes 451, and an offer of
        // 300 A becomes 255.
        chademoSettings.availableVolts = quint16(std::lround(qBound(0.0, current.dcMaxVoltage, 65535.0)));
        chademoSettings.availableAmps = quint8(std::lround(qBound(0.0, current.dcOfferAmps, 255.0)));
        chademoCharger()->setSettings(chademoSettings);
    }
}

SimCanNodeThread* SimDromilBench::startCanNode(const QString& name, std::function<std::unique_ptr<QObject>()> make)
{
    auto* thread = new SimCanNodeThread(name, std::move(make));
    thread->startWorker(true);
    return thread;
}

void SimDromilBench::dropCanNode(SimCanNodeThread*& thread)
{
    // The member is cleared before the thread is torn down, so the accessors return null from then
    // on and a second drop has no thread left to destroy.
    ThreadedWorker::destroyAndWait(std::exchange(thread, nullptr));
}

SimTeslaCharger* SimDromilBench::teslaCharger() const
{
    // The node belongs to its thread, so the pointer is good only until a scenario drops that
    // node; callers should not keep it across a scenario change.
    return teslaThread ? teslaThread->node<SimTeslaCharger>() : nullptr;
}

SimChademoCharger* SimDromilBench::chademoCharger() const
{
    return chademoThread ? chademoThread->node<SimChademoCharger>() : nullptr;
}

// Hands the DC side of a scenario to the output, the session and, once attached, the SECC and the
// power line. The output gets its settings with or without a DC charger, since the CHAdeMO node
// drives the same one.
void SimDromilBench::applyDcCharger(const SimDromilScenario& scenario)
{
    isDcCharger = scenario.dcCharger;
    SimDcOutput::Settings power;
    power.slewVoltsPerSecond = scenario.preChargeSlew;
    power.settleFraction = scenario.outputSettle;
    power.fallVoltsPerSecond = scenario.outputFallSlew;
    power.maxVoltage = scenario.dcMaxVoltage;
    power.maxCurrent = scenario.dcOfferAmps;
    power.maxPower = scenario.dcMaxPower;
    power.ownVoltage = scenario.dcVoltage;
    // Comes before the unplugged case below, so that a switched-off output falls at the new
    // scenario's slew.
    output->setSettings(power);
    // Unplugged, the charger opens its output whatever the session was
    // doing, and the power-line link is gone until the next SLAC match.
    if (plugOf(scenario.plug) == SimChargerModel::Unplugged) {
        output->switchOff();
        if (powerLinePart)
            powerLinePart->charger().dropMatch();
    }

    // Begins with the session's present settings, so the minimum voltage and current, which the
    // scenario does not set here, are kept.
    SimDcCharger::Settings session = dcSession->settings();
    session.cableCheckMs = scenario.cableCheckMs;
    session.authorizationBusy = scenario.authorizationBusy;
    session.parameterBusy = scenario.parameterBusy;
    // The position in the name list is the number sent, so the list has to keep the order of the
    // Isolation values. A name that is not in it gives -1. The status code on the next line works
    // the same way.
    session.isolation = int(SimDromilScenario::isolationNames().indexOf(scenario.seccIsolation));
    session.statusCode = int(SimDromilScenario::statusNames().indexOf(scenario.seccStatus));
    SimDcCharger::stepFromName(scenario.seccStatusFrom, session.statusFrom);
    // The return value is the switch: a name that is no step turns failing off and leaves failedAt
    // alone. For statusFrom above, such a name keeps the earlier step.
    session.failing = SimDcCharger::stepFromName(scenario.seccFailedAt, session.failedAt);
    session.maxPower = scenario.dcMaxPower;
    dcSession->setSettings(session);

    SimSecc::Offer offer = SimSecc::Offer::Any;
    SimSecc::offerFromName(scenario.seccProtocol, offer);
    // Neither part exists until attachPowerLine(), which applies the scenario again once it has
    // made them.
    if (seccPart)
        seccPart->setOffer(offer);
    if (powerLinePart)
        powerLinePart->setAttenuation(quint8(scenario.plcAttenuationDb));
}

void SimDromilBench::applyPresence()
{
    // Only the scenario's peripheral sits behind the GFCI board; the others
    // do not answer, whatever the fault plan says of them.
    for (quint8 address : {dornel7Address, dornel5Address, mitmAddress}) {
        // Compared without regard to case. If the scenario names none of the three, all of them
        // are silenced.
        if (QLatin1String(rowOf(address).device).compare(current.peripheral, Qt::CaseInsensitive) != 0)
            board(address)->setFault(SimMcFault::of(SimMcFault::NoAck));
    }
}

void SimDromilBench::setNeverTrips(bool never)
{
    setChargerFault(QStringLiteral("neverTrips"), never);
}

void SimDromilBench::setChargerFault(const QString& kind, bool on)
{
    // Reads, changes one flag and writes back, so the other settings stay. A kind not listed
    // changes nothing.
    SimChargerModel::Settings charger = model->settings();
    if (kind == QLatin1String("neverTrips"))
        charger.neverTrips = on;
    else if (kind == QLatin1String("lineLive"))
        charger.lineLive = on;
    else if (kind == QLatin1String("energisesWithoutDiode"))
        charger.energisesWithoutDiode = on;
    else if (kind == QLatin1String("holdsStateC"))
        charger.holdsStateC = on;
    model->setSettings(charger);
}

SimMcBoard* SimDromilBench::board(quint8 address) const
{
    return line->board(address);
}

// Takes the exact device name of the table, such as "mitm", unlike applyPresence(), which ignores
// case. Returns 0 when there is no such device.
quint8 SimDromilBench::addressOf(const QString& device)
{
    for (const BoardRow& row : boardRows) {
        if (device == QLatin1String(row.device))
            return row.address;
    }
    return 0;
}

SimMcBoardState SimDromilBench::boardState(quint8 address)
{
    const BoardRow& row = rowOf(address);
    // The board as the tester requires it: required version and part number. oldBoardState() gives
    // the older version with no part number instead.
    return stateOf(row, row.required, true);
}

SimMcBoardState SimDromilBench::oldBoardState(quint8 address)
{
    const BoardRow& row = rowOf(address);
    return stateOf(row, row.old, false);
}

// Puts together one result from the charger model, the load boxes and the DC output, with instant
// and average alike. The DC values are first taken from the scenario's own voltage, then replaced
// by the output's when the scenario has one.
MetTdResults SimDromilBench::measurement() const
{
    MetTdResults results;
    results.acquiring = true;
    results.chanInst.resize(numChannels);
    results.chanAvg.resize(numChannels);
    const double va = model->lineVoltage();
    const bool dcLive = model->contactorClosed() && current.dcVoltage > 0;
    // A live line with the contactor open feeds no load.
    const double ia = model->contactorClosed() ? dornel7Set->acDraw() + dornel5Set->acDraw() : 0;
    double vd = dcLive ? current.dcVoltage : 0;
    // The charger gives no more than it offers: load boxes drawing 80 A against an offer of 50 A
    // read 50 A.
    double id = dcLive ? qMin(dornel7Set->dcDraw() + dornel5Set->dcDraw(), current.dcOfferAmps) : 0;
    // A DC charger's output: the tester measures it at its inlet, and
    // unplugged it sees nothing of it.
    if (current.hasDcOutput()) {
        const bool connected = current.dcConnectorPlugged();
        // Voltage and current come from two separate reads of the output, each under its own lock,
        // so during a ramp they can be a moment apart.
        vd = connected ? output->voltage() : 0;
        id = connected ? output->current() : 0;
    }
    setChannel(results, VA, va, 0);
    setChannel(results, IA, ia, 0);
    setChannel(results, VD, 0, vd);
    setChannel(results, ID, 0, id);
    return results;
}

void SimDromilBench::publishDue()
{
    // Counts whole mains cycles since the bench was made: at 60 Hz, 116 ms gives 6 and 117 ms
    // gives 7. The timer fires several times a cycle, and ticks within a cycle already published
    // return below. If a tick comes late and several cycles have passed, one result goes out for
    // all of them.
    const qint64 cycles = qint64(double(clock->nowMs() - startMs) * current.lineFrequency / 1000.0);
    if (cycles <= publishedCycles)
        return;
    publishedCycles = cycles;
    emit newTdMeasurement(measurement());
}
