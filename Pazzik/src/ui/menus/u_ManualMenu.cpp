#include "u_ManualMenu.h"

#include "Ui_u_Menu.h"

#include <QWidget>

u_ManualMenu::u_ManualMenu(u_MainWindow* mWindow) : u_Menu(mWindow)
{
    setObjectName(QStringLiteral("u_ManualMenu"));
    ui->grpFormService->show();
}

bool u_ManualMenu::offersPlc() const
{
    return getPrevConfig().plcCapable && getPrevFixedConfig().numExpectedSockets > 0;
}

bool u_ManualMenu::offersDisconnect() const
{
    return getPrevConfig().disconnectCapable && getPrevFixedConfig().numExpectedSockets > 0;
}

void u_ManualMenu::retranslateUI()
{
    myTitle = tr("MANUAL MENU");
    myMenus = {entry(tr("DRIVE"), QStringLiteral("DRIVE"), QStringLiteral("u_DriveSetup"), true), MenuParams(),
               offersPlc() ? entry(tr("PLC"), QStringLiteral("PLC"), QStringLiteral("u_PlcMode"), true) : MenuParams(),
               offersDisconnect()
                   ? entry(tr("DISC."), QStringLiteral("DISC."), QStringLiteral("u_DisconnectMode"), true)
                   : MenuParams(),
               MenuParams()};
    u_Menu::retranslateUI();
}

void u_ManualMenu::on_btnMenu3_clicked()
{
    if (offersPlc())
        gotoPage(QStringLiteral("u_PlcMode"), true);
}

void u_ManualMenu::on_btnMenu4_clicked()
{
    if (offersDisconnect())
        gotoPage(QStringLiteral("u_DisconnectMode"), true);
}
