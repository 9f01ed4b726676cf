/*
 * Carries the flow that the CT result pages share, from incoming status to finished display.
 * systemStatusUpdated decides between a running step, which is redrawn from the active result, and
 * a finished one, whose stored results are gathered once and afterwards compared for changes. The
 * derived page draws in updateUI from tempResultsForDisplay, filtered by currentTestIndex.
 * isTestDone separates live from finished, displayState separates review from an active test, and
 * the F key texts select what a key press does.
 */
#include "u_CtResultPage.h"

#include "Common/structs/staticStructs/CtAccuracyClass.h"
#include "Common/structs/staticStructs/CtBurdenClass.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/u_MainWindow.h"
#include "Common/ui/utils/u_PhasePlotter.h"

#include <QComboBox>
#include <QLabel>
#include <QDebug>
#include <QSharedPointer>

#include <cmath>

namespace {
using S = KevaruStatus;

// Both waits mean that the current step has ended and the next has not begun.
bool waitsBetweenSteps(const KevaruStatus& status)
{
    return status.userInputState == S::ZV_WAIT_DELAY || status.userInputState == S::ZV_WAIT_PAUSED;
}
}

u_CtResultPage::u_CtResultPage(u_MainWindow* window, TestSetup::TestType type)
    : u_Page(window), testType(type)
{
}

QString u_CtResultPage::requestErrorText(const ErrorCodeString& error)
{
    return QStringLiteral("Error Code: %1. Error Message: %2.").arg(error.errorCode).arg(error.errorString);
}

namespace {
KevaruPreferences1_0_1::Colors colorOf(const KevaruPreferences1_0_1& prefs, int phase)
{
    return phase == 0 ? prefs.colorPHA : phase == 1 ? prefs.colorPHB : prefs.colorPHC;
}
}

// Tries the class table first and then reads the text as a plain number, so "0.7" gives 0.7 if no
// class has that name. -1 means neither worked; callers look the value up in burdensList or hand
// it to a plotter.
double u_CtResultPage::burdenClassOhms(const QString& burdenClass)
{
    const CtBurdenClass row = CtBurdenClass::getBurdenClass(burdenClass);
    if (!row.className().isEmpty())
        return row.impedance();
    bool ok = false;
    const double ohms = burdenClass.toDouble(&ok);
    return ok ? ohms : -1;
}

CtRatio u_CtResultPage::defaultRatio(const MeterStation& station, int phase)
{
    // Guards the array access below; an invalid phase gets a default-built CtRatio.
    if (phase < 0 || phase > 2)
        return CtRatio();
    const Ct& ct = station.ct[phase];
    return ct.getCtRatio(ct.ctDefaultRatioIndex);
}

// Widens the plot to the last measured burden when that lies above the CT's maximum. With five
// measurements and a maximum equal to the third listed burden, the fifth listed burden is
// returned. Measurements beyond the end of the list are not counted.
double u_CtResultPage::plotMaxBurden(const GenTestResult& result, const CtRatio& ratio)
{
    const int n = qMin(result.castAsCtTestResult().burdenAndRatioMeasurements.size(), u_Page::burdensList.size());
    if (n > 0 && ratio.maxTestBurden < u_Page::burdensList.at(n - 1))
        return u_Page::burdensList.at(n - 1);
    return ratio.maxTestBurden;
}

QColor u_CtResultPage::phaseColor(const KevaruPreferences1_0_1& prefs, int phase)
{
    return KevaruPreferences1_0_1::getQColor(colorOf(prefs, phase));
}

QColor u_CtResultPage::lightPhaseColor(const KevaruPreferences1_0_1& prefs, int phase)
{
    return KevaruPreferences1_0_1::getLigthQColor(colorOf(prefs, phase));
}

void u_CtResultPage::showBadges(QLabel* const names[3], QLabel* const badges[3],
                                const QVector<GenTestResult>& shown) const
{
    for (int phase = 0; phase < 3; ++phase) {
        const GenTestResult* own = nullptr;
        // The last result of a phase wins. own points into shown, so it is used only within this
        // call.
        for (const GenTestResult& result : shown) {
            if (result.phase() == phase)
                own = &result;
        }
        names[phase]->setVisible(own);
        badges[phase]->setVisible(own);
        if (isTestDone && own) {
            showVerdict(names[phase], badges[phase], *own);
        } else if (!isTestDone) {
            ThemeRole::setRole(badges[phase], QStringLiteral("ct-init"));
            badges[phase]->setText(QStringLiteral("---"));
        }
    }
}

