/*
 * Shows each status as text and a colour band per temperature field. showTemperatures() fills the
 * fixed readings, then showAccessory() the one reading of a connected board. systemStatusUpdated()
 * settles whether the scale may be changed before the base class handles the status. The text
 * follows the chosen scale, while the bands are judged on the unconverted values, so changing the
 * scale never changes a look.
 */
#include "u_TemperatureInfo.h"

#include "ui/DromilTheme.h"
#include "ui/u_MainWindow.h"

#include <QLabel>
#include <QLineEdit>

u_TemperatureInfo::u_TemperatureInfo(u_MainWindow* window) : TemperaturePage(window, QStringLiteral("TEMPERATURES"))
{
    setFirstFocus(ui->rdoFahrenheit);
    initTabGrpOrder({ui->rdoFahrenheit, ui->rdoCelsius});
}

QString u_TemperatureInfo::rangeLook(double tempC, double upperTempC, double lowerTemp)
{
    // The four looks run from the hottest band down to no reading; keep that order.
    return bandLook(tempC, upperTempC, lowerTemp,
                    {"temperatureExtreme", "temperatureHot", "temperatureCool", "temperatureNone"});
}

void u_TemperatureInfo::showTemperatures(const DromilStatus& status, const DromilPreferences& prefs,
                                         const DromilFixedConfig& fixedConfig)
{
    const DromilTemperatures& temps = status.temperatures;
    const bool fahrenheit = prefs.useFahrenheit;
    // Element i belongs to ui->readings[i], so the order must match the form's. The loop runs to
    // readings.size(), so the form may have at most these ten fields.
    const double values[] = {temps.som,   temps.battery, temps.gps,   temps.adc0,  temps.adc1,
                             temps.ct[0], temps.ct[1],   temps.ct[2], temps.ct[3], temps.getMaxGfciTemp()};
    const double cutoff = fixedConfig.thermalCutoff;
    const double restore = fixedConfig.thermalRestore;
    for (int i = 0; i < ui->readings.size(); ++i) {
        ui->readings[i]->setText(readingText(values[i], fahrenheit));
        DromilTheme::applyWidgetLook(ui->readings[i], rangeLook(values[i], cutoff, restore));
    }

    showAccessory(temps, fixedConfig, fahrenheit);
    showScale(fahrenheit, restore, cutoff);
}

void u_TemperatureInfo::showAccessory(const DromilTemperatures& temps, const DromilFixedConfig& fixedConfig,
                                      bool fahrenheit)
{
    const double cutoff = fixedConfig.thermalCutoff;
    const double restore = fixedConfig.thermalRestore;
    QString accessory;
    double accessoryTemp = DromilTemperatures::noReading;
    // One board is shown, the first connected in this order: with a Dornel7 and a MITM, only the
    // Dornel7's hottest reading appears.
    if (fixedConfig.hasDornel7BoardConnected()) {
        accessory = QStringLiteral("Dornel7");
        accessoryTemp = temps.getMaxDornel7Temp();
    } else if (fixedConfig.hasDornel5BoardConnected()) {
        accessory = QStringLiteral("Dornel5");
        accessoryTemp = temps.getMaxDornel5Temp();
    } else if (fixedConfig.hasMitmBoardConnected()) {
        accessory = QStringLiteral("MITM");
        accessoryTemp = temps.getMaxMitmTemp();
    }
    // An empty name means no board was found, which hides both widgets and leaves their contents
    // as they were.
    ui->lblAccessory->setVisible(!accessory.isEmpty());
    ui->txtAccessory->setVisible(!accessory.isEmpty());
    if (!accessory.isEmpty()) {
        ui->lblAccessory->setText(accessory);
        ui->txtAccessory->setText(readingText(accessoryTemp, fahrenheit));
        DromilTheme::applyWidgetLook(ui->txtAccessory, rangeLook(accessoryTemp, cutoff, restore));
    }
}

void u_TemperatureInfo::systemStatusUpdated(const DromilStatus& status)
{
    const bool idle = status.operatingMode == DromilStatus::EV_MODE_IDLE;
    ui->rdoFahrenheit->setEnabled(idle);
    ui->rdoCelsius->setEnabled(idle);
    TemperaturePage::systemStatusUpdated(status);
}
