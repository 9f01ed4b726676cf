#include "SimChargerModel.h"

#include "Common/structs/staticStructs/EvsePilot.h"

#include <mutex>

namespace {
constexpr double pwmFrequency = 1000.0;
// Above this the charger sees no vehicle on its pilot (state A).
constexpr double noVehicleVolts = 10.5;
// Below this positive plateau the vehicle asks for power (states C and D).
constexpr double asksForPowerVolts = 7.5;
// The protection's comparator: a current that single-precision settings put
// a hair under the rating still trips it.
constexpr double tripTolerance = 1e-6;

// The vehicle's 2.74 k and 1.3 k in parallel: what a pilot held in state C shows.
constexpr double stateCOhms = 2740.0 * 1300.0 / (2740.0 + 1300.0);

double parallel(double total, double ohms)
{
    return total <= 0 ? ohms : total * ohms / (total + ohms);
}

// The positive plateau with the vehicle's resistance on the source; 0 ohms shorts it.
double levelThrough(double ohms, bool diodeBypassed)
{
    if (ohms <= 0)
        return 0;
    const double drop = diodeBypassed ? 0 : SimChargerModel::diodeVolts;
    return SimChargerModel::sourceVolts
           - SimChargerModel::sourceOhms * (SimChargerModel::sourceVolts - drop) / (SimChargerModel::sourceOhms + ohms);
}

bool seesVehicle(double level)
{
    return level < noVehicleVolts && level > 1.0;
}
}

SimChargerModel::SimChargerModel(std::shared_ptr<I_Clock> clock)
    : clock(std::move(clock))
{
}

void SimChargerModel::setSettings(const Settings& settings)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    charger = settings;
    settle();
}

SimChargerModel::Settings SimChargerModel::settings() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return charger;
}

void SimChargerModel::setSwitches(const GfciProxStruct& switches)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    vehicle = switches;
    settle();
}

void SimChargerModel::setDiodeBypass(bool bypass)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    diodeBypassed = bypass;
    settle();
}

void SimChargerModel::setButtonSimulated(bool pressed)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    buttonSimulated = pressed;
}

void SimChargerModel::setFaultInjection(const GfciGroundFaultParams& params, double gainError)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    injection = params;
    injectionGainError = gainError;
    settle();
}

void SimChargerModel::setCanRequest(bool energise)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    canEnergise = energise;
    settle();
}

double SimChargerModel::dutyForAmps(double amps)
{
    // Above 51 A the duty cycle starts above 85 %, which is still 51 A: an
    // offer up to 52.5 A is given as 51 A.
    constexpr double lowRangeTop = 85.0;
    if (amps <= 51)
        return amps / 0.6;
    const double duty = amps / 2.5 + 64;
    return duty <= lowRangeTop ? lowRangeTop : duty;
}

double SimChargerModel::vehicleOhms(const GfciProxStruct& switches)
{
    const struct
    {
        bool closed;
        double ohms;
    } resistors[] = {{switches.ena2k74OhmResistor, 2740}, {switches.ena1k3OhmResistor, 1300},
                     {switches.ena1kOhmResistor, 1000},   {switches.ena270OhmResistor, 270},
                     {switches.ena130OhmResistor, 130}};
    double total = 0;
    for (const auto& resistor : resistors) {
        if (resistor.closed)
            total = parallel(total, resistor.ohms);
    }
    return total;
}

SimChargerModel::Pilot SimChargerModel::pilot() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return pilotLocked();
}

double SimChargerModel::vehicleLevelLocked() const
{
    // The vehicle's network hangs on the line only while its first switch
    // connects it; connected without a resistor it shorts the line (state E).
    if (!vehicle.ena0vPullUp)
        return sourceVolts;
    return levelThrough(vehicleOhms(vehicle), diodeBypassed);
}

double SimChargerModel::dutyLocked(qint64 nowMs) const
{
    if (charger.fixedDuty > 0 && seenSinceMs >= 0
        && (charger.fixedDutyMs <= 0 || nowMs - seenSinceMs < charger.fixedDutyMs))
        return charger.fixedDuty;
    if (charger.loweredOfferAmps > 0 && askedSinceMs >= 0 && nowMs - askedSinceMs >= charger.lowerOfferAfterMs)
        return dutyForAmps(charger.loweredOfferAmps);
    return dutyForAmps(charger.offerAmps);
}

bool SimChargerModel::droppedLocked(qint64 nowMs) const
{
    return charger.dropStateCAfterMs > 0 && askedSinceMs >= 0 && nowMs - askedSinceMs >= charger.dropStateCAfterMs;
}

