#include "u_RatioTestResult.h"

#include "Common/rules/AccuracyClass.h"
#include "ui/KevaruStyleSheets.h"
#include "Ui_u_CtTableResult.h"
#include "CtTableKit.h"
#include "ui/plots/u_RatioPlotter.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QTableWidget>

namespace {
const QStringList rowNames = {QStringLiteral("ACC. CLASS"),  QStringLiteral("RATIO"),
                              QStringLiteral("RATIO ERR"),   QStringLiteral("RCF"),
                              QStringLiteral("PHASE ERR"),   QStringLiteral("SEC CURRENT"),
                              QStringLiteral("PRI CURRENT")};


CtRatio ratioOf(const MeterStation& station, int phase)
{
    const Ct& ct = station.ct[phase];
    return ct.getCtRatio(ct.ctDefaultRatioIndex);
}
}

u_RatioTestResult::u_RatioTestResult(u_MainWindow* window)
    : u_CtResultPage(window, TestSetup::CtRatio), ui(new Ui_u_CtTableResult),
      tableColors({u_Page::pink, u_Page::yellow, u_Page::blue})
{
    setObjectName(QStringLiteral("u_RatioTestResult"));
    setStyleSheet(badgeStyleSheet(QStringLiteral("ct")));
    ui->setupUi(this, Ui_u_CtTableResult::ratioLayout);
    ui->tableWidget->setFocusPolicy(Qt::NoFocus);
    ui->tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    ui->tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->tableWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("CT RATIO RESULTS");
    fillMultipliers(ui->cmbMultiplier);
    connect(ui->cmbMultiplier, QOverload<int>::of(&QComboBox::activated), this,
            &u_RatioTestResult::on_cmbMultiplier_activated);
    ratioPlotter = new u_RatioPlotter(410, 315, ui->plotterWidgetPar);
    mPrefs = getPrevUserPrefs();
    updatePlotPhaseColors();
    initTabGrpOrder({ui->tableWidget, ui->cmbMultiplier});
}

u_RatioTestResult::~u_RatioTestResult()
{
    delete ui;
}

void u_RatioTestResult::onTestResultReceived(const QVector<GenTestResult>& results, TestDisplayState state)
{
    if (!acceptable(results))
        return;
    displayState = state;
    tempResultsForDisplay = results;
    if (state != DISPLAYONLY) {
        isTestDone = false;
        return;
    }
    setButton(0, QStringLiteral("CT #1"), true);
    for (int key = 1; key < 5; ++key)
        setButton(key, QString(), false);
    ui->cmbMultiplier->setEnabled(false);
    currentTestIndex = 0;
    updateUI();
}

void u_RatioTestResult::processShowEvent()
{
    if (!refreshPage)
        return;
    for (int key = 0; key < 4; ++key)
        setButton(key, QString(), false);
    setButton(4, QStringLiteral("CANCEL"), true);
    currentTestIndex = 0;
    ui->tableWidget->clear();
    ratioPlotter->clear(true);
    updatePlotPhaseColors();
    ui->cmbMultiplier->setFocus();
}

bool u_RatioTestResult::processKeyEvent(qint32 key)
{
    return handleCommonKey(key);
}

void u_RatioTestResult::finishGathering(bool found)
{
    setButton(0, QStringLiteral("CT #1"), true);
    for (int key = 1; key < 4; ++key)
        setButton(key, QString(), false);
    setButton(4, QStringLiteral("CONTINUE"), true);
    if (!found)
        return;
    selectMultiplier(ui->cmbMultiplier, tempResultsForDisplay.first().castAsCtTestResult().accClassMultiplier);
    isTestDone = true;
    updateUI();
}

void u_RatioTestResult::afterTransition()
{
    ui->cmbMultiplier->setEnabled(true);
}

void u_RatioTestResult::on_cmbMultiplier_activated(int)
{
    requestMultiplier(ui->cmbMultiplier);
}

