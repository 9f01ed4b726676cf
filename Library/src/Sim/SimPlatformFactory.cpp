/*
 * Hands out driver handles backed by models that simulators and tests share. The model getters
 * create a model on first request, while the open calls only look one up and pass on a null
 * pointer when there is none, so a model must be requested before its handle is opened. One mutex
 * guards the tables, the interface settings and the endpoint pointer.
 */
#include "SimPlatformFactory.h"

#include "Sim/SimCanSocket.h"
#include "Sim/SimI2cBus.h"
#include "Sim/SimPhysicalMemory.h"
#include "Sim/SimRawEthernetChannel.h"
#include "Sim/SimSpiDevice.h"
#include "Sim/SimTcpSocket.h"
#include "Sim/SimUdpSocket.h"

#include "Common/drivers/RootPath.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

SimPlatformFactory::SimPlatformFactory()
{
    runner.script(QStringLiteral("ip"), [this](const QStringList& arguments) {
        // At least four arguments are needed, as the name and what follows it are used below:
        // "link set can0 up" looks up can0 and passes "up" on to its model.
        const bool linkSet = arguments.size() > 3 && arguments[0] == QLatin1String("link")
                             && arguments[1] == QLatin1String("set");
        // Other uses of the command get a default result and touch no model.
        if (!linkSet)
            return CommandResult();
        std::shared_ptr<SimCanBusModel> model;
        {
            // The lock covers the lookup only, so ipLink runs without it; the shared pointer keeps
            // the model alive meanwhile.
            QMutexLocker locker(&mutex);
            model = canBuses.value(arguments[2]);
        }
        // "Cannot find device": the interface does not exist.
        return model ? model->ipLink(arguments.mid(3)) : CommandResult{1, QByteArray()};
    });
}

std::shared_ptr<SimI2cBusModel> SimPlatformFactory::i2cBus(quint8 bus)
{
    QMutexLocker locker(&mutex);
    // The lookup inserts a null pointer for a new number, which is filled before the lock is
    // released. Later callers therefore get the same model, and the reference stays valid because
    // nobody else can insert meanwhile.
    auto& model = i2cBuses[bus];
    if (!model)
        model = std::make_shared<SimI2cBusModel>();
    return model;
}

std::shared_ptr<SimSpiBusModel> SimPlatformFactory::spiBus(quint8 bus)
{
    QMutexLocker locker(&mutex);
    auto& model = spiBuses[bus];
    if (!model)
        model = std::make_shared<SimSpiBusModel>();
    return model;
}

std::unique_ptr<I_I2cBus> SimPlatformFactory::openI2cBus(quint8 bus)
{
    QMutexLocker locker(&mutex);
    // Unlike the getter, value() inserts nothing, so opening a bus does not bring it into being.
    // The caller still gets a handle, one with a null model.
    return std::make_unique<SimI2cBus>(i2cBuses.value(bus));
}

std::unique_ptr<I_SpiDevice> SimPlatformFactory::openSpiDevice(quint8 bus, quint8 chipSelect)
{
    QMutexLocker locker(&mutex);
    return std::make_unique<SimSpiDevice>(spiBuses.value(bus), chipSelect);
}

std::shared_ptr<SimCanBusModel> SimPlatformFactory::canBus(const QString& interfaceName)
{
    QMutexLocker locker(&mutex);
    auto& model = canBuses[interfaceName];
    if (!model)
        model = std::make_shared<SimCanBusModel>();
    return model;
}

std::unique_ptr<I_CanSocket> SimPlatformFactory::openCanSocket(const QString& interfaceName)
{
    std::shared_ptr<SimCanBusModel> model;
    {
        QMutexLocker locker(&mutex);
        model = canBuses.value(interfaceName);
    }
    return std::make_unique<SimCanSocket>(model);
}

std::shared_ptr<SimRawEthernetModel> SimPlatformFactory::rawEthernet(const QString& interfaceName)
{
    QMutexLocker locker(&mutex);
    auto& model = rawLinks[interfaceName];
    if (!model)
        model = std::make_shared<SimRawEthernetModel>();
    return model;
}

std::unique_ptr<I_RawEthernetChannel> SimPlatformFactory::openRawEthernet(const QString& interfaceName, quint16 etherType)
{
    std::shared_ptr<SimRawEthernetModel> model;
    {
        QMutexLocker locker(&mutex);
        model = rawLinks.value(interfaceName);
    }
    return std::make_unique<SimRawEthernetChannel>(model, etherType);
}

std::unique_ptr<I_PhysicalMemory> SimPlatformFactory::openPhysicalMemory()
{
    // Needs no lock, since the pointer is set when the factory is built and not replaced. Each
    // handle works on the same memory as the companion core.
    return std::make_unique<SimPhysicalMemory>(memory);
}

QVector<I_PlatformFactory::NetworkInterface> SimPlatformFactory::networkInterfaces()
{
    QMutexLocker lock(&mutex);
    return interfaces;
}

void SimPlatformFactory::setNetworkInterfaces(const QVector<NetworkInterface>& list)
{
    QMutexLocker lock(&mutex);
    interfaces = list;
}

QStringList SimPlatformFactory::serialPortNames()
{
    QStringList names;
    // Without a path root there are no simulated lines, and no directory is read.
    if (RootPath::root().isEmpty())
        return names;
    const QDir devices(RootPath::resolve(QStringLiteral("/dev")));
    // The System filter is needed because links to terminal devices are not ordinary files and
    // would otherwise be left out.
    const QDir::Filters filters = QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot;
    for (const QFileInfo& entry : devices.entryInfoList(filters, QDir::Name)) {
        // exists() follows the link, so one left behind by a closed terminal is skipped. A link
        // ttymxc1 to /dev/pts/3 is listed as "ttymxc1" while that terminal exists.
        if (entry.isSymLink() && entry.symLinkTarget().startsWith(QLatin1String("/dev/pts/")) && entry.exists())
            names << entry.fileName();
    }
    return names;
}

I_PlatformFactory::InterfaceAddressing SimPlatformFactory::interfaceAddressing(const QString& interfaceName)
{
    QMutexLocker locker(&mutex);
    // An unknown interface yields a default-constructed value and adds no entry.
    return addressings.value(interfaceName);
}

void SimPlatformFactory::setInterfaceAddressing(const QString& interfaceName, const InterfaceAddressing& addressing)
{
    QMutexLocker locker(&mutex);
    addressings.insert(interfaceName, addressing);
}

void SimPlatformFactory::setSeccEndpoint(std::shared_ptr<I_SimSeccEndpoint> endpoint)
{
    QMutexLocker locker(&mutex);
    // Applies to sockets opened from now on; those opened earlier were given the previous
    // endpoint.
    secc = std::move(endpoint);
}

std::unique_ptr<I_UdpSocket> SimPlatformFactory::openUdpSocket()
{
    QMutexLocker locker(&mutex);
    // Answers arrive on the power-line interface.
    return std::make_unique<SimUdpSocket>(secc, addressings.value(QStringLiteral("eth1")).index);
}

std::unique_ptr<I_TcpSocket> SimPlatformFactory::openTcpSocket()
{
    QMutexLocker locker(&mutex);
    return std::make_unique<SimTcpSocket>(secc);
}
