/*
 * Backs the CT pages that fill a table, leaving rows and curves to the derived page's updateUI and
 * plot hooks. After a test, finishGathering sets the keys, the combo box and the done flag before
 * updateUI draws. A derived page can take its results from showVerdicts and the length of its
 * curves from burdenCurveSteps. The table colours are worked out from mPrefs on each updateColors.
 */
#include "u_CtTableResultPage.h"

#include "CtTableKit.h"
#include "ui/KevaruTheme.h"
#include "ui/plots/u_BurdenPlotter.h"

#include <QComboBox>
#include <QDebug>
#include <QTableWidget>

u_CtTableResultPage::u_CtTableResultPage(u_MainWindow* window, TestSetup::TestType type, const QString& name,
                                         const Ui_u_CtTableResult::Layout& layout)
    : u_CtResultPage(window, type), ui(new Ui_u_CtTableResult),
      tableColors({u_Page::pink, u_Page::yellow, u_Page::blue})
{
    setObjectName(name);
    KevaruTheme::applyPageLook(this, QStringLiteral("ctResult"));
    ui->setupUi(this, layout);
    installKeypadFilter();
    fillMultipliers(ui->cmbMultiplier);
    // activated fires only on a user's choice, so selectMultiplier can set the box from stored
    // results without sending a request.
    connect(ui->cmbMultiplier, QOverload<int>::of(&QComboBox::activated), this,
            &u_CtTableResultPage::on_cmbMultiplier_activated);
    // Only stored here: userPrefUpdated would call updatePlotPhaseColors, which is still pure
    // virtual while this constructor runs.
    mPrefs = getPrevUserPrefs();
    initTabGrpOrder({ui->tableWidget, ui->cmbMultiplier});
}

u_CtTableResultPage::~u_CtTableResultPage()
{
    delete ui;
}

void u_CtTableResultPage::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    mPrefs = prefs;
    updatePlotPhaseColors();
}

void u_CtTableResultPage::on_cmbMultiplier_activated(int)
{
    requestMultiplier(ui->cmbMultiplier);
}

bool u_CtTableResultPage::processKeyEvent(qint32 key)
{
    return handleCommonKey(key);
}

void u_CtTableResultPage::setFinishedKeys(bool review)
{
    setDoneKeys(QString(), QString(), review);
}

void u_CtTableResultPage::showReview()
{
    setFinishedKeys(true);
    ui->cmbMultiplier->setEnabled(false);
    currentTestIndex = 0;
    updateUI();
}

void u_CtTableResultPage::finishGathering(bool found)
{
    setFinishedKeys(false);
    if (!found)
        return;
    selectStoredMultiplier();
    isTestDone = true;
    updateUI();
}

void u_CtTableResultPage::afterTransition()
{
    ui->cmbMultiplier->setEnabled(true);
}

void u_CtTableResultPage::clearShown()
{
    ui->tableWidget->clear();
    clearPlots();
    updatePlotPhaseColors();
    ui->cmbMultiplier->setFocus();
}

void u_CtTableResultPage::selectStoredMultiplier()
{
    // first() needs at least one held result, so finishGathering and showVerdicts return before
    // this call when they have nothing to show.
    selectMultiplier(ui->cmbMultiplier, tempResultsForDisplay.first().castAsCtTestResult().accClassMultiplier);
}

QVector<GenTestResult> u_CtTableResultPage::showVerdicts()
{
    const QVector<GenTestResult> shown = resultsToShow();
    if (shown.isEmpty())
        return shown;
    selectStoredMultiplier();
    showBadges(ui->lblCTName, ui->lblCTStat, shown);
    return shown;
}

double u_CtTableResultPage::chosenMultiplier() const
{
    return ui->cmbMultiplier->currentData().toDouble();
}

void u_CtTableResultPage::blankAbsentColumns(const QVector<GenTestResult>& shown, int rows)
{
    // Column c belongs to phase c - 1: a lone result of phase 1 keeps column 2 and empties columns
    // 1 and 3. Row 0 and column 0 stay.
    for (int c = 1; c < 4; ++c) {
        bool has = false;
        for (const GenTestResult& result : shown)
            has = has || result.phase() == c - 1;
        if (!has) {
            for (int r = 1; r < rows; ++r)
                CtTableKit::setText(ui->tableWidget, r, c, QString());
        }
    }
}

void u_CtTableResultPage::updateColors(int phase)
{
    for (int p = 0; p < 3; ++p)
        tableColors[p] = lightPhaseColor(mPrefs, p);
    CtTableKit::colour(ui->tableWidget, tableColors, phase);
}

int u_CtTableResultPage::burdenCurveSteps(u_BurdenPlotter* plotter, int phase, const GenTestResult& result,
                                          const CtRatio& ratio)
{
    const QVector<CtBurdenAndRatioMeasurement>& ms = result.castAsCtTestResult().burdenAndRatioMeasurements;
    if (ms.isEmpty()) {
        plotter->clear(phase, false);
        return -1;
    }
    const double b = burdenClassOhms(ratio.burdenClass);
    // An exact match of doubles; the class only decides whether to draw and does not change the
    // number of steps.
    if (!u_Page::burdensList.contains(b)) {
        qWarning() << Q_FUNC_INFO << ": Failed to find x-value for burden class " << b;
        return -1;
    }
    // Turns an index into a count: a largest burden at index 3 with five measurements gives 4
    // steps. A burden missing from the list has index -1 and gives 0.
    const int last = u_Page::burdensList.indexOf(plotter->getMaxPlotBurden(phase));
    return qMin(qMin(ms.size(), u_Page::burdensList.size()), last + 1);
}
