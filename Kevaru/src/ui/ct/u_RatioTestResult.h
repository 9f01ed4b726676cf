#pragma once

#include "u_CtResultPage.h"

class Ui_u_CtTableResult;
class u_RatioPlotter;
class QTableWidget;

// "CT RATIO RESULTS": per CT the values of the first measurement, a badge,
// the point on the ratio plot against the class parallelograms and the
// accuracy-class multiplier sent to the core for a new assessment.
class u_RatioTestResult : public u_CtResultPage
{
    Q_OBJECT

public:
    explicit u_RatioTestResult(u_MainWindow* window);
    ~u_RatioTestResult() override;

    void onTestResultReceived(const QVector<GenTestResult>& results, TestDisplayState state);
    const Ui_u_CtTableResult* form() const { return ui; }
    u_RatioPlotter* plotter() const { return ratioPlotter; }

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;
    void on_cmbMultiplier_activated(int index);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;
    void updateUI() override;
    void finishGathering(bool found) override;
    void afterTransition() override;

private:
    void initTable();
    void graphRatioPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio);
    void updatePlotPhaseColors();
    void updateColors(int phase);

    Ui_u_CtTableResult* ui;
    KevaruPreferences1_0_1 mPrefs;
    static constexpr int NUM_OF_ROWS = 9;
    static constexpr int NUM_OF_COLS = 4;
    QVector<QColor> tableColors;
    u_RatioPlotter* ratioPlotter;
};
