/*
 * Sets up the main menu on the shared u_Menu page: five tiles with their target pages, and the
 * station group shown above them. The base constructor has to run first, because setMenu works on
 * the widgets it creates; the rest of the behaviour is inherited.
 */
#include "u_MainMenu.h"

namespace {
const QString mainMenuPictures = QStringLiteral(":/resources/images/MenuButtons/01_MainMenu/");
}

u_MainMenu::u_MainMenu(u_MainWindow* window)
    : u_Menu(window)
{
    setObjectName(QStringLiteral("u_MainMenu"));
    setMenu(QStringLiteral("MAIN MENU"), true,
            {{QStringLiteral("MANUAL"), mainMenuPictures + QStringLiteral("01_ManualMode.png"), QStringLiteral("u_ManualMenu"), true},
             {QStringLiteral("SEQUENCE"), mainMenuPictures + QStringLiteral("02_SequenceTesting.png"),
              QStringLiteral("u_SequenceSelector"), true},
             {QStringLiteral("DATABASE"), mainMenuPictures + QStringLiteral("03_Database.png"), QStringLiteral("u_SiteDatabase"), true},
             {QStringLiteral("SETTINGS"), mainMenuPictures + QStringLiteral("04_Settings.png"), QStringLiteral("u_SettingsMenu"), false},
             {QStringLiteral("SYSTEM"), mainMenuPictures + QStringLiteral("05_SysInfo.png"), QStringLiteral("u_SystemMenu"), false}});
}
