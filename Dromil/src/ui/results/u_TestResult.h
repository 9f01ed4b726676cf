#pragma once

#include "Common/structs/db/results/EvseTestResult.h"
#include "ui/u_Page.h"

#include <QMap>

class Ui_u_TestResult;

// Follows the test a running sequence executes and shows the result of one
// charger test: live values while it runs, then the stored result with the
// charger's reading, which the technician may correct. A load result is
// graded again on screen as the reading is typed, and reaches the core only
// when the technician moves on.
class u_TestResult : public u_Page
{
    Q_OBJECT

public:
    enum DisplayState {
        SHOW_NONE = 0,
        SHOW_ACTIVE_RESULT = 1,
        SHOW_REVIEW_RESULT = 2,
        SHOW_REVIEW_SEQ_RESULT = 3,
        SHOW_DB_SEQ_RESULT = 4,
    };

    explicit u_TestResult(u_MainWindow* window);
    ~u_TestResult() override;

    void showTestResult(DisplayState state, const EvseCharger& charger, const EvsePort& port,
                        const EvseTestResult& result);

    const Ui_u_TestResult* form() const { return ui; }
    DisplayState displayState() const { return testDisplay; }
    const EvseTestResult& shownResult() const { return testResult; }

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;
    void updateLoadTestAssesment();

protected:
private:
    void showLiveTest(const DromilStatus& status);
    void lookUpResult(const DromilStatus& status);
    void updateUI();
    void updateStatusBar();
    void updateSoftKeys();
    void showAlwaysShownLoadValues();
    void showTargets(bool shownWhenNegative);
    void showReading(bool enabled);
    void clearReading();
    void showErrors(const EvseTestResult& graded);
    void showPowerFactor(bool live);
    void showLoadTestResult();
    void showMitmTestResult();
    void showGfciTestResult();
    void showDiodeTestResult();
    void onBtnF1Pressed();
    void onBtnF5Pressed();
    void sendReading();
    void showSummary();
    void showTemperatureInfo();
    void showViewLiveLogs();
    void showViewMetrology();
    void showViewStatusDiag();
    bool extraInfoOffered() const;
    qint32 kwhDigits() const;

    Ui_u_TestResult* ui;
    DisplayState testDisplay = SHOW_NONE;
    DisplayState prvTestDisplay = SHOW_NONE;
    bool testRunning = false;
    EvseCharger testCharger;
    EvsePort testPort;
    EvseTestResult testResult;
    const QMap<qint32, QString> imageMap;
    const QMap<PortType::PORT_TYPE, QString> chargerTypesMap;
};
