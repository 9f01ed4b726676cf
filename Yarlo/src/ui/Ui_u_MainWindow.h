#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QMainWindow;
class QPushButton;
class QStackedWidget;
class QWidget;

// Form of the console's main window: title bar (version with the logo over
// its left end, page title, status icons and clock), the page stack and the
// four soft keys, in the console's look.
class Ui_u_MainWindow
{
public:
    QWidget* centralWidget;
    QGroupBox* grpTitle;
    QLabel* lblVersion;
    QLabel* lblLogo;
    QLabel* lblTitle;
    QGroupBox* grpHeaderNotifs;
    QLabel* lblRemoteConn;
    QLabel* lblTemp;
    QLabel* lblBoardDisconn;
    QLabel* lblTime;
    QStackedWidget* stackedWidget;
    QGroupBox* grpButtons;
    QPushButton* btnF1;
    QPushButton* btnF2;
    QPushButton* btnF3;
    QPushButton* btnF4;

    void setupUi(QMainWindow* window);
};
