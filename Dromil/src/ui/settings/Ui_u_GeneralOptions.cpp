#include "Ui_u_GeneralOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "OptionFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QComboBox* optionCombo(QWidget* parent, const char* name)
{
    return FormParts::sized<QComboBox>(parent, QLatin1String(name), QSize(0, 36));
}

template <typename Edit>
Edit* clockEdit(QWidget* parent, const char* name, const QString& format)
{
    Edit* edit = GeneralOptionsFields::shownOnly<Edit>(parent, name, format);
    edit->setMinimumHeight(36);
    return edit;
}
}

void Ui_u_GeneralOptions::setupUi(QWidget* page)
{
    QVBoxLayout* column = OptionFormParts::pageColumn(page);
    column->setSpacing(8);

    QGridLayout* display = OptionFormParts::section(page, column, "grpBrightness", QStringLiteral("DISPLAY BRIGHTNESS"));
    QWidget* displayBox = display->parentWidget();
    spnBrightness = FormParts::named<QSpinBox>(displayBox, QStringLiteral("spnBrightness"));
    spnBrightness->setRange(40, 100);
    spnBrightness->setSingleStep(1);
    spnBrightness->setSuffix(QStringLiteral(" %"));
    spnBrightness->setValue(60);
    spnBrightness->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnBrightness->setMinimumSize(120, 36);
    chkAutoAdjust = new QCheckBox(QStringLiteral("AUTO ADJUST"), displayBox);
    chkAutoAdjust->setObjectName(QStringLiteral("chkAutoAdjust"));
    display->addWidget(OptionFormParts::label(displayBox, "lblBrightness", QStringLiteral("BRIGHTNESS LEVEL:")), 1, 0);
    display->addWidget(spnBrightness, 1, 1);
    display->addWidget(chkAutoAdjust, 1, 2);
    display->setColumnStretch(3, 1);

    QGridLayout* clock = OptionFormParts::section(page, column, "grpDateTime", QStringLiteral("DATE AND TIME"));
    QWidget* clockBox = clock->parentWidget();
    teTime = clockEdit<QTimeEdit>(clockBox, "teTime", QStringLiteral("hh:mm:ss AP"));
    deDate = clockEdit<QDateEdit>(clockBox, "deDate", QStringLiteral("MM/dd/yyyy"));
    cmbTimeZone = optionCombo(clockBox, "cmbTimeZone");
    cmbTimeZone->setFixedHeight(36);
    clock->addWidget(OptionFormParts::label(clockBox, "lblTime", QStringLiteral("TIME:")), 1, 0);
    clock->addWidget(teTime, 1, 1);
    clock->addWidget(OptionFormParts::label(clockBox, "lblDate", QStringLiteral("DATE:")), 1, 2);
    clock->addWidget(deDate, 1, 3);
    clock->addWidget(OptionFormParts::label(clockBox, "lblTimeZone", QStringLiteral("TIMEZONE:")), 2, 0);
    clock->addWidget(cmbTimeZone, 2, 1, 1, 3);
    clock->setColumnStretch(1, 1);
    clock->setColumnStretch(3, 1);

    QGridLayout* area = OptionFormParts::section(page, column, "grpArea", QStringLiteral("DEFAULT AREA"));
    QWidget* areaBox = area->parentWidget();
    cmbCountry = optionCombo(areaBox, "cmbCountry");
    cmbState = optionCombo(areaBox, "cmbState");
    QLabel* stateLabel = OptionFormParts::label(areaBox, "lblState", QStringLiteral("STATE/PROVINCE:"));
    stateLabel->setAlignment(Qt::AlignCenter);
    area->addWidget(OptionFormParts::label(areaBox, "lblCountry", QStringLiteral("COUNTRY:")), 1, 0);
    area->addWidget(cmbCountry, 1, 1);
    area->addWidget(stateLabel, 1, 2);
    area->addWidget(cmbState, 1, 3);
    area->setColumnStretch(1, 2);
    area->setColumnStretch(3, 1);
    column->addStretch(1);

    chainBrightnessTabOrder();
}
