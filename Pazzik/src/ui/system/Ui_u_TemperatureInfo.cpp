/*
 * Builds a grid of 21 temperature readings with a bottom line for the unit choice and the colour
 * legend. setupUi first makes the fields, then the section and row lambdas place them, with
 * sections in column 0, captions in column 1 and phases A, B and C in columns 2 to 4.
 * readingFields returns the same fields as a flat list, so a caller can fill them by index. It
 * must be called after setupUi, which gives the pointers their values.
 */
#include "Ui_u_TemperatureInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Without an align argument the caption is right-aligned towards its readings; the text stays
// empty.
QLabel* temperatureLabel(QWidget* parent, const char* name, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    return FormParts::label(parent, QLatin1String(name), QString(), align);
}

QLineEdit* temperatureField(QWidget* parent, const char* name)
{
    QLineEdit* field = FormParts::shownText(parent, QLatin1String(name), Qt::AlignCenter);
    field->setMinimumWidth(150);
    return field;
}

QLabel* legend(QWidget* parent, const char* name)
{
    auto* label = temperatureLabel(parent, name, Qt::AlignCenter);
    label->setMinimumWidth(110);
    return label;
}
}

QVector<QLineEdit*> Ui_u_TemperatureInfo::readingFields() const
{
    // A reading's place is its index, and it differs from the grid order: txtCore1 is index 10,
    // ahead of the txtST fields at 11 to 19, and txtCore2 is 20. Reordering this list would put
    // readings in the wrong fields.
    return {txtAMVoltA, txtAMVoltB, txtAMVoltC, txtAMCurrA, txtAMCurrB, txtAMCurrC, txtAMCtA,
            txtAMCtB,   txtAMCtC,   txtIsoXmfr, txtCore1,   txtSTVoltA, txtSTVoltB, txtSTVoltC,
            txtSTCurrA, txtSTCurrB, txtSTCurrC, txtSTCtA,   txtSTCtB,   txtSTCtC,   txtCore2};
}

