#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"
#include "Projects/GfciMainApp/GfciProxStruct.h"

#include "Sim/PriorityInheritingMutex.h"

#include <memory>

// The charger under test as the vehicle side sees it: its connector (plugged,
// unplugged or with the latch button pressed), the pilot it drives through
// its 1 kohm source resistor at its offer's duty cycle, the contactor it
// closes in state C or D, and its ground-fault protection, which opens the
// line once the fault current reaches its rating and stays open until the
// vehicle leaves C and D. Its pilot may misbehave on the scenario's word: a
// fixed duty cycle (for a while, or for ever), an offer lowered during the
// charge, an oscillator that stops in state C, or a pilot that keeps reading
// state C after the vehicle has left it. Times run on the injected clock from
// the moment the charger first sees the vehicle or the vehicle first asks for
// power. The GFCI board's switches and fault injection act on it. Thread-safe: every board's thread reads and changes it, and the
// companion core's simulator reads it from its real-time thread, so the lock
// passes its priority on to a holder.
class SimChargerModel
{
public:
    enum Plug { Unplugged, Plugged, ButtonPressed };
    // Who closes the contactor: the pilot alone (state C or D); a Tesla AC
    // charger, which offers a 5 % pilot and energises only while the vehicle
    // also asks over CAN; a CHAdeMO charger, which delivers DC whenever its
    // CAN dialogue says so, whatever the AC pilot does.
    enum class Dialogue { Pilot, TeslaCan, ChademoCan };

    struct Settings
    {
        Plug plug = Plugged;
        double offerAmps = 32;     // what the pilot's duty cycle offers
        bool pwmOffered = true;    // the charger oscillates once it sees a vehicle
        double lineVoltage = 240;  // rms, on VA while the contactor is closed
        double lineFrequency = 60;
        double gfRatingAmps = 0.02; // fault current that trips the protection
        bool neverTrips = false;
        // Faults: the line is live (lineLiveVolts on VA) while the contactor
        // is open; a bypassed pilot diode does not stop the charger.
        bool lineLive = false;
        bool energisesWithoutDiode = false;
        // The pilot shows this duty cycle (percent) instead of the offer's
        // for fixedDutyMs after it sees the vehicle (0: for ever); 0: none.
        double fixedDuty = 0;
        qint64 fixedDutyMs = 0;
        // The offer falls to loweredOfferAmps once the vehicle has asked for
        // power that long; 0 amps: never.
        double loweredOfferAmps = 0;
        qint64 lowerOfferAfterMs = 0;
        // The charger stops oscillating and opens its contactor once the
        // vehicle has asked for power that long, until the vehicle leaves
        // C; 0: never.
        qint64 dropStateCAfterMs = 0;
        // Once in state C the pilot reads C and the contactor stays closed
        // until the vehicle disconnects (state A or E) or is unplugged.
        bool holdsStateC = false;
        Dialogue dialogue = Dialogue::Pilot;
    };

    // The pilot as the GFCI board measures it.
    struct Pilot
    {
        double high = 0;      // V
        double low = 0;       // V
        double frequency = 0; // Hz, 0 without PWM
        double dutyCycle = 0; // percent
    };

    static constexpr double sourceVolts = 12.0;
    static constexpr double sourceOhms = 1000.0;
    static constexpr double diodeVolts = 0.7;
    static constexpr double lineLiveVolts = 230;
    // Proximity pin voltages of the three connector states.
    static constexpr double proxUnplugged = 4.45;
    static constexpr double proxPlugged = 1.5;
    static constexpr double proxButton = 2.77;
    static constexpr double teslaDutyPercent = 5.0;

    explicit SimChargerModel(std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    void setSettings(const Settings& settings);
    Settings settings() const;

    void setSwitches(const GfciProxStruct& switches);
    void setDiodeBypass(bool bypass);
    // The MITM cable's button simulation presses the latch button.
    void setButtonSimulated(bool pressed);
    // What the GFCI board injects: `params` as told, scaled by its gain error.
    void setFaultInjection(const GfciGroundFaultParams& params, double gainError);
    // The CAN dialogue's say (Tesla AC, CHAdeMO): energy asked for. What a
    // CHAdeMO charger delivers is its DC output's (SimDcOutput).
    void setCanRequest(bool energise);
    // A vehicle charging through the MITM cable (the GFCI board in a MITM
    // mode): it asks for power on the pilot, and over CAN where the charger
    // needs it, whatever the board's own switches say.
    void setVehicleOnCable(bool on);
    bool vehicleOnCable() const;

    Pilot pilot() const;
    double proximityVoltage() const;
    bool contactorClosed() const;
    bool tripped() const;
    // VA: the line's rms while the contactor is closed, else 0 (or the live
    // line of the fault).
    double lineVoltage() const;
    // What the companion core samples each millisecond, read under one lock.
    struct Supply
    {
        bool contactorClosed = false;
        bool vehicleOnCable = false;
        double lineVoltage = 0;
    };
    Supply supply() const;
    // The charger has seen the vehicle's diode bypassed and holds its pilot
    // at -12 V with the output dead (state F).
    bool inStateF() const;
    // The fault current the board draws to earth: set current x true / told
    // voltage x (1 + gain error), while the line is live and the test enabled.
    double faultCurrent() const;

    // The duty cycle at which a charger offers amps (inverse of the pilot
    // decoding), the nearest offer below where the duty cycle cannot say it.
    static double dutyForAmps(double amps);
    // The vehicle's resistance on the pilot for a set of switches; 0: none.
    static double vehicleOhms(const GfciProxStruct& switches);

private:
    // The vehicle's positive plateau on the charger's source; 12 V without a vehicle.
    double vehicleLevelLocked() const;
    // `timed` applies the scenario's timed behaviours; untimed is the
    // session as the vehicle drives it, which those behaviours are timed from.
    Pilot pilotLocked(bool timed = true) const;
    double dutyLocked(qint64 nowMs) const;
    bool droppedLocked(qint64 nowMs) const;
    bool stateFLocked() const;
    bool vehicleAsksForPower(bool timed = true) const;
    bool contactorLocked() const;
    double lineVoltageLocked(bool contactorClosed) const;
    bool cableSessionStartingLocked() const;
    double faultCurrentLocked() const;
    // Re-judges the protection after every change.
    void settle();

    std::shared_ptr<I_Clock> clock;
    mutable PriorityInheritingMutex mutex;
    Settings charger;
    GfciProxStruct vehicle;
    bool diodeBypassed = false;
    bool buttonSimulated = false;
    GfciGroundFaultParams injection;
    double injectionGainError = 0;
    bool isTripped = false;
    // When the charger first saw the vehicle and the vehicle first asked for
    // power in this session; -1: not (yet).
    qint64 seenSinceMs = -1;
    qint64 askedSinceMs = -1;
    bool heldInC = false;
    bool cableVehicle = false;
    // When the vehicle on the cable began its session with the charger.
    qint64 cableVehicleSinceMs = -1;
    bool canEnergise = false;
};
