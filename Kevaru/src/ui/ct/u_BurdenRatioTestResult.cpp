/*
 * Turns the burden and ratio measurements of the CTs into a table of one selectable quantity, a
 * parallelogram and a set of curves. updateUI redraws all three from the result list kept by the
 * base class, the default ratio of each CT in the station, and resTypeIndex. valueOf does the
 * arithmetic and getResultValue turns it into text, which feeds both the table and the curves. The
 * station has to be stored before updateUI runs, since row count, limits and axis ranges come from
 * it.
 */
#include "u_BurdenRatioTestResult.h"

#include "Common/rules/AccuracyClass.h"
#include "Ui_u_CtTableResult.h"
#include "CtTableKit.h"
#include "Linux/ui/kit/FormTable.h"
#include "ui/u_MainWindow.h"
#include "ui/plots/u_BurdenPlotter.h"
#include "ui/plots/u_RatioPlotter.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>

#include <cmath>

namespace {
using S = KevaruStatus;
using R = u_BurdenRatioTestResult;

struct TypeInfo
{
    QString name;
    int decimals;
};

// Keyed by the RESULT value, not by the F3 order. QMap::value gives an empty name for an unknown
// key, so a new RESULT needs an entry here as well as a case in valueOf.
const QMap<int, TypeInfo>& typeInfos()
{
    static const QMap<int, TypeInfo> infos = {
        {R::TCF, {QStringLiteral("TCF"), 3}},
        {R::RCF, {QStringLiteral("RCF"), 4}},
        {R::RATIO_ERR, {QStringLiteral("RATIO ERR"), 3}},
        {R::PHASE_ERR, {QStringLiteral("PHASE ERR(')"), 3}},
        {R::RATIO, {QStringLiteral("RATIO"), 3}},
        {R::CURRENT_DELTA, {QStringLiteral("ΔI (%)"), 3}},
        {R::SEC_CURRENT, {QStringLiteral("SEC CURRENT"), 3}},
        {R::PRI_CURRENT, {QStringLiteral("PRI CURRENT"), 3}},
    };
    return infos;
}

// m0 is the measurement at the first burden step and matters to CURRENT_DELTA alone. A zero
// current makes a division here infinite or NaN, which getResultValue turns into an empty text.
double valueOf(const CtBurdenAndRatioMeasurement& m, const CtBurdenAndRatioMeasurement& m0, int type)
{
    switch (type) {
    case R::TCF:
        // deltaPhase is in degrees; times 60 it is in minutes, the unit of the PHASE ERR(') label.
        // With rcf 1.002 and deltaPhase 0.1 this is 1.002 - 6 / 2600, about 0.9997.
        return m.rcf - (m.deltaPhase * 60) / 2600;
    case R::RCF:
        return m.rcf;
    case R::RATIO_ERR: {
        const double r = m.priCurrent / m.secCurrent;
        // n is the ratio with the correction factor divided out, so the result equals (rcf - 1) *
        // 100. For 400 A over 4 A and rcf 1.25, r is 100, n is 80 and the error 25 percent.
        const double n = r / m.rcf;
        return (r - n) * 100 / n;
    }
    case R::PHASE_ERR:
        return m.deltaPhase * 60;
    case R::RATIO:
        return m.priCurrent / m.secCurrent;
    case R::CURRENT_DELTA:
        // Change against the first burden step, without its sign: 5.00 A falling to 4.98 A gives
        // 0.4.
        return std::fabs((m.secCurrent - m0.secCurrent) / m0.secCurrent) * 100;
    case R::SEC_CURRENT:
        return m.secCurrent;
    case R::PRI_CURRENT:
        return m.priCurrent;
    default:
        return 0;
    }
}
}

u_BurdenRatioTestResult::u_BurdenRatioTestResult(u_MainWindow* window)
    : u_CtTableResultPage(window, TestSetup::CtRatioAndBurden, QStringLiteral("u_BurdenRatioTestResult"),
                          Ui_u_CtTableResult::burdenRatioLayout)
{
    ui->tableWidget->setFocusPolicy(Qt::TabFocus);
    ui->tableWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QWidget::setTabOrder(ui->cmbMultiplier, ui->tableWidget);
    pageState.pageTitle = QStringLiteral("CT RATIO WITH BURDEN RESULTS");
    initCharts();
}

