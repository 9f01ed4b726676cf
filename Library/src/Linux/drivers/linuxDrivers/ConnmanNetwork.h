#pragma once

#include "Common/structs/Network.h"

#include <QHostAddress>
#include <QList>

// The wired network as the monitors report it: the host's first IPv4
// address that is not the loopback, and whether the connection manager's
// ethernet service (below the root) gets its address by DHCP.
class ConnmanNetwork
{
public:
    ConnmanNetwork() = delete;

    // On unless the first "ethernet" entry of "/var/lib/connman" has a
    // settings file that says "manual"; on too when there is none.
    static bool dhcpEnabled();
    // 0.0.0.0 when no address qualifies.
    static Network current(const QList<QHostAddress>& addresses);
    // Every interface's addresses as the platform lists them: the host's on
    // the instrument, the simulated unit's when simulated.
    static QList<QHostAddress> platformAddresses();
};
