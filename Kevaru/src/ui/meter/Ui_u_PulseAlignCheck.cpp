/*
 * Builds the widgets of a small dialog that shows an alignment hint, an image-like check box and a
 * pulse count. Everything is a child of the dialog passed in, so Qt deletes the widgets with it.
 * The count is for display only: it is read-only, takes no focus and has no step buttons, so its
 * value has to be set from code.
 */
#include "Ui_u_PulseAlignCheck.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

void Ui_u_PulseAlignCheck::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("u_PulseAlignCheck"));
    dialog->resize(600, 250);
    KevaruTheme::applyPopupLook(dialog, QStringLiteral("u_PulseAlignCheck"));

    lblTitle = PopupFormKit::label(dialog, "lblTitle", QRect(1, 0, 600, 31));
    ThemeRole::setRole(lblTitle, QStringLiteral("labelPopupTitle"));
    lblTitle->setText(QStringLiteral("PULSE ALIGN CHECK"));
    lblAlignCrosshair = PopupFormKit::label(dialog, "lblAlignCrosshair", QRect(10, 50, 581, 20));
    ThemeRole::setRole(lblAlignCrosshair, QStringLiteral("labelSubTitle"));
    lblAlignCrosshair->setText(QStringLiteral("ALIGN CROSSHAIR WITH OUTPUT SIGNAL"));

    chkImage = new QCheckBox(dialog);
    chkImage->setObjectName(QStringLiteral("chkImage"));
    chkImage->setGeometry(130, 100, 61, 61);
    chkImage->setFocusPolicy(Qt::NoFocus);
    chkImage->setChecked(false);
    ThemeRole::setRole(chkImage, QStringLiteral("pulseAlignCheckImg"));

    lblPulses = new QLabel(dialog);
    lblPulses->setObjectName(QStringLiteral("lblPulses"));
    lblPulses->setGeometry(230, 114, 101, 31);
    lblPulses->setText(QStringLiteral("PULSES:"));

    spnPulses = new QSpinBox(dialog);
    spnPulses->setObjectName(QStringLiteral("spnPulses"));
    spnPulses->setGeometry(340, 110, 151, 38);
    spnPulses->setReadOnly(true);
    spnPulses->setFocusPolicy(Qt::NoFocus);
    spnPulses->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The range has to be widened before larger counts are set, because a QSpinBox stops at 99 by
    // default and clamps: a count of 150 would show as 99.
    spnPulses->setRange(0, 999999999);
    spnPulses->setValue(0);

    btnDone = PopupFormKit::button(dialog, "btnDone", QRect(250, 180, 120, 40));
    btnDone->setText(QStringLiteral("DONE"));
}