QString u_BurdenRatioTestResult::getResultTypeString(RESULT type)
{
    return typeInfos().value(type).name;
}

QString u_BurdenRatioTestResult::getResultValue(const GenTestResult& result, RESULT type, int row)
{
    const QVector<CtBurdenAndRatioMeasurement>& ms = result.castAsCtTestResult().burdenAndRatioMeasurements;
    // The range test comes before ms.first(), so an empty measurement list never gets that far. A
    // row beyond the measurements counts as 0.
    const double value = row >= 0 && row < ms.size() ? valueOf(ms.at(row), ms.first(), type) : 0;
    // Row 0 keeps its zero, because the first step is the reference of CURRENT_DELTA and its
    // change really is 0. Further down a zero is left blank, which also covers burden steps
    // without a measurement.
    if (value == 0 && row > 0)
        return QString();
    // Not a number (a zero current) is shown as nothing rather than "nan".
    if (!std::isfinite(value))
        return QString();
    return numToStringFmt(value, typeInfos().value(type).decimals);
}

void u_BurdenRatioTestResult::initCharts()
{
    burdenPlotter = new u_BurdenPlotter(u_Page::burdensList, 410, 315, ui->plotterWidgetCur);
    // The y axis carries whichever quantity F3 selected, so the curves are shown without limit
    // lines or pass regions.
    burdenPlotter->setAccLinesVisible(false);
    burdenPlotter->setBurdenLinesVisible(false);
    burdenPlotter->setPassPolygonsVisible(false);
    ratioPlotter = new u_RatioPlotter(410, 315, ui->plotterWidgetPar);
    // Needs both plotters to exist, as it writes the colors to each of them.
    updatePlotPhaseColors();
}

void u_BurdenRatioTestResult::updatePlotPhaseColors()
{
    for (int phase = 0; phase < 3; ++phase) {
        const QColor c = phaseColor(mPrefs, phase);
        burdenPlotter->setPhaseStyle(phase, c);
        ratioPlotter->setPhaseStyle(phase, c);
    }
}

void u_BurdenRatioTestResult::clearPlots()
{
    // Goes back to the first quantity, TCF, and below to stack page 0, the parallelogram view.
    resTypeIndex = 0;
    ratioPlotter->clear(true);
    burdenPlotter->clear(true);
    burdenPlotter->setYMinMax({0, 0});
    burdenPlotter->setXMinMax({0, 0});
    ui->stackedWidget->setCurrentIndex(0);
}

QString u_BurdenRatioTestResult::nextTypeName() const
{
    // F3 names the quantity that the next press brings. At index 0 it reads RATIO; at the last
    // index, 7, (7 + 1) % 8 wraps round to TCF.
    return getResultTypeString(resultTypeList.at((resTypeIndex + 1) % resultTypeList.size()));
}

void u_BurdenRatioTestResult::setFinishedKeys(bool review)
{
    setDoneKeys(nextTypeName(), QStringLiteral("CURVES"), review);
}

void u_BurdenRatioTestResult::onTestResultReceived(const QVector<GenTestResult>& results,
                                                   const MeterStation& resultStation, TestDisplayState state)
{
    if (!acceptable(results))
        return;
    // Stored ahead of takeResults because later redraws look up the CT ratios in it. Unless the
    // state is DISPLAYONLY, takeResults returns false and drawing is left to the status updates.
    station = resultStation;
    if (!takeResults(results, state))
        return;
    resTypeIndex = 0;
    showReview();
}

void u_BurdenRatioTestResult::beforeFollowing(const KevaruStatus& status)
{
    // systemStatusUpdated calls this before it draws or gathers, so ratios and results come from
    // the same status.
    station = status.stationInfo;
}

bool u_BurdenRatioTestResult::liveWhileWaiting(const KevaruStatus& status) const
{
    // A pause with a single probe still counts as live: followStep then keeps calling
    // displayActiveTestResults instead of gathering the stored results.
    return status.userInputState == S::ZV_WAIT_PAUSED && status.ctTestWithSingleProbe();
}

