/*
 * Makes the list, current box and state field of the manual-mode pages at one size, 160 by 36, so
 * that they line up in a grid column. The caller places each widget in a layout.
 */
#include "ManualModeForm.h"

#include "Linux/ui/kit/FormParts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

QComboBox* ManualModeForm::list(QWidget* parent, const char* name)
{
    auto* box = FormParts::named<QComboBox>(parent, QLatin1String(name));
    box->setFixedSize(160, 36);
    return box;
}

QDoubleSpinBox* ManualModeForm::current(QWidget* parent)
{
    auto* spin = FormParts::named<QDoubleSpinBox>(parent, QStringLiteral("spnIrms"));
    spin->setDecimals(2);
    spin->setSuffix(QStringLiteral("A"));
    spin->setRange(0, 999.99);
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Without tracking, valueChanged waits until an entry is finished instead of firing for each
    // typed digit.
    spin->setKeyboardTracking(false);
    spin->setFixedSize(160, 36);
    return spin;
}

QLineEdit* ManualModeForm::state(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(QStringLiteral("DISABLED"), parent);
    field->setObjectName(QLatin1String(name));
    // Display only: the operator can't focus or edit it, while setText() from code still works.
    field->setEnabled(false);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedSize(160, 36);
    return field;
}
