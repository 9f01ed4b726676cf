#pragma once

#include "Linux/ui/settings/GeneralOptionsFields.h"

class QGroupBox;
class QLabel;
class QWidget;

// Form of the general options page, 1000 x 500: brightness, date, time and
// time zone, and the default country and state.
class Ui_u_GeneralOptions : public GeneralOptionsFields
{
public:
    QGroupBox* grpGeneralOptions;
    QLabel* lblGeneralOptions;
    QLabel* lblBrightnessLevel;
    QGroupBox* grpDateAndTime;
    QLabel* lblDateAndTime;
    QLabel* lblTime;
    QLabel* lblDate;
    QLabel* lblTimeZone;
    QGroupBox* grpGeneralOptions_2;
    QLabel* lblGeneralOptions_2;
    QLabel* lblCountry;
    QLabel* lblStateProvince;

    void setupUi(QWidget* page);
};
