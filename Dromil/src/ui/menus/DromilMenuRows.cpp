/*
 * Describes the tile-only menus as data: each row gives a page's name, title, tiles and a related
 * menu page. Pages refer to each other by name strings, so a tile leads somewhere only if its page
 * name matches that of an existing page. The system menu has no row here, though a main menu tile
 * opens it and two rows name it.
 */
#include "DromilMenuRows.h"

#include "u_Menu.h"

namespace {
// Puts the shared picture folder in front of the file name. No separator is added between the two,
// so u_Menu::pictures has to end with whatever the path needs.
MenuTile tile(const QString& text, const QString& picture, const QString& page, bool refresh)
{
    return MenuTile{text, u_Menu::pictures + picture, page, refresh};
}

// These names are used both as tile targets and as the related page of a row; sharing one constant
// keeps the two uses identical.
const QString mainMenu = QStringLiteral("u_MainMenu");
const QString systemMenu = QStringLiteral("u_SystemMenu");
}

// Every row holds five tile entries. An empty one keeps its place in the list, so in the
// preferences menu TESTING stays fourth although the third entry is blank.
const QVector<MenuRow>& DromilMenuRows::pageRows()
{
    // Built on the first call and shared by all later ones. The rows use strings that are
    // themselves static objects, so calling this from another file's static initialiser could read
    // them before they are constructed.
    static const QVector<MenuRow> rows = {
        // The main menu, with the charger panel.
        {mainMenu,
         QStringLiteral("MAIN MENU"),
         true,
         {tile(QStringLiteral("MANUAL"), QStringLiteral("00_MainMenu/01_ManualMode.png"), QStringLiteral("u_ManualMenu"), false),
          tile(QStringLiteral("SEQUENCE"), QStringLiteral("00_MainMenu/02_SequenceTesting.png"),
               QStringLiteral("u_SequenceSelector"), true),
          tile(QStringLiteral("DATABASE"), QStringLiteral("00_MainMenu/03_Database.png"), QStringLiteral("u_ChargerDb"), true),
          tile(QStringLiteral("PREFS"), QStringLiteral("00_MainMenu/04_Preference.png"), QStringLiteral("u_PreferencesMenu"),
               false),
          tile(QStringLiteral("SYSTEM"), QStringLiteral("00_MainMenu/05_SysInfo.png"), systemMenu, false)},
         mainMenu,
         false},
        {QStringLiteral("u_PreferencesMenu"),
         QStringLiteral("PREFERENCES MENU"),
         false,
         {tile(QStringLiteral("GENERAL"), QStringLiteral("04_Preferences/01_GeneralOptions.png"),
               QStringLiteral("u_GeneralOptions"), false),
          tile(QStringLiteral("USERS"), QStringLiteral("04_Preferences/02_UserInfo.png"), QStringLiteral("u_UserInfo"), false),
          {},
          tile(QStringLiteral("TESTING"), QStringLiteral("04_Preferences/04_TestingOptions.png"),
               QStringLiteral("u_TestingOptions"), false),
          tile(QStringLiteral("CAL"), QStringLiteral("04_Preferences/05_CalibrationSettings.png"),
               QStringLiteral("u_CalibrationOptions"), false)},
         mainMenu,
         false},
        // Reached by the system menu's hidden F3 series.
        {QStringLiteral("u_DiagMenu"),
         QStringLiteral("DIAGNOSTICS MENU"),
         false,
         {tile(QStringLiteral("LOGS"), QStringLiteral("06_Diagnostics/01_Logs.png"), QStringLiteral("u_ViewLogsDiag"), false),
          tile(QStringLiteral("DB VIEWER"), QStringLiteral("06_Diagnostics/02_DbViewer.png"), QStringLiteral("u_ViewDbDiag"),
               false),
          tile(QStringLiteral("STATUS"), QStringLiteral("06_Diagnostics/03_StatusInfo.png"),
               QStringLiteral("u_ViewStatusDiag"), false),
          tile(QStringLiteral("METROLOGY"), QStringLiteral("06_Diagnostics/04_Metrology.png"),
               QStringLiteral("u_ViewMetrology"), false),
          {}},
         systemMenu,
         true},
        // The service menu, reached by the system menu's hidden F4 series.
        {QStringLiteral("u_UtilityMenu"),
         QStringLiteral("UTILITY MENU"),
         false,
         {tile(QStringLiteral("GFCI"), QStringLiteral("07_Utility/01_QuickTest.png"), QStringLiteral("u_UtilityGfci"), true),
          tile(QStringLiteral("PN AND SN"), QStringLiteral("07_Utility/02_SerialNumbers.png"), QStringLiteral("u_UtilityPnSn"),
               true),
          tile(QStringLiteral("SET INFO"), QStringLiteral("07_Utility/03_SetInfo.png"), QStringLiteral("u_UtilitySetInfo"),
               true),
          tile(QStringLiteral("EXPERIMENTS"), QStringLiteral("07_Utility/04_Experiments.png"),
               QStringLiteral("u_UtilityExperiments"), true),
          tile(QStringLiteral("OTHERS"), QStringLiteral("07_Utility/05_Others.png"), QStringLiteral("u_UtilityOthers"), true)},
         systemMenu,
         true},
    };
    // The reference stays valid until the program's static objects are destroyed, so callers need
    // no copy.
    return rows;
}
