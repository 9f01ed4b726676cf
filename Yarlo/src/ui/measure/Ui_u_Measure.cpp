/*
 * Lays out a measurement page on a grid of three columns: two board status labels, a framed block
 * with two amplitudes, and a row of three titled result boxes. Only widgets, ranges and starting
 * texts are set here; filling them is left to other code, which is bound by the range and decimals
 * each box gets.
 */
#include "Ui_u_Measure.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "DisplayBox.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// The label gets no object name, so its role is what the theme can style it by.
QLabel* rowLabel(QWidget* parent, const char* text)
{
    QLabel* label = FormParts::label(parent, QString(), QLatin1String(text), Qt::AlignRight | Qt::AlignVCenter);
    ThemeRole::setRole(label, QStringLiteral("rowLabel"));
    return label;
}
}

void Ui_u_Measure::setupUi(QWidget* page)
{
    page->resize(788, 380);
    Theme::console().applyPage(page, QStringLiteral("measure"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    lblActiveCompStatus = new QLabel(QStringLiteral("ActiveComp: COMPENSATING"), page);
    lblActiveCompStatus->setObjectName(QStringLiteral("lblActiveCompStatus"));
    lblActiveBurdenStatus = new QLabel(QStringLiteral("ActiveBurden: STABLE"), page);
    lblActiveBurdenStatus->setObjectName(QStringLiteral("lblActiveBurdenStatus"));
    lblActiveBurdenStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblActiveCompStatus, 0, 0, 1, 2);
    grid->addWidget(lblActiveBurdenStatus, 0, 2, 1, 1);

    grpMeasured = FormParts::named<QGroupBox>(page, QStringLiteral("grpMeasured"));
    auto* measured = new QGridLayout(grpMeasured);
    measured->setContentsMargins(10, 4, 10, 4);
    measured->setVerticalSpacing(2);
    auto* heading = new QLabel(QStringLiteral("AMPLITUDE\n(Fundamental RMS)"), grpMeasured);
    heading->setAlignment(Qt::AlignCenter);
    ThemeRole::setRole(heading, QStringLiteral("caption"));
    // Spans the three rows of the block, reference, line and TUT, so the caption stands centred
    // beside both values.
    measured->addWidget(heading, 0, 0, 3, 1);

    // The range is a display limit: 1234.5 would read 1000.00000, so larger amplitudes need a
    // higher maximum and perhaps more than the 290 pixels below.
    spnRef = DisplayBox::create(grpMeasured, "spnRef", 5, 0, 1000);
    spnTut = DisplayBox::create(grpMeasured, "spnTut", 5, 0, 1000);
    spnRef->setFixedWidth(290);
    spnTut->setFixedWidth(290);
    lblUnitsRef = new QLabel(QStringLiteral("Units"), grpMeasured);
    lblUnitsRef->setObjectName(QStringLiteral("lblUnitsRef"));
    lblUnitsTut = new QLabel(QStringLiteral("Units"), grpMeasured);
    lblUnitsTut->setObjectName(QStringLiteral("lblUnitsTut"));
    measured->addWidget(rowLabel(grpMeasured, "REFERENCE:"), 0, 1);
    measured->addWidget(spnRef, 0, 2);
    measured->addWidget(lblUnitsRef, 0, 3);
    auto* line = new QFrame(grpMeasured);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    measured->addWidget(line, 1, 1, 1, 3);
    measured->addWidget(rowLabel(grpMeasured, "TUT:"), 2, 1);
    measured->addWidget(spnTut, 2, 2);
    measured->addWidget(lblUnitsTut, 2, 3);
    measured->setColumnStretch(3, 1);
    grid->addWidget(grpMeasured, 1, 0, 1, 3);

    lblRcf = DisplayBox::header(page, "lblRcf", "RCF");
    lblPhaseErr = DisplayBox::header(page, "lblPhaseErr", "Phase Error");
    lblAccuClass = DisplayBox::header(page, "lblAccuClass", "TCF");
    grid->addWidget(lblRcf, 2, 0);
    grid->addWidget(lblPhaseErr, 2, 1);
    grid->addWidget(lblAccuClass, 2, 2);

    // The minimum doubles as the place where DisplayBox::show parks a value that is not finite, to
    // read "-": -100 here, 0 for spnAccuClass. A real 0 in spnAccuClass still reads 0.0000,
    // because show clears the special text for finite values.
    spnRcf = DisplayBox::create(page, "spnRcf", 7, -100, 100);
    spnPhaseErr = DisplayBox::create(page, "spnPhaseErr", 4, -99999, 99999);
    spnAccuClass = DisplayBox::create(page, "spnAccuClass", 4, 0, 10000);
    for (QDoubleSpinBox* box : {spnRcf, spnPhaseErr, spnAccuClass})
        box->setMinimumHeight(64);
    grid->addWidget(spnRcf, 3, 0);
    grid->addWidget(spnPhaseErr, 3, 1);
    grid->addWidget(spnAccuClass, 3, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // Spare height goes to the amplitude block alone, so the result boxes stay near their minimum
    // of 64 pixels when the page grows.
    grid->setRowStretch(1, 1);
}
