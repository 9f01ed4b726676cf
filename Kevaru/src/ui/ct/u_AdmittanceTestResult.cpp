/*
 * Shows the admittance of up to three CTs beside the history of the same meter station, as two
 * tables and a chart. Results arrive either complete through onTestResultReceived or step by step
 * through systemStatusUpdated. Both ways first read the history from the database, as the chart
 * draws the new value against it, and both end in updateUI. That method redraws when the results,
 * test index, plot mode or done flag differ from the last drawing, or when forceUpdateUi is set.
 * The flag needToGetAdm keeps the history from being read again with every status.
 */
#include "u_AdmittanceTestResult.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/db/RowConvert.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "CtResultFormKit.h"
#include "CtTableKit.h"
#include "Linux/ui/kit/FormTable.h"
#include "ui/plots/u_AdmittancePlotter.h"

#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>

#include <cmath>

namespace {
using S = KevaruStatus;
// The table lists up to 11 earlier tests; the chart takes the newest 7 of them and adds the
// current one.
constexpr int historyRows = 11;
constexpr int chartTests = 7;

QTableWidget* table(QWidget* parent, const char* name, const QRect& geometry)
{
    QTableWidget* t = FormTable::create(parent, name, geometry);
    // The table is for display alone: it takes no focus and no selection, and it shows no scroll
    // bars.
    t->setFocusPolicy(Qt::NoFocus);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    return t;
}

// Four pixels are held back, and column 0 takes what the division leaves over. For a width of 411,
// a fifth is 407 / 5 = 81 and the first column gets 407 - 243 = 164, so the sum is 407 again.
QVector<int> widths(const QTableWidget* t)
{
    const int fifth = (t->width() - 4) / 5;
    return {t->width() - 4 - 3 * fifth, fifth, fifth, fifth};
}

// A phase outside 0 to 2 gives -1, which the history table shows as dashes.
double admittanceOf(const u_AdmittanceTestResult::AdmittanceData& data, int phase)
{
    return phase == 0 ? data.ct1Admittance : phase == 1 ? data.ct2Admittance : phase == 2 ? data.ct3Admittance : -1;
}
}

// The form must exist before initCharts, which places the chart on plotterWidget.
u_AdmittanceTestResult::u_AdmittanceTestResult(u_MainWindow* window)
    : u_CtResultPage(window, TestSetup::CtAdmittance)
{
    setObjectName(QStringLiteral("u_AdmittanceTestResult"));
    KevaruTheme::applyPageLook(this, QStringLiteral("ctResult"));
    buildForm();
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("CT ADMITTANCE RESULTS");
    initCharts();
}

u_AdmittanceTestResult::~u_AdmittanceTestResult() = default;

void u_AdmittanceTestResult::buildForm()
{
    setMinimumSize(1000, 500);
    resize(1000, 500);
    resTableWidget = table(this, "resTableWidget", QRect(30, 10, 411, 91));
    hisTableWidget = table(this, "hisTableWidget", QRect(30, 110, 411, 361));
    QGroupBox* group = CtResultFormKit::plotGroup(this, QRect(460, 10, 530, 471), "groupBox_3");
    CtResultFormKit::centred(group, "label", QStringLiteral("Admittance History"), QRect(10, 8, 510, 28));
    plotterWidget = CtResultFormKit::plotHost(group, QRect(10, 40, 510, 340), "plotterWidget");
    const int nameX[3] = {34, 208, 380};
    const int infoX[3] = {14, 188, 360};
    // The icon stands 10 pixels right of its badge: 34 + 100 + 10 = 144, and likewise for the
    // other two.
    const int iconX[3] = {144, 318, 490};
    for (int ct = 0; ct < 3; ++ct) {
        const QByteArray n = QByteArray::number(ct + 1);
        // The temporary byte array lives until the end of the whole call, so its pointer is valid
        // for the helper but must not be kept.
        lblName[ct] = CtResultFormKit::centred(group, QByteArray("lblCT" + n + "Name").constData(),
                                               QStringLiteral("CT#%1").arg(ct + 1), QRect(nameX[ct], 385, 81, 20));
        lblInfo[ct] = CtResultFormKit::centred(group, QByteArray("lblCT" + n + "Info").constData(), QString(),
                                               QRect(infoX[ct], 405, 160, 20));
        ThemeRole::setRole(lblInfo[ct], QStringLiteral("ct-info"));
        lblStat[ct] = CtResultFormKit::badge(group, QByteArray("lblCT" + n + "Stat").constData(),
                                             QRect(nameX[ct], 425, 100, 31));
        lblStatIcon[ct] = CtResultFormKit::centred(group, QByteArray("lblCT" + n + "StatIcon").constData(),
                                                   QString(), QRect(iconX[ct], 425, 24, 24));
        ThemeRole::setRole(lblStatIcon[ct], QStringLiteral("ct-stat-icon"));
    }
}

