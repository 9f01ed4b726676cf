#pragma once

class QGroupBox;
class QLabel;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// Form of the field tester's main window, 1024 x 600: the header (logo,
// page title, version, notification icons, battery gauge and clock), the
// page stack of 1000 x 500 between two 12-pixel margins and the bar of five
// soft keys.
class Ui_u_MainWindow
{
public:
    QWidget* grpMain;
    QGroupBox* grpTitle;
    QLabel* lblLogo;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QGroupBox* grpHeaderNotifs;
    QLabel* lblDbBusy;
    QLabel* lblFlashDrive;
    QLabel* lblRemoteConn;
    QLabel* lblNetwork;
    QLabel* lblBlueTooth;
    QLabel* lblTemp;
    QLabel* lblCharging;
    QProgressBar* pgbrBattery;
    QLabel* lblTime;
    QStackedWidget* stackedWidget;
    QGroupBox* grpButtons;
    QPushButton* btnF1;
    QPushButton* btnF2;
    QPushButton* btnF3;
    QPushButton* btnF4;
    QPushButton* btnF5;

    void setupUi(QMainWindow* window);
};
