#pragma once

class QCheckBox;
class QComboBox;
class QDateEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;

// Form of the general options: display brightness, date and time with the
// time zone, and the default country and state of a new charger's site.
class Ui_u_GeneralOptions
{
public:
    QSpinBox* spnBrightness;
    QCheckBox* chkAutoAdjust;
    QTimeEdit* teTime;
    QDateEdit* deDate;
    QComboBox* cmbTimeZone;
    QComboBox* cmbCountry;
    QComboBox* cmbState;

    void setupUi(QWidget* page);
};
