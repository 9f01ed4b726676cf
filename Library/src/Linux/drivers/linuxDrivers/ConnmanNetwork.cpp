#include "Linux/drivers/linuxDrivers/ConnmanNetwork.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

#include <QDir>
#include <QFile>

bool ConnmanNetwork::dhcpEnabled()
{
    const QDir services(RootPath::resolve(QStringLiteral("/var/lib/connman")));
    for (const QString& name : services.entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!name.contains(QLatin1String("ethernet")))
            continue;
        QFile settings(services.filePath(name) + QStringLiteral("/settings"));
        if (!settings.open(QIODevice::ReadOnly))
            return true;
        return !settings.readAll().contains("manual");
    }
    return true;
}

Network ConnmanNetwork::current(const QList<QHostAddress>& addresses)
{
    quint32 ip = 0;
    for (const QHostAddress& candidate : addresses) {
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol && candidate != QHostAddress(QHostAddress::LocalHost)) {
            ip = candidate.toIPv4Address();
            break;
        }
    }
    return Network(ip, dhcpEnabled());
}

QList<QHostAddress> ConnmanNetwork::platformAddresses()
{
    const std::shared_ptr<I_PlatformFactory> platform = PlatformFactory::get();
    QList<QHostAddress> addresses;
    for (const I_PlatformFactory::NetworkInterface& interface : platform->networkInterfaces())
        addresses += platform->interfaceAddressing(interface.name).addresses;
    return addresses;
}
