#pragma once

#include "Linux/ui/kit/MainWindowForm.h"

class QLabel;
class QMainWindow;
class QProgressBar;
class QWidget;

// Form of the charger tester's main window, 1024 x 600: the title bar (logo,
// page title, version, notification icons, battery gauge and clock), the page
// stack and the row of five soft keys.
class Ui_u_MainWindow : public MainWindowForm
{
public:
    QWidget* grpMain;
    QLabel* lblBlueTooth;
    QLabel* lblCharging;
    QProgressBar* pgbrBattery;

    void setupUi(QMainWindow* window);
};
