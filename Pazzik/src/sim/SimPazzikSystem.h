#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Sim/SimNmeaFeeder.h"
#include "Sim/SimScenarioMember.h"
#include "sim/SimPazzikScenario.h"

#include <QString>

#include <memory>

class SimPlatformFactory;
class SimPazzikConnman;

// What the unit monitor reads of the system around the program, as the
// scenario says: the connection manager's wired service (its "settings"
// file, and a "connmanctl config" that changes it and the unit's address as
// the unit's own would), the unit's interfaces on the platform, a USB drive
// as the automounter presents it (pulled: its node goes, its folder stays
// for the monitor to remove), and on a "Ludran1" the GPS receiver on
// "/dev/ttymxc3" reporting the scenario's fix. Lives on the GUI thread.
class SimPazzikSystem
{
public:
    static const QString connmanService;
    static const QString gpsPort;
    static constexpr qint32 gpsEnableGpio = 143;

    SimPazzikSystem(SimPlatformFactory& platform, const SimPazzikScenario& site);
    ~SimPazzikSystem();

    // Opens a Ludran1's GPS port; needs an event loop on this thread.
    ErrorCodeString start();
    // Only what the scenario changed: a network the program set since
    // stays until the scenario names another.
    void apply(const SimPazzikScenario& site);

    // A scenario's text key that holds an IPv4 address or nothing.
    static SimScenarioMember addressMember(const QString& key, QString& field);

private:
    SimPlatformFactory& platform;
    SimPazzikScenario applied;
    std::shared_ptr<SimPazzikConnman> connman;
    std::unique_ptr<SimNmeaFeeder> gps;
};
