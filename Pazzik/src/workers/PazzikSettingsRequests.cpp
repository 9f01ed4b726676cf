/*
 * Handles settings requests against the live status, configuration and preferences, which it holds
 * by reference. Configuration and preferences go through StoredSettings with a lambda that saves
 * the file, and the change hooks run only after that succeeded. Clock and network requests go to
 * the system first, and only a success there is passed on to a generator unit.
 */
#include "workers/PazzikSettingsRequests.h"

#include "Common/database/DatabaseHandle.h"
#include "Linux/drivers/SystemSettings.h"
#include "Linux/workers/StoredSettings.h"
#include "drivers/PazzikSettingsFiles.h"

#include <QCoreApplication>
#include <QDebug>

PazzikSettingsRequests::PazzikSettingsRequests(PazzikStatus& liveStatus, PazzikConfig& liveConfig,
                                               PazzikPreferences& livePrefs, const PazzikFixedConfig& liveFixedConfig,
                                               ClientConnections& connections, Hooks requestHooks)
    : status(liveStatus),
      config(liveConfig),
      prefs(livePrefs),
      fixedConfig(liveFixedConfig),
      clients(connections),
      hooks(std::move(requestHooks))
{
}

// A generator unit ignores the wanted configuration and skips the idle check; it only rebuilds,
// without checks, and announces.
ErrorCodeString PazzikSettingsRequests::setConfiguration(const PazzikConfig& wanted)
{
    if (hooks.generatorUnit()) {
        hooks.rebuild(false);
        hooks.configChanged();
        return ErrorCodeString();
    }
    const ErrorCodeString busy = hooks.busyRefusal();
    if (busy.errorCode != ERR_NONE)
        return busy;
    // The current preferences supply the user name here, while setPreferences passes the name from
    // the wanted ones, so a change of user already counts for that request.
    const ErrorCodeString refused = StoredSettings::apply<PazzikConfig>(
        config, wanted, prefs.userName, hooks.now(), [](const PazzikConfig& stamped) {
            qInfo() << "Saving config";
            return PazzikSettingsFiles::saveConfig(stamped);
        });
    if (refused.errorCode != ERR_NONE)
        return refused;
    // Must come before the comparison, which reads the rebuilt fixed configuration: if 3 sockets
    // are now expected and the status holds 5 meters, socketsChanged runs.
    hooks.rebuild(true);
    if (fixedConfig.numExpectedSockets != status.meterInfos.size())
        hooks.socketsChanged();
    hooks.configChanged();
    return ErrorCodeString();
}

ErrorCodeString PazzikSettingsRequests::setPreferences(const PazzikPreferences& wanted)
{
    if (hooks.generatorUnit())
        return ErrorCodeString(ERR_INTERNAL, QCoreApplication::translate("PazzikCore", "Ludran3 cannot set preferences"));
    const ErrorCodeString refused = StoredSettings::apply<PazzikPreferences>(
        prefs, wanted, wanted.userName, hooks.now(), [](const PazzikPreferences& stamped) {
            qInfo() << "Saving prefs";
            return PazzikSettingsFiles::savePrefs(stamped);
        });
    if (refused.errorCode != ERR_NONE)
        return refused;
    // Reached only once the preferences are accepted, so a refusal leaves the database's user name
    // alone.
    DatabaseHandle::setInsertedByUsername(prefs.userName);
    hooks.prefsChanged();
    return ErrorCodeString();
}

ErrorCodeString PazzikSettingsRequests::setDateTime(const QDateTime& dateTime, const QString& timezone)
{
    const ErrorCodeString result = SystemSettings::setDateTime(dateTime, timezone);
    if (result.errorCode == ERR_NONE && fixedConfig.hasLudran3Board)
        hooks.forwardDateTime(dateTime, timezone);
    return result;
}

ErrorCodeString PazzikSettingsRequests::setNetwork(const Network& mNet, const Network& sNet, bool& forwardToUnit)
{
    const ErrorCodeString result = CoreSystemRequests::setNetwork(mNet);
    // Assigned on every path, so a failed setting gives false. A station setting equal to a
    // default Network also gives false.
    forwardToUnit = result.errorCode == ERR_NONE && sNet != Network() && fixedConfig.hasLudran3Board;
    return result;
}

void PazzikSettingsRequests::newEthernet(const Network& mEth)
{
    // The old address is compared with the new one here, so the status may be overwritten only
    // afterwards.
    if (CoreSystemRequests::followAddress(clients, status.ethernet, mEth))
        status.ethernet = mEth;
}

bool PazzikSettingsRequests::newGpsFix(const QDateTime& timeUTC, double latitude, double longitude)
{
    // The position is stored whether or not the fix goes on to set the clock.
    status.latitude = latitude;
    status.longitude = longitude;
    return system.gpsSetsClock(timeUTC, status.currentDateTime);
}
