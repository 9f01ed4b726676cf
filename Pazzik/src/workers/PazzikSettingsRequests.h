#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Network.h"
#include "Linux/workers/CoreSystemRequests.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QDateTime>

#include <functional>

class ClientConnections;

// The requests that set the meter test board's configuration, preferences,
// clock and network, and the reports of the address and the GPS fix that
// change them: checked, stored and announced. A generator unit's
// configuration is its station's, only built again, and it takes no
// preferences; a station hands the clock and the network on to its
// generator unit. Runs on the core's thread; the core answers.
class PazzikSettingsRequests
{
public:
    struct Hooks
    {
        std::function<bool()> generatorUnit;
        // Configuration is set only in idle mode.
        std::function<ErrorCodeString()> busyRefusal;
        // The fixed configuration built again, with the configuration's checks when they are wanted.
        std::function<void(bool checks)> rebuild;
        // The number of sockets changed: they take their default meters.
        std::function<void()> socketsChanged;
        std::function<void()> configChanged;
        std::function<void()> prefsChanged;
        std::function<void(const QDateTime&, const QString& timezone)> forwardDateTime;
        std::function<QDateTime()> now;
    };

    PazzikSettingsRequests(PazzikStatus& status, PazzikConfig& config, PazzikPreferences& prefs,
                           const PazzikFixedConfig& fixedConfig, ClientConnections& clients, Hooks hooks);

    ErrorCodeString setConfiguration(const PazzikConfig& wanted);
    ErrorCodeString setPreferences(const PazzikPreferences& wanted);
    ErrorCodeString setDateTime(const QDateTime& dateTime, const QString& timezone);
    // forwardToUnit: the generator unit is to take the station's setting and answer.
    ErrorCodeString setNetwork(const Network& mNet, const Network& sNet, bool& forwardToUnit);
    void newEthernet(const Network& mEth);
    // True when the fix is to set the clock.
    bool newGpsFix(const QDateTime& timeUTC, double latitude, double longitude);

private:
    PazzikStatus& status;
    PazzikConfig& config;
    PazzikPreferences& prefs;
    const PazzikFixedConfig& fixedConfig;
    ClientConnections& clients;
    Hooks hooks;
    CoreSystemRequests system;
};
