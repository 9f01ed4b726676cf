#include "u_PreferencesMenu.h"

u_PreferencesMenu::u_PreferencesMenu(u_MainWindow* window) : u_Menu(window)
{
    const QString dir = pictures + QStringLiteral("04_Preferences/");
    setMenu(QStringLiteral("u_PreferencesMenu"), QStringLiteral("PREFERENCES MENU"), false,
            {{QStringLiteral("GENERAL"), dir + QStringLiteral("01_GeneralOptions.png"), QStringLiteral("u_GeneralOptions"),
              false},
             {QStringLiteral("USERS"), dir + QStringLiteral("02_UserInfo.png"), QStringLiteral("u_UserInfo"), false},
             {},
             {QStringLiteral("TESTING"), dir + QStringLiteral("04_TestingOptions.png"), QStringLiteral("u_TestingOptions"),
              false},
             {QStringLiteral("CAL"), dir + QStringLiteral("05_CalibrationSettings.png"),
              QStringLiteral("u_CalibrationOptions"), false}});
}
