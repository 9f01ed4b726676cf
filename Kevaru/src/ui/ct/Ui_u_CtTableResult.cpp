/*
 * Builds one form for several CT result pages, with the differences held in constant layouts of
 * rectangles, texts and offsets. The caller passes one of them to setupUi, which creates the
 * table, the multiplier group and the plot group from it. The stacked flag decides whether the
 * plot group gets one plot host or two on a stack. The CT names and badges go into the plot group
 * last, at the offsets of the layout.
 */
#include "Ui_u_CtTableResult.h"

#include "Linux/ui/kit/FormParts.h"
#include "CtResultFormKit.h"
#include "Linux/ui/kit/FormTable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>

// The values follow the member order of Layout, so a member added or moved there has to be moved
// in all three. The last ones are the three x offsets, then the y of the names and of the badges:
// here the badges start at 410 and end at 460, inside the group's height of 470.
const Ui_u_CtTableResult::Layout Ui_u_CtTableResult::ratioLayout = {
    {0, 0, 430, 390}, {0, 393, 430, 80}, QStringLiteral("USER-DEFINE LIMITS:"), {12, 19, 270, 40},
    {290, 19, 120, 40}, {430, 0, 560, 470}, {10, 10, 540, 380}, false, {10, 195, 380}, 390, 410};
const Ui_u_CtTableResult::Layout Ui_u_CtTableResult::burdenLayout = {
    {0, 0, 430, 410}, {0, 413, 440, 81}, QStringLiteral("CT MULTIPLIER:"), {20, 20, 250, 40},
    {290, 20, 120, 40}, {440, 0, 550, 500}, {10, 10, 530, 400}, false, {10, 190, 375}, 420, 440};
// The one layout with stacked set, so its page gets separate parallelogram and curves hosts.
const Ui_u_CtTableResult::Layout Ui_u_CtTableResult::burdenRatioLayout = {
    {0, 0, 430, 410}, {0, 417, 440, 80}, QStringLiteral("CT MULTIPLIER:"), {20, 23, 250, 40},
    {290, 23, 120, 40}, {440, 0, 560, 500}, {9, 7, 530, 400}, true, {10, 190, 375}, 420, 440};

void Ui_u_CtTableResult::setupUi(QWidget* page, const Layout& layout)
{
    page->setMinimumSize(1000, 500);
    page->resize(1000, 500);
    tableWidget = FormTable::create(page, "tableWidget", layout.table);
    grpbxAccUDef = CtResultFormKit::multiplierGroup(page, layout.multiplierGroup, layout.multiplierText,
                                                    layout.multiplierLabel, layout.multiplierCombo, &cmbMultiplier);
    // The object name depends on the layout, so a lookup by name must know which form it is
    // dealing with.
    grpPlot = CtResultFormKit::plotGroup(page, layout.plotGroup, layout.stacked ? "grpbxCT" : "grpPLot");
    if (layout.stacked) {
        stackedWidget = FormParts::named<QStackedWidget>(grpPlot, QStringLiteral("stackedWidget"));
        stackedWidget->setGeometry(0, -1, 550, 420);
        // Made without a parent; addWidget below hands both pages to the stack, which then owns
        // them.
        auto* parallelogram = new QWidget();
        parallelogram->setObjectName(QStringLiteral("parallelogram"));
        auto* curves = new QWidget();
        curves->setObjectName(QStringLiteral("curves"));
        stackedWidget->addWidget(parallelogram);
        stackedWidget->addWidget(curves);
        plotterWidgetPar = CtResultFormKit::plotHost(parallelogram, layout.plotHost, "plotterWidgetPar");
        plotterWidgetCur = CtResultFormKit::plotHost(curves, layout.plotHost, "plotterWidgetCur");
        // Index 1 is the curves page, as the pages were added in the order parallelogram, curves.
        stackedWidget->setCurrentIndex(1);
    } else {
        // A single host is kept in plotterWidgetPar, while stackedWidget and plotterWidgetCur stay
        // null; code shared by the pages has to allow for that.
        plotterWidgetPar = CtResultFormKit::plotHost(grpPlot, layout.plotHost, "plotterWidget");
    }
    static const char* const names[3] = {"lblCT1Name", "lblCT2Name", "lblCT3Name"};
    static const char* const stats[3] = {"lblCT1Stat", "lblCT2Stat", "lblCT3Stat"};
    for (int ct = 0; ct < 3; ++ct) {
        // Each column is 170 wide: in the ratio layout the first runs from 10 to 180 and the next
        // starts at 195.
        lblCTName[ct] = CtResultFormKit::centred(grpPlot, names[ct], QStringLiteral("CT#%1").arg(ct + 1),
                                                 QRect(layout.badgeX[ct], layout.nameY, 170, 22));
        lblCTStat[ct] = CtResultFormKit::badge(grpPlot, stats[ct], QRect(layout.badgeX[ct], layout.badgeY, 170, 50));
    }
    QWidget::setTabOrder(tableWidget, cmbMultiplier);
}