void u_CtResultPage::showVerdict(QLabel* name, QLabel* badge, const GenTestResult& result)
{
    const CtTestResult& ct = result.castAsCtTestResult();
    // An error text takes precedence over passed, so a CT with an error shows neither PASS nor
    // FAIL.
    if (!ct.testError.isEmpty()) {
        ThemeRole::setRole(badge, QStringLiteral("ct-invalid"));
        badge->setText(ct.testError);
    } else {
        ThemeRole::setRole(badge, ct.passed ? QStringLiteral("ct-passed") : QStringLiteral("ct-failed"));
        badge->setText(ct.passed ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    }
    name->show();
    badge->show();
}

void u_CtResultPage::fillMultipliers(QComboBox* combo)
{
    combo->clear();
    // The text is formatted to two decimals, while the item data keeps the multiplier itself.
    // selectMultiplier and requestMultiplier work with the data.
    for (double m : CtAccuracyClass::multipliersList)
        combo->addItem(numToStringFmt(m, 2) + QStringLiteral("x"), m);
    combo->setEnabled(true);
}

void u_CtResultPage::selectMultiplier(QComboBox* combo, double multiplier)
{
    const int index = combo->findData(multiplier);
    // A multiplier that is not in the list falls back to the first entry.
    combo->setCurrentIndex(index < 0 ? 0 : index);
}

// Takes one to three results, all of this page's test type. A single foreign result rejects the
// whole batch.
bool u_CtResultPage::acceptable(const QVector<GenTestResult>& results) const
{
    if (results.isEmpty() || results.size() > 3)
        return false;
    for (const GenTestResult& result : results) {
        if (result.testType() != testType)
            return false;
    }
    return true;
}

// Returns true when the caller should draw at once, which is for DISPLAYONLY alone. Otherwise the
// results wait with isTestDone false, and onTransitionToIdleMode uses the first one's index and
// iteration to find the stored set.
bool u_CtResultPage::takeResults(const QVector<GenTestResult>& results, TestDisplayState state)
{
    displayState = state;
    tempResultsForDisplay = results;
    if (state == DISPLAYONLY)
        return true;
    isTestDone = false;
    return false;
}

// Keys 0 to 4 are F1 to F5. An empty text for F3 or F4 also disables that key, and a review gets
// no F5 because there is no test to continue.
void u_CtResultPage::setDoneKeys(const QString& f3, const QString& f4, bool review)
{
    setButton(0, QStringLiteral("CT #1"), true);
    setButton(1, QString(), false);
    setButton(2, f3, !f3.isEmpty());
    setButton(3, f4, !f4.isEmpty());
    if (review)
        setButton(4, QString(), false);
    else
        setButton(4, QStringLiteral("CONTINUE"), true);
}

// F3 names the mode it switches to. On false, mode is left as it was, so the caller can pass its
// current mode directly.
bool u_CtResultPage::plotModeOfF3(PlotMode& mode)
{
    if (!isButtonEnabled(2))
        return false;
    if (getButtonText(2) == QLatin1String("RATIO"))
        mode = RATIO_PLOT;
    else if (getButtonText(2) == QLatin1String("RAW DATA"))
        mode = RAW_PLOT;
    else
        return false;
    return true;
}

void u_CtResultPage::showPhasesOf(u_PhasePlotter* plotter, const QVector<GenTestResult>& shown)
{
    // All phases are hidden first, so a CT that has dropped out of the selection does not keep its
    // curve.
    for (int phase = 0; phase < 3; ++phase)
        plotter->setPhaseVisible(phase, false);
    for (const GenTestResult& result : shown) {
        if (validPhase(result))
            plotter->setPhaseVisible(result.phase(), true);
    }
}

void u_CtResultPage::processShowEvent()
{
    // Without refreshPage the page returns with its results, keys and selected CT as they were.
    if (!refreshPage)
        return;
    for (int key = 0; key < 4; ++key)
        setButton(key, QString(), false);
    setButton(4, QStringLiteral("CANCEL"), true);
    currentTestIndex = 0;
    clearShown();
}

// Returns the matches in CT order, which is also the order in which F1 steps through them. The
// list is empty if nothing with this type, index and iteration is stored.
QVector<GenTestResult> u_CtResultPage::storedResults(const KevaruStatus& status, qint32 index,
                                                     qint32 iteration) const
{
    QVector<GenTestResult> found;
    for (int ct = 0; ct < 3; ++ct) {
        for (const CtTestResult& result : status.stationSequenceResults.ctSequenceResult[ct].results) {
            if (result.testType == testType && result.testIndex == index && result.testIteration == iteration)
                found << GenTestResult(result);
        }
    }
    return found;
}

bool u_CtResultPage::compareTestResults(const KevaruStatus& status)
{
    if (tempResultsForDisplay.isEmpty())
        return false;
    bool replaced = false;
    // Stored results can change after the test, for instance when a new multiplier is assessed. A
    // differing result of the same phase replaces the shown one in place, so the F1 order holds,
    // and one redraw follows for all replacements.
    for (GenTestResult& shown : tempResultsForDisplay) {
        const QVector<GenTestResult> stored = storedResults(status, shown.testIndex(), shown.testIteration());
        for (const GenTestResult& candidate : stored) {
            if (candidate.phase() == shown.phase() && candidate != shown) {
                shown = candidate;
                replaced = true;
            }
        }
    }
    if (replaced)
        updateUI();
    return replaced;
}

QVector<GenTestResult> u_CtResultPage::resultsToShow() const
{
    if (currentTestIndex == 0)
        return tempResultsForDisplay;
    // Index k stands for result k - 1. An index beyond the list, possible once the list has become
    // shorter, gives an empty selection.
    if (currentTestIndex - 1 < tempResultsForDisplay.size())
        return {tempResultsForDisplay.at(currentTestIndex - 1)};
    return {};
}

void u_CtResultPage::toggleCT()
{
    const int n = tempResultsForDisplay.size();
    // Steps through 0 for all CTs and then 1 to n. With two results the index runs 0, 1, 2, 0, and
    // F1, which names the following view, reads the second CT at 1, ALL at 2 and the first CT at
    // 0.
    currentTestIndex = currentTestIndex + 1 > n ? 0 : currentTestIndex + 1;
    const QString next = currentTestIndex < n ? ctName(tempResultsForDisplay.at(currentTestIndex).phase())
                                              : QStringLiteral("ALL");
    setButton(0, next, isButtonEnabled(0));
    updateUI();
}

// Returns true for a key that belongs here even when its button is disabled, so the caller treats
// it as handled.
bool u_CtResultPage::handleCommonKey(qint32 key)
{
    switch (key) {
    case Qt::Key_PageUp:
        // Outside an active test this only leaves for the summary. In an active one it cancels
        // while the core is busy and continues the sequence once the last status was idle.
        if (displayState != ACTIVE)
            gotoPage(QStringLiteral("u_SequenceSummary"), false);
        else if (getPrevSystemStatus().operatingMode != S::ZV_MODE_IDLE)
            cancelTest();
        else
            continueNextTest(eLambda());
        return true;
    case Qt::Key_F1:
        if (isButtonEnabled(0))
            toggleCT();
        return true;
    case Qt::Key_F5:
        // The text on F5 selects the action, so it must be exactly CANCEL or CONTINUE. CONTINUE
        // opens the summary for DISPLAYACTIVE and otherwise moves on to the next test.
        if (!isButtonEnabled(4))
            return true;
        if (getButtonText(4) == QLatin1String("CANCEL"))
            cancelTest();
        else if (getButtonText(4) == QLatin1String("CONTINUE") && displayState == DISPLAYACTIVE)
            gotoPage(QStringLiteral("u_SequenceSummary"), false);
        else if (getButtonText(4) == QLatin1String("CONTINUE"))
            continueNextTest(eLambda());
        return true;
    default:
        return false;
    }
}

void u_CtResultPage::requestMultiplier(QComboBox* combo)
{
    if (tempResultsForDisplay.isEmpty())
        return;
    const double multiplier = combo->currentData().toDouble();
    // One error popup for the whole batch: the core refuses every CT alike.
    const QSharedPointer<bool> told(new bool(false));
    for (const GenTestResult& result : qAsConst(tempResultsForDisplay)) {
        request(&u_MainWindow::passFailBurdenRatioTestResultReq, result.castAsCtTestResult().testIndex,
                result.castAsCtTestResult().testIteration, result.phase(), multiplier,
                [this, combo, told](ErrorCodeString error) {
                    if (error.errorCode == 0 || *told)
                        return;
                    *told = true;
                    // Puts the combo back to the multiplier of the results still on display, since
                    // the refused one was not applied.
                    if (!tempResultsForDisplay.isEmpty())
                        selectMultiplier(combo, tempResultsForDisplay.first().castAsCtTestResult().accClassMultiplier);
                    showErrorMsg(requestErrorText(error), 0);
                });
    }
    // Counted down in systemStatusUpdated and followStep at the places that would otherwise
    // compare with the stored results, so the comparison pauses after a request.
    waitStatusCycles = 2;
}

void u_CtResultPage::systemStatusUpdated(const KevaruStatus& status)
{
    // An active result of this type switches even a review to the live test. Any other status
    // leaves a review untouched, and the return comes before beforeFollowing, so the review keeps
    // the station it was opened with.
    const bool ofType = status.activeTestResult.testType() == testType;
    if (ofType)
        displayState = ACTIVE;
    else if (displayState == DISPLAYONLY)
        return;
    beforeFollowing(status);
    if (status.operatingMode == S::ZV_MODE_IDLE) {
        // The first idle status after a step gathers the stored results. Once isTestDone is set,
        // later ones only count down or look for changes.
        if (!isTestDone) {
            onTransitionToIdleMode(status);
            return;
        }
        if (waitStatusCycles > 0)
            --waitStatusCycles;
        else
            compareTestResults(status);
    }
    if (!ofType)
        return;
    followStep(status);
}

// A running step, or a wait that the page treats as live, is redrawn from the active result. A
// real wait gathers once and then watches the stored results in the same way as idle mode.
void u_CtResultPage::followStep(const KevaruStatus& status)
{
    if (!waitsBetweenSteps(status) || liveWhileWaiting(status)) {
        displayActiveTestResults(status);
        return;
    }
    if (!isTestDone)
        onTransitionToWaitState(status);
    else if (waitStatusCycles > 0)
        --waitStatusCycles;
    else
        compareTestResults(status);
}

void u_CtResultPage::displayActiveTestResults(const KevaruStatus& status)
{
    // One live result replaces the whole list, so earlier CTs return only when the stored results
    // are gathered.
    tempResultsForDisplay = {status.activeTestResult};
    updateUI();
    for (int key = 0; key < 4; ++key)
        setButton(key, QString(), false);
    setButton(4, QStringLiteral("CANCEL"), true);
    // Reopens the step; without this the following wait or idle status would compare instead of
    // gathering.
    isTestDone = false;
}

void u_CtResultPage::onTransitionToWaitState(const KevaruStatus& status)
{
    if (!isTestDone) {
        // During a wait the active result still identifies the step, because followStep is reached
        // only when it has this page's type.
        GenTestResult active = status.activeTestResult;
        gather(status, active.testIndex(), active.testIteration());
    }
    afterTransition();
}

void u_CtResultPage::onTransitionToIdleMode(const KevaruStatus& status)
{
    // With nothing displayed there is no index or iteration to search for, so the page stays
    // unfinished and tries again at the next idle status.
    if (tempResultsForDisplay.isEmpty())
        return;
    if (!isTestDone) {
        // Identified by the displayed result, because in idle mode the active result need not
        // belong to this page's test type.
        GenTestResult first = tempResultsForDisplay.first();
        gather(status, first.testIndex(), first.testIteration());
    }
    afterTransition();
}

void u_CtResultPage::gather(const KevaruStatus& status, qint32 index, qint32 iteration)
{
    // The list is replaced even when nothing was found, so finishGathering is told whether it has
    // results to work with.
    tempResultsForDisplay = storedResults(status, index, iteration);
    finishGathering(!tempResultsForDisplay.isEmpty());
}
