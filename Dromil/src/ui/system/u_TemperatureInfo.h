#pragma once

#include "ui/u_Page.h"

class Ui_u_TemperatureInfo;

// Every temperature the unit measures, coloured against the limits that stop
// and re-allow tests, and the scale switch (sent at once, shown when the
// preferences come back).
class u_TemperatureInfo : public u_Page
{
    Q_OBJECT

public:
    explicit u_TemperatureInfo(u_MainWindow* window);
    ~u_TemperatureInfo() override;

    // The look of a reading in its range: "temperatureExtreme", "-Hot", "-Cool",
    // "-None" (no reading).
    static QString rangeLook(double tempC, double upperTempC, double lowerTemp);
    // "-NA-" at or below absolute zero.
    static QString readingText(double tempC, bool useFahrenheit);
    void updateUI(const DromilTemperatures& temps, const DromilPreferences& prefs,
                  const DromilFixedConfig& fixedConfig);
    const Ui_u_TemperatureInfo* form() const { return ui; }

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;
    void userPrefUpdated(const DromilPreferences& prefs) override;
    void configUpdated(const DromilConfig& config, const DromilFixedConfig& fixedConfig) override;
    void on_rdoCelsius_clicked(bool checked);
    void on_rdoFahrenheit_clicked(bool checked);

private:
    void sendScale(bool useFahrenheit);

    Ui_u_TemperatureInfo* ui;
};