void u_BurdenRatioTestResult::displayActiveTestResults(const KevaruStatus& status)
{
    tempResultsForDisplay = {status.activeTestResult};
    updateUI();
    for (int key = 0; key < 4; ++key)
        setButton(key, QString(), false);
    // With a single probe F5 reads CONTINUE during a pause, and also ahead of it when the
    // preferences ask for pauses between CTs. handleCommonKey chooses the action by this text, so
    // the wording must match there.
    const bool pausing = status.ctTestWithSingleProbe()
                         && (status.userInputState == S::ZV_WAIT_PAUSED || getPrevUserPrefs().pauseBetweenCtPhases);
    setButton(4, pausing ? QStringLiteral("CONTINUE") : QStringLiteral("CANCEL"), true);
    // Marks the step as open, so that the next waiting or idle status gathers its stored results.
    isTestDone = false;
}

bool u_BurdenRatioTestResult::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_F3) {
        if (isButtonEnabled(2))
            toggleResultType();
        return true;
    }
    if (key == Qt::Key_F4) {
        // The key's text holds the state: it names the view to go to, so it is read before it is
        // replaced by the name of the other view.
        const bool toCurves = getButtonText(3) == QLatin1String("CURVES");
        ui->stackedWidget->setCurrentIndex(toCurves ? 1 : 0);
        setButton(3, toCurves ? QStringLiteral("PARALLELOGRAM") : QStringLiteral("CURVES"), true);
        return true;
    }
    return handleCommonKey(key);
}

void u_BurdenRatioTestResult::toggleResultType()
{
    // The index moves first, since both nextTypeName and updateUI read it.
    resTypeIndex = (resTypeIndex + 1) % resultTypeList.size();
    setButton(2, nextTypeName(), isButtonEnabled(2));
    updateUI();
}

void u_BurdenRatioTestResult::initResultTable()
{
    // 65, 118, 118, 118: the three CT columns fit the 430 pixel table without a scroll bar.
    FormTable::build(ui->tableWidget, NUM_OF_ROWS, {65, 118, 118, 118}, true);
}

// Works in two passes: the first sets the limits of each CT and finds the table size, the second
// fills columns and curves. The table is rebuilt between them, so cell texts are written only
// after that.
void u_BurdenRatioTestResult::updateUI()
{
    const QVector<GenTestResult> shown = showVerdicts();
    if (shown.isEmpty())
        return;
    const double multiplier = chosenMultiplier();
    for (const GenTestResult& result : shown) {
        if (!validPhase(result))
            continue;
        const CtRatio r = defaultRatio(station, result.phase());
        burdenPlotter->setBurdenClass(result.phase(), burdenClassOhms(r.burdenClass));
        // Every maximum before any curve: a change of maximum drops the points of all phases.
        burdenPlotter->setMaxPlotBurden(result.phase(), plotMaxBurden(result, r));
        ratioPlotter->setMultiplier(result.phase(), multiplier);
    }

    // One row per burden step up to the largest maximum test burden of the
    // shown CTs, so that no CT's column is cut short.
    double largest = -1;
    for (const GenTestResult& result : shown) {
        if (validPhase(result))
            largest = qMax(largest, defaultRatio(station, result.phase()).maxTestBurden);
    }
    // indexOf gives -1 for a maximum that is not in the list, which leaves just the two heading
    // rows. A maximum at index 4 gives 4 + 3 = 7 rows, two headings and five burdens, and an x
    // range from -0.5 to 4.5.
    const int lastStep = u_Page::burdensList.indexOf(largest);
    NUM_OF_ROWS = lastStep + 3 > 2 ? lastStep + 3 : 2;
    initResultTable();
    QTableWidget* table = ui->tableWidget;
    // Read after the rebuild, because the new row count decides it. The table takes keyboard focus
    // only when there is something to scroll.
    const bool scrolls = table->verticalScrollBar()->maximum() > 0;
    table->setFocusPolicy(scrolls ? Qt::TabFocus : Qt::NoFocus);
    burdenPlotter->setXMinMax({-0.5, qMax(0, lastStep) + 0.5});

    showPhasesOf(burdenPlotter, shown);
    showPhasesOf(ratioPlotter, shown);
    CtTableKit::clearTexts(table);
    const RESULT type = resultTypeList.at(resTypeIndex);
    CtTableKit::setText(table, 0, 1, getResultTypeString(type));
    CtTableKit::setText(table, 1, 0, QStringLiteral("B"));
    for (int c = 1; c < NUM_OF_COLS; ++c) {
        CtTableKit::setText(table, 1, c, ctName(c - 1));
        table->showColumn(c);
    }
    blankAbsentColumns(shown, NUM_OF_ROWS);
    for (const GenTestResult& result : shown) {
        const int p = result.phase();
        if (!validPhase(result)) {
            qDebug() << Q_FUNC_INFO << "** Error: Invalid resultToPlot.phase(): " << p << ". Result Skipped!";
            continue;
        }
        const CtRatio r = defaultRatio(station, p);
        // Relies on burdensList being in rising order: the loop ends at the first burden above
        // this CT's own maximum, which can be lower than the one that sized the table. Step i goes
        // to row 2 + i and phase p to column p + 1.
        for (int i = 0; i < u_Page::burdensList.size() && u_Page::burdensList.at(i) <= r.maxTestBurden
                        && 2 + i < NUM_OF_ROWS;
             ++i) {
            CtTableKit::setText(table, 2 + i, 0, numToStringFmt(u_Page::burdensList.at(i), 2));
            CtTableKit::setText(table, 2 + i, p + 1, getResultValue(result, type, i));
        }
        updateColors(p);
        graphPhaseResults(p, result, r);
    }
    // Index 0 is the view of all CTs together, where no single phase applies.
    if (currentTestIndex == 0)
        updateColors(-1);
}