void u_AdmittanceTestResult::initCharts()
{
    chart = new u_AdmittancePlotter(450, 280, plotterWidget);
    // Turns a position on the x axis into a date. With 7 history entries, 0 to 6 give their dates,
    // 7 gives the date of the current test, and fractions or other positions stay blank. The
    // members are read when the label is asked for, so a new history needs no new function.
    chart->setXGradMaker([this](double x) -> QString {
        if (x < 0 || x != std::trunc(x))
            return QString();
        const int i = int(x);
        if (i < graphAdmittances.size())
            return localDate(graphAdmittances.at(i).date);
        if (i == graphAdmittances.size())
            return localDate(lastReferenceDateTime);
        return QString();
    });
    updatePlotColors(getPrevUserPrefs());
    graphResult(0, 0);
}

// An invalid date gives an empty text. The conversion to local time can move a test near midnight
// to the neighbouring day, and the C locale keeps the format independent of the device's language.
QString u_AdmittanceTestResult::localDate(const QDateTime& stored)
{
    if (!stored.isValid())
        return QString();
    return QLocale::c().toString(stored.toLocalTime(), QStringLiteral("MM/dd/yy"));
}

// Replaces the buffered history of the station with the tests up to the reference time, newest
// first, and derives the chart's shorter list from it.
void u_AdmittanceTestResult::bufferPreviousAdmittances(const QString& meterStationID,
                                                       const QDateTime& referenceDateTime)
{
    prevAdmittances.clear();
    const KeyValueArray rows =
        myDB().getAdmittanceResultsByStationId(meterStationID, referenceDateTime, historyRows, Qt::DescendingOrder);
    for (const KeyValues& row : rows) {
        // Holds the limit even if the query returns more rows.
        if (prevAdmittances.size() >= historyRows)
            break;
        AdmittanceData data;
        // Stored in UTC; a CT without a reading in that run has an empty value.
        fromQString(row.value(QStringLiteral("insertedDateTime")), data.date);
        // An empty text converts to 0, which graphResult leaves out of the curve.
        data.ct1Admittance = row.value(QStringLiteral("ctAMillisiemens")).toDouble();
        data.ct2Admittance = row.value(QStringLiteral("ctBMillisiemens")).toDouble();
        data.ct3Admittance = row.value(QStringLiteral("ctCMillisiemens")).toDouble();
        prevAdmittances << data;
    }
    graphAdmittances.clear();
    // Runs backwards so that the chart goes from old to new. With 11 tests buffered, i goes from 6
    // down to 0; with none, it starts at -1 and the list stays empty.
    for (int i = qMin(chartTests, prevAdmittances.size()) - 1; i >= 0; --i)
        graphAdmittances << prevAdmittances.at(i);
    lastReferenceDateTime = referenceDateTime;
    // The chart is drawn against the history: a new history is a new picture.
    forceUpdateUi = true;
}

// Needs the history buffered first, as the number of rows comes from it; row 0 holds the heads.
// The phase colours are put on later by updateColors.
void u_AdmittanceTestResult::initHistoryTable()
{
    FormTable::build(hisTableWidget, prevAdmittances.size() + 1, widths(hisTableWidget), false);
    const QStringList heads = {QStringLiteral("TEST DATE"), ctName(0), ctName(1), ctName(2)};
    for (int c = 0; c < 4; ++c)
        CtTableKit::setText(hisTableWidget, 0, c, heads.at(c));
    for (int k = 0; k < prevAdmittances.size(); ++k) {
        const AdmittanceData& data = prevAdmittances.at(k);
        CtTableKit::setText(hisTableWidget, k + 1, 0, localDate(data.date));
        for (int p = 0; p < 3; ++p) {
            const double value = admittanceOf(data, p);
            CtTableKit::setText(hisTableWidget, k + 1, p + 1,
                                value == -1 ? QStringLiteral("---") : numToStringFmt(value, 3));
        }
        for (int c = 0; c < 4; ++c) {
            if (QTableWidgetItem* item = hisTableWidget->item(k + 1, c)) {
                item->setFont(u_Page::fontSmallBoldContent);
                // Enabled keeps the normal text look, while the cells can be neither selected nor
                // edited.
                item->setFlags(Qt::NoItemFlags | Qt::ItemIsEnabled);
            }
        }
    }
    // Comes after the texts and fonts, since the row heights are measured from them.
    hisTableWidget->resizeRowsToContents();
}

