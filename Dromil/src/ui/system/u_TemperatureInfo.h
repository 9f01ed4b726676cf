#pragma once

#include "Linux/ui/diagnostics/TemperaturePage.h"
#include "ui/system/Ui_u_TemperatureInfo.h"
#include "ui/u_Page.h"

// Every temperature the charger tester measures, with the accessory board's
// hottest one; the scale is chosen only while the unit is idle.
class u_TemperatureInfo : public TemperaturePage<u_Page, Ui_u_TemperatureInfo, DromilPreferences>
{
    Q_OBJECT

public:
    explicit u_TemperatureInfo(u_MainWindow* window);

    // The look of a reading in its range: "temperatureExtreme", "-Hot", "-Cool",
    // "-None" (no reading).
    static QString rangeLook(double tempC, double upperTempC, double lowerTemp);
public slots:
    // The scale is chosen only while the unit is idle.
    void systemStatusUpdated(const DromilStatus& status) override;

protected:
    void showTemperatures(const DromilStatus& status, const DromilPreferences& prefs,
                          const DromilFixedConfig& fixedConfig) override;

private:
    void showAccessory(const DromilTemperatures& temps, const DromilFixedConfig& fixedConfig, bool fahrenheit);
};
