/*
 * Turns the configuration records into display text and looks up the network address of the unit.
 * Data comes by two routes that do not depend on each other: configUpdated writes versions,
 * limits, corrections and board numbers from the two records it is given, while processShowEvent
 * asks the platform layer for its interfaces when the page is shown. The thermal limits also need
 * the stored user preferences, which decide their scale. Nothing is written back to either record.
 */
#include "u_Configuration.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "workers/KevaruVersion.h"

#include <QLineEdit>
#include <QTabWidget>

u_Configuration::u_Configuration(u_MainWindow* window)
    : ConfigurationPage(window, QStringLiteral("u_Configuration"))
{
}

QString u_Configuration::getTempStringFmt(double tempC, bool useFahrenheit, qint32 decimals)
{
    return tempToStringFmt(tempC, useFahrenheit, decimals);
}

void u_Configuration::configUpdated(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig)
{
    ui->txtFirmwareVersion->setText(KevaruVersion::software().toString());
    // The kernel revision is copied first because remove() edits the string in place and
    // fixedConfig is const. A revision such as "5.4-dirty" is shown as "5.4"; one without the
    // suffix is shown unchanged.
    ui->txtLinuxVersion->setText(QString(fixedConfig.linuxRev).remove(QStringLiteral("-dirty"), Qt::CaseSensitive));
    ui->txtMbFpgaSwVersion->setText(fixedConfig.mbFpgaRev.toString());
    ui->txtCtFpgaSwVersion->setText(fixedConfig.ctFpgaRev.toString());
    ui->txtDbSchemaVersion->setText(fixedConfig.dbSchemaRev.toString());
    ui->txtHwRevision->setText(config.hwRev);
    ui->txtSomSerialNum->setText(config.SOM);
    ui->txtDeviceSerial->setText(fixedConfig.deviceSerial);

    const QString hertz = QStringLiteral("Hz");
    const QString amperes = QStringLiteral("A");
    ui->txtMaxSynFreq->setText(numToStringFmt(config.maxSynFrequency, 2) + hertz);
    ui->txtMinSynFreq->setText(numToStringFmt(config.minSynFrequency, 2) + hertz);
    ui->txtDefaultFreq->setText(numToStringFmt(config.defaultFrequency, 2) + hertz);
    ui->txtMaxSynCurrent->setText(numToStringFmt(config.maxSynCurrent, 2) + amperes);
    ui->txtMinSynCurrent->setText(numToStringFmt(config.minSynCurrent, 2) + amperes);
    // This slot receives no preferences, so the scale comes from the stored ones. It is read once,
    // which keeps cutoff and restore in the same unit.
    const bool fahrenheit = getPrevUserPrefs().useFahrenheit;
    ui->txtThermalCuttoff->setText(getTempStringFmt(fixedConfig.thermalCutoff, fahrenheit, 2));
    ui->txtThermalRestore->setText(getTempStringFmt(fixedConfig.thermalRestore, fahrenheit, 2));
    ui->txtFeedbackAmpCor->setText(numToStringFmt(config.feedbackAmplitudeCorrection, 2));
    ui->txtFeedbackPhaseCor->setText(numToStringFmt(config.feedbackPhaseCorrection, 2));

    ui->txtMainBoardPN->setText(config.mainBoardPN.toString());
    ui->txtCTBoardPN->setText(config.ctBoardPN.toString());
    ui->txtGPSBoardPN->setText(config.gpsBoardPN.toString());
    ui->txtPBBoardPN->setText(config.pbBoardPN.toString());
    ui->txtI2CBoardPN->setText(config.i2cBoardPN.toString());
    ui->txtMainBoardSN->setText(config.mainBoardSN.toString());
    ui->txtCTBoardSN->setText(config.ctBoardSN.toString());
    ui->txtGPSBoardSN->setText(config.gpsBoardSN.toString());
    ui->txtPBBoardSN->setText(config.pbBoardSN.toString());
    ui->txtI2CBoardSN->setText(config.i2cBoardSN.toString());
}

void u_Configuration::processShowEvent()
{
    // The first tab is selected only when refreshPage is set; otherwise the tab that was open
    // stays. The address below is looked up in both cases.
    if (refreshPage)
        ui->tabWidget->setCurrentIndex(0);
    const auto interfaces = PlatformFactory::get()->networkInterfaces();
    for (const auto& interface : interfaces) {
        // The name must match exactly, and the search stops at the first match. Without an "eth0"
        // interface the field keeps the text it had.
        if (interface.name == QLatin1String("eth0")) {
            ui->txtMacAddress->setText(interface.hardwareAddress);
            break;
        }
    }
}

void u_Configuration::leave()
{
    // The way out is fixed to the system menu, whichever page led here.
    gotoPage(QStringLiteral("u_SystemMenu"), false);
}
