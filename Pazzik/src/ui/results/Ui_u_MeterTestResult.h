#pragma once

#include "Linux/ui/kit/FormWidgets.h"

class u_WfgSetupUtil;

// Form of the meter test result page: the test's tag, iteration and status
// over either its live parameters (page activeIndex) or its finished result
// (page resultsIndex); below, the measurements or the meter's display
// readings.
class Ui_u_MeterTestResult
{
public:
    QGroupBox* grpResults;
    QGroupBox* grpTParamHdr;
    QLabel* lblTag;
    QLineEdit* txtTag;
    QLabel* lblIteration;
    QLineEdit* txtIter;
    QLabel* lblTestStatus;
    QLineEdit* txtTestStatus;
    QLabel* lblTestParameters;
    QStackedWidget* stackedWidget;
    QWidget* activeIndex;
    QWidget* resultsIndex;
    QLabel* lblParam;
    QLabel* lblPreset;
    QLabel* lblActual;
    QLabel* lblRemain;
    QLabel* lblWHrs;
    QLabel* lblPulsesTrun;
    QLineEdit* txtPreset;
    QLineEdit* txtActual;
    QLineEdit* txtRemain;
    QLineEdit* txtWHrs;
    QLineEdit* txtPulsesTrun;
    QLabel* lblInterval;
    QLineEdit* txtParamResults;
    QLabel* lblErr;
    QLineEdit* txtErr;
    QLabel* lblAccWhr;
    QLineEdit* txtAccWhr;
    QLabel* lblStat;
    QStackedWidget* bottomWidgets;
    QWidget* meterMeasurements;
    u_WfgSetupUtil* widWfgSetup;
    QWidget* meterDisplayReadingsPage;
    QLabel* lblDisplayReadings;
    QDoubleSpinBox* dblKWhrForward;
    QDoubleSpinBox* dblKWhrReverse;
    QDoubleSpinBox* dblKW;
    QDoubleSpinBox* dblKVarHrForward;
    QDoubleSpinBox* dblKVarHrReverse;
    QDoubleSpinBox* dblCKVar;

    void setupUi(QWidget* page);

private:
    void setupHeader();
    void setupActive();
    void setupResults();
    void setupReadings();
};
