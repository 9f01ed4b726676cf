#include "u_TemperatureInfo.h"

#include "Linux/ui/theme/ThemeRole.h"

#include "Ui_u_TemperatureInfo.h"
#include "ui/PageKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

u_TemperatureInfo::u_TemperatureInfo(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_TemperatureInfo)
{
    setObjectName(QStringLiteral("u_TemperatureInfo"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("TEMPERATURE INFO");
    initExclRdoButtons({ui->rdoCelsius, ui->rdoFahrenheit});
    initTabGrpOrder({ui->rdoFahrenheit, ui->rdoCelsius});
    connect(ui->rdoCelsius, &QRadioButton::clicked, this, &u_TemperatureInfo::on_rdoCelsius_clicked);
    connect(ui->rdoFahrenheit, &QRadioButton::clicked, this, &u_TemperatureInfo::on_rdoFahrenheit_clicked);
}

u_TemperatureInfo::~u_TemperatureInfo()
{
    delete ui;
}

QString u_TemperatureInfo::temperatureRole(double tempC, double upperC, double lowerC)
{
    if (tempC > upperC)
        return QStringLiteral("tempExtreme");
    if (tempC >= lowerC)
        return QStringLiteral("tempHot");
    if (tempC > KevaruTemperatures::notRead)
        return QStringLiteral("tempCool");
    return QStringLiteral("tempUnread");
}

QString u_TemperatureInfo::getTempStringFmt(double tempC, bool useFahrenheit, qint32 decimals)
{
    return tempToStringFmt(tempC, useFahrenheit, decimals);
}

void u_TemperatureInfo::updateUI(const KevaruTemperatures& temps, const KevaruPreferences1_0_1& prefs,
                                 const KevaruFixedConfig& fixedConfig)
{
    const bool fahrenheit = prefs.useFahrenheit;
    const QPair<QLineEdit*, double> readings[] = {
        {ui->txtSom, temps.som},          {ui->txtBurden, temps.burden},     {ui->txtBattery, temps.battery},
        {ui->txtGps, temps.gps},          {ui->txtCtPhaseA, temps.ct[0]},    {ui->txtCtPhaseB, temps.ct[1]},
        {ui->txtCtPhaseC, temps.ct[2]},   {ui->txtAdc0, temps.adc0},         {ui->txtAdc1, temps.adc1}};
    for (const auto& reading : readings) {
        reading.first->setText(reading.second == KevaruTemperatures::notRead
                                   ? QStringLiteral("-NA-")
                                   : getTempStringFmt(reading.second, fahrenheit, 3));
        ThemeRole::setRole(reading.first, temperatureRole(reading.second, fixedConfig.thermalCutoff, fixedConfig.thermalRestore));
    }
    ui->rdoFahrenheit->setChecked(fahrenheit);
    ui->rdoCelsius->setChecked(!fahrenheit);
    const QString restore = getTempStringFmt(fixedConfig.thermalRestore, fahrenheit, 0);
    const QString cutoff = getTempStringFmt(fixedConfig.thermalCutoff, fahrenheit, 0);
    ui->lblCoolTemp->setText(QStringLiteral("<") + restore);
    ui->lblHotTemp->setText(restore + QStringLiteral("-") + cutoff);
    ui->lblExtremeTemp->setText(QStringLiteral(">") + cutoff);
}

void u_TemperatureInfo::configUpdated(const KevaruConfig_2_0_0&, const KevaruFixedConfig& fixedConfig)
{
    updateUI(getPrevSystemStatus().temperatures, getPrevUserPrefs(), fixedConfig);
}

void u_TemperatureInfo::systemStatusUpdated(const KevaruStatus& status)
{
    updateUI(status.temperatures, getPrevUserPrefs(), getPrevFixedConfig());
}

void u_TemperatureInfo::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    updateUI(getPrevSystemStatus().temperatures, prefs, getPrevFixedConfig());
}

void u_TemperatureInfo::sendUnit(bool fahrenheit)
{
    KevaruPreferences1_0_1 prefs = getPrevUserPrefs();
    prefs.useFahrenheit = fahrenheit;
    QPointer<u_TemperatureInfo> self(this);
    setUserPreferences(prefs, [self](ErrorCodeString error) {
        if (error.errorCode == 0 || !self)
            return;
        // A refused unit is shown, and the page goes back to the stored one.
        self->showErrorMsg(PageKeys::errorText(error), 0);
        if (self)
            self->userPrefUpdated(self->getPrevUserPrefs());
    });
}

void u_TemperatureInfo::on_rdoCelsius_clicked(bool)
{
    if (ui->rdoCelsius->isChecked())
        sendUnit(false);
}

void u_TemperatureInfo::on_rdoFahrenheit_clicked(bool)
{
    if (ui->rdoFahrenheit->isChecked())
        sendUnit(true);
}

bool u_TemperatureInfo::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_PageUp) {
        gotoPage(QStringLiteral("u_SystemMenu"), false);
        return true;
    }
    return false;
}

void u_TemperatureInfo::processShowEvent()
{
    if (refreshPage)
        ui->rdoFahrenheit->setFocus(Qt::OtherFocusReason);
}
