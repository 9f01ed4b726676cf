#include "u_SystemMenu.h"

#include "Ui_u_Menu.h"

#include <QWidget>

u_SystemMenu::u_SystemMenu(u_MainWindow* mWindow) : u_Menu(mWindow)
{
    setObjectName(QStringLiteral("u_SystemMenu"));
    ui->grpFormService->hide();
}

PressCounter& u_SystemMenu::diagCounter()
{
    static PressCounter counter(diagPresses, diagMaxGapMs);
    return counter;
}

void u_SystemMenu::retranslateUI()
{
    myTitle = tr("SYSTEM MENU");
    myMenus = {entry(tr("TEMPS"), QStringLiteral("TEMPS"), QStringLiteral("u_TemperatureInfo"), true),
               entry(tr("CONFIG"), QStringLiteral("CONFIG"), QStringLiteral("u_Configuration"), true), MenuParams(),
               entry(tr("CAL"), QStringLiteral("CAL"), QStringLiteral("u_CalibrationInfo"), true), MenuParams()};
    u_Menu::retranslateUI();
}

// The blank F3 is a way into the diagnostics for the service technician.
void u_SystemMenu::on_btnMenu3_clicked()
{
    if (diagCounter().press())
        gotoPage(QStringLiteral("u_DiagMenu"), false);
}

bool u_SystemMenu::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_PageUp)
        return u_Menu::processKeyEvent(key);
    gotoPage(QStringLiteral("u_SettingsMenu"), true);
    return true;
}
