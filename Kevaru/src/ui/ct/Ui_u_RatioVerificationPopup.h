#pragma once

class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QSpinBox;

// Form of the ratio popup, 600 x 250: the warning picture at the left, the
// message, primary ":" secondary, COPY TO ALL and the three answers.
class Ui_u_RatioVerificationPopup
{
public:
    QLabel* imagesHolder;
    QLabel* lblMsg;
    QSpinBox* spnPrimary;
    QLabel* label;
    QSpinBox* spnSecondary;
    QCheckBox* chkCopyToAll;
    QPushButton* btnCancel;
    QPushButton* btnUnableToVerify;
    QPushButton* btnSubmit;

    void setupUi(QDialog* dialog);
};
