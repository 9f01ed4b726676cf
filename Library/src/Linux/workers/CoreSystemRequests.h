#pragma once

#include "Common/rules/GpsClockRule.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Network.h"

#include <QDateTime>

class ClientConnections;

// What every program's core does with the system's own settings: the wired
// address set unless the all-zero setting (no address, DHCP off) is asked,
// the connections made through an address that changed ended, and the
// clock set from a GPS fix that runs ahead of it (GpsClockRule).
class CoreSystemRequests
{
public:
    static ErrorCodeString setNetwork(const Network& network);
    // True when the reported address is not the one in use. The connections
    // made through the old one end whatever the DHCP flag said: a lease that
    // moved leaves them as dead as a manual change does.
    static bool followAddress(ClientConnections& clients, const Network& inUse, const Network& reported);
    // True when this fix is to set the clock.
    bool gpsSetsClock(const QDateTime& gpsUtc, const QDateTime& unitTime);

private:
    GpsClockRule gpsRule;
};
