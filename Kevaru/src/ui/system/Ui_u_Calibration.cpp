#include "Ui_u_Calibration.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "Linux/ui/kit/FormSection.h"
#include "ui/KevaruFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const char* const rowNames[] = {"Model:", "Serial #:", "Type:", "Range 1:", "Range 2:", "Range 3:",
                                "Date Calibrated:", "Calibration Due Date:"};
const char* const designFieldRoles[] = {"designFieldA", "designFieldB", "designFieldC"};

QLineEdit* probeField(QWidget* parent, const QString& name, int phase)
{
    QLineEdit* field = KevaruFormParts::shownField(parent, name.toLatin1().constData());
    field->setFixedHeight(30);
    ThemeRole::setRole(field, QLatin1String(designFieldRoles[phase]));
    return field;
}
}

void Ui_u_Calibration::setupUi(QWidget* page)
{
    auto* column = KevaruFormParts::pageColumn(page, QStringLiteral("u_Calibration"));

    tabWidget = KevaruFormParts::tabs(page, "tabWidget");
    column->addWidget(tabWidget, 1);
    lblStatus = new QLabel(QStringLiteral("RUNNING CALIBRATION"), page);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setAlignment(Qt::AlignCenter);
    lblStatus->setMinimumHeight(28);
    column->addWidget(lblStatus);

    calDate = new QWidget();
    calDate->setObjectName(QStringLiteral("calDate"));
    auto* metColumn = new QVBoxLayout(calDate);
    grpMetCalib = FormSection::create(calDate, "grpMetCalib");
    metColumn->addWidget(grpMetCalib);
    metColumn->addStretch(1);
    lblMetCalib = FormSection::title(grpMetCalib, "lblMetCalib", QStringLiteral("METROLOGY CALIBRATION"));
    QGridLayout* metGrid = FormSection::titleOverGrid(grpMetCalib, lblMetCalib);
    metGrid->setVerticalSpacing(14);
    txtMetCalibrated = KevaruFormParts::shownField(grpMetCalib, "txtMetCalibrated");
    txtMetDueDate = KevaruFormParts::shownField(grpMetCalib, "txtMetDueDate");
    txtMetCalTech = KevaruFormParts::shownField(grpMetCalib, "txtMetCalTech");
    const QPair<const char*, QLineEdit*> metRows[] = {{"Date Calibrated:", txtMetCalibrated},
                                                       {"Calibration Due Date:", txtMetDueDate},
                                                       {"Calibration Tech:", txtMetCalTech}};
    int row = 1;
    for (const auto& metRow : metRows) {
        metGrid->addWidget(KevaruFormParts::caption(grpMetCalib, "", QLatin1String(metRow.first)), row, 0);
        metGrid->addWidget(metRow.second, row++, 1);
    }
    metGrid->setColumnStretch(0, 2);
    metGrid->setColumnStretch(1, 3);
    tabWidget->addTab(calDate, QStringLiteral("METROLOGY"));

    probeTab = new QWidget();
    probeTab->setObjectName(QStringLiteral("probe"));
    auto* probeColumn = new QVBoxLayout(probeTab);
    probeColumn->setContentsMargins(4, 4, 4, 4);
    grpMetCalib_2 = FormSection::create(probeTab, "grpMetCalib_2");
    probeColumn->addWidget(grpMetCalib_2);
    probeColumn->addStretch(1);
    lblMetCalib_2 = FormSection::title(grpMetCalib_2, "lblMetCalib_2", QStringLiteral("PROBE CALIBRATION"));
    QGridLayout* grid = FormSection::titleOverGrid(grpMetCalib_2, lblMetCalib_2);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(3);
    const QString letters = QStringLiteral("ABC");
    for (int phase = 0; phase < 3; ++phase) {
        const QString suffix = QStringLiteral("_") + letters.at(phase);
        ProbeColumn& probe = probes[phase];
        probe.head = new QLabel(QStringLiteral("PROBE ") + letters.at(phase), grpMetCalib_2);
        probe.head->setObjectName(QStringLiteral("lblPh") + suffix);
        probe.head->setAlignment(Qt::AlignCenter);
        probe.head->setFixedHeight(30);
        if (phase == 0)
            KevaruTheme::setPhaseRole(probe.head, QStringLiteral("phaseTag"), KevaruPreferences1_0_1::Red);
        grid->addWidget(probe.head, 1, phase + 1);
        probe.model = probeField(grpMetCalib_2, QStringLiteral("txtModel") + suffix, phase);
        probe.serial = probeField(grpMetCalib_2, QStringLiteral("txtSerial") + suffix, phase);
        probe.type = probeField(grpMetCalib_2, QStringLiteral("txtType") + suffix, phase);
        for (int range = 0; range < 3; ++range)
            probe.range[range] = probeField(grpMetCalib_2, QStringLiteral("txtRange%1").arg(range + 1) + suffix, phase);
        probe.calibrated = probeField(grpMetCalib_2, QStringLiteral("txtCalibrated") + suffix, phase);
        probe.calDue = probeField(grpMetCalib_2, QStringLiteral("txtCalDue") + suffix, phase);
        QLineEdit* const fields[] = {probe.model,    probe.serial,   probe.type,       probe.range[0],
                                     probe.range[1], probe.range[2], probe.calibrated, probe.calDue};
        for (int i = 0; i < 8; ++i)
            grid->addWidget(fields[i], i + 2, phase + 1);
    }
    for (int i = 0; i < 8; ++i)
        grid->addWidget(KevaruFormParts::caption(grpMetCalib_2, "", QLatin1String(rowNames[i])), i + 2, 0);
    grid->setColumnStretch(0, 3);
    for (int phase = 1; phase <= 3; ++phase)
        grid->setColumnStretch(phase, 3);
    tabWidget->addTab(probeTab, QStringLiteral("PROBE"));
    tabWidget->setCurrentIndex(0);
}
