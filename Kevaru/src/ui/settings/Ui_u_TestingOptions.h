/*
 * Declares the widget pointers of a two-tab options form and the one call that builds it. The
 * pointers carry no initialisers, so setupUi must run before any of them is read. The page class
 * then reads and writes these widgets directly.
 */
#pragma once

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// Form of the testing options page, 1000 x 500: the OPTIONS and ADVANCED tabs.
class Ui_u_TestingOptions
{
public:
    QTabWidget* tabWidget;
    QWidget* calDate_2;
    QGroupBox* grpTestingOptions;
    QLabel* lblTestPauseDelay;
    QRadioButton* rdoWaitUser;
    QRadioButton* rdoTimeDelay;
    QSpinBox* spnDelayBetweenTests;
    QLabel* lblSec;
    QCheckBox* chkPauseBetweenPhases;
    QLabel* lblTestReasonPopup;
    QRadioButton* rdoTestReasonPopupOn;
    QRadioButton* rdoTestReasonPopupOff;
    QLabel* lblUserDefinedLimits;
    // The page constructor refills this list and stores each multiplier as a double in the item
    // data.
    QComboBox* cmbDefaultMultiplier;
    QLabel* lblDefaultCtTestType;
    QComboBox* cmbDefaultCtTestType;
    QLabel* lblErrorReg;
    // Row 1 is read as registration in use and row 0 is selected when it is not, so the item order
    // matters.
    QComboBox* cmbErrorReg;
    QLabel* lblBeeperSound;
    QRadioButton* rdoBeeperOn;
    QRadioButton* rdoBeeperOff;
    QWidget* tab;
    QGroupBox* groupBox;
    QLabel* lblSet5sPowerPairV2;
    QRadioButton* rdoSet5sPowerPairV2ToVn;
    QRadioButton* rdoSet5sPowerPairV2ToVb;
    QLabel* lblProbesAsCurrentChans;
    QRadioButton* rdoProbesAsCurrentChansOn;
    QRadioButton* rdoProbesAsCurrentChansOff;

    void setupUi(QWidget* page);
};
