#include "Linux/drivers/SystemSettings.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/TimeZone.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimeZone>

const QString SystemSettings::timezoneFile = QStringLiteral("/etc/timezone");
const QString SystemSettings::localtimeLink = QStringLiteral("/etc/localtime");
const QString SystemSettings::zoneinfoFolder = QStringLiteral("/usr/share/zoneinfo/");
const QString SystemSettings::connmanFolder = QStringLiteral("/var/lib/connman");

ErrorCodeString SystemSettings::setDateTime(const QDateTime& dateTime, const QString& timezone)
{
    if (!timezone.isEmpty()) {
        if (!TimeZone::isLinuxTimeZoneValid(timezone))
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknown timezone!"));
        writeTimezone(timezone);
    }
    int exitStatus = 0;
    ComplexSystemCommand::execute(QStringLiteral("date"), {QStringLiteral("-s"), clockText(dateTime, timezone)},
                                  &exitStatus);
    if (exitStatus != 0) {
        qWarning() << Q_FUNC_INFO << "date exited with" << exitStatus;
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to set the date and time"));
    }
    return ErrorCodeString();
}

QString SystemSettings::clockText(const QDateTime& dateTime, const QString& timezone)
{
    // "date" reads the text in the zone the system has after the change; the
    // process may still run in the old one, so the zone is named here.
    const QTimeZone zone = timezone.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(timezone.toUtf8());
    const QDateTime wall = zone.isValid() ? dateTime.toTimeZone(zone) : dateTime.toLocalTime();
    return wall.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void SystemSettings::writeTimezone(const QString& timezone)
{
    // Present on the instrument; made under a fresh scratch root.
    QDir().mkpath(QFileInfo(RootPath::resolve(timezoneFile)).absolutePath());
    QSaveFile zone(RootPath::resolve(timezoneFile));
    const QByteArray line = timezone.toUtf8() + '\n';
    if (!zone.open(QIODevice::WriteOnly) || zone.write(line) != line.size() || !zone.commit())
        qWarning().noquote() << Q_FUNC_INFO << "Failed to write" << timezoneFile << zone.errorString();

    // The link keeps the system's own path as its target: the system reads it.
    const QString link = RootPath::resolve(localtimeLink);
    QFile::remove(link);
    if (!QFile::link(zoneinfoFolder + timezone, link))
        qWarning().noquote() << Q_FUNC_INFO << "Failed to link" << localtimeLink << "to" << zoneinfoFolder + timezone;
}

QString SystemSettings::ethernetService()
{
    const QStringList entries =
        QDir(RootPath::resolve(connmanFolder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.contains(QLatin1String("ethernet")))
            return entry;
    }
    return QString();
}

QStringList SystemSettings::connmanArguments(const QString& service, const Network& network)
{
    QStringList arguments{QStringLiteral("config")};
    // The service is a folder name of the connection manager's; when there is
    // none it is left out, as a shell would have dropped the empty word.
    if (!service.isEmpty())
        arguments << service;
    arguments << QStringLiteral("--ipv4");
    if (network.DHCP)
        arguments << QStringLiteral("dhcp");
    else
        arguments << QStringLiteral("manual") << network.toString() << QString::fromLatin1(netMask);
    return arguments;
}

ErrorCodeString SystemSettings::setNetworkInfo(const Network& network)
{
    int exitStatus = 0;
    ComplexSystemCommand::execute(QStringLiteral("connmanctl"), connmanArguments(ethernetService(), network),
                                  &exitStatus);
    if (exitStatus != 0) {
        qWarning() << Q_FUNC_INFO << "connmanctl exited with" << exitStatus;
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Failed to set the network address"));
    }
    return ErrorCodeString();
}
