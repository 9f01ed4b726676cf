#include "workers/UnitMonitor.h"

#include "Common/drivers/RootPath.h"
#include "Common/drivers/WatchdogGrace.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "structs/M4Shared.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QNetworkInterface>

#include <cmath>
#include <utility>

UnitMonitor* UnitMonitor::instance = nullptr;

namespace {
constexpr quint8 sensorBus = 1;
// Front ends 0 to 5, then the CT inputs A to C.
constexpr quint8 sensorAddresses[9] = {0x28, 0x29, 0x2D, 0x2A, 0x2B, 0x2F, 0x4A, 0x4B, 0x4C};
constexpr qint32 stallChecks = 3;
const QString minutesPlaceholder = QStringLiteral("%MINUTES%");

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
      addressSource(addresses ? std::move(addresses) : AddressSource(hostAddresses))
{
    instance = this;
    eRunTime = clock->nowMs();
    qRegisterMetaType<ErrorCodeString>("ErrorCodeString");
    qRegisterMetaType<YarloTemperatures>("YarloTemperatures");
    qRegisterMetaType<Network>("Network");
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
    if (!M4) {
        M4 = std::make_unique<M4MemoryMapper>();
        shared = reinterpret_cast<M4Shared*>(M4->sharedMemPtr);
    }
    // Without the shared memory there is no heartbeat: the companion core
    // counts as not responding.
    const quint32 value = shared ? quint32(shared->heartbeat_M4.load(std::memory_order_relaxed)) : lastValue;
    const qint64 now = clock->nowMs();
    // The very first check has nothing to compare with.
    if (checked && now - lastCheckMs >= 1) {
        const int outageChecks = WatchdogGrace::checksForOutage(stallChecks, heartbeatPeriodMs);
        if (value == lastValue) {
            if (++errCount == outageChecks) {
                qCritical() << Q_FUNC_INFO << "M4 is not responding. Prev:" << lastValue << " - Current:" << value;
                emit monitorError(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Critical internal M4 error!")));
            }
        } else {
            if (errCount >= outageChecks)
                qInfo() << Q_FUNC_INFO << "M4 is responding!!!";
            errCount = 0;
        }
    }
    checked = true;
    lastValue = value;
    lastCheckMs = now;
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

bool UnitMonitor::dhcpEnabled()
{
    const QDir connman(RootPath::resolve(QStringLiteral("/var/lib/connman")));
    for (const QString& entry : connman.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (!entry.contains(QLatin1String("ethernet")))
            continue;
        QFile settings(connman.filePath(entry + QStringLiteral("/settings")));
        if (!settings.open(QIODevice::ReadOnly))
            return true;
        return !settings.readAll().contains("manual");
    }
    return true;
}

void UnitMonitor::updateNetworkInfo()
{
    Network network(quint32(0), false);
    for (const QHostAddress& address : addressSource()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && address != QHostAddress(QHostAddress::LocalHost)) {
            network = Network(address.toIPv4Address(), false);
            break;
        }
    }
    network.DHCP = dhcpEnabled();
    if (network == ethernet)
        return;
    ethernet = network;
    emit newEthernetIP(network);
}

void UnitMonitor::getAppStats()
{
    // awk sums the resident-set lines itself; no shell takes part.
    if (getMemCommand.isEmpty())
        getMemCommand = QStringLiteral("tolower($0) ~ /rss/ { sum += $2 } END { print \"The app is using \" sum / 1024 "
                                       "\" MB of memory after running for %1 minutes\" }")
                            .arg(minutesPlaceholder);
    const qint64 minutes = std::llround(double(clock->nowMs() - eRunTime) / 60000.0);
    QString program = getMemCommand;
    program.replace(minutesPlaceholder, QString::number(minutes));
    const QString smaps = RootPath::resolve(QStringLiteral("/proc/%1/smaps").arg(QCoreApplication::applicationPid()));
    qInfo().noquote() << Q_FUNC_INFO
                      << QString::fromLocal8Bit(ComplexSystemCommand::execute(QStringLiteral("awk"), {program, smaps}));
}
