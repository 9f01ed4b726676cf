/*
 * Fills the main menu with five entries that each name a caption, a picture and the page to open.
 */
#include "u_MainMenu.h"

namespace {
const QString pictures = QStringLiteral(":/resources/images/MenuButtons/01_MainMenu/");
}

u_MainMenu::u_MainMenu(u_MainWindow* window)
    : u_Menu(window)
{
    setObjectName(QStringLiteral("u_MainMenu"));
    // The page names must be spelled as in the page factory's table, where all five occur; a name
    // missing there produces no page.
    setMenu(QStringLiteral("MAIN MENU"), true,
            {{QStringLiteral("MANUAL"), pictures + QStringLiteral("01_ManualMode.png"), QStringLiteral("u_ManualMenu"), true},
             {QStringLiteral("SEQUENCE"), pictures + QStringLiteral("02_SequenceTesting.png"),
              QStringLiteral("u_SequenceSelector"), true},
             {QStringLiteral("DATABASE"), pictures + QStringLiteral("03_Database.png"), QStringLiteral("u_SiteDatabase"), true},
             {QStringLiteral("SETTINGS"), pictures + QStringLiteral("04_Settings.png"), QStringLiteral("u_SettingsMenu"), false},
             {QStringLiteral("SYSTEM"), pictures + QStringLiteral("05_SysInfo.png"), QStringLiteral("u_SystemMenu"), false}});
}
