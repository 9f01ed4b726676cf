/*
 * Wires the simulated board, the charger's sampler, its meter and the companion core's simulator
 * into one instrument. The simulator asks the board for the frame rate and the sampler for the
 * signal; the sampler books delivered energy on the meter, whose display the timer writes.
 * setScenario spreads one scenario over the sampler, the meter and the unit. Nothing runs until
 * start is called or a caller drives step.
 */
#include "sim/SimDromilInstrument.h"

#include "sim/SimChargerMeter.h"
#include "sim/SimDromilHardware.h"
#include "sim/SimDromilSampler.h"
#include "sim/SimDromilScenario.h"
#include "sim/SimDromilUnit.h"
#include "workers/M4Simulator.h"

#include <QTimer>

#include <utility>

namespace {
// The scenario's names of the companion core's faults, and the ring
// writer's names for them.
const struct
{
    const char* kind;
    const char* writer;
} coreFaults[] = {{"noFrames", "stall"},
                  {"frozenCounter", "frozenHeartbeat"},
                  {"errorCode", "detectedError"},
                  {"slip", "slip"},
                  {"sequenceGap", "countGap"}};
}

// Members are initialised in the order the header declares them: unitParts copies platform before
// board moves it away, and chargerMeter exists before the sampler takes it.
SimDromilInstrument::SimDromilInstrument(std::shared_ptr<SimPlatformFactory> platform,
                                         std::shared_ptr<SimChargerModel> model, std::shared_ptr<I_Clock> clock,
                                         QObject* parent)
    : QObject(parent),
      unitParts(std::make_unique<SimDromilUnit>(platform)),
      board(std::make_unique<SimDromilHardware>(std::move(platform), clock)),
      chargerMeter(std::make_shared<SimChargerMeter>()),
      physics(std::make_unique<SimDromilSampler>(std::move(model), chargerMeter)),
      m4(new M4Simulator(clock)),
      displayTimer(new QTimer(this))
{
    m4->setPhysics(physics.get());
    // The simulator keeps a plain pointer to the board, and one to the sampler, so both must
    // outlive it.
    SimDromilHardware* hardware = board.get();
    m4->setRateSource([hardware] { return hardware->frameRate(); });
    connect(displayTimer, &QTimer::timeout, this, [this] { chargerMeter->writeDisplay(); });
}

SimDromilInstrument::~SimDromilInstrument()
{
    // The simulator has no parent and goes here, in the destructor's body, before the members it
    // points to are destroyed.
    ThreadedWorker::destroyAndWait(m4);
}

void SimDromilInstrument::setLoad(std::function<double()> acDraw, std::function<double()> dcDraw,
                                  std::shared_ptr<SimDcOutput> dcOutput)
{
    // A null dcOutput takes away one set earlier.
    physics->setLoad({std::move(acDraw), std::move(dcDraw)});
    physics->setDcOutput(std::move(dcOutput));
}

void SimDromilInstrument::setScenario(const SimDromilScenario& scenario)
{
    SimDromilSampler::Settings settings;
    settings.lineFrequency = scenario.lineFrequency;
    settings.dcVoltage = scenario.dcVoltage;
    settings.powerFactor = scenario.powerFactor;
    settings.acOfferAmps = scenario.offerAmps;
    settings.dcOfferAmps = scenario.dcOfferAmps;
    settings.mitmVehicle = scenario.peripheral.compare(QLatin1String("MITM"), Qt::CaseInsensitive) == 0;
    settings.vehicleAmps = scenario.vehicleAmps;
    settings.vehicleKWhToFull = scenario.vehicleKWhToFull;
    settings.dcCharger = scenario.hasDcOutput();
    settings.dcPlugged = scenario.dcConnectorPlugged();
    physics->setSettings(settings);
    SimChargerMeter::Settings meter;
    meter.errorPercent = scenario.meterErrorPercent;
    meter.unitPrice = scenario.unitPrice;
    chargerMeter->setSettings(meter);
    // The unit's state is read, changed and put back, so that what the scenario does not set keeps
    // its present value.
    SimDromilUnit::State unitState = unitParts->state();
    unitState.sensorDegC[SimDromilUnit::Adc0] = scenario.boardTemp;
    unitState.latitude = scenario.latitude;
    unitState.longitude = scenario.longitude;
    unitParts->apply(unitState);
}

bool SimDromilInstrument::applyCoreFault(const QString& kind)
{
    // The name is translated before it reaches the writer: "noFrames" goes on as "stall". A known
    // name can still give false, if the simulator turns the fault down.
    for (const auto& fault : coreFaults) {
        if (kind == QLatin1String(fault.kind))
            return m4->applyFault(QLatin1String(fault.writer));
    }
    return false;
}

void SimDromilInstrument::clearCoreFaults()
{
    m4->clearFaults();
}

ErrorCodeString SimDromilInstrument::start()
{
    const ErrorCodeString started = m4->startWorker(true);
    displayTimer->start(displayPeriodMs);
    // A failed worker start ends here with its own error, and the GPS receiver is not started.
    if (started.errorCode != 0)
        return started;
    return unitParts->startGps();
}

void SimDromilInstrument::step()
{
    m4->readSpiSim();
}
