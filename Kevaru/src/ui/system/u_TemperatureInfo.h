#pragma once

#include "Linux/ui/diagnostics/TemperaturePage.h"
#include "ui/system/Ui_u_TemperatureInfo.h"
#include "ui/u_Page.h"

// The nine temperatures the field tester's core measures; a refused scale is
// shown and the page goes back to the stored one.
class u_TemperatureInfo : public TemperaturePage<u_Page, Ui_u_TemperatureInfo, KevaruPreferences1_0_1>
{
    Q_OBJECT

public:
    explicit u_TemperatureInfo(u_MainWindow* window);

    // The reading's role against the limits: "tempExtreme", "tempHot",
    // "tempCool" or "tempUnread".
    static QString temperatureRole(double tempC, double upperC, double lowerC);
    static QString getTempStringFmt(double tempC, bool useFahrenheit, qint32 decimals);

protected:
    bool processKeyEvent(qint32 key) override;
    eLambda unitAnswer() override;
    void showTemperatures(const KevaruStatus& status, const KevaruPreferences1_0_1& prefs,
                          const KevaruFixedConfig& fixedConfig) override;
};
