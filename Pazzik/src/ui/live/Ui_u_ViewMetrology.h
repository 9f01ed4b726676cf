#pragma once

class QLabel;
class QVBoxLayout;
class QWidget;

// Form of the live metrology page, 1000 x 500 at most: the channel title
// over the room of the waveform display.
class Ui_u_ViewMetrology
{
public:
    QVBoxLayout* verticalLayout;
    QLabel* lblWfgTitle;
    QWidget* plotterWidget;

    void setupUi(QWidget* page);
};
