#include "u_DiagMenu.h"

u_DiagMenu::u_DiagMenu(u_MainWindow* window) : u_Menu(window)
{
    const QString dir = pictures + QStringLiteral("06_Diagnostics/");
    setMenu(QStringLiteral("u_DiagMenu"), QStringLiteral("DIAGNOSTICS MENU"), false,
            {{QStringLiteral("LOGS"), dir + QStringLiteral("01_Logs.png"), QStringLiteral("u_ViewLogsDiag"), false},
             {QStringLiteral("DB VIEWER"), dir + QStringLiteral("02_DbViewer.png"), QStringLiteral("u_ViewDbDiag"), false},
             {QStringLiteral("STATUS"), dir + QStringLiteral("03_StatusInfo.png"), QStringLiteral("u_ViewStatusDiag"),
              false},
             {QStringLiteral("METROLOGY"), dir + QStringLiteral("04_Metrology.png"), QStringLiteral("u_ViewMetrology"),
              false},
             {}});
    setPageUp(QStringLiteral("u_SystemMenu"), true);
}

