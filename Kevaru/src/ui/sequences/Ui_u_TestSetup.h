#pragma once

#include "Linux/ui/sequences/TestSetupFields.h"

class QCheckBox;
class QComboBox;
class QDialog;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QWidget;

// Form of the test setup wizard, 633 x 327: the title, one stacked widget of
// thirteen pages (in the order of u_TestSetup::PageState), the key hint and
// BACK, NEXT, CANCEL.
class Ui_u_TestSetup final : public TestSetupFields
{
public:
    void setupUi(QDialog* dialog);

    QStackedWidget* stckWdgt;

    QWidget* wdTestCategory;
    QLabel* lblTestCategMsg;
    QComboBox* cmbTestCategory;
    QLabel* lblTestCategNote;

    QWidget* wdCTTestType;
    QLabel* lblCtTestTypeMsg;
    QComboBox* cmbCtTestType;
    QLabel* lblCtTestTypeNote;

    QWidget* wdVTTestType;
    QLabel* lblVtTestTypeMsg;
    QComboBox* cmbVtTestType;
    QLabel* lblVtTestTypeNote;

    QLabel* lblFrequency;
    QDoubleSpinBox* spnFreq;

    QLabel* lblSyncToClock;
    QCheckBox* chkSyncToClock;
    QLabel* label;

    QWidget* wdSiteScanTest;
    QLabel* lblSiteScanQuestion;
    QCheckBox* chkWfmCapture;
    QLabel* lblSiteScanNote;

private:
    void setupChoicePages();
    void setupAdvancedLoadPage();
    void setupMeterPages();
    void setupTabOrder();
};
