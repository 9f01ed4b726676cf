/*
 * Shows a set of temperature readings, each as text in the user's unit and as a colour band judged
 * in Celsius. The base page calls showTemperatures() with the status, preferences and fixed
 * configuration; the readings are paired with the form's fields by position. Labels are rewritten
 * whenever the preferences change.
 */
#include "u_TemperatureInfo.h"

#include "ui/PazzikTheme.h"

#include <QLabel>
#include <QLineEdit>

u_TemperatureInfo::u_TemperatureInfo(u_MainWindow* mWindow) : TemperaturePage(mWindow, QString())
{
    initTabGrpOrder({ui->rdoCelsius, ui->rdoFahrenheit});
}

// Static, so the look of a reading can be asked for without a page. All three values must be in
// Celsius.
QString u_TemperatureInfo::readingLook(double tempC, double cutoff, double restore)
{
    return bandLook(tempC, cutoff, restore,
                    {"temperatureExtreme", "temperatureHot", "temperatureCool", "temperatureNone"});
}

void u_TemperatureInfo::userPrefUpdated(const PazzikPreferences& prefs)
{
    TemperaturePage::userPrefUpdated(prefs);
    retranslateUI();
}

void u_TemperatureInfo::showTemperatures(const PazzikStatus& status, const PazzikPreferences& prefs,
                                         const PazzikFixedConfig& fixedConfig)
{
    const PazzikTemperatures& temps = status.temperatures;
    // The order must match readingFields(): entry i is shown in field i. A reading added or moved
    // here has to be added or moved there too, and there must be no more fields than the 21
    // readings.
    const QVector<double> readings = {temps.wfg[0],    temps.wfg[1],   temps.wfg[2],   temps.wfg[3],
                                      temps.wfg[4],    temps.wfg[5],   temps.wfgCt[0], temps.wfgCt[1],
                                      temps.wfgCt[2],  temps.wfgIsoXmfr, temps.mbSom,  temps.adc[0],
                                      temps.adc[1],    temps.adc[2],   temps.adc[3],   temps.adc[4],
                                      temps.adc[5],    temps.adcCt[0], temps.adcCt[1], temps.adcCt[2],
                                      temps.wfgSom};
    const double cutoff = fixedConfig.thermalCutoff;
    const double restore = fixedConfig.thermalRestore;
    const QVector<QLineEdit*> fields = ui->readingFields();
    for (int i = 0; i < fields.size(); ++i) {
        QLineEdit* field = fields.at(i);
        const QString text = readingText(readings.at(i), prefs.useFahrenheit);
        // Setting a line edit's text drops its selection and moves the cursor, so unchanged text
        // is left alone.
        if (field->text() != text)
            field->setText(text);
        // Applied even when the text is unchanged, because new limits can move a reading to
        // another band.
        PazzikTheme::applyWidgetLook(field, readingLook(readings.at(i), cutoff, restore));
    }
    // The restore limit comes first here, but the cut-off comes first in readingLook().
    showScale(prefs.useFahrenheit, restore, cutoff);
}

void u_TemperatureInfo::retranslateUI()
{
    setPageTitle(tr("TEMPERATURE INFO"));
    ui->lblHeader->setText(tr("TEMPERATURES"));
    ui->lblPhaseA->setText(tr("PHASE A"));
    ui->lblPhaseB->setText(tr("PHASE B"));
    ui->lblPhaseC->setText(tr("PHASE C"));
    ui->lblAmplifiers->setText(tr("AMPLIFIERS"));
    ui->lblStandard->setText(tr("STANDARD"));
    ui->lblCore->setText(tr("CORE"));
    const QString colon = QStringLiteral(":");
    ui->lblAMVolt->setText(tr("VOLTAGE") + colon);
    ui->lblSTVolt->setText(tr("VOLTAGE") + colon);
    ui->lblAMCurr->setText(tr("CURRENT") + colon);
    ui->lblSTCurr->setText(tr("CURRENT") + colon);
    ui->lblAMCt->setText(tr("CT") + colon);
    ui->lblSTCt->setText(tr("CT") + colon);
    ui->lblIsoXmfr->setText(tr("ISO XMFR") + colon);
    // Number and colon stay outside tr(), so one translation of "CORE" serves the heading and both
    // labels.
    ui->lblCore1->setText(tr("CORE") + QStringLiteral(" 1:"));
    ui->lblCore2->setText(tr("CORE") + QStringLiteral(" 2:"));
    ui->lblScale->setText(tr("SCALE") + colon);
    ui->lblLegend->setText(tr("LEGEND") + colon);
    ui->rdoFahrenheit->setText(QStringLiteral("°F"));
    ui->rdoCelsius->setText(QStringLiteral("°C"));
}
