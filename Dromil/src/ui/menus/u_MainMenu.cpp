#include "u_MainMenu.h"

u_MainMenu::u_MainMenu(u_MainWindow* window) : u_Menu(window)
{
    const QString dir = pictures + QStringLiteral("00_MainMenu/");
    setMenu(QStringLiteral("u_MainMenu"), QStringLiteral("MAIN MENU"), true,
            {{QStringLiteral("MANUAL"), dir + QStringLiteral("01_ManualMode.png"), QStringLiteral("u_ManualMenu"), false},
             {QStringLiteral("SEQUENCE"), dir + QStringLiteral("02_SequenceTesting.png"),
              QStringLiteral("u_SequenceSelector"), true},
             {QStringLiteral("DATABASE"), dir + QStringLiteral("03_Database.png"), QStringLiteral("u_ChargerDb"), true},
             {QStringLiteral("PREFS"), dir + QStringLiteral("04_Preference.png"), QStringLiteral("u_PreferencesMenu"),
              false},
             {QStringLiteral("SYSTEM"), dir + QStringLiteral("05_SysInfo.png"), QStringLiteral("u_SystemMenu"), false}});
}
