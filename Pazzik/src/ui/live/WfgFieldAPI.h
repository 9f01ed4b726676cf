#pragma once

#include <QString>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QWidget;

// One field of the generator setup widget as its hosts see it: a number box,
// a label or a check box behind one set of operations. An operation that
// does not fit the field's kind does nothing and reads as a default.
class WfgFieldAPI
{
public:
    enum FieldType {
        RMS = 0,
        PHASE = 1,
        LABEL = 2,
        VOLTAGE = 3,
        CURRENT = 4,
        PF = 5,
        IA_ENA = 6,
        IB_ENA = 7,
        IC_ENA = 8,
    };

    WfgFieldAPI(QWidget* widget, FieldType fieldType);

    // A label shows the text; a number box takes it as its value.
    WfgFieldAPI& setText(const QString& text);
    WfgFieldAPI& setValue(double value);
    WfgFieldAPI& setDecNumPlaces(int places);
    WfgFieldAPI& setReadOnly(bool readOnly);
    WfgFieldAPI& setMaxValue(double value);
    WfgFieldAPI& setMinValue(double value);
    WfgFieldAPI& setChecked(bool checked);
    WfgFieldAPI& setEnabled(bool enabled);

    QString getText() const;
    FieldType getFieldType() const { return _fieldType; }
    int getDecNumPlaces() const;
    double getValue() const;
    double getMaxValue() const;
    double getMinValue() const;
    bool isReadOnly() const;
    bool isChecked() const;
    bool isEnabled() const;

private:
    QDoubleSpinBox* _activeDblSpinBox = nullptr;
    QLabel* _activeLabel = nullptr;
    QCheckBox* _activeCheckBox = nullptr;
    QWidget* _widget;
    FieldType _fieldType;
};
