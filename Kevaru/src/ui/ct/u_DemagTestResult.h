#pragma once

#include "u_CtResultPage.h"

class QGroupBox;
class u_DemagPlotter;

// "CT DEMAG RESULTS": the current of each CT during the demagnetisation,
// over time, in percent of its largest value or in amperes.
class u_DemagTestResult : public u_CtResultPage
{
    Q_OBJECT

public:
    explicit u_DemagTestResult(u_MainWindow* window);
    ~u_DemagTestResult() override;

    void onTestResultReceived(const QVector<GenTestResult>& results, TestDisplayState state);
    u_DemagPlotter* plotter() const { return demagPlot; }
    PlotMode mode() const { return plotMode; }
    // The points of one result: i-th current at i fifteenths of a second.
    static QVector<QPointF> currentPoints(const QVector<double>& currents, PlotMode mode);

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void updateUI() override;
    void finishGathering(bool found) override;

private:
    void graphPhaseResults(int phase, const GenTestResult& result);
    void resetChart();

    QGroupBox* grpDemagGraph;
    QWidget* plotWidget;
    u_DemagPlotter* demagPlot;
    PlotMode plotMode = RATIO_PLOT;
};
