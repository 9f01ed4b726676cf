#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QWidget;

// Form of the meter test result, 1000 x 500: the test parameters with the
// running progress (page activeIndex) or the finished figures (page
// resultsIndex) above, the measurements of phases A, B, C with the phasor
// diagram below.
class Ui_u_MeterTestResult
{
public:
    QGroupBox* gbxTestParams;
    QLabel* lblTestParameters;
    QLineEdit* txtTag;
    QLineEdit* txtIter;
    QLineEdit* txtTestStatus;
    QStackedWidget* stackedWidget;

    QWidget* activeIndex;
    QLabel* lblParam;
    QLineEdit* txtPreset;
    QLineEdit* txtActual;
    QLineEdit* txtRemain;
    QLabel* lblPulsesTrun;
    QLineEdit* txtPulsesTrun;
    QLabel* lblWHrs;
    QLineEdit* txtWHrs;

    QWidget* resultsIndex;
    QLineEdit* txtResultsPreset;
    QLabel* lblResultsActual;
    QLineEdit* txtResultsActual;
    QLabel* lblErr;
    QLineEdit* txtErr;
    QLabel* lblAccWhr;
    QLineEdit* txtAccWhr;
    QLabel* lblStat;

    QGroupBox* gbxTestResults;
    QLabel* lblPhaseRotation;
    QLabel* lblViewType;
    // Phases A, B, C: the voltage boxes and the current boxes, each with its
    // sticker caption, magnitude and angle field.
    QGroupBox* grpV[3];
    QGroupBox* grpI[3];
    QLabel* lblV[3];
    QLabel* lblI[3];
    QLineEdit* txtV[3];
    QLineEdit* txtVPhi[3];
    QLineEdit* txtI[3];
    QLineEdit* txtIPhi[3];
    QWidget* plotterWidget;

    void setupUi(QWidget* page);

private:
    void setupParams(QWidget* page);
    void setupActive();
    void setupResults();
    void setupMeasurements(QWidget* page);
};
