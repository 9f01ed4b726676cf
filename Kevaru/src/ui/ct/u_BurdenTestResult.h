#pragma once

#include "u_CtTableResultPage.h"

class u_BurdenPlotter;

// "CT BURDEN RESULTS": per CT the change of the secondary current at each
// burden step, a badge, the burden plot with accuracy line, burden-class line
// and pass region, and the accuracy-class multiplier.
class u_BurdenTestResult : public u_CtTableResultPage
{
    Q_OBJECT

public:
    explicit u_BurdenTestResult(u_MainWindow* window);

    void onTestResultReceived(const QVector<GenTestResult>& results, const MeterStation& station,
                              TestDisplayState state);
    u_BurdenPlotter* plotter() const { return burdenPlotter; }

protected:
    void updateUI() override;
    void beforeFollowing(const KevaruStatus& status) override;
    void clearPlots() override;
    void updatePlotPhaseColors() override;

private:
    void graphBurdenPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio);

    MeterStation station;
    qint32 NUM_OF_ROWS = 13;
    u_BurdenPlotter* burdenPlotter = nullptr;
};
