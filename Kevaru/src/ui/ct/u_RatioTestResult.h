#pragma once

#include "u_CtTableResultPage.h"

class u_RatioPlotter;

// "CT RATIO RESULTS": per CT the values of the first measurement, a badge,
// the point on the ratio plot against the class parallelograms and the
// accuracy-class multiplier sent to the core for a new assessment.
class u_RatioTestResult : public u_CtTableResultPage
{
    Q_OBJECT

public:
    explicit u_RatioTestResult(u_MainWindow* window);

    void onTestResultReceived(const QVector<GenTestResult>& results, TestDisplayState state);
    u_RatioPlotter* plotter() const { return ratioPlotter; }

protected:
    void updateUI() override;
    void clearPlots() override;
    void updatePlotPhaseColors() override;

private:
    void initTable();
    void graphRatioPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio);

    static constexpr int NUM_OF_ROWS = 9;
    static constexpr int NUM_OF_COLS = 4;
    u_RatioPlotter* ratioPlotter;
};
