#pragma once

class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;

// Form of the option box, 700 x 411 (at most 700 x 500): title bar, the
// message over the icon and the list of option lines, and the centred grid
// of option buttons at the bottom.
class Ui_u_FlexOptionMessageBox
{
public:
    QLabel* lblTitle;
    QGroupBox* groupBox;
    QLabel* lblMsg;
    QLabel* lblLogo;
    QGroupBox* grpOptionTexts;
    QVBoxLayout* optionTexts;
    QGroupBox* grpOptionsContainer;
    QGroupBox* grpOptions;
    QGridLayout* optionGrid;

    void setupUi(QDialog* dialog);
};
