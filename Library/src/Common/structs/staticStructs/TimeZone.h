#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The time zones a user can pick: a display name in the Windows style linked
// to the Linux zone written to the system. Only names from this table ever
// reach the system's zone files.
class TimeZone
{
public:
    TimeZone(const QString& winTz, const QString& linTz, bool dst);

    QString windowsTz() const { return m_windowsTz; }
    QString linuxTz() const { return m_linuxTz; }
    bool DST() const { return withDST; }

    static QStringList getAllWindowsTimeZone();
    // The first row's other name, or the UTC default.
    static QString getLinuxTimeZone(const QString& windowsTz);
    static QString getWindowsTimeZone(const QString& linuxTz);
    static bool isLinuxTimeZoneValid(const QString& linuxTz);
    static bool isWindowsTimeZoneValid(const QString& windowsTz);
    // The first row whose display name contains offsetStr and whose daylight
    // saving matches; the UTC row when none does.
    static TimeZone getTimeZoneByOffsetName(const QString& offsetStr, bool hasDst);

    static const QString DEFAULT_LINUX_TIMEZONE;
    static const QString DEFAULT_WINDOWS_TIMEZONE;
    static const qint32 UTC_INDEX;
    static const QVector<TimeZone> timeZonesList;

private:
    QString m_windowsTz;
    QString m_linuxTz;
    bool withDST = false;
};
