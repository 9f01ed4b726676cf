/*
 * Shows how far each CT's secondary current moves from its first burden step, as a table and as a
 * plot with limits. updateUI first hands maximum, burden class and multiplier of each shown CT to
 * the plotter, then rebuilds the table, and last fills columns and curves. The station copy
 * supplies the ratios and must be current before updateUI runs. Live steps use the base class's
 * displayActiveTestResults unchanged.
 */
#include "u_BurdenTestResult.h"

#include "Common/structs/staticStructs/CtAccuracyClass.h"
#include "Ui_u_CtTableResult.h"
#include "CtTableKit.h"
#include "Linux/ui/kit/FormTable.h"
#include "ui/plots/u_BurdenPlotter.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

u_BurdenTestResult::u_BurdenTestResult(u_MainWindow* window)
    : u_CtTableResultPage(window, TestSetup::CtBurden, QStringLiteral("u_BurdenTestResult"),
                          Ui_u_CtTableResult::burdenLayout)
{
    ui->tableWidget->setFocusPolicy(Qt::TabFocus);
    pageState.pageTitle = QStringLiteral("CT BURDEN RESULTS");
    burdenPlotter = new u_BurdenPlotter(u_Page::burdensList, 415, 320, ui->plotterWidgetPar);
    burdenPlotter->setYMinMax({0, 0});
    for (int phase = 0; phase < 3; ++phase) {
        // Starting values for an empty plot. updateUI and graphBurdenPhaseResults replace them
        // with those of the station's CT.
        burdenPlotter->setAccuracyClass(phase, 0.15);
        burdenPlotter->setBurdenClass(phase, 0.05);
        burdenPlotter->setMultiplier(phase, chosenMultiplier());
    }
    // Comes after the plotter is created, because it styles the phases on it.
    updatePlotPhaseColors();
}

void u_BurdenTestResult::updatePlotPhaseColors()
{
    for (int phase = 0; phase < 3; ++phase)
        burdenPlotter->setPhaseStyle(phase, phaseColor(mPrefs, phase));
}

void u_BurdenTestResult::onTestResultReceived(const QVector<GenTestResult>& results,
                                              const MeterStation& resultStation, TestDisplayState state)
{
    if (!acceptable(results))
        return;
    station = resultStation;
    // Only a DISPLAYONLY call draws here. In other states the results are kept, and their test
    // index and iteration later select the stored ones.
    if (takeResults(results, state))
        showReview();
}

void u_BurdenTestResult::clearPlots()
{
    burdenPlotter->clear(true);
    burdenPlotter->setYMinMax({0, 0});
    burdenPlotter->setXMinMax({0, 0});
}

void u_BurdenTestResult::beforeFollowing(const KevaruStatus& status)
{
    station = status.stationInfo;
}

void u_BurdenTestResult::updateUI()
{
    const QVector<GenTestResult> shown = showVerdicts();
    if (shown.isEmpty())
        return;
    const double multiplier = chosenMultiplier();
    double largest = -1;
    for (const GenTestResult& result : shown) {
        if (!validPhase(result))
            continue;
        const CtRatio r = defaultRatio(station, result.phase());
        // Every maximum before any curve: a change of maximum drops the points of all phases.
        burdenPlotter->setMaxPlotBurden(result.phase(), plotMaxBurden(result, r));
        burdenPlotter->setBurdenClass(result.phase(), burdenClassOhms(r.burdenClass));
        burdenPlotter->setMultiplier(result.phase(), multiplier);
        largest = qMax(largest, r.maxTestBurden);
    }
    // Rows and x range for the largest maximum test burden of the shown CTs.
    const int lastStep = u_Page::burdensList.indexOf(largest);
    NUM_OF_ROWS = lastStep >= 0 ? lastStep + 3 : 2;
    QTableWidget* table = ui->tableWidget;
    FormTable::build(table, NUM_OF_ROWS, {65, 118, 118, 118}, true);
    // The scroll bar is meaningful only after the rebuild; without scrolling the table is left out
    // of the tab order.
    table->setFocusPolicy(table->verticalScrollBar()->maximum() > 0 ? Qt::TabFocus : Qt::NoFocus);
    burdenPlotter->setXMinMax({-0.5, qMax(0, lastStep) + 0.5});
    showPhasesOf(burdenPlotter, shown);
    CtTableKit::setText(table, 0, 1, QStringLiteral("CTs"));
    CtTableKit::setText(table, 1, 0, QStringLiteral("B"));
    for (int c = 1; c < 4; ++c)
        CtTableKit::setText(table, 1, c, QStringLiteral("ΔI%1(%)").arg(c));
    blankAbsentColumns(shown, NUM_OF_ROWS);
    for (const GenTestResult& result : shown) {
        const int p = result.phase();
        if (!validPhase(result)) {
            qWarning() << Q_FUNC_INFO << "Invalid phase value: " << p;
            continue;
        }
        const CtRatio r = defaultRatio(station, p);
        const QVector<CtBurdenAndRatioMeasurement>& ms = result.castAsCtTestResult().burdenAndRatioMeasurements;
        // Ends at the last measurement, the last listed burden, this CT's own maximum or the last
        // table row, whichever comes first.
        for (int i = 0; i < ms.size() && i < u_Page::burdensList.size() && u_Page::burdensList.at(i) <= r.maxTestBurden
                        && 2 + i < NUM_OF_ROWS;
             ++i) {
            // The table shows the size of the change, the plot its sign too: 5.00 A falling to
            // 4.98 A is 0.400 here and -0.4 on the curve. A first current of zero gives no finite
            // number, and the cell stays empty.
            const double delta = std::fabs(ms.first().secCurrent - ms.at(i).secCurrent) / ms.first().secCurrent * 100;
            CtTableKit::setText(table, 2 + i, 0, numToStringFmt(u_Page::burdensList.at(i), 2));
            CtTableKit::setText(table, 2 + i, p + 1, std::isfinite(delta) ? numToStringFmt(delta, 3) : QString());
        }
        updateColors(p);
        graphBurdenPhaseResults(p, result, r);
        burdenPlotter->setMultiplier(p, multiplier);
    }
    if (currentTestIndex == 0)
        updateColors(-1);
}

void u_BurdenTestResult::graphBurdenPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio)
{
    const int steps = burdenCurveSteps(burdenPlotter, phase, result, ratio);
    if (steps < 0)
        return;
    const QVector<CtBurdenAndRatioMeasurement>& ms = result.castAsCtTestResult().burdenAndRatioMeasurements;
    // The accuracy line follows the load at the first burden step: 2.5 A on a 5 A nominal
    // secondary is looked up as 0.5.
    burdenPlotter->setAccuracyClass(
        phase, CtAccuracyClass::getRelativeAccuracy(ratio.accClass, ms.first().secCurrent / ratio.secNoml));
    QMap<double, double> points;
    for (int i = 0; i < steps; ++i) {
        // The first step is the reference for the others, so its change is 0 without a division.
        const double value = i == 0 ? 0 : (ms.at(i).secCurrent - ms.first().secCurrent) / ms.first().secCurrent * 100;
        points.insert(u_Page::burdensList.at(i), value);
    }
    // The map is keyed by burden in the units of burdensList, so the points come out sorted by
    // burden.
    burdenPlotter->setPhasePoints(phase, points);
}
