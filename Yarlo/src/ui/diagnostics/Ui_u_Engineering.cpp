#include "Ui_u_Engineering.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/measure/DisplayBox.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <tuple>

namespace {
QDoubleSpinBox* box(QWidget* parent, const QString& name, int decimals, double min, double max, bool arrows = false)
{
    return DisplayBox::create(parent, name.toLatin1().constData(), decimals, min, max, arrows);
}

QLabel* rowTitle(QWidget* parent, const QString& text, const QString& name = QString())
{
    return FormParts::label(parent, name, text, Qt::AlignRight | Qt::AlignVCenter);
}

QLabel* columnTitle(QWidget* parent, const char* text)
{
    return FormParts::label(parent, QString(), QLatin1String(text), Qt::AlignCenter);
}
}

void Ui_u_Engineering::setupUi(QWidget* page)
{
    page->resize(788, 380);
    Theme::console().applyPage(page, QStringLiteral("engineering"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 2, 4, 2);
    tabWidget = FormParts::named<QTabWidget>(page, QStringLiteral("tabWidget"));
    tabWidget->setMaximumHeight(380);
    tabWidget->setFocusPolicy(Qt::NoFocus);
    column->addWidget(tabWidget);
    setupStatTab(raw, tabWidget, QStringLiteral("Raw"), -100);
    setupStatTab(stdev, tabWidget, QStringLiteral("Stdev"), 0);
    raw.tab->setObjectName(QStringLiteral("tabRaw"));
    stdev.tab->setObjectName(QStringLiteral("tabStdev"));
    tabWidget->addTab(raw.tab, QStringLiteral("Raw Data"));
    tabWidget->addTab(stdev.tab, QStringLiteral("Std Deviation"));
    setupHarmTab();
    tabWidget->addTab(tabHarm, QStringLiteral("Harmonic Distortion"));

    // The reference RMS of the averages is the one box that is enabled, read-only.
    raw.spnRefRms->setEnabled(true);
}

void Ui_u_Engineering::setupStatTab(StatTab& t, QTabWidget* tabs, const QString& s, double rcfMin)
{
    t.tab = new QWidget(tabs);
    auto* column = FormParts::layout<QVBoxLayout>(t.tab, 6, 4, 6, 2, 4);

    t.grpRmsPhase = new QGroupBox(t.tab);
    t.grpRmsPhase->setObjectName(QStringLiteral("grpRmsPhase") + s);
    auto* grid = new QGridLayout(t.grpRmsPhase);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    grid->addWidget(columnTitle(t.grpRmsPhase, "RMS"), 0, 1);
    grid->addWidget(columnTitle(t.grpRmsPhase, "PHASE"), 0, 2);
    QWidget* g = t.grpRmsPhase;
    t.spnRefRms = box(g, QStringLiteral("spnRefRms") + s, 5, 0, 1000);
    t.spnRefPhase = box(g, QStringLiteral("spnRefPhase") + s, 4, -99999, 99999);
    t.spnErrorRms = box(g, QStringLiteral("spnErrorRms") + s, 5, 0, 1000);
    t.spnErrorPhase = box(g, QStringLiteral("spnErrorPhase") + s, 4, -99999, 99999);
    t.spnTutMeasRms = box(g, QStringLiteral("spnTutMeasRms") + s, 5, 0, 1000);
    t.spnTutMeasPhase = box(g, QStringLiteral("spnTutMeasPhase") + s, 4, -99999, 99999);
    t.spnTutCompRms = box(g, QStringLiteral("spnTutCompRms") + s, 5, 0, 1000);
    t.spnTutCompPhase = box(g, QStringLiteral("spnTutCompPhase") + s, 4, -99999, 99999);
    t.spnBurden = box(g, QStringLiteral("spnBurden") + s, 5, 0, 1000, true);
    t.spnBurdenPhase = box(g, QStringLiteral("spnBurdenPhase") + s, 4, -99999, 99999, true);
    t.lblTutComp = rowTitle(g, QStringLiteral("TUT Computed:"), QStringLiteral("lblTutComp") + s);
    t.lblBurden = rowTitle(g, QStringLiteral("Burden:"), QStringLiteral("lblBurden") + s);
    const QList<std::tuple<QLabel*, QDoubleSpinBox*, QDoubleSpinBox*>> rows = {
        {rowTitle(g, QStringLiteral("Reference:")), t.spnRefRms, t.spnRefPhase},
        {rowTitle(g, QStringLiteral("Error:")), t.spnErrorRms, t.spnErrorPhase},
        {rowTitle(g, QStringLiteral("TUT Measured:")), t.spnTutMeasRms, t.spnTutMeasPhase},
        {t.lblTutComp, t.spnTutCompRms, t.spnTutCompPhase},
        {t.lblBurden, t.spnBurden, t.spnBurdenPhase},
    };
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(std::get<0>(rows.at(r)), r + 1, 0);
        grid->addWidget(std::get<1>(rows.at(r)), r + 1, 1);
        grid->addWidget(std::get<2>(rows.at(r)), r + 1, 2);
    }
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 3);
    column->addWidget(t.grpRmsPhase);

    t.grpResults = new QGroupBox(t.tab);
    t.grpResults->setObjectName(QStringLiteral("grpResults") + s);
    t.grpResults->setFixedHeight(126);
    auto* results = new QGridLayout(t.grpResults);
    results->setContentsMargins(0, 0, 0, 0);
    results->setVerticalSpacing(2);
    QWidget* r = t.grpResults;
    t.lblRcf = DisplayBox::header(r, "", "RCF");
    t.lblRcf->setObjectName(QStringLiteral("lblRcf") + s);
    t.lblPhaseErr = DisplayBox::header(r, "", "Phase Error");
    t.lblPhaseErr->setObjectName(QStringLiteral("lblPhaseErr") + s);
    t.lblAccuClass = DisplayBox::header(r, "", "TCF");
    t.lblAccuClass->setObjectName(QStringLiteral("lblAccuClass") + s);
    results->addWidget(t.lblRcf, 0, 1);
    results->addWidget(t.lblPhaseErr, 0, 2);
    results->addWidget(t.lblAccuClass, 0, 3);
    auto* measured = rowTitle(r, QStringLiteral("Measured:"));
    t.lblComputed = rowTitle(r, QStringLiteral("Computed:"), QStringLiteral("lblComputed") + s);
    for (QLabel* title : {measured, t.lblComputed})
        ThemeRole::setRole(title, QStringLiteral("rowTitle"));
    t.spnTutMeasRcf = box(r, QStringLiteral("spnTutMeasRcf") + s, 7, rcfMin, 100000);
    t.spnTutMeasPhaseErr = box(r, QStringLiteral("spnTutMeasPhaseErr") + s, 4, -99999, 99999);
    t.spnTutMeasTcf = box(r, QStringLiteral("spnTutMeasTcf") + s, 4, 0, 1000000);
    t.spnTutCompRcf = box(r, QStringLiteral("spnTutCompRcf") + s, 7, rcfMin, 100000);
    t.spnTutCompPhaseErr = box(r, QStringLiteral("spnTutCompPhaseErr") + s, 4, -99999, 99999);
    t.spnTutCompTcf = box(r, QStringLiteral("spnTutCompTcf") + s, 4, 0, 1000000);
    results->addWidget(measured, 1, 0);
    results->addWidget(t.spnTutMeasRcf, 1, 1);
    results->addWidget(t.spnTutMeasPhaseErr, 1, 2);
    results->addWidget(t.spnTutMeasTcf, 1, 3);
    results->addWidget(t.lblComputed, 2, 0);
    results->addWidget(t.spnTutCompRcf, 2, 1);
    results->addWidget(t.spnTutCompPhaseErr, 2, 2);
    results->addWidget(t.spnTutCompTcf, 2, 3);
    results->setColumnStretch(0, 2);
    for (int c = 1; c < 4; ++c)
        results->setColumnStretch(c, 3);
    column->addWidget(t.grpResults);
    column->addStretch(1);
}

