#pragma once

#include "Sim/I_SimRingPhysics.h"
#include "Sim/PriorityInheritingMutex.h"

#include <atomic>
#include <functional>
#include <memory>

class SimChargerMeter;
class SimChargerModel;
class SimDcOutput;

// The charger under test as the companion core samples it, in counts of the
// unit's default calibration (SimDromilCalibration): the line on VA (only
// while the contactor is closed, or the live line of the fault), the
// session's DC voltage on VD, and on IA and ID what the load draws, limited
// by what the charger offers, IA at the set power factor; a DC charger's
// output, when it drives VD and ID, puts its own voltage and current there. A vehicle behind a
// MITM cable draws its current until it has taken its energy. What the
// charger delivers goes to its meter. The charger and the load are read
// once a millisecond of signal time, not per sample, and only then is the
// lock taken: the records between draw on what that read left. Records come
// on the companion core's thread; the settings may change from any other.
class SimDromilSampler : public I_SimRingPhysics
{
public:
    enum Channel { VA = 0, IA = 3, VD = 6, ID = 7 };

    // Amps the load boxes draw when the line feeds them.
    struct Load
    {
        std::function<double()> acDraw;
        std::function<double()> dcDraw;
    };
    struct Settings
    {
        double lineFrequency = 60;
        double dcVoltage = 0;
        double powerFactor = 1;
        double acOfferAmps = 32;
        double dcOfferAmps = 50;
        bool mitmVehicle = false; // the vehicle draws, not a load box
        double vehicleAmps = 32;
        double vehicleKWhToFull = 0.5;
        bool dcCharger = false; // a DC charger (CCS1 DC, CHAdeMO): its output drives VD and ID
        bool dcPlugged = true;  // while its connector is plugged
    };
    // What the channels carry now: rms for AC, the level for DC.
    struct Levels
    {
        double va = 0;
        double ia = 0;
        double vd = 0;
        double id = 0;
    };

    SimDromilSampler(std::shared_ptr<SimChargerModel> model, std::shared_ptr<SimChargerMeter> meter);

    void setLoad(const Load& load);
    // The DC charger's output, which drives VD and ID while the settings say so.
    void setDcOutput(std::shared_ptr<SimDcOutput> output);
    // A new setting starts the MITM vehicle empty again.
    void setSettings(const Settings& settings);
    Settings settings() const;
    Levels levels() const;
    bool vehicleFull() const;

    void record(qint64 streamIndex, double seconds, double dt, Record& out) override;

private:
    void refresh();

    std::shared_ptr<SimChargerModel> model;
    Load load;
    std::shared_ptr<SimDcOutput> dcOutput;
    std::shared_ptr<SimChargerMeter> meter;

    mutable PriorityInheritingMutex mutex;
    Settings sampling;
    Levels now;
    double phaseLag = 0;
    double vehicleWs = 0;
    bool vehicleWasOnCable = false;
    // New settings: the next record reads the charger again.
    std::atomic<bool> settingsChanged{true};
    // Kept on the core's thread between refreshes.
    double nextRefresh = 0;
    double pendingWs = 0;
    double drawnFrequency = 0;
    double drawnLag = 0;
    Levels drawn;
    qint32 drawnVdCounts = 0;
    qint32 drawnIdCounts = 0;
};
