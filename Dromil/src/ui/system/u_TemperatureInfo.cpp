#include "u_TemperatureInfo.h"

#include "ui/DromilTheme.h"
#include "Ui_u_TemperatureInfo.h"
#include "ui/u_MainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace TemperatureLimits {
constexpr double absoluteZeroC = -273.15;
}

u_TemperatureInfo::u_TemperatureInfo(u_MainWindow* window) : u_Page(window), ui(new Ui_u_TemperatureInfo)
{
    setObjectName(QStringLiteral("u_TemperatureInfo"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("TEMPERATURES");
    initExclRdoButtons({ui->rdoFahrenheit, ui->rdoCelsius});
    connect(ui->rdoCelsius, &QRadioButton::clicked, this, &u_TemperatureInfo::on_rdoCelsius_clicked);
    connect(ui->rdoFahrenheit, &QRadioButton::clicked, this, &u_TemperatureInfo::on_rdoFahrenheit_clicked);
    installKeypadFilter();
    setFirstFocus(ui->rdoFahrenheit);
    initTabGrpOrder({ui->rdoFahrenheit, ui->rdoCelsius});
}

u_TemperatureInfo::~u_TemperatureInfo()
{
    delete ui;
}

QString u_TemperatureInfo::rangeLook(double tempC, double upperTempC, double lowerTemp)
{
    if (tempC > upperTempC)
        return QStringLiteral("temperatureExtreme");
    if (tempC >= lowerTemp)
        return QStringLiteral("temperatureHot");
    if (tempC > TemperatureLimits::absoluteZeroC)
        return QStringLiteral("temperatureCool");
    return QStringLiteral("temperatureNone");
}

QString u_TemperatureInfo::readingText(double tempC, bool useFahrenheit)
{
    return tempC > TemperatureLimits::absoluteZeroC ? tempToStringFmt(tempC, useFahrenheit, 3) : QStringLiteral("-NA-");
}

void u_TemperatureInfo::updateUI(const DromilTemperatures& temps, const DromilPreferences& prefs,
                                 const DromilFixedConfig& fixedConfig)
{
    const bool fahrenheit = prefs.useFahrenheit;
    const double values[] = {temps.som,   temps.battery, temps.gps,   temps.adc0,  temps.adc1,
                             temps.ct[0], temps.ct[1],   temps.ct[2], temps.ct[3], temps.getMaxGfciTemp()};
    const double cutoff = fixedConfig.thermalCutoff;
    const double restore = fixedConfig.thermalRestore;
    for (int i = 0; i < ui->readings.size(); ++i) {
        ui->readings[i]->setText(readingText(values[i], fahrenheit));
        DromilTheme::applyWidgetLook(ui->readings[i], rangeLook(values[i], cutoff, restore));
    }

    QString accessory;
    double accessoryTemp = DromilTemperatures::noReading;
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
    ui->lblAccessory->setVisible(!accessory.isEmpty());
    ui->txtAccessory->setVisible(!accessory.isEmpty());
    if (!accessory.isEmpty()) {
        ui->lblAccessory->setText(accessory);
        ui->txtAccessory->setText(readingText(accessoryTemp, fahrenheit));
        DromilTheme::applyWidgetLook(ui->txtAccessory, rangeLook(accessoryTemp, cutoff, restore));
    }

    ui->rdoFahrenheit->setChecked(fahrenheit);
    ui->rdoCelsius->setChecked(!fahrenheit);
    const QString restoreText = tempToStringFmt(restore, fahrenheit, 0);
    const QString cutoffText = tempToStringFmt(cutoff, fahrenheit, 0);
    ui->lblCoolRange->setText(QLatin1Char('<') + restoreText);
    ui->lblHotRange->setText(restoreText + QLatin1Char('-') + cutoffText);
    ui->lblExtremeRange->setText(QLatin1Char('>') + cutoffText);
}

void u_TemperatureInfo::systemStatusUpdated(const DromilStatus& status)
{
    const bool idle = status.operatingMode == DromilStatus::EV_MODE_IDLE;
    ui->rdoFahrenheit->setEnabled(idle);
    ui->rdoCelsius->setEnabled(idle);
    updateUI(status.temperatures, getPrevUserPrefs(), getPrevFixedConfig());
}

void u_TemperatureInfo::userPrefUpdated(const DromilPreferences& prefs)
{
    updateUI(getPrevSystemStatus().temperatures, prefs, getPrevFixedConfig());
}

void u_TemperatureInfo::configUpdated(const DromilConfig&, const DromilFixedConfig& fixedConfig)
{
    updateUI(getPrevSystemStatus().temperatures, getPrevUserPrefs(), fixedConfig);
}

void u_TemperatureInfo::on_rdoCelsius_clicked(bool checked)
{
    if (checked)
        sendScale(false);
}

void u_TemperatureInfo::on_rdoFahrenheit_clicked(bool checked)
{
    if (checked)
        sendScale(true);
}

void u_TemperatureInfo::sendScale(bool useFahrenheit)
{
    DromilPreferences prefs = getPrevUserPrefs();
    prefs.useFahrenheit = useFahrenheit;
    setUserPreferences(prefs, eLambda());
}
