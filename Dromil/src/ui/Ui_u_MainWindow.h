#pragma once

class QGroupBox;
class QLabel;
class QMainWindow;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// Form of the charger tester's main window, 1024 x 600: the title bar (logo,
// page title, version, notification icons, battery gauge and clock), the page
// stack and the row of five soft keys.
class Ui_u_MainWindow
{
public:
    QWidget* grpMain;
    QGroupBox* grpTitle;
    QLabel* lblLogo;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QGroupBox* grpHeaderNotifs;
    QLabel* lblFlashDrive;
    QLabel* lblRemoteConn;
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
    QMenuBar* menuBar;

    void setupUi(QMainWindow* window);
};
