#include "u_UtilityMenu.h"

u_UtilityMenu::u_UtilityMenu(u_MainWindow* window) : u_Menu(window)
{
    const QString dir = pictures + QStringLiteral("07_Utility/");
    setMenu(QStringLiteral("u_UtilityMenu"), QStringLiteral("UTILITY MENU"), false,
            {{QStringLiteral("GFCI"), dir + QStringLiteral("01_QuickTest.png"), QStringLiteral("u_UtilityGfci"), true},
             {QStringLiteral("PN AND SN"), dir + QStringLiteral("02_SerialNumbers.png"), QStringLiteral("u_UtilityPnSn"),
              true},
             {QStringLiteral("SET INFO"), dir + QStringLiteral("03_SetInfo.png"), QStringLiteral("u_UtilitySetInfo"),
              true},
             {QStringLiteral("EXPERIMENTS"), dir + QStringLiteral("04_Experiments.png"),
              QStringLiteral("u_UtilityExperiments"), true},
             {QStringLiteral("OTHERS"), dir + QStringLiteral("05_Others.png"), QStringLiteral("u_UtilityOthers"), true}});
    setPageUp(QStringLiteral("u_SystemMenu"), true);
}

