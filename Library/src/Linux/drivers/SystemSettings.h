#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Network.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The system settings a user may change: clock, time zone and the wired
// network address. Nothing from outside reaches a shell: the zone is checked
// against the zone table and then written as a file and a link, and "date"
// and "connmanctl" get their values as separate arguments.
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
    // timezone!" and changes nothing. The clock is given the wall time of the
    // instant in the zone the system keeps from then on, so that the instant
    // asked is the one set whatever zone the process itself still runs in.
    // A clock command that fails gives 3 "Failed to set the date and time".
    static ErrorCodeString setDateTime(const QDateTime& dateTime, const QString& timezone);
    // Wired service from the connection manager's folder; a connmanctl that
    // fails gives 3 "Failed to set the network address".
    static ErrorCodeString setNetworkInfo(const Network& network);

    // The text "date -s" gets for the instant: its wall time in the zone
    // named (the system's own when empty).
    static QString clockText(const QDateTime& dateTime, const QString& timezone);
    // The first entry of the connection manager's folder, in name order,
    // whose name contains "ethernet"; empty when there is none.
    static QString ethernetService();
    // The connmanctl arguments for that service and network.
    static QStringList connmanArguments(const QString& service, const Network& network);

private:
    static void writeTimezone(const QString& timezone);
};
