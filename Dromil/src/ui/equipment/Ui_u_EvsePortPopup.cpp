/*
 * Builds the port dialog's widgets from top to bottom: a title, a two-row grid with the name field
 * and the type list, and a row with two keys and their function-key hints. setupUi assigns the
 * class's public pointers, which hold nothing usable before the call. It connects no signals, so
 * the keys do nothing until the form's user wires them.
 */
#include "Ui_u_EvsePortPopup.h"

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
#include <QVBoxLayout>

namespace {
// Both keys are autoDefault: in a QDialog the autoDefault button that has focus acts as the
// default, so Enter presses the key the user has moved to.
QPushButton* portPopupKey(QWidget* parent, const char* name, const QString& text)
{
    QPushButton* key = PopupFormKit::button(parent, name);
    key->setText(text);
    key->setDefault(true);
    key->setAutoDefault(true);
    key->setMinimumSize(130, 40);
    return key;
}
}

void Ui_u_EvsePortPopup::setupUi(QDialog* popup)
{
    popup->setObjectName(QStringLiteral("u_EvsePortPopup"));
    popup->setWindowTitle(QStringLiteral("Dialog"));
    popup->setMinimumSize(520, 250);
    DromilTheme::applyPopupLook(popup, QStringLiteral("u_EvsePortPopup"));
    auto* column = FormParts::layout<QVBoxLayout>(popup, 20, 14, 20, 16, 12);

    lblTitle = PopupFormKit::plainLabel(popup, "lblTitle", QStringLiteral("PORT INFO"));
    lblTitle->setAlignment(Qt::AlignCenter);
    ThemeRole::setRole(lblTitle, QStringLiteral("popupLabelTitle"));
    column->addWidget(lblTitle);

    auto* grid = new QGridLayout();
    lblPortName = PopupFormKit::plainLabel(popup, "lblPortName", QStringLiteral("PORT NAME:"));
    txtPortName = FormParts::named<QLineEdit>(popup, QStringLiteral("txtPortName"));
    txtPortName->setMinimumSize(260, 38);
    // The role marks the field for the theme; setupUi itself adds no check for an empty name.
    ThemeRole::setRole(txtPortName, QStringLiteral("required"));
    lblPortType = PopupFormKit::plainLabel(popup, "lblPortType", QStringLiteral("PORT TYPE:"));
    cmbPortType = FormParts::named<QComboBox>(popup, QStringLiteral("cmbPortType"));
    cmbPortType->setMinimumSize(260, 38);
    // QComboBox makes the first item added to an empty box current, so CCS1 AC stands until
    // another type is picked.
    cmbPortType->addItems({QStringLiteral("CCS1 AC"), QStringLiteral("CCS1 DC"), QStringLiteral("CCS2 AC"),
                           QStringLiteral("CCS2 DC"), QStringLiteral("TESLA AC"), QStringLiteral("TESLA DC"),
                           QStringLiteral("GB T"), QStringLiteral("CHADEMO")});
    grid->addWidget(lblPortName, 0, 0);
    grid->addWidget(txtPortName, 0, 1);
    grid->addWidget(lblPortType, 1, 0);
    grid->addWidget(cmbPortType, 1, 1);
    column->addLayout(grid);

    auto* keys = new QHBoxLayout();
    btnSave = portPopupKey(popup, "btnSave", QStringLiteral("SAVE"));
    lblF4 = PopupFormKit::plainLabel(popup, "lblF4", QStringLiteral("F4"));
    btnCancel = portPopupKey(popup, "btnCancel", QStringLiteral("CANCEL"));
    lblF5 = PopupFormKit::plainLabel(popup, "lblF5", QStringLiteral("F5"));
    // Equal stretches at both ends keep the keys centred when the popup grows.
    keys->addStretch(1);
    keys->addWidget(btnSave);
    keys->addWidget(lblF4);
    keys->addSpacing(24);
    keys->addWidget(btnCancel);
    keys->addWidget(lblF5);
    keys->addStretch(1);
    column->addLayout(keys);
}
