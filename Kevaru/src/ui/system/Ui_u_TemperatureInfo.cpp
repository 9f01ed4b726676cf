/*
 * Builds two groups one above the other: nine captioned readings in three blocks, and the options
 * with the unit choice and the colour legend. The readings come from a table that a loop turns
 * into widgets and stores in the members. The unit buttons and the three limit labels are
 * inherited from TemperatureScaleFields, so code that knows just that base can reach them. Colours
 * are not set here but asked for through theme roles, and the readings and limits start without a
 * value.
 */
#include "Ui_u_TemperatureInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Linux/ui/kit/FormSection.h"
#include "ui/KevaruFormParts.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// level: "tempCool", "tempHot" or "tempExtreme"; the band and the limit
// under it take the level's colour.
QLabel* band(QWidget* parent, const char* name, const QString& text, const char* level)
{
    QLabel* label = KevaruFormParts::caption(parent, name, text, Qt::AlignCenter);
    label->setMinimumSize(200, 34);
    // The role name is put together from the level, so "tempCool" becomes "tempCoolBand" here and
    // "tempCoolLimit" in limit(). A new level needs both roles in the theme.
    ThemeRole::setRole(label, QLatin1String(level) + QStringLiteral("Band"));
    return label;
}

// Created with an empty text, because the limit depends on the chosen unit and is written in
// later.
QLabel* limit(QWidget* parent, const char* name, const char* level)
{
    QLabel* label = KevaruFormParts::caption(parent, name, QString(), Qt::AlignCenter);
    ThemeRole::setRole(label, QLatin1String(level) + QStringLiteral("Limit"));
    return label;
}
}

void Ui_u_TemperatureInfo::setupUi(QWidget* page)
{
    auto* column = KevaruFormParts::pageColumn(page, QStringLiteral("u_TemperatureInfo"));
    column->setSpacing(8);

    grpTemperatures = FormParts::named<QGroupBox>(page, QStringLiteral("grpTemperatures"));
    column->addWidget(grpTemperatures);
    lblTemperatures = FormSection::title(grpTemperatures, "lblTemperatures", QStringLiteral("TEMPERATURES"));
    QGridLayout* grid = FormSection::titleOverGrid(grpTemperatures, lblTemperatures);
    grid->setVerticalSpacing(4);
    // The order of the entries decides the place on the page: three entries fill one block from
    // top to bottom, and the next three go to its right. The last member is the address of the
    // form's pointer that receives the field.
    const struct
    {
        const char* caption;
        const char* captionName;
        const char* fieldName;
        QLineEdit** field;
    } readings[] = {{"SOM:", "lblSom", "txtSom", &txtSom},
                    {"BURDEN CIRCUIT:", "lblBurden", "txtBurden", &txtBurden},
                    {"BATTERY:", "lblBattery", "txtBattery", &txtBattery},
                    {"ADC 0:", "lblAdc0", "txtAdc0", &txtAdc0},
                    {"ADC 1:", "lblAdc1", "txtAdc1", &txtAdc1},
                    {"GPS:", "lblGps", "txtGps", &txtGps},
                    {"CT PHASE A:", "lblCtPhaseA", "txtCtPhaseA", &txtCtPhaseA},
                    {"CT PHASE B:", "lblCtPhaseB", "txtCtPhaseB", &txtCtPhaseB},
                    {"CT PHASE C:", "lblCtPhaseC", "txtCtPhaseC", &txtCtPhaseC}};
    // The count must match the number of entries in the table above, as the loop does not take it
    // from the array.
    for (int i = 0; i < 9; ++i) {
        QLabel* caption = KevaruFormParts::caption(grpTemperatures, readings[i].captionName, QLatin1String(readings[i].caption));
        caption->setMinimumHeight(35);
        QLineEdit* field = KevaruFormParts::shownField(grpTemperatures, readings[i].fieldName);
        field->setMinimumWidth(160);
        *readings[i].field = field;
        // The remainder gives the row and the quotient the block, with two columns to a block. For
        // ADC 1, i is 4: row 1 + 1 = 2, caption in column 2, field in column 3. Rows start at 1,
        // which leaves row 0 free under titleOverGrid.
        grid->addWidget(caption, 1 + i % 3, (i / 3) * 2);
        grid->addWidget(field, 1 + i % 3, (i / 3) * 2 + 1);
    }
    // Six equal columns, that is three blocks of caption and field, so the blocks stay equally
    // wide.
    for (int c = 0; c < 6; ++c)
        grid->setColumnStretch(c, 1);

    grpOptions = FormSection::create(page, "grpOptions");
    column->addWidget(grpOptions);
    lblOptions = FormSection::title(grpOptions, "lblOptions", QStringLiteral("OPTIONS"));
    QGridLayout* options = FormSection::titleOverGrid(grpOptions, lblOptions);
    options->setVerticalSpacing(10);
    rdoFahrenheit = new QRadioButton(QStringLiteral("FAHRENHEIT"), grpOptions);
    rdoFahrenheit->setObjectName(QStringLiteral("rdoFahrenheit"));
    // With auto-exclusion off, Qt does not clear one button when the other is checked, and a click
    // can also uncheck a checked one. The code that handles the buttons has to keep exactly one of
    // them set.
    rdoFahrenheit->setAutoExclusive(false);
    // Fahrenheit is the unit until the page code sets another.
    rdoFahrenheit->setChecked(true);
    rdoCelsius = new QRadioButton(QStringLiteral("CELSIUS"), grpOptions);
    rdoCelsius->setObjectName(QStringLiteral("rdoCelsius"));
    rdoCelsius->setAutoExclusive(false);
    lblScale = KevaruFormParts::caption(grpOptions, "lblScale", QStringLiteral("SCALE:"));
    options->addWidget(lblScale, 1, 0);
    options->addWidget(rdoFahrenheit, 1, 1);
    options->addWidget(rdoCelsius, 1, 2);
    lblLegend = KevaruFormParts::caption(grpOptions, "lblLegend", QStringLiteral("LEGEND:"));
    lblCool = band(grpOptions, "lblCool", QStringLiteral("COOL"), "tempCool");
    lblHot = band(grpOptions, "lblHot", QStringLiteral("HOT"), "tempHot");
    lblExtremelyHot = band(grpOptions, "lblExtremelyHot", QStringLiteral("EXTREMELY HOT"), "tempExtreme");
    options->addWidget(lblLegend, 2, 0);
    options->addWidget(lblCool, 2, 1);
    options->addWidget(lblHot, 2, 2);
    options->addWidget(lblExtremelyHot, 2, 3);
    lblCoolTemp = limit(grpOptions, "lblCoolTemp", "tempCool");
    lblHotTemp = limit(grpOptions, "lblHotTemp", "tempHot");
    lblExtremeTemp = limit(grpOptions, "lblExtremeTemp", "tempExtreme");
    // Each limit sits in the same column as its band one row above, so the two read as one block.
    options->addWidget(lblCoolTemp, 3, 1);
    options->addWidget(lblHotTemp, 3, 2);
    options->addWidget(lblExtremeTemp, 3, 3);
    // Column 4 holds no widget. It takes the spare width and keeps the scale and the legend
    // together on the left.
    options->setColumnStretch(4, 1);
    column->addStretch(1);
    QWidget::setTabOrder(rdoFahrenheit, rdoCelsius);
}
