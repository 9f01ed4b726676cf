#pragma once

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// Form of the log viewer, 1000 x 500 at most: the list of log files (page
// 0) and one file's text under its search row (page 1).
class Ui_u_ViewLogsDiag
{
public:
    QVBoxLayout* verticalLayout;
    QStackedWidget* stackedWidget;
    QWidget* logList;
    QVBoxLayout* listLayout;
    QWidget* tableWidget;
    QWidget* logContent;
    QGroupBox* groupBox;
    QLabel* label;
    QLineEdit* txtSearch;
    QPushButton* btnSearch;
    QCheckBox* chkBxDirection;
    QPlainTextEdit* textEdit;

    void setupUi(QWidget* page);
    // A read-only text view in the "viewLog" look, as the status viewer's tabs.
    static QPlainTextEdit* logView(QWidget* parent, const char* name);
};
