#include "u_BurdenTestResult.h"

#include "Common/structs/staticStructs/CtAccuracyClass.h"
#include "ui/KevaruStyleSheets.h"
#include "Ui_u_CtTableResult.h"
#include "CtTableKit.h"
#include "ui/plots/u_BurdenPlotter.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

u_BurdenTestResult::u_BurdenTestResult(u_MainWindow* window)
    : u_CtResultPage(window, TestSetup::CtBurden), ui(new Ui_u_CtTableResult),
      tableColors({u_Page::pink, u_Page::yellow, u_Page::blue})
{
    setObjectName(QStringLiteral("u_BurdenTestResult"));
    setStyleSheet(badgeStyleSheet(QStringLiteral("ct")));
    ui->setupUi(this, Ui_u_CtTableResult::burdenLayout);
    ui->tableWidget->setFocusPolicy(Qt::TabFocus);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("CT BURDEN RESULTS");
    fillMultipliers(ui->cmbMultiplier);
    connect(ui->cmbMultiplier, QOverload<int>::of(&QComboBox::activated), this,
            &u_BurdenTestResult::on_cmbMultiplier_activated);
    mPrefs = getPrevUserPrefs();
    burdenPlotter = new u_BurdenPlotter(u_Page::burdensList, 415, 320, ui->plotterWidgetPar);
    burdenPlotter->setYMinMax({0, 0});
    for (int phase = 0; phase < 3; ++phase) {
        burdenPlotter->setAccuracyClass(phase, 0.15);
        burdenPlotter->setBurdenClass(phase, 0.05);
        burdenPlotter->setMultiplier(phase, ui->cmbMultiplier->currentData().toDouble());
    }
    updatePlotPhaseColors();
    initTabGrpOrder({ui->tableWidget, ui->cmbMultiplier});
}

u_BurdenTestResult::~u_BurdenTestResult()
{
    delete ui;
}

void u_BurdenTestResult::updatePlotPhaseColors()
{
    for (int phase = 0; phase < 3; ++phase) {
        const QColor c = phaseColor(mPrefs, phase);
        burdenPlotter->setPhaseColor(phase, c);
        burdenPlotter->setAccLineColor(phase, c);
        burdenPlotter->setBurdenLineColor(phase, c);
        burdenPlotter->setPassPolygonColor(phase, c);
    }
}

void u_BurdenTestResult::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    mPrefs = prefs;
    updatePlotPhaseColors();
}

