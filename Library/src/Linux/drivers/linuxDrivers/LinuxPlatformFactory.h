/*
 * Declares the factory for the real devices; the only state it holds is the command runner.
 */
#pragma once

#include "Linux/drivers/linuxDrivers/I_PlatformFactory.h"
#include "Linux/drivers/linuxDrivers/ProcessCommandRunner.h"

// The instrument's own devices and programs.
class LinuxPlatformFactory : public I_PlatformFactory
{
public:
    std::unique_ptr<I_I2cBus> openI2cBus(quint8 bus) override;
    std::unique_ptr<I_SpiDevice> openSpiDevice(quint8 bus, quint8 chipSelect) override;
    std::unique_ptr<I_CanSocket> openCanSocket(const QString& interfaceName) override;
    std::unique_ptr<I_PhysicalMemory> openPhysicalMemory() override;
    std::unique_ptr<I_RawEthernetChannel> openRawEthernet(const QString& interfaceName, quint16 etherType) override;
    // All callers share this one runner, unlike the devices, which are made new at each call. The
    // reference must not be used once the factory is gone.
    I_CommandRunner& commandRunner() override { return runner; }
    QVector<NetworkInterface> networkInterfaces() override;
    InterfaceAddressing interfaceAddressing(const QString& interfaceName) override;
    std::unique_ptr<I_UdpSocket> openUdpSocket() override;
    std::unique_ptr<I_TcpSocket> openTcpSocket() override;
    QStringList serialPortNames() override;

private:
    ProcessCommandRunner runner;
};
