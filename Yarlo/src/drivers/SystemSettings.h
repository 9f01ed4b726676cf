#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Network.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The system settings a console user may change: clock, time zone and the
// wired network address. Nothing from outside reaches a shell: the zone is
// checked against the zone table and then written as a file and a link, and
// "date" and "connmanctl" get their values as separate arguments.
class SystemSettings
{
public:
    SystemSettings() = delete;

    static const QString timezoneFile;
    static const QString localtimeLink;
    static const QString zoneinfoFolder;
    static const QString connmanFolder;
    static constexpr const char* netMask = "255.255.255.0";

    // An empty zone sets only the clock; an unknown one gives 4 "Unknown
    // timezone!" and changes nothing. Results of the commands are not reported.
    static ErrorCodeString setDateTime(const QDateTime& dateTime, const QString& timezone);
    // Wired service from the connection manager's folder; results not reported.
    static ErrorCodeString setNetworkInfo(const Network& network);

    // The first entry of the connection manager's folder, in name order,
    // whose name contains "ethernet"; empty when there is none.
    static QString ethernetService();
    // The connmanctl arguments for that service and network.
    static QStringList connmanArguments(const QString& service, const Network& network);

private:
    static void writeTimezone(const QString& timezone);
};
