/*
 * Polls the unit's sensors and probe memories and hands the readings on as Qt signals. The
 * constructor sets up the periodic polls; the readers build their drivers on the first call and
 * keep them for later ones. Probe polling remembers for each port whether a probe answered last
 * time, so a signal goes out on a change and not on every poll.
 */
#include "UnitMonitor.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/deviceDrivers/PCT2075_TempSensor.h"
#include "Linux/drivers/deviceDrivers/RRC2020_SmartBattery.h"
#include "Linux/drivers/linuxDrivers/AdcPin.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/drivers/linuxDrivers/TempSensorSom.h"
#include "drivers/ProbeEeprom.h"
#include "workers/KevaruMetaTypes.h"

#include <QCoreApplication>
#include <QDebug>

#include <cmath>

// smaps gives sizes in kB, so the summed rss lines are divided by 1024: a sum of 51200 prints as
// 50 MB.
const QString UnitMonitor::statsCommandTemplate = QStringLiteral(
    "cat /proc/%1/smaps | grep -i rss |  awk '{sum += $2} END {print \"The app is using \" sum/1024 \" MB of "
    "memory after running for %2\"}'");

namespace {
// With ct at 0 or above the reading goes to temps.ct[ct] and field is not used; with -1 it goes
// through field, which must then be set.
struct SensorPlace
{
    quint8 bus;
    quint8 address;
    double KevaruTemperatures::*field;
    int ct; // index into ct, or -1
};
// Rows pair with the sensors array by index, so each of its elements needs one. An address alone
// does not identify a sensor: 0x4C is used on both bus 3 and bus 2.
const SensorPlace sensorPlaces[] = {
    {3, 0x48, nullptr, 0},
    {3, 0x4C, nullptr, 1},
    {3, 0x4A, nullptr, 2},
    {3, 0x4B, &KevaruTemperatures::burden, -1},
    {2, 0x4C, &KevaruTemperatures::adc0, -1},
    {2, 0x4A, &KevaruTemperatures::adc1, -1},
    {2, 0x48, &KevaruTemperatures::gps, -1},
};
constexpr quint8 batteryBus = 1; // the battery reports its own temperature too
constexpr quint8 batteryAddress = 0x0B;
constexpr quint8 probeBus = 2;
// Ports 0 to 2 are read at 0x50, 0x52 and 0x54 and reported as channels 6, 7 and 8.
constexpr quint8 firstProbeAddress = 0x50;
constexpr quint8 firstProbeChannel = 6;
constexpr int gpsEnableGpio = 139;
}

// Every heartbeat tick after the first counts: the ticks are the time.
UnitMonitor::UnitMonitor(std::shared_ptr<I_Clock> clockToUse)
    : UnitMonitorBase(std::move(clockToUse), AddressSource(), HeartbeatTiming::EveryTick)
{
    KevaruMetaTypes::registerAll();
    every(5000, &UnitMonitor::updateBatteryLife);
    every(100, &UnitMonitor::updateLightSensor);
    every(1000, &UnitMonitor::updateProbeInfo);
    every(flashDrivePeriodMs, &UnitMonitor::updateFlashDriveStatus);
}

// Defined here because the header only forward-declares the driver classes, and unique_ptr needs
// the full types to delete them.
UnitMonitor::~UnitMonitor() = default;

void UnitMonitor::_initialize()
{
    startGps(gpsEnableGpio);
    UnitMonitorBase::_initialize();
}

// ---- temperatures and light -------------------------------------------------

void UnitMonitor::updateTemperatures()
{
    // som is created last, so once it is set the other drivers exist too.
    if (!som) {
        for (size_t i = 0; i < sensors.size(); ++i)
            sensors[i] = std::make_unique<PCT2075_TempSensor>(sensorPlaces[i].bus, sensorPlaces[i].address);
        tempBattery = std::make_unique<RRC2020_SmartBattery>(batteryBus, batteryAddress);
        som = std::make_unique<TempSensorSom>();
    }
    KevaruTemperatures temps;
    for (size_t i = 0; i < sensors.size(); ++i) {
        double value = KevaruTemperatures::notRead;
        if (sensors[i]->getTemperatureDegC(value).errorCode != ERR_NONE)
            value = KevaruTemperatures::notRead;
        const SensorPlace& place = sensorPlaces[i];
        if (place.ct >= 0)
            temps.ct[place.ct] = value;
        else
            temps.*place.field = value;
    }
    double batteryTemp = KevaruTemperatures::notRead;
    if (tempBattery->getTemperatureDegC(batteryTemp).errorCode == ERR_NONE)
        temps.battery = batteryTemp;
    temps.som = som->getCoreTempDegC();
    emit newTemperatures(temps);
}

void UnitMonitor::updateLightSensor()
{
    if (!lightSensor)
        lightSensor = std::make_unique<AdcPin>(0, 0);
    emit newLightSensorValue(lightSensor->readInputVoltage());
}

// ---- probes ------------------------------------------------------------------

void UnitMonitor::updateProbeInfo()
{
    for (quint8 port = 0; port < 3; ++port) {
        if (!probes[port])
            probes[port] = std::make_unique<ProbeEeprom>(probeBus, quint8(firstProbeAddress + 2 * port), clock());
        const quint8 channel = quint8(firstProbeChannel + port);
        const bool present = probes[port]->ping();
        // A lost probe is reported with a default record, a new one with the record read from its
        // memory, provided that read succeeds.
        if (probePresent[port] && !present) {
            emit newProbeConnections(channel, ProbeCalStruct_1_1_1());
        } else if (!probePresent[port] && present) {
            ProbeCalStruct_1_1_1 record;
            if (probes[port]->readMemory(record).errorCode == ERR_NONE)
                emit newProbeConnections(channel, record);
        }
        probePresent[port] = present;
    }
}

// ---- statistics ----------------------------------------------------------

QString UnitMonitor::runTimeText(qint64 ms)
{
    // Each unit takes the fraction left by the one above and is cut, not rounded: 135000000 ms is
    // 1.5625 days, and 0.5625 days is 13.5 hours, which gives 1d 13h 30m.
    const double days = double(ms) / 86400000.0;
    const double hours = (days - std::floor(days)) * 24;
    const double minutes = (hours - std::floor(hours)) * 60;
    return QStringLiteral("%1d %2h %3m").arg(qint64(days)).arg(qint64(hours)).arg(qint64(minutes));
}

QString UnitMonitor::statsCommand() const
{
    return statsCommandTemplate.arg(QCoreApplication::applicationPid()).arg(runTimeText(runningMs()));
}

// The command is built from the process number and the running time only.
void UnitMonitor::getAppStats()
{
    const QByteArray output = ComplexSystemCommand::executeShell(statsCommand());
    qInfo().noquote() << QString::fromLocal8Bit(output);
}
