/*
 * Fills a MetAcquire for a port: the frequency, the power pairs in use and the references derived
 * from them. DC ports use one pair, three-phase AC ports three, and single-phase AC ports one.
 */
#include "workers/sequencer/EvseAcquireSettings.h"

MetAcquire EvseAcquireSettings::forPort(PortType::PORT_TYPE type, bool use50Hz)
{
    const MetPowerPair off(false, NA, NA, NA, NA, 0.0);
    // The numbers are the channels of EvseLiveReadings::Channel: pair(6, 7) is VD with ID, and
    // pair(0, 3) is VA with IA.
    const auto pair = [](int voltage, int current) { return MetPowerPair(true, voltage, NA, current, NA, 1.0); };
    MetAcquire acquire;
    acquire.fundamentalFrequency = use50Hz ? 50.0 : 60.0;
    acquire.powerPair[1] = off;
    acquire.powerPair[2] = off;
    switch (type) {
    case PortType::CCS1_DC:
    case PortType::CCS2_DC:
    case PortType::TESLA_DC:
    case PortType::CHADEMO:
    case PortType::GBT_DC:
    case PortType::CHAOJI:
        acquire.powerPair[0] = pair(6, 7);
        break;
    case PortType::CCS2_AC:
    case PortType::GBT_AC:
        acquire.powerPair[0] = pair(0, 3);
        acquire.powerPair[1] = pair(1, 4);
        acquire.powerPair[2] = pair(2, 5);
        break;
    case PortType::CCS1_AC:
    case PortType::TESLA_AC:
        acquire.powerPair[0] = pair(0, 3);
        break;
    default:
        acquire.powerPair[0] = pair(NA, NA);
        break;
    }
    // Both references are looked up in the pairs, so they must be set after the switch.
    acquire.referenceChannel = acquire.getFirstAvailableChannel();
    acquire.referencePowPair = acquire.getFirstAvailablePowPair();
    return acquire;
}
