#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QSpinBox;

// Form of the pulse-align popup, widgets at fixed places that each program
// gives for its screen.
class Ui_u_PulseAlignCheck
{
public:
    struct Shape
    {
        QSize size;
        QPoint indicator;
        QRect pulsesLabel;
        QRect pulsesBox;
        QRect done;
    };

    QLabel* lblTitle;
    QLabel* lblAlignCrosshair;
    QCheckBox* chkImage;
    QLabel* lblPulses;
    QSpinBox* spnPulses;
    QPushButton* btnDone;

    void setupUi(QDialog* dialog, const Shape& shape);
    void retranslateUi();
};
