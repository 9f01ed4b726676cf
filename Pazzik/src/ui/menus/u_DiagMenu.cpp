#include "u_DiagMenu.h"

#include "Ui_u_Menu.h"

#include <QWidget>

u_DiagMenu::u_DiagMenu(u_MainWindow* mWindow) : u_Menu(mWindow)
{
    setObjectName(QStringLiteral("u_DiagMenu"));
    ui->grpFormService->hide();
}

void u_DiagMenu::retranslateUI()
{
    myTitle = tr("DIAGNOSTICS MENU");
    myMenus = {entry(tr("LOGS"), QStringLiteral("LOGS"), QStringLiteral("u_ViewLogsDiag"), false),
               entry(tr("DB VIEWER"), QStringLiteral("DB VIEWER"), QStringLiteral("u_ViewDbDiag"), false),
               entry(tr("STATUS"), QStringLiteral("STATUS"), QStringLiteral("u_ViewStatusDiag"), false), MenuParams(),
               MenuParams()};
    u_Menu::retranslateUI();
}

bool u_DiagMenu::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_PageUp)
        return u_Menu::processKeyEvent(key);
    gotoPage(QStringLiteral("u_SystemMenu"), true);
    return true;
}
