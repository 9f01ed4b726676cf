#pragma once

#include "ui/u_Page.h"

class Ui_u_TemperatureInfo;

// "TEMPERATURE INFO": the unit's 21 temperature readings, each coloured by
// the unit's thermal limits (blue cool, orange hot, red beyond the cut-off,
// gray without a reading), and the choice of the unit they are shown in.
class u_TemperatureInfo : public u_Page
{
    Q_OBJECT

public:
    explicit u_TemperatureInfo(u_MainWindow* mWindow);
    ~u_TemperatureInfo() override;

    const Ui_u_TemperatureInfo* form() const { return ui; }

    // The look a field takes for a reading in Celsius: "temperatureExtreme",
    // "-Hot", "-Cool" or "-None" (no reading).
    static QString readingLook(double tempC, double cutoff, double restore);
    // "-NA-" without a reading, else three decimals in the unit chosen.
    static QString readingText(double tempC, bool useFahrenheit);

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void userPrefUpdated(const PazzikPreferences& prefs) override;
    void retranslateUI() override;
    void on_rdoFahrenheit_clicked(bool checked);
    void on_rdoCelsius_clicked(bool checked);

protected:
    void processShowEvent() override;

private:
    void updateUI(const PazzikTemperatures& temps, const PazzikPreferences& prefs);
    void sendUnit(bool fahrenheit);

    Ui_u_TemperatureInfo* ui;
};
