/*
 * Sets up the power-line side of a simulated platform in one constructor. It adds the interface
 * entry and its addressing where they are missing, sets the raw link's hardware address and
 * scripts the modem tool's reply. The interface list, addressing, raw link and tool arguments must
 * all use the same name, eth1, because the SLAC peer works on that link.
 */
#include "SimPowerLine.h"

#include "Common/drivers/RootPath.h"

#include <algorithm>
#include <utility>

namespace {
const QByteArray modemToolAnswer = "eth1 00:B0:52:00:00:01 QCA7000 MAC-QCA7000-1.1.0.730-04-20130621-FINAL\n";
}

// The member platform is declared before peer, so it is already set when peer's initialiser uses
// it; simPlatform has been moved from by then.
SimPowerLine::SimPowerLine(std::shared_ptr<SimPlatformFactory> simPlatform, quint8 attenuationDb)
    : platform(std::move(simPlatform)), peer(platform->rawEthernet(QStringLiteral("eth1")))
{
    auto interfaces = platform->networkInterfaces();
    const bool present = std::any_of(interfaces.begin(), interfaces.end(),
                                      [](const auto& interface) { return interface.name == QLatin1String("eth1"); });
    if (!present) {
        interfaces.append({QStringLiteral("eth1"), QString::fromLatin1(interfaceAddress)});
        platform->setNetworkInterfaces(interfaces);
    }
    // Its link-local address, derived from the hardware address, for SDP and the TCP link.
    if (platform->interfaceAddressing(QStringLiteral("eth1")).addresses.isEmpty()) {
        I_PlatformFactory::InterfaceAddressing eth1;
        eth1.index = interfaceIndex;
        eth1.hardwareAddress = QString::fromLatin1(interfaceAddress);
        // EUI-64 form of interfaceAddress: 0A with bit 0x02 flipped gives 08, and ff:fe goes in
        // the middle, so the last half reads 081b:2cff:fe3d:4e5f. The two constants must change
        // together.
        QHostAddress linkLocal(QStringLiteral("fe80::81b:2cff:fe3d:4e5f"));
        linkLocal.setScopeId(QStringLiteral("eth1"));
        eth1.addresses = {linkLocal};
        platform->setInterfaceAddressing(QStringLiteral("eth1"), eth1);
    }
    platform->rawEthernet(QStringLiteral("eth1"))->setHardwareAddress(QByteArray::fromHex(QByteArray(interfaceAddress).replace(':', "")));
    platform->simRunner().script(RootPath::resolve(QStringLiteral("/tmp/plc/plctool")),
                                 {QStringLiteral("-i"), QStringLiteral("eth1"), QStringLiteral("-r")},
                                 CommandResult{0, modemToolAnswer});
    peer.setAttenuation(attenuationDb);
}
