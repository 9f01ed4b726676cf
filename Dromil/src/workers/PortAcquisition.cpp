/*
 * Chooses which voltage and current channels are paired for power measurement, by port type or for
 * the time before a port is known. Channel numbers follow the metrology engine's order.
 */
#include "workers/PortAcquisition.h"

namespace {
MetPowerPair enabledPair(qint32 voltage, qint32 current)
{
    return MetPowerPair(true, voltage, NA, current, NA, 1.0);
}

MetPowerPair disabledPair()
{
    return MetPowerPair(false, NA, NA, NA, NA, 0.0);
}
}

MetAcquire PortAcquisition::forPort(PortType::PORT_TYPE type, bool use50Hz)
{
    MetAcquire acquire;
    acquire.fundamentalFrequency = use50Hz ? 50.0 : 60.0;
    // Every pair starts disabled, so each case below names only the pairs it uses.
    for (MetPowerPair& pair : acquire.powerPair)
        pair = disabledPair();
    switch (type) {
    case PortType::CCS1_DC:
    case PortType::CCS2_DC:
    case PortType::TESLA_DC:
    case PortType::CHADEMO:
    case PortType::GBT_DC:
    case PortType::CHAOJI:
        // Channels 6 and 7 are VD and ID, the DC pair.
        acquire.powerPair[0] = enabledPair(6, 7);
        break;
    case PortType::CCS2_AC:
    case PortType::GBT_AC:
        // Three phases: VA with IA, VB with IB, VC with IC.
        acquire.powerPair[0] = enabledPair(0, 3);
        acquire.powerPair[1] = enabledPair(1, 4);
        acquire.powerPair[2] = enabledPair(2, 5);
        break;
    case PortType::CCS1_AC:
    case PortType::TESLA_AC:
        acquire.powerPair[0] = enabledPair(0, 3);
        break;
    default:
        // For any other type the first pair is enabled but has no channels.
        acquire.powerPair[0] = enabledPair(NA, NA);
        break;
    }
    // The references are searched for among the pairs, so this must follow the switch.
    acquire.referenceChannel = acquire.getFirstAvailableChannel();
    acquire.referencePowPair = acquire.getFirstAvailablePowPair();
    return acquire;
}

MetAcquire PortAcquisition::atStart()
{
    MetAcquire acquire;
    acquire.powerPair[0] = enabledPair(0, 3);
    acquire.referenceChannel = 0;
    acquire.referencePowPair = 0;
    return acquire;
}
