#pragma once

class QLineEdit;
class QWidget;

// Form of the user info page: the user name and the system name.
class Ui_u_UserInfo
{
public:
    QLineEdit* txtUserName;
    QLineEdit* txtSysName;

    void setupUi(QWidget* page);
};
