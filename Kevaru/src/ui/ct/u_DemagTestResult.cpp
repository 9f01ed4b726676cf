/*
 * Draws the currents measured during demagnetisation as one curve per phase, either in amperes or
 * as a percentage of that phase's largest current. Results arrive through onTestResultReceived for
 * review or through finishGathering after a test, and both start in percent. updateUI redraws from
 * plotMode and the CT choice, so these must be set before it runs.
 */
#include "u_DemagTestResult.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/KevaruTheme.h"
#include "ui/plots/u_DemagPlotter.h"

#include <QDebug>
#include <QGroupBox>

#include <algorithm>
#include <cmath>

u_DemagTestResult::u_DemagTestResult(u_MainWindow* window)
    : u_CtResultPage(window, TestSetup::CtDemagnetization)
{
    setObjectName(QStringLiteral("u_DemagTestResult"));
    KevaruTheme::applyPageLook(this, QStringLiteral("ctResult"));
    setMinimumSize(1000, 500);
    resize(1000, 500);
    grpDemagGraph = FormParts::named<QGroupBox>(this, QStringLiteral("grpDemagGraph"));
    grpDemagGraph->setGeometry(0, 0, 990, 490);
    plotWidget = FormParts::named<QWidget>(grpDemagGraph, QStringLiteral("plotWidget"));
    plotWidget->setGeometry(20, 40, 950, 410);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("CT DEMAG RESULTS");
    demagPlot = new u_DemagPlotter(880, 350, plotWidget);
    demagPlot->clear(false);
    // Needs demagPlot to exist, since it writes the phase colours straight into the plotter.
    userPrefUpdated(getPrevUserPrefs());
}

u_DemagTestResult::~u_DemagTestResult() = default;

QVector<QPointF> u_DemagTestResult::currentPoints(const QVector<double>& currents, PlotMode mode)
{
    // The x step is 1/15 rounded to float precision, so the reading at index 30 lies at about x =
    // 2.
    const double f = double(float(1.0 / 15.0));
    QVector<QPointF> points;
    double largest = 0;
    for (double value : currents) {
        if (std::isfinite(value))
            largest = qMax(largest, value);
    }
    // In percent, {2, NaN, 4} gives 50 at index 0 and 100 at index 2. The skipped reading still
    // uses up its index, so later points keep their place on the x axis.
    for (int i = 0; i < currents.size(); ++i) {
        const double value = currents.at(i);
        if (!std::isfinite(value))
            continue;
        // Without a current above 0 there is no percentage to show: zeros.
        const double y = mode == RAW_PLOT ? value : largest > 0 ? value / largest * 100 : 0;
        points << QPointF(i * f, y);
    }
    return points;
}

void u_DemagTestResult::graphPhaseResults(int phase, const GenTestResult& result)
{
    demagPlot->setPhaseVisible(phase, true);
    demagPlot->setPhasePoints(phase, currentPoints(result.castAsCtTestResult().measuredCurrent, plotMode));
}

void u_DemagTestResult::updateUI()
{
    const QVector<GenTestResult> shown = resultsToShow();
    // The key names the mode it switches to, not the one shown; plotModeOfF3 reads that text back
    // when F3 is pressed.
    setButton(2, plotMode == RAW_PLOT ? QStringLiteral("RATIO") : QStringLiteral("RAW DATA"), true);
    demagPlot->setYAxisLabel(plotMode == RAW_PLOT ? QStringLiteral("Current (Amps)") : QStringLiteral("Current (%)"));
    if (shown.isEmpty())
        return;
    showPhasesOf(demagPlot, shown);
    for (const GenTestResult& result : shown) {
        if (validPhase(result))
            graphPhaseResults(result.phase(), result);
    }
}

void u_DemagTestResult::resetChart()
{
    // Amperes and percent differ in scale, so F3 and newly received results reset the axis before
    // updateUI draws.
    demagPlot->setYMinMax({0, 0});
    demagPlot->_resolveScale();
    demagPlot->clear(false);
}

void u_DemagTestResult::onTestResultReceived(const QVector<GenTestResult>& results, TestDisplayState state)
{
    // takeResults also returns false for results it has kept while their test still runs, so
    // nothing is drawn from here yet.
    if (!acceptable(results) || !takeResults(results, state))
        return;
    setDoneKeys(QStringLiteral("RAW DATA"), QString(), true);
    plotMode = RATIO_PLOT;
    resetChart();
    updateUI();
}

void u_DemagTestResult::finishGathering(bool found)
{
    setDoneKeys(QStringLiteral("RAW DATA"), QString(), false);
    plotMode = RATIO_PLOT;
    updateUI();
    // Comes after setDoneKeys, which sets up the CT choice on this key; with no results found
    // there is nothing to choose.
    if (!found)
        setButton(0, QString(), false);
    isTestDone = true;
}

bool u_DemagTestResult::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_F3)
        return handleCommonKey(key);
    // F3 counts as handled even when it is off and the mode stays unchanged.
    if (plotModeOfF3(plotMode)) {
        resetChart();
        updateUI();
    }
    return true;
}

void u_DemagTestResult::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    for (int phase = 0; phase < 3; ++phase)
        demagPlot->setPhaseColor(phase, phaseColor(prefs, phase));
}
