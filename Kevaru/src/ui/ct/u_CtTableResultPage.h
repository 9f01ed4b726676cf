#pragma once

#include "u_CtResultPage.h"
#include "Ui_u_CtTableResult.h"

class u_BurdenPlotter;

// What the CT result pages with a table share (ratio, burden, ratio with
// burden): their form, the accuracy-class multiplier sent to the core, the
// keys over finished results and the phase colours of the table. Each page
// keeps its table's rows and its plots.
class u_CtTableResultPage : public u_CtResultPage
{
    Q_OBJECT

public:
    u_CtTableResultPage(u_MainWindow* window, TestSetup::TestType type, const QString& name,
                        const Ui_u_CtTableResult::Layout& layout);
    ~u_CtTableResultPage() override;

    const Ui_u_CtTableResult* form() const { return ui; }

public slots:
    void userPrefUpdated(const KevaruPreferences1_0_1& prefs) override;
    void on_cmbMultiplier_activated(int index);

protected:
    bool processKeyEvent(qint32 key) override;
    void finishGathering(bool found) override;
    void afterTransition() override;
    void clearShown() override;

    // Finished results handed over for review: the multiplier locked, all CTs.
    void showReview();
    virtual void setFinishedKeys(bool review);
    virtual void clearPlots() = 0;
    virtual void updatePlotPhaseColors() = 0;

    // The results to show with their badges and stored multiplier; empty
    // when there is nothing to show.
    QVector<GenTestResult> showVerdicts();
    double chosenMultiplier() const;
    // Rows 1 and below of the CT columns without a shown result left empty.
    void blankAbsentColumns(const QVector<GenTestResult>& shown, int rows);
    // The table in the light phase colours, or all of it in one CT's.
    void updateColors(int phase);
    // How many burden steps of a CT's curve to draw: up to the plotter's
    // largest burden for the phase. -1 when there is nothing to draw: no
    // measurement (the phase is cleared) or a burden class that is no step.
    static int burdenCurveSteps(u_BurdenPlotter* plotter, int phase, const GenTestResult& result,
                                const CtRatio& ratio);

    Ui_u_CtTableResult* ui;
    KevaruPreferences1_0_1 mPrefs;

private:
    void selectStoredMultiplier();

    QVector<QColor> tableColors;
};
