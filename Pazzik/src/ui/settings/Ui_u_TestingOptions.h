#pragma once

class QLabel;
class QRadioButton;
class QWidget;

// Form of "TESTING OPTIONS": three groups of ON/OFF pairs, paired by the page.
class Ui_u_TestingOptions
{
public:
    QLabel* lblBeeperFunction;
    QLabel* lblBeeperSound;
    QRadioButton* rdoBeeperOn;
    QRadioButton* rdoBeeperOff;
    QLabel* lblTitleFlashing;
    QRadioButton* rdoTitleFlashingOn;
    QRadioButton* rdoTitleFlashingOff;
    QLabel* lblResultFormatTitle;
    QLabel* lblResultFormat;
    QRadioButton* rdoErr;
    QRadioButton* rdoReg;
    QLabel* lblTestNotes;
    QLabel* lblAskEndSequence;
    QRadioButton* rdoEnablePostTestNotes;
    QRadioButton* rdoDisablePostTestNotes;

    void setupUi(QWidget* page);
};
