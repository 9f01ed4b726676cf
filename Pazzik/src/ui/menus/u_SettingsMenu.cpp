#include "u_SettingsMenu.h"

#include "Ui_u_Menu.h"

#include <QWidget>

u_SettingsMenu::u_SettingsMenu(u_MainWindow* mWindow) : u_Menu(mWindow)
{
    setObjectName(QStringLiteral("u_SettingsMenu"));
    ui->grpFormService->hide();
}

void u_SettingsMenu::retranslateUI()
{
    myTitle = tr("SETTINGS MENU");
    myMenus = {entry(tr("PREFS"), QStringLiteral("PREFS"), QStringLiteral("u_PreferencesMenu"), true), MenuParams(),
               MenuParams(), entry(tr("SYSTEM"), QStringLiteral("SYSTEM"), QStringLiteral("u_SystemMenu"), true),
               MenuParams()};
    u_Menu::retranslateUI();
}
