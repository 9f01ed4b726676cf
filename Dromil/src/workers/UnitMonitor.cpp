#include "workers/UnitMonitor.h"

#include "Linux/drivers/deviceDrivers/A2235H_GPS.h"
#include "Linux/drivers/deviceDrivers/RRC2020_SmartBattery.h"
#include "Linux/drivers/deviceDrivers/SmartBatteryReading.h"
#include "Linux/drivers/linuxDrivers/ConnmanNetwork.h"
#include "Linux/drivers/linuxDrivers/FlashDriveFolders.h"
#include "Linux/drivers/linuxDrivers/ProcessMemoryReport.h"
#include "workers/DromilMetaTypes.h"
#include "workers/UnitTemperatureSensors.h"

#include <QDebug>
#include <QNetworkInterface>

#include <cmath>

UnitMonitor* UnitMonitor::instance = nullptr;

namespace {
constexpr quint8 monitorBatteryBus = 1;
constexpr quint8 monitorBatteryAddress = 0x0B;
constexpr int gpsEnableGpio = 139;
}

UnitMonitor* UnitMonitor::getInstance()
{
    if (!instance)
        instance = new UnitMonitor();
    return instance;
}

UnitMonitor::UnitMonitor(std::shared_ptr<I_Clock> clockToUse)
    : ThreadedWorker(QStringLiteral("Unit Monitor")),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      gpsChip(new A2235H_GPS(QStringLiteral("/dev/ttymxc3"), gpsEnableGpio, this)),
      emitTimer(makeTimer(emitPeriodMs, &UnitMonitor::emitStatus)),
      m4Timer(makeTimer(heartbeatPeriodMs, &UnitMonitor::m4Heartbeat)),
      appStatsTimer(makeTimer(appStatsPeriodMs, &UnitMonitor::getAppStats)),
      tempTimer(makeTimer(temperaturePeriodMs, &UnitMonitor::updateTemperatures)),
      batteryTimer(makeTimer(batteryPeriodMs, &UnitMonitor::updateBatteryLife)),
      ipTimer(makeTimer(networkPeriodMs, &UnitMonitor::updateNetworkInfo)),
      ufdTimer(makeTimer(flashDrivePeriodMs, &UnitMonitor::updateFlashDriveStatus)),
      eRunTime(clock),
      companion(heartbeatChecksForOutage, heartbeatPeriodMs, clock)
{
    eRunTime.start();
    m4Timer->setTimerType(Qt::PreciseTimer);
    DromilMetaTypes::registerAll();
    connect(gpsChip, &A2235H_GPS::newGpsData, this, &UnitMonitor::updateGpsInfo);
}

UnitMonitor::~UnitMonitor()
{
    if (instance == this)
        instance = nullptr;
    delete gpsChip;
}

QTimer* UnitMonitor::makeTimer(int intervalMs, void (UnitMonitor::*slot)())
{
    auto* timer = new QTimer(this);
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, slot);
    return timer;
}

void UnitMonitor::_initialize()
{
    updateBatteryLife();
    gpsChip->setEnabled(true);
    for (QTimer* timer : {emitTimer, m4Timer, appStatsTimer, tempTimer, batteryTimer, ipTimer, ufdTimer})
        timer->start();
}

double UnitMonitor::percentCharge(double stateOfCharge)
{
    return 0.00849 * stateOfCharge * stateOfCharge + 0.1519 * stateOfCharge;
}

void UnitMonitor::emitStatus()
{
    emit newMonStatus(status);
    emit newTemperatures(status.temperatures);
}

void UnitMonitor::updatePerifTemps(const DromilTemperatures& temps)
{
    status.temperatures.gfci = temps.gfci;
    status.temperatures.mitm = temps.mitm;
    status.temperatures.dornel7 = temps.dornel7;
    status.temperatures.dornel5 = temps.dornel5;
}

// Without the shared memory there is no counter to read: the mapper said so
// once at critical level, and nothing is read or reported afterwards.
void UnitMonitor::m4Heartbeat()
{
    if (companion.tick())
        emit monitorError(CompanionCoreWatch::outage());
}

void UnitMonitor::getAppStats()
{
    const qint64 minutes = std::llround(double(eRunTime.elapsed()) / 60000.0);
    qInfo().noquote() << Q_FUNC_INFO << ProcessMemoryReport::line(minutes);
}

void UnitMonitor::updateTemperatures()
{
    if (!sensors)
        sensors = std::make_unique<UnitTemperatureSensors>();
    sensors->read(status.temperatures);
}

// The percentage follows the battery's own curve from the state of charge
// it reports; without a battery that is the curve at -1.
void UnitMonitor::updateBatteryLife()
{
    if (!battery)
        battery = std::make_unique<RRC2020_SmartBattery>(monitorBatteryBus, monitorBatteryAddress);
    BatteryInfo info = SmartBatteryReading::read(*battery);
    info.percentCharge = percentCharge(info.percentCharge);
    status.battery = info;
}

void UnitMonitor::updateNetworkInfo()
{
    const Network network = ConnmanNetwork::current(QNetworkInterface::allAddresses());
    if (network != status.ethernet)
        status.ethernet = network;
}

void UnitMonitor::updateGpsInfo(const QDateTime& timeUTC, double latitude, double longitude)
{
    status.gpsTimeUTC = timeUTC;
    status.latitude = latitude;
    status.longitude = longitude;
}

void UnitMonitor::updateFlashDriveStatus()
{
    status.flashDriveAvailable = FlashDriveFolders::sweep();
}
