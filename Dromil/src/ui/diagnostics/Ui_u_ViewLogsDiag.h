#pragma once

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// Form of the log pages: the list view and the content view with its search
// row; the live page uses the text view alone.
class Ui_u_ViewLogsDiag
{
public:
    void setupUi(QWidget* page);
    // The log text view in the "viewLog" look.
    static QPlainTextEdit* logView(QWidget* parent);

    QStackedWidget* stackedWidget;
    QWidget* logList;
    QVBoxLayout* listColumn;
    QWidget* tableWidget; // placeholder the page replaces with its table
    QWidget* logContent;
    QPlainTextEdit* textEdit;
    QLabel* label;
    QLineEdit* txtSearch;
    QPushButton* btnSearch;
    QCheckBox* chkBxDirection;
};
