#pragma once

class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QWidget;

// Form of the EVSE test setup wizard: the category page and the load page
// (iterations, time, energy, load), BACK, NEXT and CANCEL.
class Ui_u_EvseTestSetupPopup
{
public:
    QLabel* lblTitle;
    QStackedWidget* stackedWidget;
    QWidget* testListPage;
    QLabel* lblTestCategMsg;
    QComboBox* cmbTestCategory;
    QLabel* lblTestCategNote;
    QWidget* loadTestPage;
    QLabel* label;
    QSpinBox* spbxIterations;
    QLabel* label_3;
    QTimeEdit* timeEditTime;
    QLabel* label_5;
    QLabel* label_4;
    QDoubleSpinBox* dblSpbxEnergy;
    QGroupBox* grpBxLoadInfo;
    QLabel* label_2;
    QDoubleSpinBox* dblSpbxLoad;
    QLabel* loadUnit;
    QRadioButton* rdoAbsolute;
    QRadioButton* rdoPercent;
    QPushButton* btnBack;
    QPushButton* btnNext;
    QPushButton* btnCancel;
    QLabel* lblPressButtons;

    void setupUi(QDialog* popup);
};
