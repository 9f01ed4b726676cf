/*
 * Applies network and clock changes that concern the whole system, and reports to the core whether
 * it has something to act on.
 */
#include "Linux/workers/CoreSystemRequests.h"

#include "Linux/drivers/ClientConnections.h"
#include "Linux/drivers/SystemSettings.h"

#include <QDebug>

ErrorCodeString CoreSystemRequests::setNetwork(const Network& network)
{
    if (network == Network())
        return ErrorCodeString();
    return SystemSettings::setNetworkInfo(network);
}

bool CoreSystemRequests::followAddress(ClientConnections& clients, const Network& inUse, const Network& reported)
{
    if (reported == inUse)
        return false;
    // A zero address means none was in use yet, so there are no connections to end; the change is
    // still reported as true.
    if (inUse.toInt() != 0)
        clients.disconnectClientsOn(inUse.toInt());
    return true;
}

bool CoreSystemRequests::gpsSetsClock(const QDateTime& gpsUtc, const QDateTime& unitTime)
{
    if (!gpsRule.report(gpsUtc, unitTime))
        return false;
    qInfo() << "Updating time base on GPS";
    return true;
}