void u_BurdenRatioTestResult::graphPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio)
{
    // F3 may have changed the quantity, and the scales lie far apart, such as a ratio of 80
    // against a TCF near 1. The previous y range is therefore dropped before the new curve.
    burdenPlotter->setYMinMax({0, 0});
    burdenPlotter->_resolveScale();
    graphBurdenPhaseResults(phase, result, ratio, resultTypeList.at(resTypeIndex));
    graphRatioPhaseResults(phase, result, ratio);
}

void u_BurdenRatioTestResult::graphRatioPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio)
{
    if (phase < 0 || phase > 2) {
        qWarning() << Q_FUNC_INFO << "Invalid phase value: " << phase;
        return;
    }
    const QVector<CtBurdenAndRatioMeasurement>& ms = result.castAsCtTestResult().burdenAndRatioMeasurements;
    if (ms.isEmpty())
        return;
    const double b = burdenClassOhms(ratio.burdenClass);
    // burdenClassOhms returns -1 for a class it can't resolve; such a CT gets no new points in the
    // parallelogram.
    if (!u_Page::burdensList.contains(b)) {
        qWarning() << Q_FUNC_INFO << ": Failed to find x-value for burden class " << b;
        return;
    }
    // The limit depends on the load, taken as the first measured secondary current over the
    // nominal one: 2.5 A of 5 A gives 0.5. ms.first() needs the empty check above.
    ratioPlotter->setAccuracyClass(
        phase, AccuracyClass::ofCt(ratio.accClass, ms.first().secCurrent / ratio.secNoml).ratioLimit());
    QList<QPointF> points;
    // One point per burden step, with the phase error in minutes on the x axis: a deltaPhase of
    // 0.05 lands at 3.
    for (const CtBurdenAndRatioMeasurement& m : ms)
        points << QPointF(m.deltaPhase * 60, m.percentRatioError());
    ratioPlotter->setPhasePoints(phase, points);
}

void u_BurdenRatioTestResult::graphBurdenPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio,
                                                      RESULT type)
{
    if (phase < 0 || phase > 2) {
        qWarning() << Q_FUNC_INFO << "Invalid phase value: " << phase;
        return;
    }
    const int steps = burdenCurveSteps(burdenPlotter, phase, result, ratio);
    if (steps < 0)
        return;
    burdenPlotter->setAccuracyClass(phase, 0);
    QMap<double, double> points;
    for (int i = 0; i < steps; ++i)
        points.insert(u_Page::burdensList.at(i), getResultValue(result, type, i).toDouble());
    burdenPlotter->setPhasePoints(phase, points);
    burdenPlotter->setYAxisLabel(getResultTypeString(type));
}
