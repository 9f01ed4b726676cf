#include "u_GeneralOptions.h"

#include <QDebug>

u_GeneralOptions::u_GeneralOptions(u_MainWindow* window)
    : GeneralOptionsPage(window, QStringLiteral("GENERAL OPTIONS"), QStringLiteral("u_PreferencesMenu"),
                         QStringLiteral("UTC"))
{
}

void u_GeneralOptions::systemStatusUpdated(const DromilStatus& status)
{
    showClock(status.currentDateTime);
}

void u_GeneralOptions::userPrefUpdated(const DromilPreferences& prefs)
{
    showBrightnessAndArea(prefs);
}

void u_GeneralOptions::openNetworkSetup()
{
    showNetworkPopup(getPrevSystemStatus().ethernet);
}

eLambda u_GeneralOptions::prefsAnswer()
{
    return [](ErrorCodeString error) {
        if (error.errorCode != 0)
            qWarning() << "void u_GeneralOptions::updateCoreUserPrefs()" << error.toString();
    };
}
