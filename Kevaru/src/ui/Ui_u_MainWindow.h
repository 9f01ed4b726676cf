#pragma once

#include "Linux/ui/kit/MainWindowForm.h"

class QLabel;
class QMainWindow;
class QProgressBar;
class QWidget;

// Form of the field tester's main window, 1024 x 600: the header (logo,
// page title, version, notification icons, battery gauge and clock), the
// page stack of 1000 x 500 between two 12-pixel margins and the bar of five
// soft keys.
class Ui_u_MainWindow : public MainWindowForm
{
public:
    QWidget* grpMain;
    QLabel* lblDbBusy;
    QLabel* lblNetwork;
    QLabel* lblBlueTooth;
    QLabel* lblCharging;
    QProgressBar* pgbrBattery;

    void setupUi(QMainWindow* window);
};
