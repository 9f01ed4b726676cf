/*
 * Drives periodic checks from one 20 ms timer and reports what they find by signals. Each tick
 * first checks the companion core's heartbeat and then advances the polls registered with every(),
 * which call their slots when due. The polls are registered in the constructor but started in
 * _initialize, together with the timer. The battery and GPS objects are made at their first use
 * and kept.
 */
#include "Linux/workers/UnitMonitorBase.h"

#include "Linux/drivers/deviceDrivers/A2235H_GPS.h"
#include "Linux/drivers/deviceDrivers/RRC2020_SmartBattery.h"
#include "Linux/drivers/deviceDrivers/SmartBatteryReading.h"
#include "Linux/drivers/linuxDrivers/ConnmanNetwork.h"
#include "Linux/drivers/linuxDrivers/FlashDriveFolders.h"
#include "Linux/drivers/linuxDrivers/ProcessMemoryReport.h"

#include <QDebug>
#include <QNetworkInterface>

#include <cmath>
#include <utility>

namespace {
constexpr quint8 batteryBus = 1;
constexpr quint8 batteryAddress = 0x0B;

QList<QHostAddress> hostAddresses()
{
    return QNetworkInterface::allAddresses();
}
}

// A null clock or empty address source is replaced by the default. startedMs reads monitorClock,
// so that member has to stay declared before it. With EveryTick the watch gets no clock and counts
// ticks instead.
UnitMonitorBase::UnitMonitorBase(std::shared_ptr<I_Clock> clockToUse, AddressSource addresses,
                                 HeartbeatTiming timing, CompanionCoreWatch::MissingWindow missing)
    : ThreadedWorker(QStringLiteral("Unit Monitor")),
      monitorClock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      addressSource(addresses ? std::move(addresses) : AddressSource(hostAddresses)),
      startedMs(monitorClock->nowMs()),
      heartbeatTimer(new QTimer(this)),
      companion(heartbeatChecksForOutage, heartbeatPeriodMs,
                timing == HeartbeatTiming::OnClock ? monitorClock : nullptr, missing)
{
    heartbeatTimer->setInterval(heartbeatPeriodMs);
    // Qt's default coarse timer may stray by 5 percent, and the outage check and every poll count
    // these ticks.
    heartbeatTimer->setTimerType(Qt::PreciseTimer);
    connect(heartbeatTimer, &QTimer::timeout, this, &UnitMonitorBase::tick);
    // The periods become ticks of 20 ms: 300000 ms is 15000 ticks, 1000 ms is 50.
    every(appStatsPeriodMs, &UnitMonitorBase::getAppStats);
    every(temperaturePeriodMs, &UnitMonitorBase::updateTemperatures);
    every(networkPeriodMs, &UnitMonitorBase::updateNetworkInfo);
}

// Defined here because the header only declares the battery class, and unique_ptr needs the
// complete type to delete it.
UnitMonitorBase::~UnitMonitorBase() = default;

void UnitMonitorBase::_initialize()
{
    for (const std::unique_ptr<PacedPoll>& poll : polls)
        poll->start();
    heartbeatTimer->start();
}

void UnitMonitorBase::tick()
{
    m4Heartbeat();
    // By index: a poll may add none, but one that runs may stop another.
    for (size_t i = 0; i < polls.size(); ++i)
        polls[i]->tick();
}

qint64 UnitMonitorBase::runningMs() const
{
    return monitorClock->nowMs() - startedMs;
}

// Without the shared memory there is no counter to read: the mapper says so
// once at critical level, and what follows is the watch's choice.
void UnitMonitorBase::m4Heartbeat()
{
    if (companion.tick())
        emit monitorError(CompanionCoreWatch::outage());
}

void UnitMonitorBase::getAppStats()
{
    // Rounded to the nearest minute: 89 s logs as 1, 90 s as 2.
    const qint64 minutes = std::llround(double(runningMs()) / 60000.0);
    qInfo().noquote() << Q_FUNC_INFO << ProcessMemoryReport::line(minutes);
}

void UnitMonitorBase::updateNetworkInfo()
{
    const Network network = ConnmanNetwork::current(addressSource());
    if (network == lastNetwork)
        return;
    // Stored before the signal, so a directly connected slot that asks for another update does not
    // get the same network reported again.
    lastNetwork = network;
    emit newEthernetIP(network);
}

void UnitMonitorBase::updateBatteryLife()
{
    if (!battery)
        battery = std::make_unique<RRC2020_SmartBattery>(batteryBus, batteryAddress);
    emit newBatteryCharge(SmartBatteryReading::read(*battery));
}

// A folder still mounted, or a link out of /media, is never removed.
void UnitMonitorBase::updateFlashDriveStatus()
{
    emit newFlashDriveStatus(FlashDriveFolders::sweep());
}

void UnitMonitorBase::startGps(int enableGpio)
{
    if (!gpsChip) {
        // Only the first call's enableGpio counts, as later calls reuse the receiver. It is a
        // child of this object, which deletes it.
        gpsChip = new A2235H_GPS(QStringLiteral("/dev/ttymxc3"), enableGpio, this);
        connect(gpsChip, &A2235H_GPS::newGpsData, this, &UnitMonitorBase::newGpsData);
    }
    if (!gpsChip->isEnabled())
        gpsChip->setEnabled(true);
}
