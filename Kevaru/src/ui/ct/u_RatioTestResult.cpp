/*
 * Fills a table with seven values per CT and puts one point per phase on the error plot. A new set
 * of results must pass acceptable and then takeResults before the review is shown. updateUI works
 * from the list that showVerdicts returns: it prepares the plot and the table, then writes and
 * graphs one result at a time. The table and the plot read the same first measurement, so they
 * agree with each other.
 */
#include "u_RatioTestResult.h"

#include "Common/rules/AccuracyClass.h"
#include "Ui_u_CtTableResult.h"
#include "CtTableKit.h"
#include "Linux/ui/kit/FormTable.h"
#include "ui/plots/u_RatioPlotter.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QTableWidget>

namespace {
// Name r goes to table row r + 2, under two heading rows, so seven names fill the nine rows. The
// order must match the values array in updateUI.
const QStringList rowNames = {QStringLiteral("ACC. CLASS"),  QStringLiteral("RATIO"),
                              QStringLiteral("RATIO ERR"),   QStringLiteral("RCF"),
                              QStringLiteral("PHASE ERR"),   QStringLiteral("SEC CURRENT"),
                              QStringLiteral("PRI CURRENT")};


// The phase indexes the station's CT array unchecked, so updateUI calls this only after validPhase
// has accepted the result.
CtRatio ratioOf(const MeterStation& station, int phase)
{
    const Ct& ct = station.ct[phase];
    return ct.getCtRatio(ct.ctDefaultRatioIndex);
}
}

u_RatioTestResult::u_RatioTestResult(u_MainWindow* window)
    : u_CtTableResultPage(window, TestSetup::CtRatio, QStringLiteral("u_RatioTestResult"),
                          Ui_u_CtTableResult::ratioLayout)
{
    ui->tableWidget->setFocusPolicy(Qt::NoFocus);
    ui->tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    ui->tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->tableWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageState.pageTitle = QStringLiteral("CT RATIO RESULTS");
    ratioPlotter = new u_RatioPlotter(410, 315, ui->plotterWidgetPar);
    // This uses ratioPlotter, so the plotter has to exist first.
    updatePlotPhaseColors();
}

void u_RatioTestResult::onTestResultReceived(const QVector<GenTestResult>& results, TestDisplayState state)
{
    // takeResults runs only when acceptable returned true, so a refused set never reaches it.
    if (acceptable(results) && takeResults(results, state))
        showReview();
}

void u_RatioTestResult::clearPlots()
{
    ratioPlotter->clear(true);
}

void u_RatioTestResult::initTable()
{
    // 140, 93, 93, 93: the names and CT #3 both fit the 430 pixel table.
    FormTable::build(ui->tableWidget, NUM_OF_ROWS, {140, 93, 93, 93}, true);
    for (int r = 0; r < NUM_OF_ROWS; ++r) {
        if (QTableWidgetItem* item = ui->tableWidget->item(r, 0))
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void u_RatioTestResult::updateUI()
{
    const QVector<GenTestResult> shown = showVerdicts();
    // With nothing to show, the table and the plot stay as they were.
    if (shown.isEmpty())
        return;
    const double multiplier = chosenMultiplier();
    for (const GenTestResult& result : shown)
        ratioPlotter->setMultiplier(result.phase(), multiplier);

    initTable();
    showPhasesOf(ratioPlotter, shown);
    QTableWidget* table = ui->tableWidget;
    CtTableKit::setText(table, 0, 1, QStringLiteral("CTs"));
    // Column 0 holds the row names, so CT index c - 1 belongs in column c: column 3 shows
    // ctName(2).
    for (int c = 1; c < NUM_OF_COLS; ++c) {
        CtTableKit::setText(table, 1, c, ctName(c - 1));
        table->showColumn(c);
    }
    for (int r = 0; r < rowNames.size(); ++r)
        CtTableKit::setText(table, r + 2, 0, rowNames.at(r));
    blankAbsentColumns(shown, NUM_OF_ROWS);
    const MeterStation& station = getMeterStationInfo();
    for (const GenTestResult& result : shown) {
        const int phase = result.phase();
        if (!validPhase(result)) {
            qWarning() << Q_FUNC_INFO << "Invalid phase value: " << phase;
            continue;
        }
        const CtRatio ratio = ratioOf(station, phase);
        const CtTestResult& ct = result.castAsCtTestResult();
        // A CT without measurements gets no values written here, but its colours and its plot are
        // still updated below.
        if (!ct.burdenAndRatioMeasurements.isEmpty()) {
            const CtBurdenAndRatioMeasurement& m = ct.burdenAndRatioMeasurements.first();
            // deltaPhase * 60 is also the x coordinate of the plot point, so both must change
            // together.
            const double values[7] = {m.computedAccClass, m.ratio(ratio.secNoml), m.percentRatioError(), m.rcf,
                                      m.deltaPhase * 60, m.secCurrent, m.priCurrent};
            // For phase 2 the rcf, at r = 3, lands in row 5, column 3.
            for (int r = 0; r < 7; ++r)
                // Three decimals; a value of exactly 0 is left out.
                CtTableKit::setText(table, r + 2, phase + 1,
                                    values[r] == 0 ? QString() : numToStringFmt(values[r], 3));
        }
        updateColors(phase);
        graphRatioPhaseResults(phase, result, ratio);
    }
    if (currentTestIndex == 0)
        updateColors(-1);
}

void u_RatioTestResult::graphRatioPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio)
{
    const CtTestResult& ct = result.castAsCtTestResult();
    // first() needs a non-empty vector, so this case has to return before it.
    if (ct.burdenAndRatioMeasurements.isEmpty()) {
        ratioPlotter->clear(false);
        return;
    }
    const CtBurdenAndRatioMeasurement& m = ct.burdenAndRatioMeasurements.first();
    // The class limit depends on the load as a fraction of the nominal secondary: 2.5 measured
    // against a nominal of 5 asks for the limit at 0.5.
    ratioPlotter->setAccuracyClass(phase, AccuracyClass::ofCt(ratio.accClass, m.secCurrent / ratio.secNoml).ratioLimit());
    ratioPlotter->setPhasePoints(phase, {QPointF(m.deltaPhase * 60, m.percentRatioError())});
}

void u_RatioTestResult::updatePlotPhaseColors()
{
    for (int phase = 0; phase < 3; ++phase)
        ratioPlotter->setPhaseStyle(phase, phaseColor(mPrefs, phase));
}
