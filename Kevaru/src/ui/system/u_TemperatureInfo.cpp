/*
 * Shows the core's temperatures in the user's scale and colours them by the thermal limits.
 * showTemperatures takes status, preferences and limits together, so text, role and scale agree on
 * one set of values. A change of unit is answered through the callback from unitAnswer, which on
 * refusal redraws the page from the stored preferences.
 */
#include "u_TemperatureInfo.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PageKeys.h"

#include <QLineEdit>
#include <QPointer>

u_TemperatureInfo::u_TemperatureInfo(u_MainWindow* window) : TemperaturePage(window, QStringLiteral("TEMPERATURE INFO"))
{
    initTabGrpOrder({ui->rdoFahrenheit, ui->rdoCelsius});
}

QString u_TemperatureInfo::temperatureRole(double tempC, double upperC, double lowerC)
{
    return bandLook(tempC, upperC, lowerC, {"tempExtreme", "tempHot", "tempCool", "tempUnread"});
}

QString u_TemperatureInfo::getTempStringFmt(double tempC, bool useFahrenheit, qint32 decimals)
{
    return tempToStringFmt(tempC, useFahrenheit, decimals);
}

void u_TemperatureInfo::showTemperatures(const KevaruStatus& status, const KevaruPreferences1_0_1& prefs,
                                         const KevaruFixedConfig& fixedConfig)
{
    const KevaruTemperatures& temps = status.temperatures;
    // Each field is paired with its reading, so a new sensor needs just one more entry here to get
    // both text and role.
    const QPair<QLineEdit*, double> readings[] = {
        {ui->txtSom, temps.som},          {ui->txtBurden, temps.burden},     {ui->txtBattery, temps.battery},
        {ui->txtGps, temps.gps},          {ui->txtCtPhaseA, temps.ct[0]},    {ui->txtCtPhaseB, temps.ct[1]},
        {ui->txtCtPhaseC, temps.ct[2]},   {ui->txtAdc0, temps.adc0},         {ui->txtAdc1, temps.adc1}};
    for (const auto& reading : readings) {
        reading.first->setText(readingText(reading.second, prefs.useFahrenheit));
        // The role is worked out from the raw reading and limits, not from the displayed text, so
        // the choice of scale cannot change it.
        ThemeRole::setRole(reading.first,
                           temperatureRole(reading.second, fixedConfig.thermalCutoff, fixedConfig.thermalRestore));
    }
    // The limits go in as restore, then cutoff, the reverse of their order in temperatureRole.
    showScale(prefs.useFahrenheit, fixedConfig.thermalRestore, fixedConfig.thermalCutoff);
}

eLambda u_TemperatureInfo::unitAnswer()
{
    // The answer may come after the page is gone. The lambda therefore holds a QPointer, which
    // turns null when the page is destroyed, instead of a plain this.
    QPointer<u_TemperatureInfo> self(this);
    return [self](ErrorCodeString error) {
        if (error.errorCode == 0 || !self)
            return;
        // A refused unit is shown, and the page goes back to the stored one.
        self->showErrorMsg(PageKeys::errorText(error), 0);
        // Tested again because the page may have been destroyed while the message was up.
        if (self)
            self->userPrefUpdated(self->getPrevUserPrefs());
    };
}

bool u_TemperatureInfo::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_PageUp) {
        gotoPage(QStringLiteral("u_SystemMenu"), false);
        return true;
    }
    return false;
}
