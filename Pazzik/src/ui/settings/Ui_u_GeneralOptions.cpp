#include "Ui_u_GeneralOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "PazzikOptionForm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
template <typename Edit>
Edit* generalShownOnly(QWidget* parent, const char* name, const QString& format)
{
    Edit* edit = GeneralOptionsFields::shownOnly<Edit>(parent, name, format);
    edit->setFixedSize(170, 36);
    return edit;
}
}

void Ui_u_GeneralOptions::setupUi(QWidget* page)
{
    QVBoxLayout* column = PazzikOptionForm::pageColumn(page, "u_GeneralOptions");

    QGridLayout* clock = PazzikOptionForm::group(page, column, "grpDateAndTime", "lblDateAndTime", lblDateAndTime, 165);
    QWidget* clockBox = clock->parentWidget();
    lblDate = PazzikOptionForm::caption(clockBox, "lblDate", 160);
    deDate = generalShownOnly<QDateEdit>(clockBox, "deDate", QStringLiteral("MM/dd/yyyy"));
    lblTime = PazzikOptionForm::caption(clockBox, "lblTime", 90);
    teTime = generalShownOnly<QTimeEdit>(clockBox, "teTime", QStringLiteral("hh:mm:ss AP"));
    lblTimeZone = PazzikOptionForm::caption(clockBox, "lblTimeZone", 160);
    cmbTimeZone = FormParts::named<QComboBox>(clockBox, QStringLiteral("cmbTimeZone"));
    cmbTimeZone->setFixedHeight(36);
    // The zones' long names must not push the captions out.
    cmbTimeZone->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbTimeZone->setMinimumContentsLength(20);
    clock->addWidget(lblDate, 0, 0);
    clock->addWidget(deDate, 0, 1);
    clock->addWidget(lblTime, 0, 2);
    clock->addWidget(teTime, 0, 3);
    clock->addWidget(lblTimeZone, 1, 0);
    clock->addWidget(cmbTimeZone, 1, 1, 1, 3);
    clock->setColumnStretch(4, 1);

    QGridLayout* language =
        PazzikOptionForm::group(page, column, "grpLanguage", "lblLanguageTitle", lblLanguageTitle, 165);
    QWidget* languageBox = language->parentWidget();
    lblLanguage = PazzikOptionForm::caption(languageBox, "lblLanguage", 160);
    cmbLanguage = FormParts::named<QComboBox>(languageBox, QStringLiteral("cmbLanguage"));
    cmbLanguage->setFixedSize(280, 36);
    language->addWidget(lblLanguage, 0, 0);
    language->addWidget(cmbLanguage, 0, 1);
    language->setColumnStretch(2, 1);
    column->addStretch(1);

    QWidget::setTabOrder(cmbTimeZone, cmbLanguage);
}
