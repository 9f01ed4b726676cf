/*
 * Makes the kernel-backed device objects and looks up network interfaces and serial ports through
 * Qt. Each open call builds a new object that the caller owns. A device that could not be opened
 * still comes back as an object, so the caller has to ask it for its state before use.
 */
#include "LinuxPlatformFactory.h"

#include "Linux/drivers/linuxDrivers/LinuxCanSocket.h"
#include "Linux/drivers/linuxDrivers/LinuxI2cBus.h"
#include "Linux/drivers/linuxDrivers/LinuxPhysicalMemory.h"
#include "Linux/drivers/linuxDrivers/LinuxRawEthernetChannel.h"
#include "Linux/drivers/linuxDrivers/LinuxSpiDevice.h"
#include "Linux/drivers/linuxDrivers/LinuxTcpSocket.h"
#include "Linux/drivers/linuxDrivers/LinuxUdpSocket.h"

#include <QNetworkInterface>
#include <QSerialPortInfo>

// A bus that did not open can be tried again through reopen() on the same object.
std::unique_ptr<I_I2cBus> LinuxPlatformFactory::openI2cBus(quint8 bus)
{
    return std::make_unique<LinuxI2cBus>(bus);
}

std::unique_ptr<I_SpiDevice> LinuxPlatformFactory::openSpiDevice(quint8 bus, quint8 chipSelect)
{
    return std::make_unique<LinuxSpiDevice>(bus, chipSelect);
}

std::unique_ptr<I_CanSocket> LinuxPlatformFactory::openCanSocket(const QString& interfaceName)
{
    return std::make_unique<LinuxCanSocket>(interfaceName);
}

// Every call opens its own descriptor, so one user's object can go away without touching
// another's.
std::unique_ptr<I_PhysicalMemory> LinuxPlatformFactory::openPhysicalMemory()
{
    return std::make_unique<LinuxPhysicalMemory>();
}

std::unique_ptr<I_RawEthernetChannel> LinuxPlatformFactory::openRawEthernet(const QString& interfaceName, quint16 etherType)
{
    return std::make_unique<LinuxRawEthernetChannel>(interfaceName, etherType);
}

// No filter is applied, so loopback and interfaces that are down are listed too.
QVector<I_PlatformFactory::NetworkInterface> LinuxPlatformFactory::networkInterfaces()
{
    QVector<NetworkInterface> found;
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : all)
        found.append({interface.name(), interface.hardwareAddress()});
    return found;
}

I_PlatformFactory::InterfaceAddressing LinuxPlatformFactory::interfaceAddressing(const QString& interfaceName)
{
    InterfaceAddressing found;
    const QNetworkInterface interface = QNetworkInterface::interfaceFromName(interfaceName);
    // An unknown name yields the default record: index 0, no hardware address and an empty address
    // list.
    if (!interface.isValid())
        return found;
    found.index = interface.index();
    found.hardwareAddress = interface.hardwareAddress();
    // IPv4 and IPv6 addresses are kept alike; the netmask of each entry is dropped.
    for (const QNetworkAddressEntry& entry : interface.addressEntries())
        found.addresses.append(entry.ip());
    return found;
}

// The socket comes back unbound; the caller picks the address and port with bind().
std::unique_ptr<I_UdpSocket> LinuxPlatformFactory::openUdpSocket()
{
    return std::make_unique<LinuxUdpSocket>();
}

std::unique_ptr<I_TcpSocket> LinuxPlatformFactory::openTcpSocket()
{
    return std::make_unique<LinuxTcpSocket>();
}

QStringList LinuxPlatformFactory::serialPortNames()
{
    QStringList names;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        names << port.portName();
    return names;
}
