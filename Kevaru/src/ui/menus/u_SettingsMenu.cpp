/*
 * Fills the inherited menu with five entries, each naming its caption, its picture and the page it
 * leads to; what happens on a press is left to u_Menu.
 */
#include "u_SettingsMenu.h"

namespace {
// Ends in a slash because the file names are appended directly.
const QString settingsMenuPictures = QStringLiteral(":/resources/images/MenuButtons/04_Preferences/");
}

u_SettingsMenu::u_SettingsMenu(u_MainWindow* window)
    : u_Menu(window)
{
    setObjectName(QStringLiteral("u_SettingsMenu"));
    // The target is given as a page name, so renaming a page means changing its string here too.
    setMenu(QStringLiteral("SETTINGS MENU"), false,
            {{QStringLiteral("GENERAL"), settingsMenuPictures + QStringLiteral("01_GeneralOptions.png"), QStringLiteral("u_GeneralOptions"), false},
             {QStringLiteral("USERS"), settingsMenuPictures + QStringLiteral("02_UserInfo.png"), QStringLiteral("u_UserInfo"), false},
             {QStringLiteral("DISPLAY"), settingsMenuPictures + QStringLiteral("03_DisplayOptions.png"), QStringLiteral("u_DisplayOptions"), false},
             {QStringLiteral("TESTING"), settingsMenuPictures + QStringLiteral("04_TestingOptions.png"), QStringLiteral("u_TestingOptions"), false},
             {QStringLiteral("CALIBRATION"), settingsMenuPictures + QStringLiteral("05_CalibrationSettings.png"),
              QStringLiteral("u_CalibrationOptions"), false}});
}
