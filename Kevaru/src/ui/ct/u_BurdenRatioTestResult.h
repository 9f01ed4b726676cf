/*
 * Declares the ratio page as a set of overrides that the shared CT table flow calls. The chosen
 * quantity, the station and the row count are its own state; updateUI reads them together with the
 * results held by the base class.
 */
#pragma once

#include "u_CtTableResultPage.h"

class u_BurdenPlotter;
class u_RatioPlotter;

// "CT RATIO WITH BURDEN RESULTS": per CT and burden step one chosen quantity
// (F3), the parallelogram and the curves views (F4), a badge and the
// accuracy-class multiplier sent to the core for a new assessment.
class u_BurdenRatioTestResult : public u_CtTableResultPage
{
    Q_OBJECT

public:
    // The values are the keys of typeInfos and the cases of valueOf. A new quantity has to be
    // added in both, and in resultTypeList to be reachable with F3.
    enum RESULT { TCF = 0, RCF = 1, RATIO_ERR = 2, PHASE_ERR = 3, RATIO = 4, CURRENT_DELTA = 5, SEC_CURRENT = 6,
                  PRI_CURRENT = 7 };

    explicit u_BurdenRatioTestResult(u_MainWindow* window);

    void onTestResultReceived(const QVector<GenTestResult>& results, const MeterStation& station,
                              TestDisplayState state);
    static QString getResultTypeString(RESULT type);
    static QString getResultValue(const GenTestResult& result, RESULT type, int row);

    u_RatioPlotter* parallelogramPlotter() const { return ratioPlotter; }
    u_BurdenPlotter* curvesPlotter() const { return burdenPlotter; }
    // resTypeIndex counts positions in resultTypeList and is not a RESULT value: index 1 is RATIO,
    // whose value is 4.
    RESULT shownResultType() const { return resultTypeList.at(resTypeIndex); }

protected:
    bool processKeyEvent(qint32 key) override;
    void updateUI() override;
    void displayActiveTestResults(const KevaruStatus& status) override;
    bool liveWhileWaiting(const KevaruStatus& status) const override;
    void beforeFollowing(const KevaruStatus& status) override;
    void setFinishedKeys(bool review) override;
    void clearPlots() override;
    void updatePlotPhaseColors() override;

private:
    void initCharts();
    void initResultTable();
    void toggleResultType();
    void graphPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio);
    void graphRatioPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio);
    void graphBurdenPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio, RESULT type);
    QString nextTypeName() const;

    const QVector<RESULT> resultTypeList{TCF, RATIO, RCF, RATIO_ERR, PHASE_ERR, CURRENT_DELTA, SEC_CURRENT, PRI_CURRENT};
    qint32 resTypeIndex = 0;
    // Own copy, replaced by each accepted review and by each status the page follows.
    MeterStation station;
    qint32 NUM_OF_ROWS = 13;
    // One burden column and three CT columns, matching the four widths given in initResultTable.
    const qint32 NUM_OF_COLS = 4;
    u_RatioPlotter* ratioPlotter = nullptr;
    u_BurdenPlotter* burdenPlotter = nullptr;
};
