#include "u_PreferencesMenu.h"

#include "Ui_u_Menu.h"

#include <QWidget>

u_PreferencesMenu::u_PreferencesMenu(u_MainWindow* mWindow) : u_Menu(mWindow)
{
    setObjectName(QStringLiteral("u_PreferencesMenu"));
    ui->grpFormService->hide();
}

void u_PreferencesMenu::retranslateUI()
{
    myTitle = tr("PREFERENCES MENU");
    myMenus = {entry(tr("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("u_GeneralOptions"), true),
               entry(tr("USERS"), QStringLiteral("USERS"), QStringLiteral("u_UserInfo"), true),
               entry(tr("TESTING"), QStringLiteral("TESTING"), QStringLiteral("u_TestingOptions"), true),
               entry(tr("CAL"), QStringLiteral("CAL2"), QStringLiteral("u_CalibrationOptions"), true), MenuParams()};
    u_Menu::retranslateUI();
}

bool u_PreferencesMenu::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_PageUp)
        return u_Menu::processKeyEvent(key);
    gotoPage(QStringLiteral("u_SettingsMenu"), true);
    return true;
}
