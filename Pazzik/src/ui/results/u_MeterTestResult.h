#pragma once

#include "Common/structs/db/results/MeterTestResult.h"
#include "ui/u_Page.h"

class Ui_u_MeterTestResult;

// "METER TEST RESULT": one meter test of a sequence while the core runs it
// (its progress), while the core holds the sequence after it (its result)
// and when a finished result is reviewed from the summary. A meter-readings
// test takes the meter's six display readings here and sends them.
class u_MeterTestResult : public u_Page
{
    Q_OBJECT

public:
    enum DisplayState { SHOW_ACTIVE_RESULT = 0, SHOW_ACTIVE_PAUSED_RESULT = 1, SHOW_ACTIVE_REVIEW_RESULT = 2 };

    // What a reviewed result ran under. A stored result keeps to itself; the
    // live run's result follows the status as the core updates it.
    struct Review
    {
        QString service;
        quint8 meterForm = 0;
        bool stored = false;
    };

    explicit u_MeterTestResult(u_MainWindow* mWindow);
    ~u_MeterTestResult() override;

    // Reviews a result of the live run, under the status's service and form.
    void showTestResult(const MeterTestResult& result);
    void showTestResult(const MeterTestResult& result, const Review& review);

    DisplayState state() const { return displayState; }
    const MeterTestResult& shownResult() const { return testResult; }
    const Ui_u_MeterTestResult* form() const { return ui; }
    // The service and form the measurements are shown under now.
    QString shownService(const PazzikStatus& status) const;
    quint8 shownMeterForm(const PazzikStatus& status) const;

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;

protected:
    void processShowEvent() override;
    // The status line is fitted again whenever its box changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void redrawUI(const PazzikStatus& status);
    void drawLive(const PazzikStatus& status);
    void drawFinished();
    void setSoftKeys();
    void updateMetResultUI(const PazzikStatus& status);
    void cancelTest();
    void continueSequence();
    void showSummary();
    void confirmReadings();
    void onPageUpClicked();
    void onBtnF1Clicked();
    void onBtnF3Clicked();
    void onBtnF4Clicked();

    Ui_u_MeterTestResult* ui;
    DisplayState displayState = SHOW_ACTIVE_REVIEW_RESULT;
    MeterTestResult testResult;
    Review review;
    bool reviewing = false;
    bool switchedToReview = false;
};
