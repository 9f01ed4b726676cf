#pragma once

#include "Linux/ui/kit/MainWindowForm.h"

class QMainWindow;
class QWidget;

// Form of the meter test board's window: the header (logo and version, the
// page title, the remote-client count, the too-hot and flash-drive icons and
// the clock), the page stack and the five soft keys.
class Ui_u_MainWindow : public MainWindowForm
{
public:
    QWidget* grpMain;
    QGroupBox* grpLogo;

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
};
