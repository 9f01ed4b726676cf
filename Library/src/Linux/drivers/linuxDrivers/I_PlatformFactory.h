#pragma once

#include "Linux/drivers/linuxDrivers/I_CanSocket.h"
#include "Linux/drivers/linuxDrivers/I_CommandRunner.h"
#include "Linux/drivers/linuxDrivers/I_I2cBus.h"
#include "Linux/drivers/linuxDrivers/I_PhysicalMemory.h"
#include "Linux/drivers/linuxDrivers/I_RawEthernetChannel.h"
#include "Linux/drivers/linuxDrivers/I_SpiDevice.h"
#include "Linux/drivers/linuxDrivers/I_TcpSocket.h"
#include "Linux/drivers/linuxDrivers/I_UdpSocket.h"

#include <QHostAddress>
#include <QList>

#include <QString>
#include <QVector>
#include <QStringList>

#include <memory>

// Everything of the platform that is not a plain file or a serial port's
// bytes: the
// real Linux implementation talks to the kernel, the simulated one (Sim/) to
// device models. Drivers obtain their devices only through PlatformFactory.
class I_PlatformFactory
{
public:
    struct NetworkInterface
    {
        QString name;            // "eth0"
        QString hardwareAddress; // "AA:BB:CC:DD:EE:FF"
    };

    // One interface's index and addresses in the kernel's order; index 0
    // when there is no such interface.
    struct InterfaceAddressing
    {
        int index = 0;
        QString hardwareAddress;
        QList<QHostAddress> addresses;
    };

    virtual ~I_PlatformFactory() = default;

    // Never null; check isOpen() on the result.
    virtual std::unique_ptr<I_I2cBus> openI2cBus(quint8 bus) = 0;
    virtual std::unique_ptr<I_SpiDevice> openSpiDevice(quint8 bus, quint8 chipSelect) = 0;
    // Never null; check failure() on the result.
    virtual std::unique_ptr<I_CanSocket> openCanSocket(const QString& interfaceName) = 0;
    virtual std::unique_ptr<I_PhysicalMemory> openPhysicalMemory() = 0;
    // Never null; check isOpen() on the result.
    virtual std::unique_ptr<I_RawEthernetChannel> openRawEthernet(const QString& interfaceName, quint16 etherType) = 0;
    // Lives as long as the factory.
    virtual I_CommandRunner& commandRunner() = 0;
    virtual QVector<NetworkInterface> networkInterfaces() = 0;
    virtual InterfaceAddressing interfaceAddressing(const QString& interfaceName) = 0;
    // Never null; used by the thread that opened them.
    virtual std::unique_ptr<I_UdpSocket> openUdpSocket() = 0;
    virtual std::unique_ptr<I_TcpSocket> openTcpSocket() = 0;
    // The names of the serial ports present ("ttymxc1"), each opened as
    // "/dev/" plus the name.
    virtual QStringList serialPortNames() = 0;
};
