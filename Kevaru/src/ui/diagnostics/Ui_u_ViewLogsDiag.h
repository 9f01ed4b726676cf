#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// Form of the log viewer, 1000 x 500: the list of log files (index 0) and
// the content of one with its search row (index 1).
class Ui_u_ViewLogsDiag
{
public:
    QStackedWidget* stackedWidget;
    QWidget* logList;
    QVBoxLayout* listColumn;
    QWidget* tableWidget;
    QWidget* logContent;
    QPlainTextEdit* textEdit;
    QLabel* label;
    QLineEdit* txtSearch;
    QPushButton* btnSearch;
    QCheckBox* chkBxDirection;

    void setupUi(QWidget* page);
};
