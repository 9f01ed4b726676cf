/*
 * Describes the main, settings and diagnostics menus as constant data: a row holds a page's name,
 * its title, its tiles and the name of a linked page. The tile helper fills one tile from its
 * arguments and puts the shared resource folder in front of its picture. Both accessors build
 * their data on the first call and then hand out a reference to the same object, so a caller may
 * keep that reference while the program runs.
 */
#include "KevaruMenuRows.h"

namespace {
const QString pictures = QStringLiteral(":/resources/images/MenuButtons/");

// The picture is given relative to the shared folder: "01_MainMenu/04_Settings.png" becomes
// ":/resources/images/MenuButtons/01_MainMenu/04_Settings.png", a path inside the Qt resources.
MenuTile tile(const QString& text, const QString& picture, const QString& page, bool refresh)
{
    return MenuTile{text, pictures + picture, page, refresh};
}
}

const MenuRow& KevaruMenuRows::mainMenu()
{
    // C++ builds a local static once, even if two threads make the first call together. It uses
    // the folder string above, so don't call this from another file's static initialiser, where
    // that string may not exist yet.
    static const MenuRow row{
        QStringLiteral("u_MainMenu"),
        QStringLiteral("MAIN MENU"),
        true,
        {tile(QStringLiteral("MANUAL"), QStringLiteral("01_MainMenu/01_ManualMode.png"), QStringLiteral("u_ManualMenu"), true),
         tile(QStringLiteral("SEQUENCE"), QStringLiteral("01_MainMenu/02_SequenceTesting.png"),
              QStringLiteral("u_SequenceSelector"), true),
         tile(QStringLiteral("DATABASE"), QStringLiteral("01_MainMenu/03_Database.png"), QStringLiteral("u_SiteDatabase"), true),
         tile(QStringLiteral("SETTINGS"), QStringLiteral("01_MainMenu/04_Settings.png"), QStringLiteral("u_SettingsMenu"), false),
         tile(QStringLiteral("SYSTEM"), QStringLiteral("01_MainMenu/05_SysInfo.png"), QStringLiteral("u_SystemMenu"), false)},
        QStringLiteral("u_MainMenu"),
        true};
    return row;
}

const QVector<MenuRow>& KevaruMenuRows::pageRows()
{
    // Tiles count by position, one per soft key, so a menu with three tiles still lists five
    // entries and fills the last two with {}.
    static const QVector<MenuRow> rows = {
        {QStringLiteral("u_SettingsMenu"),
         QStringLiteral("SETTINGS MENU"),
         false,
         {tile(QStringLiteral("GENERAL"), QStringLiteral("04_Preferences/01_GeneralOptions.png"),
               QStringLiteral("u_GeneralOptions"), false),
          tile(QStringLiteral("USERS"), QStringLiteral("04_Preferences/02_UserInfo.png"), QStringLiteral("u_UserInfo"), false),
          tile(QStringLiteral("DISPLAY"), QStringLiteral("04_Preferences/03_DisplayOptions.png"),
               QStringLiteral("u_DisplayOptions"), false),
          tile(QStringLiteral("TESTING"), QStringLiteral("04_Preferences/04_TestingOptions.png"),
               QStringLiteral("u_TestingOptions"), false),
          tile(QStringLiteral("CALIBRATION"), QStringLiteral("04_Preferences/05_CalibrationSettings.png"),
               QStringLiteral("u_CalibrationOptions"), false)},
         QStringLiteral("u_MainMenu"),
         true},
        // Reached from the system menu, and back there on Page Up.
        {QStringLiteral("u_DiagMenu"),
         QStringLiteral("DIAGNOSTICS MENU"),
         false,
         {tile(QStringLiteral("LOGS"), QStringLiteral("06_Diagnostics/01_Logs.png"), QStringLiteral("u_ViewLogsDiag"), true),
          tile(QStringLiteral("DB VIEWER"), QStringLiteral("06_Diagnostics/02_DbViewer.png"), QStringLiteral("u_ViewDbDiag"), true),
          tile(QStringLiteral("STATUS"), QStringLiteral("06_Diagnostics/03_StatusInfo.png"),
               QStringLiteral("u_ViewStatusDiag"), true),
          {},
          {}},
         QStringLiteral("u_SystemMenu"),
         true},
    };
    return rows;
}
