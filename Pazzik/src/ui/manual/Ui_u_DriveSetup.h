#pragma once

class QComboBox;
class QLabel;
class QWidget;
class u_WfgSetupUtil;

// Form of "DRIVE SETUP": the meter form and service to drive, over the
// editable generator setup.
class Ui_u_DriveSetup
{
public:
    QWidget* grpFormService;
    QLabel* lblFormService;
    QLabel* lblForm;
    QComboBox* cmbMeterForm;
    QLabel* lblService;
    QComboBox* cmbService;
    u_WfgSetupUtil* widWfgSetup;

    void setupUi(QWidget* page);
};
