/*
 * Sets up the diagnostics menu on the shared u_Menu page with three tiles and no station group.
 * The two empty entries keep the tile list at five, and Page Up is taken here before the base
 * class sees the key.
 */
#include "u_DiagMenu.h"

namespace {
const QString diagMenuPictures = QStringLiteral(":/resources/images/MenuButtons/06_Diagnostics/");
}

u_DiagMenu::u_DiagMenu(u_MainWindow* window)
    : u_Menu(window)
{
    setObjectName(QStringLiteral("u_DiagMenu"));
    setMenu(QStringLiteral("DIAGNOSTICS MENU"), false,
            {{QStringLiteral("LOGS"), diagMenuPictures + QStringLiteral("01_Logs.png"), QStringLiteral("u_ViewLogsDiag"), true},
             {QStringLiteral("DB VIEWER"), diagMenuPictures + QStringLiteral("02_DbViewer.png"), QStringLiteral("u_ViewDbDiag"), true},
             {QStringLiteral("STATUS"), diagMenuPictures + QStringLiteral("03_StatusInfo.png"), QStringLiteral("u_ViewStatusDiag"), true},
             {},
             {}});
}

bool u_DiagMenu::processKeyEvent(qint32 key)
{
    // Returning true marks the key as handled; other keys go on to the base, which tries them as
    // menu keys.
    if (key == Qt::Key_PageUp) {
        gotoPage(QStringLiteral("u_SystemMenu"), true);
        return true;
    }
    return u_Menu::processKeyEvent(key);
}
