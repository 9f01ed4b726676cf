#pragma once

#include "Linux/ui/settings/GeneralOptionsFields.h"

class QComboBox;
class QLabel;
class QWidget;

// Form of "GENERAL OPTIONS": the date and time shown only, the time zone and
// the language.
class Ui_u_GeneralOptions : public GeneralOptionsFields
{
public:
    QLabel* lblDateAndTime;
    QLabel* lblDate;
    QLabel* lblTime;
    QLabel* lblTimeZone;
    QLabel* lblLanguageTitle;
    QLabel* lblLanguage;
    QComboBox* cmbLanguage;

    void setupUi(QWidget* page);
};