void u_BurdenTestResult::onTestResultReceived(const QVector<GenTestResult>& results,
                                              const MeterStation& resultStation, TestDisplayState state)
{
    if (!acceptable(results))
        return;
    displayState = state;
    tempResultsForDisplay = results;
    station = resultStation;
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

void u_BurdenTestResult::processShowEvent()
{
    if (!refreshPage)
        return;
    for (int key = 0; key < 4; ++key)
        setButton(key, QString(), false);
    setButton(4, QStringLiteral("CANCEL"), true);
    currentTestIndex = 0;
    ui->tableWidget->clear();
    burdenPlotter->clear(true);
    burdenPlotter->setYMinMax({0, 0});
    burdenPlotter->setXMinMax({0, 0});
    updatePlotPhaseColors();
    ui->cmbMultiplier->setFocus();
}

void u_BurdenTestResult::beforeFollowing(const KevaruStatus& status)
{
    station = status.stationInfo;
}

void u_BurdenTestResult::finishGathering(bool found)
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

void u_BurdenTestResult::afterTransition()
{
    ui->cmbMultiplier->setEnabled(true);
}

void u_BurdenTestResult::on_cmbMultiplier_activated(int)
{
    requestMultiplier(ui->cmbMultiplier);
}

bool u_BurdenTestResult::processKeyEvent(qint32 key)
{
    return handleCommonKey(key);
}

void u_BurdenTestResult::updateUI()
{
    const QVector<GenTestResult> shown = resultsToShow();
    if (shown.isEmpty())
        return;
    selectMultiplier(ui->cmbMultiplier, tempResultsForDisplay.first().castAsCtTestResult().accClassMultiplier);
    showBadges(ui->lblCTName, ui->lblCTStat, shown);
    const double multiplier = ui->cmbMultiplier->currentData().toDouble();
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
    CtTableKit::build(table, NUM_OF_ROWS, {65, 118, 118, 118}, true);
    table->setFocusPolicy(table->verticalScrollBar()->maximum() > 0 ? Qt::TabFocus : Qt::NoFocus);
    burdenPlotter->setXMinMax({-0.5, qMax(0, lastStep) + 0.5});
    for (int phase = 0; phase < 3; ++phase)
        burdenPlotter->setPhaseVisible(phase, false);
    for (const GenTestResult& result : shown) {
        if (validPhase(result))
            burdenPlotter->setPhaseVisible(result.phase(), true);
    }
    CtTableKit::setText(table, 0, 1, QStringLiteral("CTs"));
    CtTableKit::setText(table, 1, 0, QStringLiteral("B"));
    for (int c = 1; c < 4; ++c) {
        CtTableKit::setText(table, 1, c, QStringLiteral("ΔI%1(%)").arg(c));
        bool has = false;
        for (const GenTestResult& result : shown)
            has = has || result.phase() == c - 1;
        if (!has) {
            for (int r = 1; r < NUM_OF_ROWS; ++r)
                CtTableKit::setText(table, r, c, QString());
        }
    }
    for (const GenTestResult& result : shown) {
        const int p = result.phase();
        if (!validPhase(result)) {
            qWarning() << Q_FUNC_INFO << "Invalid phase value: " << p;
            continue;
        }
        const CtRatio r = defaultRatio(station, p);
        const QVector<CtBurdenAndRatioMeasurement>& ms = result.castAsCtTestResult().burdenAndRatioMeasurements;
        for (int i = 0; i < ms.size() && i < u_Page::burdensList.size() && u_Page::burdensList.at(i) <= r.maxTestBurden
                        && 2 + i < NUM_OF_ROWS;
             ++i) {
            const double delta = std::fabs(ms.first().secCurrent - ms.at(i).secCurrent) / ms.first().secCurrent * 100;
            CtTableKit::setText(table, 2 + i, 0, numToStringFmt(u_Page::burdensList.at(i), 2));
            CtTableKit::setText(table, 2 + i, p + 1, std::isfinite(delta) ? numToStringFmt(delta, 3) : QString());
        }
        for (int q = 0; q < 3; ++q)
            tableColors[q] = lightPhaseColor(mPrefs, q);
        CtTableKit::colour(table, tableColors, p);
        graphBurdenPhaseResults(p, result, r);
        burdenPlotter->setMultiplier(p, multiplier);
    }
    if (currentTestIndex == 0)
        CtTableKit::colour(table, tableColors, -1);
}

void u_BurdenTestResult::graphBurdenPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio)
{
    const QVector<CtBurdenAndRatioMeasurement>& ms = result.castAsCtTestResult().burdenAndRatioMeasurements;
    if (ms.isEmpty()) {
        burdenPlotter->clear(phase, false);
        return;
    }
    const double b = burdenClassOhms(ratio.burdenClass);
    const double prev = burdenPlotter->getMaxPlotBurden(phase);
    if (!u_Page::burdensList.contains(b)) {
        qWarning() << Q_FUNC_INFO << ": Failed to find x-value for burden class " << b;
        return;
    }
    burdenPlotter->setAccuracyClass(
        phase, CtAccuracyClass::getRelativeAccuracy(ratio.accClass, ms.first().secCurrent / ratio.secNoml));
    const int n = qMin(ms.size(), u_Page::burdensList.size());
    QMap<double, double> points;
    const int last = u_Page::burdensList.indexOf(prev);
    for (int i = 0; i <= last && i < n; ++i) {
        const double value = i == 0 ? 0 : (ms.at(i).secCurrent - ms.first().secCurrent) / ms.first().secCurrent * 100;
        points.insert(u_Page::burdensList.at(i), value);
    }
    burdenPlotter->setPhasePoints(phase, points);
}
