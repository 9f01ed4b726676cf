/*
 * Wraps one form widget so that callers can set and read it without knowing its class. The
 * constructor casts the widget by field type to a spin box, check box or label pointer, and the
 * methods act through whichever pointer is set. Setters return the object for chaining and do
 * nothing when the field is of another kind; getters then give 0, false or an empty text.
 */
#include "WfgFieldAPI.h"

#include <QCheckBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>

WfgFieldAPI::WfgFieldAPI(QWidget* widget, FieldType fieldType) : _widget(widget), _fieldType(fieldType)
{
    // One pointer is set at most, and a widget of the wrong class gives null from the cast. The
    // methods test the pointers, so those not set here have to be null beforehand.
    switch (fieldType) {
    case RMS:
    case PHASE:
    case VOLTAGE:
    case CURRENT:
    case PF:
        _activeDblSpinBox = qobject_cast<QDoubleSpinBox*>(widget);
        break;
    case IA_ENA:
    case IB_ENA:
    case IC_ENA:
        _activeCheckBox = qobject_cast<QCheckBox*>(widget);
        break;
    case LABEL:
        _activeLabel = qobject_cast<QLabel*>(widget);
        break;
    default:
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Unsupported field type: %1").arg(int(fieldType));
        break;
    }
}

WfgFieldAPI& WfgFieldAPI::setText(const QString& text)
{
    if (_activeLabel)
        _activeLabel->setText(text);
    else if (_activeDblSpinBox)
        _activeDblSpinBox->setValue(text.toDouble());
    return *this;
}

WfgFieldAPI& WfgFieldAPI::setValue(double value)
{
    if (_activeDblSpinBox)
        _activeDblSpinBox->setValue(value);
    return *this;
}

WfgFieldAPI& WfgFieldAPI::setDecNumPlaces(int places)
{
    // Fewer places also round the value held: 1.234 becomes 1.23 at two.
    if (_activeDblSpinBox)
        _activeDblSpinBox->setDecimals(places);
    return *this;
}

WfgFieldAPI& WfgFieldAPI::setReadOnly(bool readOnly)
{
    if (_activeDblSpinBox)
        _activeDblSpinBox->setReadOnly(readOnly);
    return *this;
}

WfgFieldAPI& WfgFieldAPI::setMaxValue(double value)
{
    // A value above the new maximum is pulled down to it.
    if (_activeDblSpinBox)
        _activeDblSpinBox->setMaximum(value);
    return *this;
}

WfgFieldAPI& WfgFieldAPI::setMinValue(double value)
{
    if (_activeDblSpinBox)
        _activeDblSpinBox->setMinimum(value);
    return *this;
}

WfgFieldAPI& WfgFieldAPI::setChecked(bool checked)
{
    if (_activeCheckBox)
        _activeCheckBox->setChecked(checked);
    return *this;
}

WfgFieldAPI& WfgFieldAPI::setEnabled(bool enabled)
{
    if (_widget)
        _widget->setEnabled(enabled);
    return *this;
}

QString WfgFieldAPI::getText() const
{
    if (_activeLabel)
        return _activeLabel->text();
    if (_activeDblSpinBox)
        return _activeDblSpinBox->text();
    if (_activeCheckBox)
        return _activeCheckBox->text();
    return QString();
}

int WfgFieldAPI::getDecNumPlaces() const
{
    return _activeDblSpinBox ? _activeDblSpinBox->decimals() : 0;
}

double WfgFieldAPI::getValue() const
{
    return _activeDblSpinBox ? _activeDblSpinBox->value() : 0.0;
}

double WfgFieldAPI::getMaxValue() const
{
    return _activeDblSpinBox ? _activeDblSpinBox->maximum() : 0.0;
}

double WfgFieldAPI::getMinValue() const
{
    return _activeDblSpinBox ? _activeDblSpinBox->minimum() : 0.0;
}

bool WfgFieldAPI::isReadOnly() const
{
    return _activeDblSpinBox ? _activeDblSpinBox->isReadOnly() : false;
}

bool WfgFieldAPI::isChecked() const
{
    return _activeCheckBox ? _activeCheckBox->isChecked() : false;
}

bool WfgFieldAPI::isEnabled() const
{
    return _widget ? _widget->isEnabled() : false;
}
