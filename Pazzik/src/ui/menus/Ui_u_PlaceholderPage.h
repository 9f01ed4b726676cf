#pragma once

class QLabel;
class QWidget;

// Form of a page still to be built: its name and the core's mode, centred.
class Ui_u_PlaceholderPage
{
public:
    QLabel* lblPageName;
    QLabel* lblPageMode;

    void setupUi(QWidget* page);
};
