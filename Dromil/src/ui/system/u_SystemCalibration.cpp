/*
 * Shows the calibration dates of the unit and, if a Dornel7 box has calibration data, that data on
 * a second tab. configUpdated fills both tabs and then inserts or removes the second one,
 * depending on the box's calibration date. The function keys follow: F5 switches tabs while there
 * are two, and F3 offers the maximum current popup while the second is in front. The tab widget's
 * signal and configUpdated both end in on_tabWidget_currentChanged, which keeps the F3 button in
 * step.
 */
#include "u_SystemCalibration.h"

#include "ui/service/u_Dornel7MaxCurrentCalc.h"
#include "Ui_u_SystemCalibration.h"
#include "ui/u_MainWindow.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTabWidget>

u_SystemCalibration::u_SystemCalibration(u_MainWindow* window) : FormOwner(window)
{
    setObjectName(QStringLiteral("u_SystemCalibration"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("SYSTEM CALIBRATION");
    // The page starts with the metrology tab alone. removeTab does not delete the widget, so
    // configUpdated can insert it again. Doing this before the connect keeps the slot from running
    // during construction.
    ui->tabWidget->removeTab(1);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &u_SystemCalibration::on_tabWidget_currentChanged);
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_SystemMenu"), false); }},
             {Qt::Key_F1,
              [this] {

              }},
             {Qt::Key_F3,
              [this] {
                  // Works on the calibration data of the last configuration received; exec blocks
                  // this handler until the popup is closed.
                  u_Dornel7MaxCurrentCalc popup(getPrevFixedConfig().dornel7CalData, this);
                  popup.exec();
              },
              F3},
             {Qt::Key_F5,
              [this] { ui->tabWidget->setCurrentIndex((ui->tabWidget->currentIndex() + 1) % ui->tabWidget->count()); },
              F5}});
}

// Adds a calendar year, so 03/15/2024 gives "03/15/2025", and 02/29/2024 gives "02/28/2025"
// because the day does not exist. The caller checks for an invalid date first.
QString u_SystemCalibration::dueDateText(const QDateTime& calDate)
{
    return calDate.addYears(1).toString(QStringLiteral("MM/dd/yyyy"));
}

void u_SystemCalibration::configUpdated(const DromilConfig&, const DromilFixedConfig& fixedConfig)
{
    // A unit never calibrated has no date: "-NA-" rather than a date of year -4714.
    const bool calibrated = fixedConfig.deviceCalDate.isValid();
    ui->txtLastCalDate->setText(calibrated ? fixedConfig.deviceCalDate.date().toString() : QStringLiteral("-NA-"));
    ui->txtCalDueDate->setText(calibrated ? dueDateText(fixedConfig.deviceCalDate) : QStringLiteral("-NA-"));

    const Dornel7CalibrationData& cal = fixedConfig.dornel7CalData;
    ui->txtVersion->setText(cal.rev.toString());
    // In the order of dornel7Labels, 13 values for 13 boxes. The loop below is bounded by the
    // number of boxes, so this array must not be the shorter one.
    const float values[] = {cal.calVoltage, cal.psAmps, cal.bigfansAmps, cal.smallfanAmps, cal.B1R1,
                            cal.B1R2,       cal.B2R1,   cal.B2R2,        cal.B3R1,         cal.B3R2,
                            cal.B4R1,       cal.B5R1,   cal.B5R2};
    for (int i = 0; i < ui->spnValues.size(); ++i)
        ui->spnValues[i]->setValue(double(values[i])); // the box holds a value past its range at the end
    ui->spnDpt1->setValue(cal.dpt1);
    // The date is stored as milliseconds since 1970 in UTC and shown as a local day, which near
    // midnight can differ from the UTC day. Zero would give a date around 1 January 1970, but the
    // tab is hidden then.
    ui->txtCalDate->setText(QDateTime::fromMSecsSinceEpoch(cal.calDate, Qt::UTC).toLocalTime().date().toString());

    // A date of zero stands for no calibration data. Checking the tab count as well means repeated
    // updates neither insert the tab twice nor remove one that is already gone.
    if (cal.calDate != 0 && ui->tabWidget->count() == 1) {
        ui->tabWidget->insertTab(1, ui->tabDornel7Cal, QStringLiteral("Dornel7X CAL DATA"));
        setButton(F5, QStringLiteral("NEXT"), true);
    } else if (cal.calDate == 0 && ui->tabWidget->count() == 2) {
        ui->tabWidget->removeTab(1);
        setButton(F5, QString(), false);
    }
    // Inserting a tab behind the current one does not change the current index, so no signal
    // comes; the direct call sets the F3 button in that case and on the first update.
    on_tabWidget_currentChanged(ui->tabWidget->currentIndex());
}

void u_SystemCalibration::on_tabWidget_currentChanged(int index)
{
    // Index 1 can only be the Dornel7X tab. The -1 of an empty tab widget would take the other
    // branch and clear the button.
    if (index == 1)
        setButton(F3, QStringLiteral("MAX CURRENT"), true);
    else
        setButton(F3, QString(), false);
}
