#pragma once

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTimeEdit;
class QWidget;

// Form of the general options page, 1000 x 500: brightness, date, time and
// time zone, and the default country and state.
class Ui_u_GeneralOptions
{
public:
    QGroupBox* grpGeneralOptions;
    QLabel* lblGeneralOptions;
    QLabel* lblBrightnessLevel;
    QSpinBox* spnBrightness;
    QCheckBox* chkAutoAdjust;
    QGroupBox* grpDateAndTime;
    QLabel* lblDateAndTime;
    QLabel* lblTime;
    QTimeEdit* teTime;
    QLabel* lblDate;
    QDateEdit* deDate;
    QLabel* lblTimeZone;
    QComboBox* cmbTimeZone;
    QGroupBox* grpGeneralOptions_2;
    QLabel* lblGeneralOptions_2;
    QLabel* lblCountry;
    QComboBox* cmbCountry;
    QLabel* lblStateProvince;
    QComboBox* cmbState;

    void setupUi(QWidget* page);
};