void u_RatioTestResult::initTable()
{
    // 140, 93, 93, 93: the names and CT #3 both fit the 430 pixel table.
    CtTableKit::build(ui->tableWidget, NUM_OF_ROWS, {140, 93, 93, 93}, true);
    for (int r = 0; r < NUM_OF_ROWS; ++r) {
        if (QTableWidgetItem* item = ui->tableWidget->item(r, 0))
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void u_RatioTestResult::updateUI()
{
    const QVector<GenTestResult> shown = resultsToShow();
    if (shown.isEmpty())
        return;
    selectMultiplier(ui->cmbMultiplier, tempResultsForDisplay.first().castAsCtTestResult().accClassMultiplier);
    showBadges(ui->lblCTName, ui->lblCTStat, shown);
    const double multiplier = ui->cmbMultiplier->currentData().toDouble();
    for (const GenTestResult& result : shown)
        ratioPlotter->setMultiplier(result.phase(), multiplier);

    initTable();
    for (int phase = 0; phase < 3; ++phase)
        ratioPlotter->setPhaseVisible(phase, false);
    for (const GenTestResult& result : shown) {
        if (validPhase(result))
            ratioPlotter->setPhaseVisible(result.phase(), true);
    }
    QTableWidget* table = ui->tableWidget;
    CtTableKit::setText(table, 0, 1, QStringLiteral("CTs"));
    for (int c = 1; c < NUM_OF_COLS; ++c) {
        CtTableKit::setText(table, 1, c, ctName(c - 1));
        table->showColumn(c);
    }
    for (int r = 0; r < rowNames.size(); ++r)
        CtTableKit::setText(table, r + 2, 0, rowNames.at(r));
    for (int c = 1; c < NUM_OF_COLS; ++c) {
        bool has = false;
        for (const GenTestResult& result : shown)
            has = has || result.phase() == c - 1;
        if (!has) {
            for (int r = 1; r < NUM_OF_ROWS; ++r)
                CtTableKit::setText(table, r, c, QString());
        }
    }
    const MeterStation& station = getMeterStationInfo();
    for (const GenTestResult& result : shown) {
        const int phase = result.phase();
        if (!validPhase(result)) {
            qWarning() << Q_FUNC_INFO << "Invalid phase value: " << phase;
            continue;
        }
        const CtRatio ratio = ratioOf(station, phase);
        const CtTestResult& ct = result.castAsCtTestResult();
        if (!ct.burdenAndRatioMeasurements.isEmpty()) {
            const CtBurdenAndRatioMeasurement& m = ct.burdenAndRatioMeasurements.first();
            const double values[7] = {m.computedAccClass, m.ratio(ratio.secNoml), m.percentRatioError(), m.rcf,
                                      m.deltaPhase * 60, m.secCurrent, m.priCurrent};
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
    if (ct.burdenAndRatioMeasurements.isEmpty()) {
        ratioPlotter->clear(false);
        return;
    }
    const CtBurdenAndRatioMeasurement& m = ct.burdenAndRatioMeasurements.first();
    ratioPlotter->setAccuracyClass(phase, AccuracyClass::ofCt(ratio.accClass, m.secCurrent / ratio.secNoml).ratioLimit());
    ratioPlotter->setPhasePoints(phase, {QPointF(m.deltaPhase * 60, m.percentRatioError())});
}

void u_RatioTestResult::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    mPrefs = prefs;
    updatePlotPhaseColors();
}

void u_RatioTestResult::updatePlotPhaseColors()
{
    static const Qt::BrushStyle hatches[3] = {Qt::VerPattern, Qt::HorPattern, Qt::FDiagPattern};
    for (int phase = 0; phase < 3; ++phase) {
        const QColor c = phaseColor(mPrefs, phase);
        ratioPlotter->setPhaseColor(phase, c);
        ratioPlotter->setIEEEParalStyle(phase, QPen(QBrush(c), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin),
                                        QBrush(Qt::NoBrush));
        ratioPlotter->setUserDefParalStyle(phase, QPen(Qt::transparent), QBrush(c, hatches[phase]));
    }
}

void u_RatioTestResult::updateColors(int phase)
{
    for (int p = 0; p < 3; ++p)
        tableColors[p] = lightPhaseColor(mPrefs, p);
    CtTableKit::colour(ui->tableWidget, tableColors, phase);
}
