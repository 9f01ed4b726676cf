#pragma once

class QComboBox;
class QDateEdit;
class QLabel;
class QTimeEdit;
class QWidget;

// Form of "GENERAL OPTIONS": the date and time shown only, the time zone and
// the language.
class Ui_u_GeneralOptions
{
public:
    QLabel* lblDateAndTime;
    QLabel* lblDate;
    QDateEdit* deDate;
    QLabel* lblTime;
    QTimeEdit* teTime;
    QLabel* lblTimeZone;
    QComboBox* cmbTimeZone;
    QLabel* lblLanguageTitle;
    QLabel* lblLanguage;
    QComboBox* cmbLanguage;

    void setupUi(QWidget* page);
};
