/*
 * Lays out the PLC page as a settings group over a results group, both grids with captions in
 * column 0 and fields in column 1. Lists start empty and captions blank, so the page must fill
 * them after setupUi().
 */
#include "Ui_u_PlcMode.h"

#include "ManualModeForm.h"
#include "ui/settings/PazzikOptionForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

void Ui_u_PlcMode::setupUi(QWidget* page)
{
    QVBoxLayout* column = PazzikOptionForm::pageColumn(page, "u_PlcMode");
    QGridLayout* setup = PazzikOptionForm::group(page, column, "grpSetup", "lblSetup", lblSetup, 190);
    // The grid's parent widget is the group's box, which becomes the parent of the fields.
    QWidget* setupBox = setup->parentWidget();
    lblPlcForm = PazzikOptionForm::caption(setupBox, "lblPlcForm", 220);
    cmbPlcForm = ManualModeForm::list(setupBox, "cmbPlcForm");
    lblVoltage = PazzikOptionForm::caption(setupBox, "lblVoltage", 220);
    // The voltage is picked from a list here, so it is a combo box and takes part in the tab
    // order.
    cmbVoltage = ManualModeForm::list(setupBox, "cmbVoltage");
    lblIrms = PazzikOptionForm::caption(setupBox, "lblIrms", 220);
    spnIrms = ManualModeForm::current(setupBox);
    setup->addWidget(lblPlcForm, 0, 0);
    setup->addWidget(cmbPlcForm, 0, 1);
    setup->addWidget(lblVoltage, 1, 0);
    setup->addWidget(cmbVoltage, 1, 1);
    setup->addWidget(lblIrms, 2, 0);
    setup->addWidget(spnIrms, 2, 1);
    // Spare width goes to the empty column 2 instead of pulling fields and captions apart.
    setup->setColumnStretch(2, 1);

    QGridLayout* result = PazzikOptionForm::group(page, column, "grpResult", "lblResult", lblResult, 110);
    QWidget* resultBox = result->parentWidget();
    lblLoadStatus = PazzikOptionForm::caption(resultBox, "lblLoadStatus", 220);
    txtLoadStatus = ManualModeForm::state(resultBox, "txtLoadStatus");
    result->addWidget(lblLoadStatus, 0, 0);
    result->addWidget(txtLoadStatus, 0, 1);
    result->setColumnStretch(2, 1);
    // Pushes both groups to the top of the page.
    column->addStretch(1);

    QWidget::setTabOrder(cmbPlcForm, cmbVoltage);
    QWidget::setTabOrder(cmbVoltage, spnIrms);
}
