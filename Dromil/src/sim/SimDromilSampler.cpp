/*
 * Turns the state of charger and load into converter counts, one record at a time. When a refresh
 * is due, record takes the lock, has refresh work out the levels and copies them into the drawn
 * values it uses until the next one. Each record's energy gathers in pendingWs, which the next
 * refresh books on the meter and the vehicle.
 */
#include "sim/SimDromilSampler.h"

#include "sim/SimChargerMeter.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDcOutput.h"
#include "sim/SimDromilCalibration.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace {
// At 15,360 frames a second records lie 65 microseconds apart, so every 16th one refreshes.
constexpr double refreshSeconds = 1e-3;
constexpr double wattSecondsPerKWh = 3.6e6;
// A DC vehicle's battery on the MITM cable where the scenario sets no voltage.
constexpr double cableVehicleBatteryVolts = 400;
}

SimDromilSampler::SimDromilSampler(std::shared_ptr<SimChargerModel> chargerModel,
                                   std::shared_ptr<SimChargerMeter> chargerMeter)
    : model(std::move(chargerModel)), meter(std::move(chargerMeter))
{
}

void SimDromilSampler::setLoad(const Load& draws)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    load = draws;
}

void SimDromilSampler::setSettings(const Settings& settings)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    sampling = settings;
    // The clamp keeps acos from giving NaN. A factor of 0.5 gives a lag of 1.047 rad, which halves
    // the mean of voltage times current.
    phaseLag = std::acos(std::clamp(settings.powerFactor, -1.0, 1.0));
    vehicleWs = 0;
    settingsChanged = true;
}

void SimDromilSampler::setDcOutput(std::shared_ptr<SimDcOutput> output)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    dcOutput = std::move(output);
}

SimDromilSampler::Settings SimDromilSampler::settings() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return sampling;
}

SimDromilSampler::Levels SimDromilSampler::levels() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    // These are the levels of the last refresh; new settings show only once another record has
    // come.
    return now;
}

bool SimDromilSampler::vehicleFull() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return sampling.mitmVehicle && vehicleWs >= sampling.vehicleKWhToFull * wattSecondsPerKWh;
}

// Under the lock: what the charger and the load stand at, and what was
// delivered since the last refresh goes to the meter (and the vehicle).
void SimDromilSampler::refresh()
{
    // Booked before fullness is judged below, so that the vehicle's count is up to date.
    if (pendingWs != 0) {
        meter->add(pendingWs);
        vehicleWs += pendingWs;
        pendingWs = 0;
    }
    const SimChargerModel::Supply supply = model->supply();
    const bool closed = supply.contactorClosed;
    // A vehicle put on the MITM cable comes empty.
    const bool onCable = supply.vehicleOnCable;
    if (onCable && !vehicleWasOnCable)
        vehicleWs = 0;
    vehicleWasOnCable = onCable;
    const bool vehicle = sampling.mitmVehicle || onCable;
    // With 0.5 kWh the limit is 1,800,000 Ws, reached after about 234 s at 240 V and 32 A. A limit
    // of 0 makes the vehicle full at once.
    const bool full = vehicle && vehicleWs >= sampling.vehicleKWhToFull * wattSecondsPerKWh;
    now.va = supply.lineVoltage;
    now.vd = closed ? sampling.dcVoltage : 0;
    double ac = 0;
    double dc = 0;
    if (closed && !full) {
        // A vehicle takes the place of the load boxes, and an unset draw counts as 0. The draw
        // functions run on the record's thread with the lock held.
        ac = vehicle ? (sampling.dcCharger ? 0 : sampling.vehicleAmps) : (load.acDraw ? load.acDraw() : 0);
        dc = vehicle ? 0 : (load.dcDraw ? load.dcDraw() : 0);
    }
    now.ia = now.va > 0 && closed ? std::min(ac, sampling.acOfferAmps) : 0;
    now.id = now.vd > 0 ? std::min(dc, sampling.dcOfferAmps) : 0;
    // These cases replace the DC levels worked out above and leave the AC ones. The cable goes
    // before dcOutput, whose current is taken as it is, without the offer's limit.
    if (sampling.dcCharger && onCable) {
        // The vehicle on the cable runs its own session with the charger:
        // its battery voltage, its current until full.
        const double battery = sampling.dcVoltage > 0 ? sampling.dcVoltage : cableVehicleBatteryVolts;
        now.vd = sampling.dcPlugged && closed ? battery : 0;
        now.id = now.vd > 0 && !full ? std::min(sampling.vehicleAmps, sampling.dcOfferAmps) : 0;
    } else if (sampling.dcCharger && dcOutput) {
        now.vd = sampling.dcPlugged ? dcOutput->voltage() : 0;
        now.id = sampling.dcPlugged && !full ? dcOutput->current() : 0;
    }
}

void SimDromilSampler::record(qint64, double seconds, double dt, Record& out)
{
    if (seconds >= nextRefresh || settingsChanged.load(std::memory_order_acquire)) {
        std::lock_guard<PriorityInheritingMutex> locker(mutex);
        // Cleared under the lock that setSettings also holds, so a later change sets it again and
        // is not lost.
        settingsChanged.store(false, std::memory_order_relaxed);
        refresh();
        drawnFrequency = sampling.lineFrequency;
        drawnLag = phaseLag;
        drawn = now;
        drawnVdCounts = SimDromilCalibration::toCounts(drawn.vd, VD);
        drawnIdCounts = SimDromilCalibration::toCounts(drawn.id, ID);
        nextRefresh = seconds + refreshSeconds;
    }
    // A dead line (the tester at rest) needs no sine.
    const double angle = 2 * M_PI * drawnFrequency * seconds;
    const double va = drawn.va != 0 ? M_SQRT2 * drawn.va * std::sin(angle) : 0;
    const double ia = drawn.ia != 0 ? M_SQRT2 * drawn.ia * std::sin(angle - drawnLag) : 0;
    out.counts[VA] = va != 0 ? SimDromilCalibration::toCounts(va, VA) : 0;
    out.counts[IA] = ia != 0 ? SimDromilCalibration::toCounts(ia, IA) : 0;
    out.counts[VD] = drawnVdCounts;
    out.counts[ID] = drawnIdCounts;
    // Instantaneous power times the record's length: over whole cycles 240 V and 32 A at factor
    // 0.5 add up to 3,840 Ws a second.
    pendingWs += (va * ia + drawn.vd * drawn.id) * dt;
}
