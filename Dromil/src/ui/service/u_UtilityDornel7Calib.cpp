/*
 * Shows the calibration page and lets the user start, stop or leave a calibration. Each status
 * update picks one of three looks by operating mode: running, idle or anything else. It sets the
 * readings, the table, the two headings and the F5 key to match. Key presses only send requests or
 * change page; the texts follow when the next status arrives. The block last listed is remembered
 * outside the page object, and the table is rebuilt only when the block to show differs from it.
 */
#include "u_UtilityDornel7Calib.h"

#include "Linux/ui/kit/FormParts.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"
#include "ui/system/InfoFields.h"
#include "ui/settings/OptionFormParts.h"

#include <QCheckBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

const QString u_UtilityDornel7Calib::exitQuestion =
    QStringLiteral("Exiting from the page will cancel the calibration. Do you want to proceed?");

namespace Dornel7CalibRows {
// The block last listed lives as long as the program, across page changes.
Dornel7CalibrationData& lastListed()
{
    static Dornel7CalibrationData block;
    return block;
}

// Object name and caption of each live reading. The order is shared with the values array in
// systemStatusUpdated, which is matched to these rows by position alone.
const char* const liveRows[][2] = {
    {"spnCurrent", "CURRENT:"},         {"spnVoltage", "VOLTAGE:"},      {"spnHtrFan1Rpm", "HTR FAN 1 RPM:"},
    {"spnHtrFan2Rpm", "HTR FAN 2 RPM:"}, {"spnFetFanRpm", "FET FAN RPM:"}, {"spnDpt1", "DPT 1:"},
    {"spnDpt2", "DPT 2:"},
};
}

u_UtilityDornel7Calib::u_UtilityDornel7Calib(u_MainWindow* window) : u_Page(window)
{
    setObjectName(QStringLiteral("u_UtilityDornel7Calib"));
    buildForm();
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("Dornel7X CALIBRATION STATUS");
    // VIEW STATUS works in each mode, so it is set once here; F5 changes with the mode and is left
    // to systemStatusUpdated.
    pageState.btnTxt[F3] = QStringLiteral("VIEW STATUS");
    pageState.btnEna[F3] = true;
}

