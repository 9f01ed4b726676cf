#include "Ui_u_TestingOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "OptionFormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_TestingOptions::setupUi(QWidget* page)
{
    QVBoxLayout* column = OptionFormParts::pageColumn(page);
    QGridLayout* grid = OptionFormParts::section(page, column, "grpTesting", QStringLiteral("TESTING OPTIONS"));
    QWidget* box = grid->parentWidget();

    spnKWhDigits = FormParts::named<QSpinBox>(box, QStringLiteral("spnKWhDigits"));
    spnKWhDigits->setRange(3, 5);
    spnKWhDigits->setValue(4);
    spnKWhDigits->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnKWhDigits->setMinimumSize(120, 38);
    grid->addWidget(OptionFormParts::label(box, "lblKWhDigits", QStringLiteral("NUMBER OF DIGITS FOR KWH:")), 1, 0);
    grid->addWidget(spnKWhDigits, 1, 1, Qt::AlignLeft);

    rdo60Hz = FormParts::choice(box, QStringLiteral("rdo60Hz"), QStringLiteral("60Hz"), true);
    rdo50Hz = FormParts::choice(box, QStringLiteral("rdo50Hz"), QStringLiteral("50Hz"), false);
    lblEuropeNote = new QLabel(QStringLiteral("(for Europe only)"), box);
    lblEuropeNote->setObjectName(QStringLiteral("lblEuropeNote"));
    ThemeRole::setRole(lblEuropeNote, QStringLiteral("optionNote"));
    auto* frequency = new QHBoxLayout();
    frequency->addWidget(rdo60Hz);
    frequency->addSpacing(20);
    frequency->addWidget(rdo50Hz);
    frequency->addWidget(lblEuropeNote);
    frequency->addStretch(1);
    grid->addWidget(OptionFormParts::label(box, "lblFrequency", QStringLiteral("DEFAULT FREQUENCY:")), 2, 0);
    grid->addLayout(frequency, 2, 1);

    rdoBeeperOn = FormParts::choice(box, QStringLiteral("rdoBeeperOn"), QStringLiteral("ON"), true);
    rdoBeeperOff = FormParts::choice(box, QStringLiteral("rdoBeeperOff"), QStringLiteral("OFF"), false);
    auto* beeper = new QHBoxLayout();
    beeper->addWidget(rdoBeeperOn);
    beeper->addSpacing(20);
    beeper->addWidget(rdoBeeperOff);
    beeper->addStretch(1);
    grid->addWidget(OptionFormParts::label(box, "lblBeeper", QStringLiteral("BEEPER SOUND:")), 3, 0);
    grid->addLayout(beeper, 3, 1);
    grid->setColumnStretch(1, 1);
    column->addStretch(1);

    QWidget::setTabOrder(spnKWhDigits, rdo60Hz);
    QWidget::setTabOrder(rdo60Hz, rdo50Hz);
    QWidget::setTabOrder(rdo50Hz, rdoBeeperOn);
    QWidget::setTabOrder(rdoBeeperOn, rdoBeeperOff);
}
