#pragma once

#include "Sim/SimPlatformFactory.h"
#include "sim/SimSlacPeer.h"

#include <memory>

// The simulated tester's power-line side on the simulated platform: the
// interface "eth1" (with its link-local address unless one is set), the modem tool "/tmp/plc/plctool" (under the path root)
// answering as it does with a QCA7000 behind the interface, and the
// charger's SLAC side with both modems on eth1's raw link.
class SimPowerLine
{
public:
    static constexpr const char* interfaceAddress = "0A:1B:2C:3D:4E:5F";
    static constexpr int interfaceIndex = 3;

    SimPowerLine(std::shared_ptr<SimPlatformFactory> platform, quint8 attenuationDb);

    void setAttenuation(quint8 dB) { peer.setAttenuation(dB); }
    SimSlacPeer& charger() { return peer; }

private:
    std::shared_ptr<SimPlatformFactory> platform;
    SimSlacPeer peer;
};
