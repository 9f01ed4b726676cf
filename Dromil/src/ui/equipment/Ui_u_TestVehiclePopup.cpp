/*
 * Builds the test vehicle dialog: title and message, a five-row grid of labels and inputs, and one
 * key with its function-key hint. Labels and inputs are created first, then paired in a list that
 * sets their grid rows, and last chained into a Tab order. setupUi assigns the public pointers and
 * connects no signals, so filling the VIN list and handling the key are left to the form's user.
 */
#include "Ui_u_TestVehiclePopup.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The placeholder is a grey hint and not a value: text() stays empty until the user types, so an
// untouched make field does not read as TESLA.
QLineEdit* vehicleField(QWidget* parent, const char* name, const QString& placeholder)
{
    auto* field = FormParts::named<QLineEdit>(parent, QLatin1String(name));
    field->setPlaceholderText(placeholder);
    field->setMinimumSize(300, 38);
    return field;
}
}

void Ui_u_TestVehiclePopup::setupUi(QDialog* popup)
{
    popup->setObjectName(QStringLiteral("u_TestVehiclePopup"));
    popup->setWindowTitle(QStringLiteral("Dialog"));
    popup->setMinimumSize(560, 380);
    DromilTheme::applyPopupLook(popup, QStringLiteral("u_TestVehiclePopup"));
    auto* column = FormParts::layout<QVBoxLayout>(popup, 0, 0, 0, 16, 10);

    lblTitle = PopupFormKit::plainLabel(popup, "lblTitle", QStringLiteral("TEST VEHICLE INFORMATION (OPTIONAL)"));
    lblTitle->setAlignment(Qt::AlignCenter);
    ThemeRole::setRole(lblTitle, QStringLiteral("popupLabelTitle"));
    column->addWidget(lblTitle);
    lblMsg = PopupFormKit::plainLabel(popup, "lblMsg", QStringLiteral("Please enter test vehicle information:"));
    lblMsg->setContentsMargins(20, 0, 20, 0);
    column->addWidget(lblMsg);

    lblVin = PopupFormKit::plainLabel(popup, "lblVin", QStringLiteral("VIN:"));
    cmbVIN = FormParts::named<QComboBox>(popup, QStringLiteral("cmbVIN"));
    // Editable, so a VIN that is not in the list can be typed; NoInsert keeps Enter from adding
    // the typed text to the list.
    cmbVIN->setEditable(true);
    cmbVIN->setInsertPolicy(QComboBox::NoInsert);
    cmbVIN->setMinimumSize(300, 38);
    lblYear = PopupFormKit::plainLabel(popup, "lblYear", QStringLiteral("YEAR:"));
    spnYear = FormParts::named<QSpinBox>(popup, QStringLiteral("spnYear"));
    spnYear->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The range has to be set before the value: a QSpinBox starts with 0 to 99 and would cut 2022
    // down to 99.
    spnYear->setRange(0, 9999);
    spnYear->setValue(2022);
    spnYear->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    spnYear->setMinimumSize(300, 38);
    lblMake = PopupFormKit::plainLabel(popup, "lblMake", QStringLiteral("MAKE/MFG:"));
    txtVehicleMake = vehicleField(popup, "txtVehicleMake", QStringLiteral("TESLA"));
    lblModel = PopupFormKit::plainLabel(popup, "lblModel", QStringLiteral("MODEL:"));
    txtVehicleModel = vehicleField(popup, "txtVehicleModel", QStringLiteral("MODEL S"));
    lblModelVariant = PopupFormKit::plainLabel(popup, "lblModelVariant", QStringLiteral("VARIANT:"));
    txtVehicleModelVariant = vehicleField(popup, "txtVehicleModelVariant", QString());

    auto* grid = new QGridLayout();
    grid->setContentsMargins(20, 0, 20, 0);
    // The position in this list is the grid row, so lblMake and its field, third in the list, land
    // in row 2. A new input needs an entry here and a link in the Tab chain below.
    const QList<QPair<QLabel*, QWidget*>> rows = {{lblVin, cmbVIN},
                                                  {lblYear, spnYear},
                                                  {lblMake, txtVehicleMake},
                                                  {lblModel, txtVehicleModel},
                                                  {lblModelVariant, txtVehicleModelVariant}};
    for (int r = 0; r < rows.size(); ++r) {
        rows[r].first->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(rows[r].first, r, 0);
        grid->addWidget(rows[r].second, r, 1);
    }
    column->addLayout(grid);

    auto* keys = new QHBoxLayout();
    btnOK = PopupFormKit::button(popup, "btnOK");
    btnOK->setText(QStringLiteral("ok"));
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    // StrongFocus accepts focus by Tab as well as by click, which the last link of the Tab chain
    // relies on.
    btnOK->setFocusPolicy(Qt::StrongFocus);
    btnOK->setMinimumSize(104, 48);
    ThemeRole::setRole(btnOK, QStringLiteral("testSetupBtn"));
    lblF4 = PopupFormKit::plainLabel(popup, "lblF4", QStringLiteral("F4"));
    keys->addStretch(1);
    keys->addWidget(btnOK);
    keys->addWidget(lblF4);
    keys->addStretch(1);
    column->addLayout(keys);

    // Each call puts its second widget right after its first, so the calls must run from the first
    // input to the last; in another order a later call would break up an earlier link.
    QWidget::setTabOrder(cmbVIN, spnYear);
    QWidget::setTabOrder(spnYear, txtVehicleMake);
    QWidget::setTabOrder(txtVehicleMake, txtVehicleModel);
    QWidget::setTabOrder(txtVehicleModel, txtVehicleModelVariant);
    QWidget::setTabOrder(txtVehicleModelVariant, btnOK);
}
