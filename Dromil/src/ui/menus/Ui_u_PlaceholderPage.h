#pragma once

class QLabel;
class QWidget;

// Form of a page still to come: its name and the core's mode.
class Ui_u_PlaceholderPage
{
public:
    QLabel* lblPageName;
    QLabel* lblPageMode;

    void setupUi(QWidget* page);
};
