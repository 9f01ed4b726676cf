/*
 * Lays out the disconnect page as two groups, the settings above the results, each a grid with
 * captions in column 0 and fields in column 1. The page calls setupUi() once before it touches any
 * member, since the pointers have no value until then. Captions are created without text here; the
 * page's retranslateUI() supplies it.
 */
#include "Ui_u_DisconnectMode.h"

#include "Linux/ui/kit/FormParts.h"
#include "ManualModeForm.h"
#include "ui/settings/PazzikOptionForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

void Ui_u_DisconnectMode::setupUi(QWidget* page)
{
    QVBoxLayout* column = PazzikOptionForm::pageColumn(page, "u_DisconnectMode");
    QGridLayout* setup = PazzikOptionForm::group(page, column, "grpSetup", "lblSetup", lblSetup, 190);
    // group() returns the grid, and the box it lies in is the grid's parent widget; the fields are
    // created as that box's children.
    QWidget* setupBox = setup->parentWidget();
    lblDiscForm = PazzikOptionForm::caption(setupBox, "lblDiscForm", 220);
    cmbDiscForm = ManualModeForm::list(setupBox, "cmbDiscForm");
    lblVrms = PazzikOptionForm::caption(setupBox, "lblVrms", 220);
    spnVrms = FormParts::named<QSpinBox>(setupBox, QStringLiteral("spnVrms"));
    // The voltage follows from the chosen form, so the operator sees it but can't change it.
    spnVrms->setEnabled(false);
    spnVrms->setReadOnly(true);
    spnVrms->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spnVrms->setSuffix(QStringLiteral("V"));
    // A QSpinBox stops at 99 by default, which would cut the 120 and 240 V the page sets.
    spnVrms->setMaximum(9999);
    spnVrms->setFixedSize(160, 36);
    lblIrms = PazzikOptionForm::caption(setupBox, "lblIrms", 220);
    spnIrms = ManualModeForm::current(setupBox);
    setup->addWidget(lblDiscForm, 0, 0);
    setup->addWidget(cmbDiscForm, 0, 1);
    setup->addWidget(lblVrms, 1, 0);
    setup->addWidget(spnVrms, 1, 1);
    setup->addWidget(lblIrms, 2, 0);
    setup->addWidget(spnIrms, 2, 1);
    // The empty third column takes the spare width, so the fields stay next to their captions.
    setup->setColumnStretch(2, 1);

    QGridLayout* result = PazzikOptionForm::group(page, column, "grpResult", "lblResult", lblResult, 150);
    QWidget* resultBox = result->parentWidget();
    lblBackVoltageStatus = PazzikOptionForm::caption(resultBox, "lblBackVoltageStatus", 220);
    txtBackVoltageStatus = ManualModeForm::state(resultBox, "txtBackVoltageStatus");
    lblLoadStatus = PazzikOptionForm::caption(resultBox, "lblLoadStatus", 220);
    txtLoadStatus = ManualModeForm::state(resultBox, "txtLoadStatus");
    result->addWidget(lblBackVoltageStatus, 0, 0);
    result->addWidget(txtBackVoltageStatus, 0, 1);
    result->addWidget(lblLoadStatus, 1, 0);
    result->addWidget(txtLoadStatus, 1, 1);
    result->setColumnStretch(2, 1);
    // Takes the spare height, which keeps both groups at the top.
    column->addStretch(1);

    // Qt skips disabled widgets when tabbing, so while the voltage box is disabled Tab goes from
    // the form list straight to the current.
    QWidget::setTabOrder(cmbDiscForm, spnVrms);
    QWidget::setTabOrder(spnVrms, spnIrms);
    QWidget::setTabOrder(spnIrms, txtBackVoltageStatus);
}
