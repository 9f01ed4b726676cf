#include "Ui_u_TemperatureInfo.h"

#include "ui/KevaruStyleSheets.h"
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
QLabel* band(QWidget* parent, const char* name, const QString& text, const char* colour)
{
    QLabel* label = KevaruFormParts::caption(parent, name, text, Qt::AlignCenter);
    label->setMinimumSize(200, 34);
    label->setStyleSheet(QStringLiteral("color: white; background: %1; border: 1px solid %1; border-radius: 15px;")
                             .arg(QLatin1String(colour)));
    return label;
}

QLabel* limit(QWidget* parent, const char* name, const char* colour)
{
    QLabel* label = KevaruFormParts::caption(parent, name, QString(), Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 12pt; color: %1;").arg(QLatin1String(colour)));
    return label;
}
}

void Ui_u_TemperatureInfo::setupUi(QWidget* page)
{
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setStyleSheet(KevaruStyleSheets::page());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(8);

    grpTemperatures = new QGroupBox(page);
    grpTemperatures->setObjectName(QStringLiteral("grpTemperatures"));
    grpTemperatures->setStyleSheet(QStringLiteral("QGroupBox{border: 2px solid gray;background:#f7f7f7}\nQLineEdit {border:none}"));
    column->addWidget(grpTemperatures);
    lblTemperatures = KevaruFormParts::ribbon(grpTemperatures, "lblTemperatures", QStringLiteral("TEMPERATURES"));
    QGridLayout* grid = KevaruFormParts::ribbonOverGrid(grpTemperatures, lblTemperatures);
    grid->setVerticalSpacing(4);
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
    for (int i = 0; i < 9; ++i) {
        QLabel* caption = KevaruFormParts::caption(grpTemperatures, readings[i].captionName, QLatin1String(readings[i].caption));
        caption->setMinimumHeight(35);
        QLineEdit* field = KevaruFormParts::shownField(grpTemperatures, readings[i].fieldName);
        field->setMinimumWidth(160);
        *readings[i].field = field;
        grid->addWidget(caption, 1 + i % 3, (i / 3) * 2);
        grid->addWidget(field, 1 + i % 3, (i / 3) * 2 + 1);
    }
    for (int c = 0; c < 6; ++c)
        grid->setColumnStretch(c, 1);

    grpOptions = KevaruFormParts::section(page, "grpOptions");
    column->addWidget(grpOptions);
    lblOptions = KevaruFormParts::ribbon(grpOptions, "lblOptions", QStringLiteral("OPTIONS"));
    QGridLayout* options = KevaruFormParts::ribbonOverGrid(grpOptions, lblOptions);
    options->setVerticalSpacing(10);
    rdoFahrenheit = new QRadioButton(QStringLiteral("FAHRENHEIT"), grpOptions);
    rdoFahrenheit->setObjectName(QStringLiteral("rdoFahrenheit"));
    rdoFahrenheit->setAutoExclusive(false);
    rdoFahrenheit->setChecked(true);
    rdoCelsius = new QRadioButton(QStringLiteral("CELSIUS"), grpOptions);
    rdoCelsius->setObjectName(QStringLiteral("rdoCelsius"));
    rdoCelsius->setAutoExclusive(false);
    lblScale = KevaruFormParts::caption(grpOptions, "lblScale", QStringLiteral("SCALE:"));
    options->addWidget(lblScale, 1, 0);
    options->addWidget(rdoFahrenheit, 1, 1);
    options->addWidget(rdoCelsius, 1, 2);
    lblLegend = KevaruFormParts::caption(grpOptions, "lblLegend", QStringLiteral("LEGEND:"));
    lblCool = band(grpOptions, "lblCool", QStringLiteral("COOL"), "blue");
    lblHot = band(grpOptions, "lblHot", QStringLiteral("HOT"), "#FF8C00");
    lblExtremelyHot = band(grpOptions, "lblExtremelyHot", QStringLiteral("EXTREMELY HOT"), "red");
    options->addWidget(lblLegend, 2, 0);
    options->addWidget(lblCool, 2, 1);
    options->addWidget(lblHot, 2, 2);
    options->addWidget(lblExtremelyHot, 2, 3);
    lblCoolTemp = limit(grpOptions, "lblCoolTemp", "blue");
    lblHotTemp = limit(grpOptions, "lblHotTemp", "#FF8C00");
    lblExtremeTemp = limit(grpOptions, "lblExtremeTemp", "red");
    options->addWidget(lblCoolTemp, 3, 1);
    options->addWidget(lblHotTemp, 3, 2);
    options->addWidget(lblExtremeTemp, 3, 3);
    options->setColumnStretch(4, 1);
    column->addStretch(1);
    QWidget::setTabOrder(rdoFahrenheit, rdoCelsius);
}
