/*
 * Shows the calibration dates, model and serial number from the fixed configuration, and sends two
 * requests. F1 opens the reset popup and passes its date and user on; F2 feeds a press counter
 * that decides when the calibration mode is requested. The shown dates are written by
 * configUpdated, and not directly after a reset.
 */
#include "u_CalibrationInfo.h"

#include "Ui_u_CalibrationInfo.h"
#include "u_ResetCalibrationDate.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

u_CalibrationInfo::u_CalibrationInfo(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this);
    installKeypadFilter();
    setKeys({{Qt::Key_F1, [this] { resetCalDate(); }},
             {Qt::Key_F2, [this] { onBtnF2Clicked(); }},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_SystemMenu"), false); }}});
}

PressCounter& u_CalibrationInfo::calModeCounter()
{
    // A function static lives until the program ends, so a new page object goes on with the same
    // count.
    static PressCounter counter(calModePresses, calModeMaxGapMs);
    return counter;
}

void u_CalibrationInfo::configUpdated(const PazzikConfig&, const PazzikFixedConfig& fixedConfig)
{
    const QDate calibrated = fixedConfig.deviceCalDate.date();
    const QString format = QStringLiteral("MM/dd/yyyy");
    ui->txtMetCalibrated->setText(calibrated.isValid() ? calibrated.toString(format) : QString());
    // Due one calendar year later: 03/15/2024 gives 03/15/2025, and 02/29/2024 gives 02/28/2025.
    // Without a valid date both fields are empty.
    ui->txtMetDueDate->setText(calibrated.isValid() ? calibrated.addYears(1).toString(format) : QString());
    ui->txtModel->setText(fixedConfig.deviceModel);
    ui->txtSerialNumber->setText(fixedConfig.deviceSerial);
}

void u_CalibrationInfo::retranslateUI()
{
    setPageTitle(tr("CALIBRATION INFO"));
    setButton(F1, tr("RESET DATE"), true);
    ui->tabWidget->setTabText(0, tr("METROLOGY"));
    const QString colon = QStringLiteral(":");
    ui->lblMetCalibrated->setText(tr("DATE CALIBRATED") + colon);
    ui->lblMetDueDate->setText(tr("CALIBRATION DUE DATE") + colon);
    ui->lblModel->setText(tr("MODEL") + colon);
    ui->lblSerialNumber->setText(tr("SERIAL NUMBER") + colon);
}

void u_CalibrationInfo::resetCalDate()
{
    u_ResetCalibrationDate popup(getPrevUserPrefs(), this);
    if (popup.exec() != QDialog::Accepted)
        return;
    // The callback captures this and not popup, which is destroyed when the method returns. Code 0
    // means success.
    resetCalDateReq(popup.getCalDate(), popup.getCertUser(), [this](ErrorCodeString err) {
        if (err.errorCode == 0)
            showSuccessMsg(tr("Success Reset Calibration Date!"), 5000);
        else
            showErrorMsg(tr("Calibration Date Reset Unsuccessful!"), 5000);
    });
}

// The generator calibration is a service task: no label leads to it.
void u_CalibrationInfo::onBtnF2Clicked()
{
    if (calModeCounter().press())
        request(&u_MainWindow::gotoWfgCalModeReq, showErrLambda);
}
