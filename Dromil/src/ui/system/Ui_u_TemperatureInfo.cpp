/*
 * Builds the temperature page: two groups of readings side by side, and below them the scale
 * choice with the colour legend. The reading fields go into the readings vector in creation order,
 * nine from a table and then the inlet, so whoever fills them must use the same order. The
 * accessory reading has its own members instead. The form sets up structure and looks; the
 * temperatures and the legend's range texts are left empty for other code to write.
 */
#include "Ui_u_TemperatureInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/DromilTheme.h"
#include "InfoFields.h"
#include "ui/settings/OptionFormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace TemperatureForm {
// Object name and caption of each reading. The position here is the index in readings, so a new
// row moves the ones behind it, the inlet included.
const char* const readingRows[][2] = {
    {"txtSom", "SOM:"},          {"txtBattery", "BATTERY:"},  {"txtGps", "GPS:"},
    {"txtAdc0", "ADC 0:"},       {"txtAdc1", "ADC 1:"},       {"txtCtA", "CT PHASE A:"},
    {"txtCtB", "CT PHASE B:"},   {"txtCtC", "CT PHASE C:"},   {"txtCtDc", "CT DC:"},
};

QLineEdit* readingField(QWidget* parent, const char* name)
{
    QLineEdit* field = InfoFields::readOnlyText(parent, name);
    // Without a frame the reading looks like plain text rather than an input.
    field->setFrame(false);
    field->setMinimumWidth(150);
    return field;
}

QLabel* legendPill(QWidget* parent, const char* name, const QString& text, const char* range)
{
    auto* pill = new QLabel(text, parent);
    pill->setObjectName(QLatin1String(name));
    pill->setAlignment(Qt::AlignCenter);
    pill->setMinimumSize(170, 30);
    // The range word completes the look's name: "Cool" selects legendPillCool. rangeLabel builds
    // its name the same way, so each word needs both looks in the theme.
    DromilTheme::applyWidgetLook(pill, QStringLiteral("legendPill") + QLatin1String(range));
    return pill;
}

QLabel* rangeLabel(QWidget* parent, const char* name, const char* range)
{
    // Created without text; the caller keeps the pointer so that the temperatures can be set
    // later.
    auto* label = FormParts::named<QLabel>(parent, QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    DromilTheme::applyWidgetLook(label, QStringLiteral("legendRange") + QLatin1String(range));
    return label;
}
}

void Ui_u_TemperatureInfo::setupUi(QWidget* page)
{
    QVBoxLayout* column = OptionFormParts::pageColumn(page);
    column->setSpacing(8);
    column->setContentsMargins(30, 8, 30, 8);
    auto* groups = new QHBoxLayout;
    column->addLayout(groups);

    auto* left = new QVBoxLayout;
    QGridLayout* first = OptionFormParts::section(page, left, "grpTemps1", QStringLiteral("TEMPERATURES"));
    int index = 0;
    for (const auto& entry : TemperatureForm::readingRows) {
        QLineEdit* field = TemperatureForm::readingField(first->parentWidget(), entry[0]);
        readings << field;
        // Five rows per column: indexes 0 to 4 go to rows 1 to 5 on the left, 5 to 8 to rows 1 to
        // 4 on the right. txtCtA, index 5, lands in row 1, column 2. Its caption name swaps "txt"
        // for "lbl", giving lblCtA.
        InfoFields::row(first, 1 + index % 5, (QByteArray("lbl") + (entry[0] + 3)).constData(),
                        QLatin1String(entry[1]), field, index < 5 ? 0 : 2);
        ++index;
    }
    // The stretch factors 3 here and 1 for the other group give the table with two columns of
    // readings about three quarters of the width.
    groups->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    QGridLayout* second = OptionFormParts::section(page, right, "grpTemps2", QStringLiteral("TEMPERATURES"));
    QLineEdit* inlet = TemperatureForm::readingField(second->parentWidget(), "txtInlet");
    // Becomes index 9, behind the nine table rows, so it has to be appended after the loop.
    readings << inlet;
    InfoFields::row(second, 1, "lblInlet", QStringLiteral("INLET:"), inlet);
    // Kept out of readings because it belongs to an optional board; the caption is a member too,
    // so that it can be changed along with the value.
    lblAccessory = OptionFormParts::label(second->parentWidget(), "lblAccessory", QStringLiteral("Dornel7"));
    txtAccessory = TemperatureForm::readingField(second->parentWidget(), "txtAccessory");
    second->addWidget(lblAccessory, 2, 0);
    second->addWidget(txtAccessory, 2, 1);
    // The empty row 3 takes the spare height, which keeps the two readings at the top of the
    // group.
    second->setRowStretch(3, 1);
    groups->addLayout(right, 1);

    QGridLayout* options = OptionFormParts::section(page, column, "grpOptions", QStringLiteral("OPTIONS"));
    QWidget* box = options->parentWidget();
    // Radio buttons with the same parent exclude each other, so both must be children of box.
    // Neither is checked here; the stored preference has to decide that.
    rdoFahrenheit = new QRadioButton(QStringLiteral("FAHRENHEIT"), box);
    rdoFahrenheit->setObjectName(QStringLiteral("rdoFahrenheit"));
    rdoCelsius = new QRadioButton(QStringLiteral("CELSIUS"), box);
    rdoCelsius->setObjectName(QStringLiteral("rdoCelsius"));
    options->addWidget(OptionFormParts::label(box, "lblScale", QStringLiteral("SCALE:")), 1, 0);
    options->addWidget(rdoFahrenheit, 1, 1);
    options->addWidget(rdoCelsius, 1, 2);
    // Spans rows 2 and 3, so that one caption serves the pills and the range texts under them.
    options->addWidget(OptionFormParts::label(box, "lblLegend", QStringLiteral("LEGEND:")), 2, 0, 2, 1);
    options->addWidget(TemperatureForm::legendPill(box, "lblCool", QStringLiteral("COOL"), "Cool"), 2, 1);
    options->addWidget(TemperatureForm::legendPill(box, "lblHot", QStringLiteral("HOT"), "Hot"), 2, 2);
    options->addWidget(TemperatureForm::legendPill(box, "lblExtreme", QStringLiteral("EXTREMELY HOT"), "Extreme"), 2, 3);
    // These members, like the radio buttons, come from the base TemperatureScaleFields. The object
    // names end in Range while the members end in Temp, which matters when looking a label up by
    // name.
    lblCoolTemp = TemperatureForm::rangeLabel(box, "lblCoolRange", "Cool");
    lblHotTemp = TemperatureForm::rangeLabel(box, "lblHotRange", "Hot");
    lblExtremeTemp = TemperatureForm::rangeLabel(box, "lblExtremeRange", "Extreme");
    options->addWidget(lblCoolTemp, 3, 1);
    options->addWidget(lblHotTemp, 3, 2);
    options->addWidget(lblExtremeTemp, 3, 3);
    column->addStretch(1);
}