void u_AdmittanceTestResult::initResultTable()
{
    FormTable::build(resTableWidget, 2, widths(resTableWidget), false);
    CtTableKit::setText(resTableWidget, 0, 0, QStringLiteral("ADMITTANCE"));
    CtTableKit::setText(resTableWidget, 1, 0, QStringLiteral("milliSiemens"));
    for (int c = 1; c < 4; ++c)
        CtTableKit::setText(resTableWidget, 0, c, ctName(c - 1));
}

// Draws one CT's curve: its history followed by the new value. In ratio mode the points are
// percentages of the largest value: a history of 2 and 4 with a new value of 3 gives 50, 100 and
// 75.
void u_AdmittanceTestResult::graphResult(int phase, double newAdmittanceVal)
{
    // Starting from the new value's magnitude lets the new test itself be the 100 percent mark
    // when it is the largest.
    double reference = std::fabs(newAdmittanceVal);
    QVector<double> values;
    for (const AdmittanceData& data : qAsConst(graphAdmittances)) {
        const double value = admittanceOf(data, phase);
        values << value;
        if (plotMode == RATIO_PLOT)
            reference = qMax(reference, value);
    }
    values << newAdmittanceVal;
    QVector<QPointF> points;
    for (int i = 0; i < values.size(); ++i) {
        double y = values.at(i);
        // A lone value has nothing to be compared with and counts as 100; a reference of 0 gives 0
        // instead of a division by zero.
        if (plotMode == RATIO_PLOT)
            y = values.size() == 1 ? 100 : reference > 0 ? values.at(i) / reference * 100 : 0;
        // Zero, negative and non-finite values are left out, but the others keep their index as x,
        // so each point stays above its own date.
        if (y > 0 && std::isfinite(y))
            points << QPointF(i, y);
    }
    chart->setPhasePoints(phase, points);
}

// The phase indexes arrays of three, so callers must pass 0 to 2.
void u_AdmittanceTestResult::showCt(int phase, bool shown)
{
    lblName[phase]->setVisible(shown);
    lblInfo[phase]->setVisible(shown);
    lblStat[phase]->setVisible(shown);
    lblStatIcon[phase]->setVisible(shown);
}

void u_AdmittanceTestResult::updateUI()
{
    // Statuses keep coming while nothing changes, and this comparison saves rebuilding the tables
    // and the chart each time.
    if (!forceUpdateUi && tempResultsForDisplay == drawnResults && currentTestIndex == drawnIndex
        && plotMode == drawnMode && isTestDone == drawnDone)
        return;
    forceUpdateUi = false;
    const QVector<GenTestResult> shown = resultsToShow();
    CtTableKit::clearTexts(resTableWidget);
    initResultTable();
    updateColors(getPrevUserPrefs());
    // The key names the mode it would switch to, not the one on screen.
    setButton(2, plotMode == RAW_PLOT ? QStringLiteral("RATIO") : QStringLiteral("RAW DATA"), true);
    chart->setYAxisLabel(plotMode == RAW_PLOT ? QStringLiteral("milli-Siemens") : QStringLiteral("%Δ"));
    if (shown.isEmpty())
        return;
    for (int phase = 0; phase < 3; ++phase) {
        // If several results share a phase, the last one wins. The pointer refers into the local
        // list and must not outlive it.
        const GenTestResult* own = nullptr;
        for (const GenTestResult& result : shown) {
            if (result.phase() == phase)
                own = &result;
        }
        showCt(phase, own);
        if (isTestDone && own)
            updatePassFail(*own);
    }
    // While a test is running there is no verdict yet, so all three badges show dashes.
    if (!isTestDone) {
        for (QLabel* label : lblStat) {
            ThemeRole::setRole(label, QStringLiteral("ct-init"));
            label->setText(QStringLiteral("---"));
        }
    }
    showPhasesOf(chart, shown);
    for (int c = 1; c < 4; ++c) {
        bool has = false;
        for (const GenTestResult& result : shown)
            has = has || result.phase() == c - 1;
        // The column of a CT without a result stays visible, so the table keeps its width; its
        // head is blanked instead.
        resTableWidget->showColumn(c);
        if (!has)
            CtTableKit::setText(resTableWidget, 0, c, QString());
    }
    for (const GenTestResult& result : shown) {
        const double value = result.castAsCtTestResult().millisiemens;
        // Written as !(value > 0) so that a NaN is skipped too; the cell then stays empty and no
        // curve is drawn for that result.
        if (!validPhase(result) || !(value > 0))
            continue;
        CtTableKit::setText(resTableWidget, 1, result.phase() + 1, numToStringFmt(value, 3));
        graphResult(result.phase(), value);
    }
    // Remembers what has been drawn, for the comparison at the top of this method.
    drawnResults = tempResultsForDisplay;
    drawnIndex = currentTestIndex;
    drawnMode = plotMode;
    drawnDone = isTestDone;
}

