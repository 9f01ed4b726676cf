#pragma once

#include "Linux/ui/diagnostics/TemperaturePage.h"
#include "ui/system/Ui_u_TemperatureInfo.h"
#include "ui/u_Page.h"

// "TEMPERATURE INFO": the meter test board's 21 readings under phase heads
// (blue cool, orange hot, red beyond the cut-off, gray without a reading).
class u_TemperatureInfo : public TemperaturePage<u_Page, Ui_u_TemperatureInfo, PazzikPreferences>
{
    Q_OBJECT

public:
    explicit u_TemperatureInfo(u_MainWindow* mWindow);

    // The look a field takes for a reading in Celsius: "temperatureExtreme",
    // "-Hot", "-Cool" or "-None" (no reading).
    static QString readingLook(double tempC, double cutoff, double restore);

public slots:
    // The texts follow the language of the preferences.
    void userPrefUpdated(const PazzikPreferences& prefs) override;
    void retranslateUI() override;

protected:
    void showTemperatures(const PazzikStatus& status, const PazzikPreferences& prefs,
                          const PazzikFixedConfig& fixedConfig) override;
};
