#pragma once

class QLabel;
class QLineEdit;
class QWidget;

// Form of "USER INFO": user name, system name and location code.
class Ui_u_UserInfo
{
public:
    static constexpr int fieldLimit = 64;

    QLabel* lblUserNameTitle;
    QLabel* lblUserName;
    QLineEdit* txtUserName;
    QLabel* lblSysNameTitle;
    QLabel* lblSysName;
    QLineEdit* txtSysName;
    QLabel* lblLocCodeTitle;
    QLabel* lblLocCode;
    QLineEdit* txtLocCode;

    void setupUi(QWidget* page);
};