void u_AdmittanceTestResult::updatePassFail(const GenTestResult& result)
{
    const int phase = result.phase();
    // There are three badges, so a higher phase has nothing to update.
    if (phase > 2)
        return;
    const bool passed = result.castAsCtTestResult().passed;
    ThemeRole::setRole(lblStat[phase], passed ? QStringLiteral("ct-passed") : QStringLiteral("ct-failed"));
    lblStat[phase]->setText(passed ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    showCt(phase, true);
}

void u_AdmittanceTestResult::updateColors(const KevaruPreferences1_0_1& prefs)
{
    // The tables use the light shades, while the chart lines take phaseColor.
    const QVector<QColor> colours = {lightPhaseColor(prefs, 0), lightPhaseColor(prefs, 1), lightPhaseColor(prefs, 2)};
    // With -1 each value column gets the colour of its own CT.
    CtTableKit::colour(resTableWidget, colours, -1);
    CtTableKit::colour(hisTableWidget, colours, -1);
}

void u_AdmittanceTestResult::updatePlotColors(const KevaruPreferences1_0_1& prefs)
{
    for (int phase = 0; phase < 3; ++phase)
        chart->setPhaseColor(phase, phaseColor(prefs, phase));
}

void u_AdmittanceTestResult::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    updatePlotColors(prefs);
}

// Returns the page to its state before any result. Setting needToGetAdm makes the next status that
// gets that far read the history afresh, and isTestDone keeps an idle status from being taken for
// the end of a test.
void u_AdmittanceTestResult::clearShown()
{
    for (int phase = 0; phase < 3; ++phase)
        showCt(phase, false);
    plotMode = RATIO_PLOT;
    isTestDone = true;
    resTableWidget->clear();
    hisTableWidget->clear();
    chart->clear(false);
    tempResultsForDisplay.clear();
    needToGetAdm = true;
    forceUpdateUi = true;
}

void u_AdmittanceTestResult::onTestResultReceived(const QVector<GenTestResult>& results,
                                                  const MeterStation& station, const QDateTime& startTime,
                                                  TestDisplayState state)
{
    if (!acceptable(results))
        return;
    // The history has to be in place before updateUI at the end, which draws the curves against
    // it. It also sets forceUpdateUi, so equal results are redrawn with the new history.
    bufferPreviousAdmittances(station.meterStationId, startTime);
    initHistoryTable();
    // The history for this station is now loaded, so a following status need not read it again.
    needToGetAdm = false;
    if (!takeResults(results, state))
        return;
    setDoneKeys(QString(), QString(), true);
    updateUI();
}

// Does the same for a running sequence, with the station and start time taken from the status.
void u_AdmittanceTestResult::readHistory(const KevaruStatus& status)
{
    bufferPreviousAdmittances(status.stationInfo.meterStationId, status.stationSequenceResults.startTime);
    initHistoryTable();
    needToGetAdm = false;
}