void Ui_u_Engineering::setupHarmTab()
{
    tabHarm = FormParts::named<QWidget>(tabWidget, QStringLiteral("tabHarm"));
    auto* column = new QVBoxLayout(tabHarm);
    auto* text = new QLabel(QStringLiteral("THD (Total harmonic distortion): The square root of the sum of harmonics "
                                           "squared divided by the fundamental. (RMS of harmonics divide by "
                                           "Fundamental)"),
                            tabHarm);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* line = new QFrame(tabHarm);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    auto* grid = new QGridLayout();
    grid->addWidget(columnTitle(tabHarm, "THD"), 0, 1);
    spnRefThd = box(tabHarm, QStringLiteral("spnRefThd"), 3, 0, 1000000, true);
    spnErrorThd = box(tabHarm, QStringLiteral("spnErrorThd"), 3, 0, 1000000, true);
    spnTutMeasThd = box(tabHarm, QStringLiteral("spnTutMeasThd"), 3, 0, 1000000, true);
    int row = 1;
    for (const auto& entry : {std::make_pair("Reference:", spnRefThd), std::make_pair("Error:", spnErrorThd),
                              std::make_pair("TUT Direct:", spnTutMeasThd)}) {
        entry.second->setSuffix(QStringLiteral(" %"));
        grid->addWidget(rowTitle(tabHarm, QLatin1String(entry.first)), row, 0);
        grid->addWidget(entry.second, row, 1);
        ++row;
    }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);
    column->addStretch(1);
}
