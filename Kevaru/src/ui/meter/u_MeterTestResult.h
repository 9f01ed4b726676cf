#pragma once

#include "Common/structs/db/results/GenTestResult.h"
#include "ui/u_Page.h"

class QLineEdit;
class Ui_u_MeterTestResult;
class u_PhaseDiagram;

// "METER TEST RESULTS": one meter test, live while it runs (progress against
// the preset, energy so far, the service's voltages, currents and phasors),
// then its finished figures and verdict with the measurements stored in it.
// It follows the status by itself during a sequence and keeps to the saved
// form of its test once the sequence has ended; the summary hands it a
// result to review.
class u_MeterTestResult : public u_Page
{
    Q_OBJECT

public:
    explicit u_MeterTestResult(u_MainWindow* window);
    ~u_MeterTestResult() override;

    // A meter test result to review (SHOW_ACTIVE_REVIEW_RESULT) or a stored
    // one (SHOW_DB_RESULT); anything else is ignored.
    Q_INVOKABLE void showTestResult(const GenTestResult& result, const MeterStation& station,
                                    u_Page::DisplayState state);
    void redrawUI(const KevaruStatus& status);

    const Ui_u_MeterTestResult* form() const { return ui; }
    const u_PhaseDiagram* diagram() const { return plotter; }
    DisplayState shownState() const { return resultDisplayState; }
    const MeterTestResult& shownResult() const { return testResult.castAsMeterTestResult(); }
    bool meterViewShown() const { return showMeterView; }

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;

protected:
private:
    void onBtnF1Pressed();
    void onBtnF5Pressed();
    void onBtnPageUpPressed();
    void reload(const KevaruStatus& status, bool forced);
    void drawRunning(const KevaruStatus& status);
    void drawFinished();
    // The magnitude and its angle, or 0.000 for both at or below the threshold.
    static void showReading(QLineEdit* magnitude, QLineEdit* angle, double value, double degrees, double threshold,
                            bool reference);

    Ui_u_MeterTestResult* ui;
    u_PhaseDiagram* plotter;
    DisplayState resultDisplayState = SHOW_DB_RESULT;
    GenTestResult testResult;
    MeterStation station;
    bool canShowMeterView = false;
    bool showMeterView = false;
    bool colorsApplied = false;
    KevaruPreferences1_0_1::Colors appliedColors[3] = {};
};