SimChargerModel::Pilot SimChargerModel::pilotLocked(bool timed) const
{
    Pilot pilot;
    if (charger.plug == Unplugged)
        return pilot;
    const qint64 now = timed ? clock->nowMs() : 0;
    const bool held = (timed && heldInC) || cableVehicle;
    const double ohms = held ? stateCOhms : vehicleOhms(vehicle);
    const double level = held ? levelThrough(stateCOhms, diodeBypassed) : vehicleLevelLocked();
    pilot.high = level;
    pilot.low = level;
    if (charger.pwmOffered && seesVehicle(level) && !(timed && droppedLocked(now))) {
        pilot.frequency = pwmFrequency;
        pilot.dutyCycle = charger.dialogue == Dialogue::TeslaCan ? teslaDutyPercent
                          : timed                                  ? dutyLocked(now)
                                                                   : dutyForAmps(charger.offerAmps);
        // The diode blocks the negative half unless bypassed.
        pilot.low = diodeBypassed ? -sourceVolts * ohms / (sourceOhms + ohms) : -sourceVolts;
        // Asked for power (state C or D) without the vehicle's diode, a
        // charger stops oscillating and holds -12 V (state F).
        if (diodeBypassed && level < asksForPowerVolts && !charger.energisesWithoutDiode) {
            pilot = Pilot();
            pilot.high = pilot.low = -sourceVolts;
        }
    }
    return pilot;
}

bool SimChargerModel::stateFLocked() const
{
    const Pilot now = pilotLocked();
    return charger.plug != Unplugged && now.frequency == 0 && now.high == -sourceVolts;
}

bool SimChargerModel::inStateF() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return stateFLocked();
}

double SimChargerModel::proximityVoltage() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    if (charger.plug == Unplugged)
        return proxUnplugged;
    return charger.plug == ButtonPressed || buttonSimulated ? proxButton : proxPlugged;
}

bool SimChargerModel::vehicleAsksForPower(bool timed) const
{
    const Pilot now = pilotLocked(timed);
    // The faulty charger judges the positive plateau alone.
    const double low = diodeBypassed && charger.energisesWithoutDiode ? -sourceVolts : now.low;
    const EVSE_CP_STATE state = deriveEvseCpState(now.high, low, now.frequency);
    return state == EVSE_CP_STATE_C || state == EVSE_CP_STATE_D;
}

// A vehicle behind the passive cable runs its own session with the charger
// (pilot or CAN dialogue, the DC cable check) before the contactor closes, as
// a real one does for seconds: a tester that starts measuring on the board's
// answer to its mode, however late a busy host delivers it, sees the whole
// charge.
bool SimChargerModel::cableSessionStartingLocked() const
{
    constexpr qint64 sessionStartMs = 2000;
    return cableVehicle && clock->nowMs() - cableVehicleSinceMs < sessionStartMs;
}

bool SimChargerModel::contactorLocked() const
{
    if (isTripped || cableSessionStartingLocked())
        return false;
    if (charger.dialogue == Dialogue::ChademoCan)
        return canEnergise || cableVehicle;
    if (charger.plug == Unplugged || !(heldInC || vehicleAsksForPower()))
        return false;
    return charger.dialogue == Dialogue::Pilot || canEnergise || cableVehicle;
}

void SimChargerModel::setVehicleOnCable(bool on)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    if (on && !cableVehicle)
        cableVehicleSinceMs = clock->nowMs();
    cableVehicle = on;
    settle();
}

bool SimChargerModel::vehicleOnCable() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return cableVehicle;
}

bool SimChargerModel::contactorClosed() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return contactorLocked();
}

bool SimChargerModel::tripped() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return isTripped;
}

double SimChargerModel::lineVoltage() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return lineVoltageLocked(contactorLocked());
}

double SimChargerModel::lineVoltageLocked(bool closed) const
{
    // A CHAdeMO charger's contactor carries DC, never the line.
    if (closed && charger.dialogue != Dialogue::ChademoCan)
        return charger.lineVoltage;
    return charger.lineLive ? lineLiveVolts : 0;
}

SimChargerModel::Supply SimChargerModel::supply() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    Supply now;
    now.contactorClosed = contactorLocked();
    now.vehicleOnCable = cableVehicle;
    now.lineVoltage = lineVoltageLocked(now.contactorClosed);
    return now;
}

double SimChargerModel::faultCurrentLocked() const
{
    if (!contactorLocked() || !injection.isEnabled || injection.isUsingDcChannel || injection.voltage <= 0)
        return 0;
    return double(injection.current) * charger.lineVoltage / double(injection.voltage) * (1 + injectionGainError);
}

double SimChargerModel::faultCurrent() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return faultCurrentLocked();
}

void SimChargerModel::settle()
{
    const qint64 now = clock->nowMs();
    const bool plugged = charger.plug != Unplugged;
    const bool seen = plugged && seesVehicle(vehicleLevelLocked());
    const bool asked = plugged && vehicleAsksForPower(false);
    if (!seen)
        seenSinceMs = -1;
    else if (seenSinceMs < 0)
        seenSinceMs = now;
    if (!asked)
        askedSinceMs = -1;
    else if (askedSinceMs < 0)
        askedSinceMs = now;
    if (!seen || !charger.holdsStateC)
        heldInC = false;
    else if (contactorLocked())
        heldInC = true;

    // A new session (the vehicle back in A or B, or unplugged) closes the
    // protection again.
    if (isTripped && (charger.plug == Unplugged || !vehicleAsksForPower()))
        isTripped = false;
    if (!charger.neverTrips && faultCurrentLocked() >= charger.gfRatingAmps * (1 - tripTolerance))
        isTripped = true;
}
