/*
 * Builds the general options page from three stacked sections: brightness, the clock with its time
 * zone, and the default area. setupUi repeats the same steps for each section: create the box,
 * give it a title, get a grid from sectionGrid, then fill it from row 1 on. The editable widgets
 * and the two clock displays reach the form through its base, GeneralOptionsFields, while the
 * boxes and labels are its own fields. The lists stay without items here.
 */
#include "Ui_u_GeneralOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/FormSection.h"
#include "ui/KevaruFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
// Tightens the rows to 8 so that the three sections fit above one another on the page.
QGridLayout* sectionGrid(QGroupBox* box, QLabel* ribbon)
{
    QGridLayout* grid = FormSection::titleOverGrid(box, ribbon);
    grid->setVerticalSpacing(8);
    return grid;
}

// The unit's clock as shown: not edited here.
template <typename Edit>
Edit* shownClock(Edit* edit, const char* name, const QString& format)
{
    // Works for both QTimeEdit and QDateEdit, as the calls used here come from their common bases.
    // The caller gets back the type it passed in, so no cast is needed.
    edit->setObjectName(QLatin1String(name));
    // Disabling blocks input by the user only; the program can still set the time or date shown.
    edit->setEnabled(false);
    edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    edit->setAlignment(Qt::AlignCenter);
    edit->setDisplayFormat(format);
    edit->setMinimumHeight(36);
    return edit;
}

QComboBox* generalOptionsCombo(QWidget* parent, const char* name)
{
    // A width of 0 asks for no width in particular; the stretch of the grid columns decides how
    // wide the box gets.
    return FormParts::sized<QComboBox>(parent, QLatin1String(name), QSize(0, 36));
}
}

void Ui_u_GeneralOptions::setupUi(QWidget* page)
{
    auto* column = KevaruFormParts::pageColumn(page, QStringLiteral("u_GeneralOptions"));
    column->setSpacing(8);

    grpGeneralOptions = FormSection::create(page, "grpGeneralOptions");
    column->addWidget(grpGeneralOptions);
    // The names grpGeneralOptions and grpGeneralOptions_2 do not tell the sections apart: the
    // first holds the brightness, the second the default area.
    lblGeneralOptions = FormSection::title(grpGeneralOptions, "lblGeneralOptions", QStringLiteral("DISPLAY BRIGHTNESS"));
    QGridLayout* brightness = sectionGrid(grpGeneralOptions, lblGeneralOptions);
    lblBrightnessLevel = KevaruFormParts::caption(grpGeneralOptions, "lblBrightnessLevel", QStringLiteral("BRIGHTNESS LEVEL:"));
    spnBrightness = FormParts::named<QSpinBox>(grpGeneralOptions, QStringLiteral("spnBrightness"));
    // Set before the value, which would otherwise be clamped to the default range of 0 to 99. The
    // lower limit of 40 keeps the user from choosing a darker level in this box.
    spnBrightness->setRange(40, 100);
    spnBrightness->setSingleStep(1);
    spnBrightness->setSuffix(QStringLiteral(" %"));
    spnBrightness->setValue(60);
    spnBrightness->setAlignment(Qt::AlignCenter);
    spnBrightness->setMinimumSize(140, 36);
    chkAutoAdjust = new QCheckBox(QStringLiteral("AUTO ADJUST"), grpGeneralOptions);
    chkAutoAdjust->setObjectName(QStringLiteral("chkAutoAdjust"));
    brightness->addWidget(lblBrightnessLevel, 1, 0);
    brightness->addWidget(spnBrightness, 1, 1);
    brightness->addWidget(chkAutoAdjust, 1, 2);
    brightness->setColumnStretch(0, 2);
    brightness->setColumnStretch(1, 2);
    brightness->setColumnStretch(2, 2);
    // Column 3 holds no field. It takes one part in seven of the stretch and so keeps the check
    // box off the right edge.
    brightness->setColumnStretch(3, 1);

    grpDateAndTime = FormSection::create(page, "grpDateAndTime");
    column->addWidget(grpDateAndTime);
    lblDateAndTime = FormSection::title(grpDateAndTime, "lblDateAndTime", QStringLiteral("DATE AND TIME"));
    QGridLayout* dateTime = sectionGrid(grpDateAndTime, lblDateAndTime);
    lblTime = KevaruFormParts::caption(grpDateAndTime, "lblTime", QStringLiteral("TIME:"));
    // The AP marker turns hh into a 12-hour count: 15:04:05 is shown as 03:04:05 PM.
    teTime = shownClock(new QTimeEdit(grpDateAndTime), "teTime", QStringLiteral("hh:mm:ss AP"));
    lblDate = KevaruFormParts::caption(grpDateAndTime, "lblDate", QStringLiteral("DATE:"));
    // Capital MM is the month; in Qt formats a small mm would mean minutes.
    deDate = shownClock(new QDateEdit(grpDateAndTime), "deDate", QStringLiteral("MM/dd/yyyy"));
    lblTimeZone = KevaruFormParts::caption(grpDateAndTime, "lblTimeZone", QStringLiteral("TIMEZONE:"));
    cmbTimeZone = generalOptionsCombo(grpDateAndTime, "cmbTimeZone");
    cmbTimeZone->setFixedHeight(36);
    dateTime->addWidget(lblTime, 1, 0);
    dateTime->addWidget(teTime, 1, 1);
    dateTime->addWidget(lblDate, 1, 2);
    dateTime->addWidget(deDate, 1, 3);
    dateTime->addWidget(lblTimeZone, 2, 0);
    // Spans columns 1 to 3, so the time zone lies below both the time and the date field.
    dateTime->addWidget(cmbTimeZone, 2, 1, 1, 3);
    dateTime->setColumnStretch(1, 1);
    dateTime->setColumnStretch(3, 1);

    grpGeneralOptions_2 = FormSection::create(page, "grpGeneralOptions_2");
    column->addWidget(grpGeneralOptions_2);
    lblGeneralOptions_2 = FormSection::title(grpGeneralOptions_2, "lblGeneralOptions_2", QStringLiteral("DEFAULT AREA"));
    QGridLayout* area = sectionGrid(grpGeneralOptions_2, lblGeneralOptions_2);
    lblCountry = KevaruFormParts::caption(grpGeneralOptions_2, "lblCountry", QStringLiteral("COUNTRY:"));
    cmbCountry = generalOptionsCombo(grpGeneralOptions_2, "cmbCountry");
    lblStateProvince = KevaruFormParts::caption(grpGeneralOptions_2, "lblStateProvince",
                                                QStringLiteral("<p align=\"center\">STATE/PROVINCE:</p>"));
    // The caption's text is a paragraph tag with centring, which has to be rendered as markup.
    lblStateProvince->setTextFormat(Qt::RichText);
    cmbState = generalOptionsCombo(grpGeneralOptions_2, "cmbState");
    area->addWidget(lblCountry, 1, 0);
    area->addWidget(cmbCountry, 1, 1);
    area->addWidget(lblStateProvince, 1, 2);
    area->addWidget(cmbState, 1, 3);
    // The country column has twice the stretch of the state column.
    area->setColumnStretch(1, 2);
    area->setColumnStretch(3, 1);
    // Takes the height left over, so the sections stay at the top instead of being pulled apart.
    column->addStretch(1);

    // Comes last because the fields it chains have to exist by then. This class does not declare
    // it; it is inherited.
    chainBrightnessTabOrder();
}
