#pragma once

class QGroupBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QStackedWidget;
class QWidget;

// Form of the meter test board's window: the header (logo and version, the
// page title, the remote-client count, the too-hot and flash-drive icons and
// the clock), the page stack and the five soft keys.
class Ui_u_MainWindow
{
public:
    QWidget* grpMain;
    QGroupBox* grpTitle;
    QGroupBox* grpLogo;
    QLabel* lblVersion;
    QLabel* lblLogo;
    QLabel* lblTitle;
    QGroupBox* grpHeaderNotifs;
    QLabel* lblRemoteConn;
    QLabel* lblTemp;
    QLabel* lblFlashDrive;
    QLabel* lblTime;
    QStackedWidget* stackedWidget;
    QGroupBox* grpButtons;
    QPushButton* btnF1;
    QPushButton* btnF2;
    QPushButton* btnF3;
    QPushButton* btnF4;
    QPushButton* btnF5;

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
};
