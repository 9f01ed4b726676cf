#pragma once

#include "Common/structs/db/results/GenTestResult.h"
#include "ui/u_Page.h"

class QComboBox;
class QLabel;
class u_PhasePlotter;

// What the CT and VT result pages share: following the status from the live
// result to the stored results of the finished test step, the comparison
// that brings the core's re-gradings to the page, the CT toggle of F1, the
// keys PageUp and F5, and the multiplier combo box. Each page keeps its own
// table, plot and soft keys.
class u_CtResultPage : public u_Page
{
    Q_OBJECT

public:
    // What the plots of admittance and demagnetisation show: percent of a
    // reference or the measured values.
    enum PlotMode { RATIO_PLOT = 0, RAW_PLOT = 1 };

    u_CtResultPage(u_MainWindow* window, TestSetup::TestType type);

    TestSetup::TestType resultType() const { return testType; }
    bool testDone() const { return isTestDone; }
    qint32 statusCyclesToSkip() const { return waitStatusCycles; }
    const QVector<GenTestResult>& shownResultList() const { return tempResultsForDisplay; }

    // "Error Code: <code>. Error Message: <message>."
    static QString requestErrorText(const ErrorCodeString& error);
    static void fillMultipliers(QComboBox* combo);
    // A burden class in ohms: its impedance in the reference table, as the
    // core grades it ("B-0.5" is 0.5 ohm); a plain number otherwise.
    static double burdenClassOhms(const QString& burdenClass);
    static CtRatio defaultRatio(const MeterStation& station, int phase);
    // The largest burden a CT's curve runs to: its maximum test burden, or
    // the step of its last measurement when the core measured further.
    static double plotMaxBurden(const GenTestResult& result, const CtRatio& ratio);
    static QColor phaseColor(const KevaruPreferences1_0_1& prefs, int phase);
    static QColor lightPhaseColor(const KevaruPreferences1_0_1& prefs, int phase);
    // Selects the item of that multiplier, or the first when none matches.
    static void selectMultiplier(QComboBox* combo, double multiplier);

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;

protected:
    // 1 to 3 results, every one of the page's type.
    bool acceptable(const QVector<GenTestResult>& results) const;
    // Keeps acceptable results handed to the page; true when they are a
    // finished test's to show now, false while their test still runs.
    bool takeResults(const QVector<GenTestResult>& results, TestDisplayState state);
    // The soft keys over finished results: F1 the CT choice, F3 and F4 the
    // page's own (off when empty), F5 CONTINUE unless only reviewing.
    void setDoneKeys(const QString& f3, const QString& f4, bool review);
    // F3 of a page that plots ratio or raw data: the mode its text asks for;
    // false (mode unchanged) when the key is off or says neither.
    bool plotModeOfF3(PlotMode& mode);
    // Every phase hidden but those of the shown results.
    static void showPhasesOf(u_PhasePlotter* plotter, const QVector<GenTestResult>& shown);
    // A page shown afresh offers only CANCEL and starts at all CTs.
    void processShowEvent() override;
    // What the page itself clears when shown afresh.
    virtual void clearShown() {}
    // Every stored result of the page's type with that index and iteration,
    // in the order of the three sequence results and of their results.
    virtual QVector<GenTestResult> storedResults(const KevaruStatus& status, qint32 index, qint32 iteration) const;
    // The stored result that a shown one stands for: same step and phase.
    bool compareTestResults(const KevaruStatus& status);
    // All shown results, or only the one chosen with F1.
    QVector<GenTestResult> resultsToShow() const;
    void toggleCT();
    // PageUp, F1 and F5 as every result page has them; false for other keys.
    bool handleCommonKey(qint32 key);
    // The multiplier requests of a page with a multiplier combo box: one per
    // shown CT; a refusal shows the error once and restores the stored choice.
    void requestMultiplier(QComboBox* combo);

    virtual void updateUI() = 0;
    virtual void displayActiveTestResults(const KevaruStatus& status);
    void onTransitionToWaitState(const KevaruStatus& status);
    void onTransitionToIdleMode(const KevaruStatus& status);
    // The gathered results are in place: soft keys, multiplier, redraw.
    virtual void finishGathering(bool found) = 0;
    // Runs after every transition, gathered or not (enables the combo box).
    virtual void afterTransition() {}
    // Whether the live result is shown although the core waits (a paused
    // single-probe CT test shows its live results).
    virtual bool liveWhileWaiting(const KevaruStatus&) const { return false; }
    virtual void beforeFollowing(const KevaruStatus&) {}

    // The CT name and badge labels of the shown results: PASS, FAIL or the
    // test error once the test is done, "---" before; hidden without a result.
    void showBadges(QLabel* const names[3], QLabel* const badges[3], const QVector<GenTestResult>& shown) const;
    static void showVerdict(QLabel* name, QLabel* badge, const GenTestResult& result);

    static bool validPhase(const GenTestResult& result) { return result.phase() <= 2; }
    static QString ctName(int phase) { return QStringLiteral("CT #%1").arg(phase + 1); }

    const TestSetup::TestType testType;
    bool isTestDone = true;
    qint32 waitStatusCycles = 0;
    qint32 currentTestIndex = 0;
    QVector<GenTestResult> tempResultsForDisplay;

private:
    void followStep(const KevaruStatus& status);
    void gather(const KevaruStatus& status, qint32 index, qint32 iteration);
};