void Ui_u_TemperatureInfo::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_TemperatureInfo"));
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("temperatures"));
    auto* column = FormParts::layout<QVBoxLayout>(page, 8, 4, 8, 4, 4);

    grpTemperatures = FormParts::named<QGroupBox>(page, QStringLiteral("grpTemperatures"));
    auto* grid = new QGridLayout(grpTemperatures);
    grid->setContentsMargins(6, 0, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    lblHeader = temperatureLabel(grpTemperatures, "lblHeader", Qt::AlignLeft | Qt::AlignVCenter);
    ThemeRole::setRole(lblHeader, QStringLiteral("headerBar"));
    lblHeader->setFixedHeight(28);
    grid->addWidget(lblHeader, 0, 0, 1, 5);
    lblPhaseA = temperatureLabel(grpTemperatures, "lblPhaseA", Qt::AlignCenter);
    lblPhaseB = temperatureLabel(grpTemperatures, "lblPhaseB", Qt::AlignCenter);
    lblPhaseC = temperatureLabel(grpTemperatures, "lblPhaseC", Qt::AlignCenter);
    grid->addWidget(lblPhaseA, 1, 2);
    grid->addWidget(lblPhaseB, 1, 3);
    grid->addWidget(lblPhaseC, 1, 4);

    // A section name shares its row number with the first reading row of that section, as
    // lblAmplifiers and lblAMVolt both sit in row 2.
    const auto section = [&](QLabel*& label, const char* name, int row) {
        label = temperatureLabel(grpTemperatures, name, Qt::AlignLeft | Qt::AlignVCenter);
        ThemeRole::setRole(label, QStringLiteral("sectionName"));
        grid->addWidget(label, row, 0);
    };
    // label comes by reference and is set here; a, b and c come by value, so the fields must
    // already exist when row is called.
    const auto row = [&](QLabel*& label, const char* name, int r, QLineEdit* a, QLineEdit* b, QLineEdit* c) {
        label = temperatureLabel(grpTemperatures, name);
        grid->addWidget(label, r, 1);
        grid->addWidget(a, r, 2);
        // Readings without phases pass nullptr for b and c; their one value stands in the phase A
        // column.
        if (b)
            grid->addWidget(b, r, 3);
        if (c)
            grid->addWidget(c, r, 4);
    };
    QWidget* g = grpTemperatures;
    txtAMVoltA = temperatureField(g, "txtAMVoltA");
    txtAMVoltB = temperatureField(g, "txtAMVoltB");
    txtAMVoltC = temperatureField(g, "txtAMVoltC");
    txtAMCurrA = temperatureField(g, "txtAMCurrA");
    txtAMCurrB = temperatureField(g, "txtAMCurrB");
    txtAMCurrC = temperatureField(g, "txtAMCurrC");
    txtAMCtA = temperatureField(g, "txtAMCtA");
    txtAMCtB = temperatureField(g, "txtAMCtB");
    txtAMCtC = temperatureField(g, "txtAMCtC");
    txtIsoXmfr = temperatureField(g, "txtIsoXmfr");
    txtSTVoltA = temperatureField(g, "txtSTVoltA");
    txtSTVoltB = temperatureField(g, "txtSTVoltB");
    txtSTVoltC = temperatureField(g, "txtSTVoltC");
    txtSTCurrA = temperatureField(g, "txtSTCurrA");
    txtSTCurrB = temperatureField(g, "txtSTCurrB");
    txtSTCurrC = temperatureField(g, "txtSTCurrC");
    txtSTCtA = temperatureField(g, "txtSTCtA");
    txtSTCtB = temperatureField(g, "txtSTCtB");
    txtSTCtC = temperatureField(g, "txtSTCtC");
    txtCore1 = temperatureField(g, "txtCore1");
    txtCore2 = temperatureField(g, "txtCore2");
    // Rows 2 to 10 are numbered by hand, so an added reading shifts the rows below it and the
    // stretch row 11.
    section(lblAmplifiers, "lblAmplifiers", 2);
    row(lblAMVolt, "lblAMVolt", 2, txtAMVoltA, txtAMVoltB, txtAMVoltC);
    row(lblAMCurr, "lblAMCurr", 3, txtAMCurrA, txtAMCurrB, txtAMCurrC);
    row(lblAMCt, "lblAMCt", 4, txtAMCtA, txtAMCtB, txtAMCtC);
    row(lblIsoXmfr, "lblIsoXmfr", 5, txtIsoXmfr, nullptr, nullptr);
    section(lblStandard, "lblStandard", 6);
    row(lblSTVolt, "lblSTVolt", 6, txtSTVoltA, txtSTVoltB, txtSTVoltC);
    row(lblSTCurr, "lblSTCurr", 7, txtSTCurrA, txtSTCurrB, txtSTCurrC);
    row(lblSTCt, "lblSTCt", 8, txtSTCtA, txtSTCtB, txtSTCtC);
    section(lblCore, "lblCore", 9);
    row(lblCore1, "lblCore1", 9, txtCore1, nullptr, nullptr);
    row(lblCore2, "lblCore2", 10, txtCore2, nullptr, nullptr);
    // A larger screen gives the room below the readings.
    grid->setRowStretch(11, 1);
    // The group takes the spare height and the bottom line keeps its own.
    column->addWidget(grpTemperatures, 1);

    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(8);
    lblScale = temperatureLabel(page, "lblScale");
    rdoFahrenheit = FormParts::named<QRadioButton>(page, QStringLiteral("rdoFahrenheit"));
    // Radio buttons of one parent exclude each other by default. With that off, Qt won't uncheck
    // one when the other is checked, so the code using the form has to keep them opposite.
    rdoFahrenheit->setAutoExclusive(false);
    rdoCelsius = FormParts::named<QRadioButton>(page, QStringLiteral("rdoCelsius"));
    rdoCelsius->setAutoExclusive(false);
    lblLegend = temperatureLabel(page, "lblLegend");
    lblCoolTemp = legend(page, "lblCoolTemp");
    lblHotTemp = legend(page, "lblHotTemp");
    lblExtremeTemp = legend(page, "lblExtremeTemp");
    // The casts give the list one element type, since it mixes a label with radio buttons.
    for (QWidget* w : {static_cast<QWidget*>(lblScale), static_cast<QWidget*>(rdoFahrenheit),
                       static_cast<QWidget*>(rdoCelsius)})
        bottom->addWidget(w);
    // Pushes the legend to the right edge.
    bottom->addStretch(1);
    for (QWidget* w : {lblLegend, lblCoolTemp, lblHotTemp, lblExtremeTemp})
        bottom->addWidget(w);
    column->addLayout(bottom);
}
