#pragma once

class QLabel;
class QLineEdit;
class QWidget;
class u_WfgSetupUtil;

// Form of "DRIVE ACTIVE": the driven form and service, over the measurements.
class Ui_u_DriveActive
{
public:
    QWidget* grpFormService;
    QLabel* lblFormService;
    QLabel* lblForm;
    QLineEdit* txtForm;
    QLabel* lblService;
    QLineEdit* txtService;
    u_WfgSetupUtil* widWfgSetup;

    void setupUi(QWidget* page);
};
