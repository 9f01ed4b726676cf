/*
 * Builds the popup's widgets in one column: title, instruction, a grid with the two amounts, and
 * the row of keys. It only creates and arranges them; the dialog that calls setupUi connects the
 * keys and fills in the result.
 */
#include "Ui_u_Dornel7MaxCurrentCalc.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Used for both amounts. A spin box rounds to its decimals and clamps to its range, so 31.456 is
// held as 31.46 and anything above 100000 as 100000.
QDoubleSpinBox* amountBox(QWidget* parent, const char* name)
{
    auto* box = FormParts::named<QDoubleSpinBox>(parent, QLatin1String(name));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setRange(0, 100000);
    box->setSingleStep(0.01);
    box->setDecimals(2);
    box->setMinimumSize(160, 38);
    return box;
}

}

void Ui_u_Dornel7MaxCurrentCalc::setupUi(QDialog* popup)
{
    popup->setWindowTitle(QStringLiteral("Dialog"));
    popup->setMinimumSize(520, 260);
    DromilTheme::applyPopupLook(popup, QStringLiteral("u_Dornel7MaxCurrentCalc"));
    auto* column = FormParts::layout<QVBoxLayout>(popup, 20, 14, 20, 16, 12);

    lblTitle = PopupFormKit::plainLabel(popup, "lblTitle", QStringLiteral("Dornel7X Max Current Calculator"));
    ThemeRole::setRole(lblTitle, QStringLiteral("popupLabelTitle"));
    column->addWidget(lblTitle);
    lblInstruction = PopupFormKit::plainLabel(popup, "lblInstruction",
                                              QStringLiteral("Please enter the actual line voltage:"));
    column->addWidget(lblInstruction);

    // Made without a parent; addLayout below hands it to the column, and with it to the popup.
    auto* grid = new QGridLayout();
    spnLineVoltage = amountBox(popup, "spnLineVoltage");
    spnLineVoltage->setValue(240);
    lblUnitV = PopupFormKit::plainLabel(popup, "lblUnitV", QStringLiteral("V"));
    lblMaxCurrent = PopupFormKit::plainLabel(popup, "lblMaxCurrent", QStringLiteral("MAX CURRENT:"));
    spnMaxCurrent = amountBox(popup, "spnMaxCurrent");
    // The result is for reading only. Disabling stops the user's typing, while setValue from code
    // still works.
    spnMaxCurrent->setEnabled(false);
    spnMaxCurrent->setValue(0);
    lblUnitA = PopupFormKit::plainLabel(popup, "lblUnitA", QStringLiteral("A"));
    grid->addWidget(spnLineVoltage, 0, 1);
    grid->addWidget(lblUnitV, 0, 2);
    grid->addWidget(lblMaxCurrent, 1, 0);
    grid->addWidget(spnMaxCurrent, 1, 1);
    grid->addWidget(lblUnitA, 1, 2);
    column->addLayout(grid);

    auto* keys = new QHBoxLayout();
    btnCalculate = PopupFormKit::button(popup, "btnCalculate");
    btnCalculate->setText(QStringLiteral("CALCULATE"));
    btnClose = PopupFormKit::button(popup, "btnClose");
    btnClose->setText(QStringLiteral("CLOSE"));
    // Both keys need strong focus, because the popup's key handling presses whichever one has it.
    for (QPushButton* key : {btnCalculate, btnClose}) {
        ThemeRole::setRole(key, QStringLiteral("testSetupBtn"));
        key->setFocusPolicy(Qt::StrongFocus);
    }
    keys->addStretch(1);
    keys->addWidget(btnCalculate);
    keys->addWidget(btnClose);
    keys->addStretch(1);
    column->addLayout(keys);
    // The chain runs from the voltage to CALCULATE to CLOSE; each call places its second widget
    // right after its first, so the order of the calls matters.
    QWidget::setTabOrder(spnLineVoltage, btnCalculate);
    QWidget::setTabOrder(btnCalculate, btnClose);
}
