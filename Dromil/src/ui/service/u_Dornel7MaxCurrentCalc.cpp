/*
 * Connects the form to the calculation: CALCULATE reads the voltage, runs Dornel7MaxCurrent on the
 * popup's own copy of the calibration and shows the result.
 */
#include "u_Dornel7MaxCurrentCalc.h"

#include "Dornel7MaxCurrent.h"
#include "Ui_u_Dornel7MaxCurrentCalc.h"

#include <QDoubleSpinBox>
#include <QPushButton>

u_Dornel7MaxCurrentCalc::u_Dornel7MaxCurrentCalc(const Dornel7CalibrationData& cal, QWidget* parent)
    : FormOwner(parent), cal(cal)
{
    setObjectName(QStringLiteral("u_Dornel7MaxCurrentCalc"));
    // Creates the widgets, so it must run before the lines below that use them.
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(ui->spnLineVoltage);
    ui->spnLineVoltage->setValue(240);
    ui->spnMaxCurrent->setValue(0);
    connect(ui->btnCalculate, &QPushButton::clicked, this, &u_Dornel7MaxCurrentCalc::on_btnCalculate_clicked);
    connect(ui->btnClose, &QPushButton::clicked, this, &u_Dornel7MaxCurrentCalc::on_btnClose_clicked);
}

void u_Dornel7MaxCurrentCalc::on_btnCalculate_clicked()
{
    ui->spnMaxCurrent->setValue(Dornel7MaxCurrent(cal).maxCurrent(ui->spnLineVoltage->value()));
}

void u_Dornel7MaxCurrentCalc::on_btnClose_clicked()
{
    accept();
}

void u_Dornel7MaxCurrentCalc::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_PageUp)
        return;
    // The key presses only the button that has the focus; while the voltage box has it, neither is
    // pressed here.
    if (ui->btnCalculate->hasFocus())
        ui->btnCalculate->click();
    if (ui->btnClose->hasFocus())
        ui->btnClose->click();
}
