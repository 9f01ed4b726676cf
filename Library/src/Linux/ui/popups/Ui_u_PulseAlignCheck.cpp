#include "Ui_u_PulseAlignCheck.h"

#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

void Ui_u_PulseAlignCheck::setupUi(QDialog* dialog, const Shape& shape)
{
    dialog->setObjectName(QStringLiteral("u_PulseAlignCheck"));
    dialog->resize(shape.size);
    const int width = shape.size.width();

    lblTitle = PopupFormKit::label(dialog, "lblTitle", QRect(1, 0, width - 1, 31));
    ThemeRole::setRole(lblTitle, QStringLiteral("labelPopupTitle"));
    lblAlignCrosshair = PopupFormKit::label(dialog, "lblAlignCrosshair", QRect(10, 50, width - 21, 20));
    ThemeRole::setRole(lblAlignCrosshair, QStringLiteral("labelSubTitle"));

    chkImage = new QCheckBox(dialog);
    chkImage->setObjectName(QStringLiteral("chkImage"));
    chkImage->setGeometry(QRect(shape.indicator, QSize(61, 61)));
    chkImage->setFocusPolicy(Qt::NoFocus);
    chkImage->setChecked(false);
    ThemeRole::setRole(chkImage, QStringLiteral("pulseAlignCheckImg"));

    lblPulses = new QLabel(dialog);
    lblPulses->setObjectName(QStringLiteral("lblPulses"));
    lblPulses->setGeometry(shape.pulsesLabel);
    lblPulses->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    spnPulses = new QSpinBox(dialog);
    spnPulses->setObjectName(QStringLiteral("spnPulses"));
    spnPulses->setGeometry(shape.pulsesBox);
    spnPulses->setReadOnly(true);
    spnPulses->setFocusPolicy(Qt::NoFocus);
    spnPulses->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spnPulses->setRange(0, 999999999);
    spnPulses->setValue(0);

    btnDone = PopupFormKit::button(dialog, "btnDone", shape.done);
    retranslateUi();
}

void Ui_u_PulseAlignCheck::retranslateUi()
{
    lblTitle->setText(QCoreApplication::translate("u_PulseAlignCheck", "PULSE ALIGN CHECK"));
    lblAlignCrosshair->setText(QCoreApplication::translate("u_PulseAlignCheck", "ALIGN CROSSHAIR WITH OUTPUT SIGNAL"));
    lblPulses->setText(QCoreApplication::translate("u_PulseAlignCheck", "PULSES") + QStringLiteral(":"));
    btnDone->setText(QCoreApplication::translate("u_PulseAlignCheck", "DONE"));
}
