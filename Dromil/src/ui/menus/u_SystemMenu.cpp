#include "u_SystemMenu.h"

#include "Linux/ui/UiElapsedTimer.h"

namespace {
struct ServiceAccess
{
    int count = 5;
    qint64 intervalMs = 1000;
};

ServiceAccess& serviceAccess()
{
    static ServiceAccess access;
    return access;
}

// One series per hidden item, kept for the program's run.
struct HiddenSeries
{
    UiElapsedTimer sincePress;
    int presses = 0;

    // True when this press completes the series.
    bool press()
    {
        const ServiceAccess& access = serviceAccess();
        if (!sincePress.isValid() || sincePress.elapsed() > access.intervalMs)
            presses = 0;
        sincePress.start();
        if (++presses < access.count)
            return false;
        presses = 0;
        return true;
    }
};

HiddenSeries& diagSeries()
{
    static HiddenSeries series;
    return series;
}

HiddenSeries& utilitySeries()
{
    static HiddenSeries series;
    return series;
}
}

u_SystemMenu::u_SystemMenu(u_MainWindow* window) : u_Menu(window)
{
    const QString dir = pictures + QStringLiteral("05_SystemInformation/");
    setMenu(QStringLiteral("u_SystemMenu"), QStringLiteral("SYSTEM MENU"), false,
            {{QStringLiteral("TEMPS"), dir + QStringLiteral("01_TemperatureInfo.png"), QStringLiteral("u_TemperatureInfo"),
              false},
             {QStringLiteral("CONFIG"), dir + QStringLiteral("02_ConfigurationsInfo.png"),
              QStringLiteral("u_ConfigurationInfo"), false},
             {},
             {},
             {QStringLiteral("CAL"), dir + QStringLiteral("05_Calibration.png"), QStringLiteral("u_SystemCalibration"),
              false}});
}

void u_SystemMenu::setServiceAccess(int count, qint64 intervalMs)
{
    serviceAccess() = ServiceAccess{count, intervalMs};
    diagSeries() = HiddenSeries();
    utilitySeries() = HiddenSeries();
}

int u_SystemMenu::serviceAccessCount()
{
    return serviceAccess().count;
}

qint64 u_SystemMenu::serviceAccessIntervalMs()
{
    return serviceAccess().intervalMs;
}

void u_SystemMenu::on_btnMenu3_clicked()
{
    if (diagSeries().press())
        gotoPage(QStringLiteral("u_DiagMenu"), false);
}

void u_SystemMenu::on_btnMenu4_clicked()
{
    if (utilitySeries().press())
        gotoPage(QStringLiteral("u_UtilityMenu"), false);
}
