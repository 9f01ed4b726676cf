#pragma once

#include "Linux/drivers/linuxDrivers/I_PlatformFactory.h"
#include "Sim/SimCanBusModel.h"
#include "Sim/SimCommandRunner.h"
#include "Sim/SimCompanionCore.h"
#include "Sim/I_SimSeccEndpoint.h"
#include "Sim/SimI2cBusModel.h"
#include "Sim/SimPhysicalMemoryModel.h"
#include "Sim/SimRawEthernetModel.h"
#include "Sim/SimSpiBusModel.h"

#include <QHash>
#include <QMutex>

#include <memory>

// The simulated platform: I2C and SPI buses that carry device models, CAN
// interfaces, the physical memory map with the companion core on it, and a
// scripted command runner whose "ip link set <interface>" configures the
// simulated CAN interface of that name. A simulated instrument puts its chip
// models on the buses; tests switch faults on them.
class SimPlatformFactory : public I_PlatformFactory
{
public:
    SimPlatformFactory();

    // The bus with that number, made on first use. A bus never asked for does
    // not exist: opening it fails as a missing "/dev/i2c-N" does.
    std::shared_ptr<SimI2cBusModel> i2cBus(quint8 bus);
    std::shared_ptr<SimSpiBusModel> spiBus(quint8 bus);
    // The CAN interface of that name ("can0"), made on first use; an
    // interface never asked for does not exist.
    std::shared_ptr<SimCanBusModel> canBus(const QString& interfaceName);
    // The raw Ethernet link of that interface ("eth1"), made on first use;
    // a link never asked for does not exist.
    std::shared_ptr<SimRawEthernetModel> rawEthernet(const QString& interfaceName);
    SimCommandRunner& simRunner() { return runner; }
    std::shared_ptr<SimPhysicalMemoryModel> physicalMemory() { return memory; }
    SimCompanionCore& companionCore() { return m4; }

    std::unique_ptr<I_I2cBus> openI2cBus(quint8 bus) override;
    std::unique_ptr<I_SpiDevice> openSpiDevice(quint8 bus, quint8 chipSelect) override;
    std::unique_ptr<I_CanSocket> openCanSocket(const QString& interfaceName) override;
    std::unique_ptr<I_PhysicalMemory> openPhysicalMemory() override;
    std::unique_ptr<I_RawEthernetChannel> openRawEthernet(const QString& interfaceName, quint16 etherType) override;
    I_CommandRunner& commandRunner() override { return runner; }
    // None until a simulated instrument sets its own.
    QVector<NetworkInterface> networkInterfaces() override;
    void setNetworkInterfaces(const QVector<NetworkInterface>& interfaces);
    // None until a simulated instrument sets an interface's addresses.
    InterfaceAddressing interfaceAddressing(const QString& interfaceName) override;
    void setInterfaceAddressing(const QString& interfaceName, const InterfaceAddressing& addressing);
    // The sockets reach this SECC in process; without one nothing answers.
    void setSeccEndpoint(std::shared_ptr<I_SimSeccEndpoint> endpoint);
    std::unique_ptr<I_UdpSocket> openUdpSocket() override;
    std::unique_ptr<I_TcpSocket> openTcpSocket() override;
    // The simulated lines: links directly under "<root>/dev" to a
    // pseudo-terminal that a simulator holds (SimPty), which the system's
    // own enumeration does not list.
    QStringList serialPortNames() override;

private:
    QMutex mutex;
    QHash<quint8, std::shared_ptr<SimI2cBusModel>> i2cBuses;
    QHash<quint8, std::shared_ptr<SimSpiBusModel>> spiBuses;
    QHash<QString, std::shared_ptr<SimCanBusModel>> canBuses;
    QHash<QString, std::shared_ptr<SimRawEthernetModel>> rawLinks;
    SimCommandRunner runner;
    QVector<NetworkInterface> interfaces;
    QHash<QString, InterfaceAddressing> addressings;
    std::shared_ptr<I_SimSeccEndpoint> secc;
    std::shared_ptr<SimPhysicalMemoryModel> memory = std::make_shared<SimPhysicalMemoryModel>();
    SimCompanionCore m4{memory};
};
