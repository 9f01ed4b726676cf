#include "workers/UnitMonitor.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/ConnmanNetwork.h"
#include "Linux/drivers/linuxDrivers/ProcessMemoryReport.h"
#include "workers/YarloMetaTypes.h"

#include <QDebug>
#include <QNetworkInterface>

#include <cmath>
#include <utility>

UnitMonitor* UnitMonitor::instance = nullptr;

namespace {
constexpr quint8 sensorBus = 1;
// Front ends 0 to 5, then the CT inputs A to C.
constexpr quint8 sensorAddresses[9] = {0x28, 0x29, 0x2D, 0x2A, 0x2B, 0x2F, 0x4A, 0x4B, 0x4C};

QList<QHostAddress> hostAddresses()
{
    return QNetworkInterface::allAddresses();
}
}

UnitMonitor* UnitMonitor::getInstance()
{
    if (!instance)
        instance = new UnitMonitor();
    return instance;
}

UnitMonitor::UnitMonitor(std::shared_ptr<I_Clock> clockToUse, AddressSource addresses)
    : ThreadedWorker(QStringLiteral("Unit Monitor")),
      m4Timer(new QTimer(this)),
      appStatsTimer(new QTimer(this)),
      tempTimer(new QTimer(this)),
      ipTimer(new QTimer(this)),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      addressSource(addresses ? std::move(addresses) : AddressSource(hostAddresses)),
      // Without the shared memory there is no heartbeat: the companion core
      // counts as not responding.
      companion(3, heartbeatPeriodMs, clock, CompanionCoreWatch::MissingWindow::Silent)
{
    instance = this;
    eRunTime = clock->nowMs();
    YarloMetaTypes::registerAll();
    m4Timer->setTimerType(Qt::PreciseTimer);
    connect(m4Timer, &QTimer::timeout, this, &UnitMonitor::m4Heartbeat);
    connect(appStatsTimer, &QTimer::timeout, this, &UnitMonitor::getAppStats);
    connect(tempTimer, &QTimer::timeout, this, &UnitMonitor::updateTemperatures);
    connect(ipTimer, &QTimer::timeout, this, &UnitMonitor::updateNetworkInfo);
}

UnitMonitor::~UnitMonitor()
{
    if (instance == this)
        instance = nullptr;
}

void UnitMonitor::_initialize()
{
    m4Timer->start(heartbeatPeriodMs);
    appStatsTimer->start(appStatsPeriodMs);
    tempTimer->start(temperaturePeriodMs);
    ipTimer->start(networkPeriodMs);
}

void UnitMonitor::m4Heartbeat()
{
    if (companion.tick())
        emit monitorError(CompanionCoreWatch::outage());
}

void UnitMonitor::updateTemperatures()
{
    if (!tempSensorSom) {
        for (size_t i = 0; i < tempSensors.size(); ++i)
            tempSensors[i] = std::make_unique<PCT2075_TempSensor>(sensorBus, sensorAddresses[i]);
        tempSensorSom = std::make_unique<TempSensorSom>();
    }
    YarloTemperatures temperatures;
    // A sensor that does not answer reads -273.15; that is all it reports.
    for (int i = 0; i < 6; ++i)
        tempSensors[size_t(i)]->getTemperatureDegC(temperatures.adc[i]);
    for (int i = 0; i < 3; ++i)
        tempSensors[size_t(6 + i)]->getTemperatureDegC(temperatures.ct[i]);
    temperatures.som = tempSensorSom->getCoreTempDegC();
    emit newTemperatures(temperatures);
}

void UnitMonitor::updateNetworkInfo()
{
    const Network network = ConnmanNetwork::current(addressSource());
    if (network == ethernet)
        return;
    ethernet = network;
    emit newEthernetIP(network);
}

void UnitMonitor::getAppStats()
{
    const qint64 minutes = std::llround(double(clock->nowMs() - eRunTime) / 60000.0);
    qInfo().noquote() << Q_FUNC_INFO << ProcessMemoryReport::line(minutes);
}
