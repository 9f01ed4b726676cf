#include "PazzikMenuRows.h"

namespace {
MenuTile tile(const QString& text, const QString& imageKey, const QString& page, bool refresh)
{
    return MenuTile{text, imageKey, page, refresh};
}

// A tile whose picture is its label's.
MenuTile tile(const QString& text, const QString& page, bool refresh)
{
    return tile(text, text, page, refresh);
}
}

const QVector<MenuRow>& PazzikMenuRows::pageRows()
{
    static const QVector<MenuRow> rows = {
        {QStringLiteral("u_SettingsMenu"),
         QStringLiteral("SETTINGS MENU"),
         false,
         {tile(QStringLiteral("PREFS"), QStringLiteral("u_PreferencesMenu"), true), {}, {},
          tile(QStringLiteral("SYSTEM"), QStringLiteral("u_SystemMenu"), true), {}},
         QStringLiteral("u_MainMenu"),
         true},
        {QStringLiteral("u_PreferencesMenu"),
         QStringLiteral("PREFERENCES MENU"),
         false,
         {tile(QStringLiteral("GENERAL"), QStringLiteral("u_GeneralOptions"), true),
          tile(QStringLiteral("USERS"), QStringLiteral("u_UserInfo"), true),
          tile(QStringLiteral("TESTING"), QStringLiteral("u_TestingOptions"), true),
          tile(QStringLiteral("CAL"), QStringLiteral("CAL2"), QStringLiteral("u_CalibrationOptions"), true), {}},
         QStringLiteral("u_SettingsMenu"),
         true},
        {QStringLiteral("u_DiagMenu"),
         QStringLiteral("DIAGNOSTICS MENU"),
         false,
         {tile(QStringLiteral("LOGS"), QStringLiteral("u_ViewLogsDiag"), false),
          tile(QStringLiteral("DB VIEWER"), QStringLiteral("u_ViewDbDiag"), false),
          tile(QStringLiteral("STATUS"), QStringLiteral("u_ViewStatusDiag"), false), {}, {}},
         QStringLiteral("u_SystemMenu"),
         true},
    };
    return rows;
}
