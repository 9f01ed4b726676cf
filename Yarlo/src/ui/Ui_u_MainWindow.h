#pragma once

#include "Linux/ui/kit/MainWindowForm.h"

class QLabel;
class QMainWindow;
class QWidget;

// Form of the console's main window: title bar (version with the logo over
// its left end, page title, status icons and clock), the page stack and the
// four soft keys, in the console's look.
class Ui_u_MainWindow : public MainWindowForm
{
public:
    QWidget* centralWidget;
    QLabel* lblBoardDisconn;

    void setupUi(QMainWindow* window);
};