// Sorts a status into its case: a running test of this type is drawn live, a waiting or idle one
// closes the test once, and later ones are merely compared with what is shown.
void u_AdmittanceTestResult::systemStatusUpdated(const KevaruStatus& status)
{
    // After a pass/fail request the count is 2, so two statuses are dropped and the third is
    // handled.
    if (waitStatusCycles != 0) {
        --waitStatusCycles;
        return;
    }
    const bool ofType = status.activeTestResult.testType() == testType;
    if (status.operatingMode == S::ZV_MODE_SEQUENCE && ofType) {
        displayState = ACTIVE;
        if (needToGetAdm)
            readHistory(status);
    } else {
        // A page opened just to display stored results ignores statuses from outside a sequence of
        // its type.
        if (displayState == DISPLAYONLY)
            return;
        if (needToGetAdm)
            readHistory(status);
        if (status.operatingMode == S::ZV_MODE_IDLE) {
            // The first idle status after a running test makes the transition; those after it find
            // isTestDone set and go to the comparison.
            if (!isTestDone) {
                onTransitionToIdleMode(status);
                return;
            }
            compareTestResults(status);
        }
    }
    if (!ofType)
        return;
    // Neither delayed nor paused means that the test is still measuring, so its values are shown
    // as they come in.
    if (status.userInputState != S::ZV_WAIT_DELAY && status.userInputState != S::ZV_WAIT_PAUSED) {
        displayActiveTestResults(status);
        return;
    }
    if (!isTestDone)
        onTransitionToWaitState(status);
    else
        compareTestResults(status);
}

void u_AdmittanceTestResult::displayActiveTestResults(const KevaruStatus& status)
{
    GenTestResult active = status.activeTestResult;
    // Puts the stored results of the same test and iteration first and the live one after them, so
    // CTs already measured stay on screen.
    tempResultsForDisplay = storedResults(status, active.testIndex(), active.testIteration());
    tempResultsForDisplay << active;
    updateUI();
    // Must follow updateUI, which enables the plot mode key; during a test CANCEL is to be the one
    // key left.
    for (int key = 0; key < 4; ++key)
        setButton(key, QString(), false);
    setButton(4, QStringLiteral("CANCEL"), true);
    isTestDone = false;
}

// Ends the live display: isTestDone is set before updateUI, so that the dashes on the badges give
// way to the verdicts.
void u_AdmittanceTestResult::finishGathering(bool found)
{
    setDoneKeys(QStringLiteral("RAW DATA"), QStringLiteral("PASS/FAIL"), false);
    plotMode = RATIO_PLOT;
    isTestDone = true;
    updateUI();
    // Comes last because setDoneKeys has just assigned the keys; without a result the first one is
    // blanked again.
    if (!found)
        setButton(0, QString(), false);
}

bool u_AdmittanceTestResult::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_F3) {
        // A refused switch still counts as a handled key, but nothing is redrawn.
        if (!plotModeOfF3(plotMode))
            return true;
        // Milli-Siemens and percent need different scales, so the old range and curves are dropped
        // before updateUI draws the new mode.
        chart->setYMinMax({0, 0});
        chart->_resolveScale();
        chart->clear(false);
        updateUI();
        return true;
    }
    if (key == Qt::Key_F4) {
        // Button indexes start at 0, so F4 is button 3. The text is checked as well because the
        // key does this job only under that label.
        if (!isButtonEnabled(3) || getButtonText(3) != QLatin1String("PASS/FAIL"))
            return true;
        const QVector<GenTestResult> targets = resultsToShow();
        // Shared by the replies to all the requests, which can arrive after this function has
        // returned; it lets the first failure open an error box and keeps the others quiet.
        const QSharedPointer<bool> told(new bool(false));
        for (const GenTestResult& result : targets) {
            // Sends the opposite of each CT's present verdict, so a mixed set of pass, fail, pass
            // becomes fail, pass, fail.
            request(&u_MainWindow::passFailAdmittanceTestResultReq, result.castAsCtTestResult().testIndex,
                    result.castAsCtTestResult().testIteration, result.phase(), !result.castAsCtTestResult().passed,
                    [this, told](ErrorCodeString error) {
                        if (error.errorCode == 0 || *told)
                            return;
                        *told = true;
                        showErrorMsg(requestErrorText(error), 0);
                    });
        }
        // The next two statuses may still carry the old verdicts and are skipped by
        // systemStatusUpdated.
        waitStatusCycles = 2;
        return true;
    }
    return handleCommonKey(key);
}
