#pragma once

#include "Projects/GfciMainApp/GfciStatus.h"
#include "sim/SimPeripheralCommands.h"

#include <functional>

class SimChargerModel;

// The GFCI board's own commands (100 to 111) on a simulated board. Its
// switches act on the charger model: the pilot resistors and diode bypass
// (101, 110), the fault current it injects (104), told a voltage and
// missing the true one by its gain error. Its status reports what it
// measures of the charger (plateaus, frequency, duty, proximity voltage,
// fault current, the CHAdeMO signals), never a decoded state. A lock actuator reaches its new
// position a travel time after command 103; the load-box supply (102) is
// reported to whoever powers the peripheral. Silent on its link, the board
// holds its switches; a reset releases them as at power-on (no vehicle on
// the pilot, no fault current, the simulation mode), the latches staying
// where they stand.
class SimGfciCommands : public SimPeripheralCommands
{
public:
    struct Settings
    {
        double gainError = 0;    // of the injected fault current
        qint64 lockTravelMs = 300;
        float ambient = 25.0f;   // degrees C
        // The CHAdeMO charger's connector and its start signal (sequence
        // signal 1); it answers the vehicle's charge permission with the second.
        bool chademoPlugged = false;
        bool chademoStarted = false;
    };
    using PowerSwitch = std::function<void(bool on)>;

    SimGfciCommands(std::shared_ptr<SimChargerModel> charger, std::shared_ptr<I_Clock> clock);

    void setSettings(const Settings& settings);
    // Called, under the set's lock, when 102 switches the peripheral's supply.
    void setPowerSwitch(PowerSwitch onChange);
    GfciStatus status() const;
    // The vehicle's charge permission as the CHAdeMO charger sees it: its
    // sequence signal 2, which needs its connector plugged and started.
    bool chargePermitted() const;

protected:
    bool handlesOwn(quint8 cmd0) const override;
    SimMcAnswer executeOwn(const BppFrame& request) override;
    void restarted() override;

private:
    struct Actuator
    {
        bool from = false;
        bool to = false;
        qint64 at = 0;
        bool position(qint64 nowMs, qint64 travelMs) const { return nowMs - at >= travelMs ? to : from; }
    };

    static GfciStatus poweredUp();
    SimMcAnswer command(const BppFrame& request);
    // Tells whoever powers the peripheral when its supply changed.
    void reportSupply(bool poweredBefore);
    SimMcAnswer setLock(const BppFrame& request);
    GfciStatus statusLocked() const;

    std::shared_ptr<SimChargerModel> charger;
    Settings settings;
    PowerSwitch powerSwitch;
    GfciStatus board; // the switches as set; measurements are added when read
    Actuator locks[3];
    bool permitted = false;
};
