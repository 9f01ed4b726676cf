#pragma once

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QWidget;

// The widgets the manual-mode pages' forms share.
class ManualModeForm
{
public:
    ManualModeForm() = delete;

    static QComboBox* list(QWidget* parent, const char* name);
    // Amps, two decimals, corrected to the nearest limit.
    static QDoubleSpinBox* current(QWidget* parent);
    // "DISABLED" until the status says otherwise.
    static QLineEdit* state(QWidget* parent, const char* name);
};
