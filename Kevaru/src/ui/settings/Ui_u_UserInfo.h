#pragma once

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

// Form of the user info page, 1000 x 500: the user name, the system name and
// the note on unsaved changes.
class Ui_u_UserInfo
{
public:
    QGroupBox* grpUserName;
    QLabel* lblUserNameTitle;
    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QGroupBox* grpSysName;
    QLabel* lblSysNameTitle;
    QLabel* lblSysName;
    QLineEdit* txtSysName;
    QGroupBox* grpWarning;
    QLabel* lblNote;
    QLabel* lblWarning;

    void setupUi(QWidget* page);
};
