#pragma once

#include "u_CtResultPage.h"

class Ui_u_CtTableResult;
class u_BurdenPlotter;

// "CT BURDEN RESULTS": per CT the change of the secondary current at each
// burden step, a badge, the burden plot with accuracy line, burden-class line
// and pass region, and the accuracy-class multiplier.
class u_BurdenTestResult : public u_CtResultPage
{
    Q_OBJECT

public:
    explicit u_BurdenTestResult(u_MainWindow* window);
    ~u_BurdenTestResult() override;

    void onTestResultReceived(const QVector<GenTestResult>& results, const MeterStation& station,
                              TestDisplayState state);
    const Ui_u_CtTableResult* form() const { return ui; }
    u_BurdenPlotter* plotter() const { return burdenPlotter; }

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;
    void on_cmbMultiplier_activated(int index);

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;
    void updateUI() override;
    void finishGathering(bool found) override;
    void afterTransition() override;
    void beforeFollowing(const KevaruStatus& status) override;

private:
    void updatePlotPhaseColors();
    void graphBurdenPhaseResults(int phase, const GenTestResult& result, const CtRatio& ratio);

    Ui_u_CtTableResult* ui;
    KevaruPreferences1_0_1 mPrefs;
    MeterStation station;
    qint32 NUM_OF_ROWS = 13;
    QVector<QColor> tableColors;
    u_BurdenPlotter* burdenPlotter = nullptr;
};
