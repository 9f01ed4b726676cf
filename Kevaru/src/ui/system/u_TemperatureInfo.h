#pragma once

#include "ui/u_Page.h"

class Ui_u_TemperatureInfo;

// The nine temperatures the core measures, each coloured by where it stands
// against the thermal limits, the legend of the bands, and the display unit,
// stored in the preferences as soon as it is chosen.
class u_TemperatureInfo : public u_Page
{
    Q_OBJECT

public:
    explicit u_TemperatureInfo(u_MainWindow* window);
    ~u_TemperatureInfo() override;

    // The reading's role against the limits: "tempExtreme", "tempHot",
    // "tempCool" or "tempUnread".
    static QString temperatureRole(double tempC, double upperC, double lowerC);
    static QString getTempStringFmt(double tempC, bool useFahrenheit, qint32 decimals);
    const Ui_u_TemperatureInfo* form() const { return ui; }

public slots:
    void configUpdated(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig) override;
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;
    void on_rdoCelsius_clicked(bool checked);
    void on_rdoFahrenheit_clicked(bool checked);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void updateUI(const KevaruTemperatures& temps, const KevaruPreferences1_0_1& prefs,
                  const KevaruFixedConfig& fixedConfig);
    void sendUnit(bool fahrenheit);

    Ui_u_TemperatureInfo* ui;
};
