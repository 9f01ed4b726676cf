/*
 * Shows CT admittance results on top of the shared flow in u_CtResultPage. The base class's flow
 * calls displayActiveTestResults, updateUI and finishGathering, which are overridden here to serve
 * the history table and the chart as well. Results come in through onTestResultReceived or
 * systemStatusUpdated, and the earlier admittances are kept in members of their own beside the
 * results on display.
 */
#pragma once

#include "u_CtResultPage.h"

#include <QDateTime>

class QLabel;
class QTableWidget;
class u_AdmittancePlotter;

// "CT ADMITTANCE RESULTS": each CT's admittance with its badge, the
// station's earlier admittances (newest 11 in the table, newest 7 on the
// chart) and the chart in millisiemens or percent of the CT's largest value.
class u_AdmittanceTestResult : public u_CtResultPage
{
    Q_OBJECT

public:
    struct AdmittanceData
    {
        double ct1Admittance = 0;
        double ct2Admittance = 0;
        double ct3Admittance = 0;
        QDateTime date;
    };

    explicit u_AdmittanceTestResult(u_MainWindow* window);
    ~u_AdmittanceTestResult() override;

    void onTestResultReceived(const QVector<GenTestResult>& results, const MeterStation& station,
                              const QDateTime& startTime, TestDisplayState state);
    u_AdmittancePlotter* plotter() const { return chart; }
    QTableWidget* resultTable() const { return resTableWidget; }
    QTableWidget* historyTable() const { return hisTableWidget; }
    // phase indexes a three-entry array directly, so it must be 0, 1 or 2.
    QLabel* statusLabel(int phase) const { return lblStat[phase]; }
    PlotMode mode() const { return plotMode; }
    // This is a reference to the member, so a caller that needs the list beyond the page's next
    // change has to copy it.
    const QVector<AdmittanceData>& history() const { return prevAdmittances; }
    // A stored time (UTC) as the instrument's local date.
    static QString localDate(const QDateTime& stored);

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void clearShown() override;
    void updateUI() override;
    void displayActiveTestResults(const KevaruStatus& status) override;
    // The base class's gather calls this after it has replaced tempResultsForDisplay; found is
    // false when the status held no stored result for that test index and iteration.
    void finishGathering(bool found) override;

private:
    void buildForm();
    void initCharts();
    void bufferPreviousAdmittances(const QString& meterStationID, const QDateTime& referenceDateTime);
    void initResultTable();
    void initHistoryTable();
    void updatePassFail(const GenTestResult& result);
    void updateColors(const KevaruPreferences1_0_1& prefs);
    void updatePlotColors(const KevaruPreferences1_0_1& prefs);
    void graphResult(int phase, double newAdmittanceVal);
    void showCt(int phase, bool shown);
    void readHistory(const KevaruStatus& status);

    QTableWidget* resTableWidget;
    QTableWidget* hisTableWidget;
    QWidget* plotterWidget;
    QLabel* lblName[3];
    QLabel* lblInfo[3];
    QLabel* lblStat[3];
    QLabel* lblStatIcon[3];
    QVector<AdmittanceData> prevAdmittances;
    QVector<AdmittanceData> graphAdmittances;
    PlotMode plotMode = RATIO_PLOT;
    bool needToGetAdm = false;
    bool forceUpdateUi = false;
    QDateTime lastReferenceDateTime;
    u_AdmittancePlotter* chart = nullptr;
    // What updateUI drew last.
    QVector<GenTestResult> drawnResults;
    qint32 drawnIndex = 0;
    PlotMode drawnMode = RATIO_PLOT;
    bool drawnDone = true;
};