void u_UtilityDornel7Calib::buildForm()
{
    resize(1000, 500);
    DromilTheme::applyPageLook(this, QStringLiteral("info"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 6, 20, 6);
    lblTestStatus = new QLabel(QStringLiteral("Dornel7 CALIBRATION RUNNING"), this);
    lblTestStatus->setObjectName(QStringLiteral("lblTestStatus"));
    lblTestStatus->setAlignment(Qt::AlignCenter);
    ThemeRole::setRole(lblTestStatus, QStringLiteral("statusLine"));
    column->addWidget(lblTestStatus);
    auto* row = new QHBoxLayout;
    column->addLayout(row, 1);

    auto* group = FormParts::named<QGroupBox>(this, QStringLiteral("grpLoadBoxInfo"));
    auto* grid = new QGridLayout(group);
    auto* heading = OptionFormParts::label(group, "lblLoadBoxInfo", QStringLiteral("MEASURED VALUES"));
    grid->addWidget(heading, 0, 0, 1, 2);
    int r = 1;
    for (const auto& entry : Dornel7CalibRows::liveRows) {
        QDoubleSpinBox* box = InfoFields::displayNumber(group, entry[0], 2, 0, 99999);
        liveValues << box;
        // Skipping three characters drops the "spn" prefix, so "spnCurrent" gives the label name
        // "lblCurrent". Each name in liveRows therefore needs a prefix of that length. The
        // temporary byte array lives until the call returns.
        InfoFields::row(grid, r++, (QByteArray("lbl") + (entry[0] + 3)).constData(), QLatin1String(entry[1]), box);
    }
    chkAcDcEnable = FormParts::named<QCheckBox>(group, QStringLiteral("chkAcDcEnable"));
    chkAcDcStatus = FormParts::named<QCheckBox>(group, QStringLiteral("chkAcDcStatus"));
    // These boxes only show a state. Ignoring the mouse and refusing focus stops the user from
    // toggling them without the greyed look of a disabled box.
    for (QCheckBox* box : {chkAcDcEnable, chkAcDcStatus}) {
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
    }
    InfoFields::row(grid, r++, "lblAcDcEnable", QStringLiteral("ACDC ENABLE:"), chkAcDcEnable);
    InfoFields::row(grid, r++, "lblAcDcStatus", QStringLiteral("ACDC SENSE:"), chkAcDcStatus);
    row->addWidget(group, 1);

    auto* tableColumn = new QVBoxLayout;
    lblCalValStatus = new QLabel(QStringLiteral("LIVE CALIBRATION VALUES"), this);
    lblCalValStatus->setObjectName(QStringLiteral("lblCalValStatus"));
    lblCalValStatus->setAlignment(Qt::AlignCenter);
    tableColumn->addWidget(lblCalValStatus);
    const int width = 440;
    tblCal = new u_CustomTableWidget(QRect(0, 0, width, 400), this);
    tblCal->setObjectName(QStringLiteral("tblCal"));
    tblCal->setHeader({QStringLiteral("Parameter"), QStringLiteral("Value")});
    // Each column gets 440 / 2 - 4 = 216 pixels, which leaves 8 of the table's width free.
    tblCal->setColumnWidth(0, width / 2 - 4);
    tblCal->setColumnWidth(1, width / 2 - 4);
    tableColumn->addWidget(tblCal, 1);
    row->addLayout(tableColumn, 1);
}

QString u_UtilityDornel7Calib::stateLine() const
{
    return lblTestStatus->text();
}

QString u_UtilityDornel7Calib::tableHeading() const
{
    return lblCalValStatus->text();
}

void u_UtilityDornel7Calib::listBlock(const Dornel7CalibrationData& block)
{
    // Recorded together with the listing, so the comparisons in systemStatusUpdated can skip a
    // rebuild while the same block keeps arriving.
    Dornel7CalibRows::lastListed() = block;
    tblCal->clearRows();
    const std::pair<const char*, double> rows[] = {
        {"psAmps", block.psAmps}, {"bigfansAmps", block.bigfansAmps}, {"smallfanAmps", block.smallfanAmps},
        {"B1R1", block.B1R1},     {"B1R2", block.B1R2},               {"B2R1", block.B2R1},
        {"B2R2", block.B2R2},     {"B3R1", block.B3R1},               {"B4R1", block.B4R1},
        {"B5R2", block.B5R2},     {"DPT1", block.dpt1},               {"calVoltage", block.calVoltage},
    };
    for (const auto& entry : rows)
        tblCal->appendRow({QLatin1String(entry.first), QString::number(entry.second, 'f', 3)});
}

// Blanks the readings when no calibration runs. Setting the value to 0 brings each box to its
// minimum, the only value at which a spin box shows its special text.
void u_UtilityDornel7Calib::clearLive()
{
    for (QDoubleSpinBox* box : liveValues) {
        box->setValue(0);
        box->setSpecialValueText(QStringLiteral(" ")); // shows no text at the minimum
    }
    chkAcDcEnable->setChecked(false);
    chkAcDcStatus->setChecked(false);
}

void u_UtilityDornel7Calib::systemStatusUpdated(const DromilStatus& status)
{
    switch (status.operatingMode) {
    case DromilStatus::EV_MODE_DORNEL7_CALIBRATION: {
        const Dornel7Status& box = status.dornel7Status;
        // Same order and count as liveRows. The loop below runs over liveValues, so a row added
        // there needs a value here, or the index runs past the end of this array.
        const double values[] = {status.activeTestResult.avgCurrent, status.activeTestResult.avgVoltage,
                                 double(box.heaterFan1Rpm),          double(box.heaterFan2Rpm),
                                 double(box.regFanRpm),              double(box.dptValAcTest1),
                                 double(box.dptValAcTest2)};
        for (int i = 0; i < liveValues.size(); ++i) {
            // Takes away the blank text that clearLive set; otherwise a real reading of 0 would
            // show as empty.
            liveValues[i]->setSpecialValueText(QString());
            liveValues[i]->setValue(values[i]);
        }
        chkAcDcEnable->setChecked(box.pwrAcDcEnabled);
        chkAcDcStatus->setChecked(box.pwrAcDcSenseOn);
        if (status.dornel7TempCalData != Dornel7CalibRows::lastListed())
            listBlock(status.dornel7TempCalData);
        lblTestStatus->setText(QStringLiteral("Dornel7 CALIBRATION RUNNING"));
        lblCalValStatus->setText(QStringLiteral("IN TEST Dornel7X CALIBRATION VALUES"));
        setButton(F5, QStringLiteral("STOP"), true);
        break;
    }
    case DromilStatus::EV_MODE_IDLE:
        clearLive();
        // While idle the table shows the block held in the fixed configuration, not the one the
        // calibration was working on.
        if (getPrevFixedConfig().dornel7CalData != Dornel7CalibRows::lastListed())
            listBlock(getPrevFixedConfig().dornel7CalData);
        lblTestStatus->setText(QStringLiteral("Fexo1 IS IN IDLE MODE"));
        lblCalValStatus->setText(QStringLiteral("CURRENT Dornel7X CALIBRATION VALUES"));
        setButton(F5, QStringLiteral("START"), true);
        break;
    default:
        clearLive();
        // A default block stands for an empty table. Resetting the record together with the rows
        // lets a later return to idle list a stored block again, as it then differs from the
        // record.
        if (Dornel7CalibRows::lastListed() != Dornel7CalibrationData()) {
            Dornel7CalibRows::lastListed() = Dornel7CalibrationData();
            tblCal->clearRows();
        }
        lblTestStatus->clear();
        lblCalValStatus->setText(QStringLiteral("Dornel7X CALIBRATION VALUES"));
        setButton(F5, QString(), false);
        break;
    }
}

bool u_UtilityDornel7Calib::processKeyEvent(qint32 key)
{
    // Taken from the last status received, so the keys act on the mode the page is showing.
    const auto mode = getPrevSystemStatus().operatingMode;
    switch (key) {
    case Qt::Key_F3:
        gotoPage(QStringLiteral("u_ViewStatusDiag"), false);
        return true;
    case Qt::Key_F5:
        // F5 starts from idle and stops a running calibration. In other modes it does nothing but
        // still counts as handled, in line with its blank, disabled button.
        if (mode == DromilStatus::EV_MODE_IDLE)
            request(&u_MainWindow::gotoDornel7CalModeReq, [this](ErrorCodeString error) {
                // Success shows no message; the page changes when a status with the calibration
                // mode arrives.
                if (error.errorCode != 0)
                    showErrorMsg(QString::number(error.errorCode) + QStringLiteral(": ") + error.errorString, 0);
            });
        else if (mode == DromilStatus::EV_MODE_DORNEL7_CALIBRATION)
            gotoIdleMode(eLambda());
        return true;
    case Qt::Key_PageUp:
        if (mode == DromilStatus::EV_MODE_DORNEL7_CALIBRATION) {
            // Anything but a yes keeps the user on the page and the calibration running; the key
            // is still reported as handled.
            if (showYesNoMsgBox(exitQuestion, QStringLiteral("YES"), QStringLiteral("NO"), true) != QDialog::Accepted)
                return true;
            gotoIdleMode(eLambda());
        }
        gotoPage(QStringLiteral("u_SystemCalibration"), false);
        return true;
    default:
        return false;
    }
}
